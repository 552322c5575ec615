#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Runs a given call at each step, and tells a log of its steps and its leaving.
class Script : public Behaviour {
 public:
  Script(std::vector<std::string>& log, std::function<void(Script&)> on_step = {})
      : log_(log), on_step_(std::move(on_step)) {}

  void Step() override {
    log_.push_back("step " + Owner().name);
    if (on_step_) on_step_(*this);
    // Still here until the callback returns, even when it destroyed its own object.
    log_.push_back("after " + Owner().name);
  }
  void OnDetach() override { log_.push_back("detach " + Owner().name + (IsAlive() ? " alive" : "")); }

 private:
  std::vector<std::string>& log_;
  std::function<void(Script&)> on_step_;
};

void RunStep(Scene& scene) {
  scene.BeginStep();
  scene.EndStep();
}

TEST(SceneTest, DestroyedHandlesReadAbsentAndDestroyingAgainIsHarmless) {
  std::vector<std::string> log;  // outlives the scene, which detaches what is left as it goes
  Scene scene;
  Handle<Object> truck = scene.Create("truck");
  Handle<Object> wheel = truck->CreateChild("wheel");
  Handle<Script> script = wheel->Add<Script>(log);
  Handle<Object> other = scene.Create("other");
  ASSERT_EQ(scene.ObjectCount(), 3u);

  Destroy(truck);
  EXPECT_FALSE(truck);
  EXPECT_FALSE(wheel);
  EXPECT_FALSE(script);
  EXPECT_EQ(truck.Get(), nullptr);
  EXPECT_TRUE(other);
  EXPECT_EQ(scene.ObjectCount(), 1u);
  EXPECT_EQ(log, std::vector<std::string>{"detach wheel"});

  Destroy(truck);
  Destroy(script);
  Destroy(Handle<Object>{});
  Destroy(Handle<Component>{});
  RunStep(scene);
  EXPECT_TRUE(other);
  EXPECT_EQ(scene.Find("truck"), Handle<Object>{});

  // A new object may take the slot; the old handle still reads absent.
  Handle<Object> next = scene.Create("next");
  EXPECT_FALSE(truck);
  EXPECT_TRUE(next);
}

TEST(SceneTest, DestroyingFromInsideAStepIsSafe) {
  std::vector<std::string> log;  // outlives the scene, which detaches what is left as it goes
  Scene scene;
  Handle<Object> second;
  Handle<Object> first = scene.Create("first");
  // The first destroys itself and the second, whose step is still to come in this round.
  first->Add<Script>(log, [&](Script& self) {
    Destroy(second);
    Destroy(&self.Owner());
    Destroy(&self.Owner());
  });
  second = scene.Create("second");
  second->Add<Script>(log);
  Handle<Object> third = scene.Create("third");
  // The third destroys a component of its own, then its own object, from the same step.
  third->Add<Script>(log, [&](Script& self) {
    Destroy(Handle<Component>{&self});
    Destroy(third);
  });

  RunStep(scene);
  EXPECT_EQ(log, (std::vector<std::string>{"step first", "detach second", "detach first", "after first", "step third",
                                           "detach third", "after third"}));
  EXPECT_EQ(scene.ObjectCount(), 0u);
  log.clear();
  RunStep(scene);
  scene.Update(kStepTime);
  EXPECT_TRUE(log.empty());
}

TEST(SceneTest, AHiddenObjectIsNeitherSteppedNorFound) {
  std::vector<std::string> log;  // outlives the scene, which detaches what is left as it goes
  Scene scene;
  Handle<Object> barn = scene.Create("barn");
  Handle<Object> loft = barn->CreateChild("loft");
  loft->Add<Script>(log);
  barn->SetActive(false);

  RunStep(scene);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(loft->IsShown());
  EXPECT_EQ(scene.Find("barn"), Handle<Object>{});
  EXPECT_EQ(scene.Find("loft"), Handle<Object>{});

  barn->SetActive(true);
  RunStep(scene);
  EXPECT_EQ(log, (std::vector<std::string>{"step loft", "after loft"}));
  EXPECT_EQ(scene.Find("loft"), loft);
}

bool SameRotation(Quat a, Quat b) {
  return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

TEST(SceneTest, ParentingKeepsTheWorldPose) {
  struct Case {
    const char* name;
    Vec3 position;
    Vec3 degrees;
    Vec3 scale;
  };
  const Case parents[] = {
      {"at the origin", Vec3{0}, Vec3{0}, Vec3{1}},
      {"moved and turned", {4, -2, 7}, {10, 200, 30}, Vec3{1}},
      {"scaled evenly", {1, 2, 3}, {0, 90, 0}, Vec3{2}},
      {"scaled unevenly", {-3, 0, 5}, {0, 45, 0}, {1, 2, 0.5f}},
  };
  for (const Case& parent_case : parents) {
    SCOPED_TRACE(parent_case.name);
    Scene scene;
    Handle<Object> parent = scene.Create("sled", {parent_case.position, Euler(parent_case.degrees)});
    parent->SetLocalScale(parent_case.scale);
    Handle<Object> child = scene.Create("weight", {{1, 2, 3}, Euler(0, 30, 0)});
    const Vec3 position = child->Position();
    const Quat rotation = child->Rotation();

    child->SetParent(parent);
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_LT(glm::distance(child->Position(), position), 1e-4f);
    EXPECT_TRUE(SameRotation(child->Rotation(), rotation));
    EXPECT_LT(glm::distance(child->WorldScale(), Vec3{1}), 1e-4f);

    // Moving the parent takes the child along.
    parent->Translate({0, 5, 0});
    EXPECT_LT(glm::distance(child->Position(), position + Vec3{0, 5, 0}), 1e-4f);

    child->SetParent(nullptr);
    EXPECT_EQ(child->Parent(), Handle<Object>{});
    EXPECT_LT(glm::distance(child->Position(), position + Vec3{0, 5, 0}), 1e-4f);
    EXPECT_TRUE(SameRotation(child->Rotation(), rotation));
  }
}

TEST(SceneTest, EulerAnglesReadBackWithin0To360) {
  struct Case {
    Vec3 given;
    Vec3 read;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, 45, 370}, {330, 45, 10}},
      {{0, -90, 0}, {0, 270, 0}},
      {{80, 359, 1}, {80, 359, 1}},
      {{-80, 720.5f, -1}, {280, 0.5f, 359}},
      {{350, 180, 270}, {350, 180, 270}},
  };
  Scene scene;
  Handle<Object> object = scene.Create("cab");
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << test.given.x << " " << test.given.y << " " << test.given.z);
    object->SetEulerAngles(test.given);
    const Vec3 read = object->EulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(read[axis], 0);
      EXPECT_LT(read[axis], 360);
      // 359.99 and 0 are the same angle.
      const float apart = std::fmod(std::abs(read[axis] - test.read[axis]), 360.0f);
      EXPECT_LT(std::min(apart, 360 - apart), 1e-2f) << "axis " << axis << " read " << read[axis];
    }
    EXPECT_TRUE(SameRotation(Euler(read), object->Rotation()));
  }
  // Straight up or down the turns about y and z are one; the rotation still comes back.
  for (const float pitch : {90.0f, -90.0f}) {
    object->SetEulerAngles({pitch, 40, 25});
    const Vec3 read = object->EulerAngles();
    EXPECT_TRUE(SameRotation(Euler(read), object->Rotation()));
    EXPECT_GE(glm::min(read.x, glm::min(read.y, read.z)), 0);
    EXPECT_LT(glm::max(read.x, glm::max(read.y, read.z)), 360);
  }
}

}  // namespace
}  // namespace engine
