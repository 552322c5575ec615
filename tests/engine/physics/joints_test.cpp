/*
 * Each test builds a small world, steps it, and checks through positions, speeds and handles how
 * joints behave: when they are moved as a group, overloaded, overlapped, twisted, or solved in few
 * iterations. Joints are added to the object that is held and given the body that holds it, so an
 * anchor is in the held object's own frame. Settings such as the break force go in before the
 * steps that are to feel them. Expected values follow from the starting layout, so changing a
 * position or size usually means changing a limit further down.
 */
#include <gtest/gtest.h>

#include "engine/physics/test_world.h"

namespace engine {
namespace {

using testing::Rig;
using testing::TestWorld;

// It must sit on the same object as the joint. Counting, rather than setting a flag, is what tells
// one report from several.
struct BreakCounter final : Behaviour {
  int breaks = 0;
  void OnJointBreak() override { ++breaks; }
};

// The maximum is taken over bodies rather than an average, so one jolted wheel cannot hide among
// calm ones. Objects without a body are skipped, and a scene with none gives 0.
float FastestBody(const Scene& scene) {
  float fastest = 0;
  for (const Handle<Object>& object : scene.Root().Hierarchy()) {
    if (const Handle<RigidBody> body = object->Get<RigidBody>()) fastest = std::max(fastest, body->Speed());
  }
  return fastest;
}

TEST(Joints, RigMovedAndTurnedByItsRootStartsWithoutAJolt) {
  const Pose moved{{40, 0, -25}, Euler(0, 90, 0)};
  // With 0 the rig is moved before any step has run; with 150 its joints have already been
  // carrying load.
  for (const int steps_before : {0, 150}) {
    TestWorld world;
    world.Ground();
    Rig rig(world);
    // A pendulum on the chassis: a hinge that must come along too.
    Handle<Object> bob = rig.root->CreateChild("bob");
    // The hinge lies 0.3 above the bob, at (0, 1.9, -1) under the root. The chassis is at height
    // 0.9, so in its frame the hinge is at (0, 1, -1), which the last check expects.
    bob->SetLocalPosition({0, 1.6f, -1});
    bob->Add<RigidBody>(world.physics, 30);
    bob->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{0.2f});
    bob->Add<HingeJoint>(world.physics, rig.body, Hinge{.anchor = {0, 0.3f, 0}});
    std::vector<Vec3> built;
    for (const auto& wheel : rig.wheel_objects) built.push_back(rig.chassis->ToLocal(wheel->Position()));
    world.Step(steps_before);

    rig.root->SetWorldPose(moved);
    // Read before the next step, so that the later comparison holds only the drift that the
    // simulation adds. Height is left out there because the rig still settles on its springs.
    const Vec3 placed = rig.Position();
    world.Step();
    EXPECT_LT(FastestBody(world.scene), 0.3f) << "after " << steps_before;
    world.Seconds(2);
    EXPECT_LT(FastestBody(world.scene), 0.02f) << "after " << steps_before;
    EXPECT_NEAR(rig.chassis->Forward().x, 1, 1e-3f) << "it faces where it was turned";
    EXPECT_LT(glm::length(Vec3{rig.Position().x - placed.x, 0, rig.Position().z - placed.z}), 0.02f);
    for (int index = 0; index < 4; ++index) {
      EXPECT_LT(glm::distance(rig.chassis->ToLocal(rig.wheel_objects[index]->Position()), built[index]), 0.01f);
    }
    EXPECT_LT(glm::distance(rig.chassis->ToLocal(bob->ToWorld({0, 0.3f, 0})), Vec3{0, 1, -1}), 0.01f);
  }
}

TEST(Joints, BreakPastTheirForceAndAreReportedOnce) {
  struct Case {
    bool hinge;
    float break_force;
    bool breaks;
  };
  // The hanging body weighs 981 N.
  for (const Case& test : {Case{false, kInfinity, false}, Case{false, 5000, false}, Case{false, 500, true},
                           Case{true, 500, true}, Case{true, 0, true}, Case{false, 0, true}}) {
    TestWorld world;
    Handle<Object> hook = world.scene.Create("hook", {{0, 10, 0}});
    Handle<RigidBody> hook_body = hook->Add<RigidBody>(world.physics);
    // Gravity does not move a kinematic body, so the hook stays put and the joint has to carry the
    // whole weight.
    hook_body->SetKinematic(true);
    Handle<Object> weight = world.scene.Create("weight", {{0, 9, 0}});
    weight->Add<RigidBody>(world.physics, 100);
    weight->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{0.5f});
    Handle<Joint> joint;
    if (test.hinge) {
      joint = weight->Add<HingeJoint>(world.physics, hook_body, Hinge{.anchor = {0, 1, 0}});
    } else {
      joint = weight->Add<FixedJoint>(world.physics, hook_body);
    }
    joint->SetBreakForce(test.break_force);
    Handle<BreakCounter> counter = weight->Add<BreakCounter>();
    world.Seconds(1);
    const std::string name = std::string(test.hinge ? "hinge " : "fixed ") + std::to_string(test.break_force);
    EXPECT_EQ(counter->breaks, test.breaks ? 1 : 0) << name;
    // A broken joint is removed, which empties the handle to it.
    EXPECT_EQ(static_cast<bool>(joint), !test.breaks) << name;
    // Held, the weight stays near 9. Let go, it falls about 4.9 m in the second, to roughly 4, so
    // 8 separates the two clearly.
    EXPECT_EQ(weight->Position().y < 8, test.breaks) << name;
  }
}

TEST(Joints, JointedBodiesPassThroughEachOther) {
  TestWorld world;
  Handle<Object> a = world.scene.Create("a", {{0, 5, 0}});
  Handle<RigidBody> a_body = a->Add<RigidBody>(world.physics, 10);
  a->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{1});
  Handle<Object> b = world.scene.Create("b", {{0.3f, 5, 0}});
  b->Add<RigidBody>(world.physics, 10);
  b->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{1});
  // The unit boxes overlap by 0.7 along x, and contacts between them would push them apart
  // sideways. Both fall freely, so only horizontal speed is checked.
  b->Add<FixedJoint>(world.physics, a_body);
  world.Seconds(0.5f);
  EXPECT_NEAR(b->Position().x - a->Position().x, 0.3f, 1e-3f) << "overlapping, they hold together calmly";
  EXPECT_LT(glm::length(Vec3{a_body->Velocity().x, 0, a_body->Velocity().z}), 1e-3f);
}

TEST(Joints, HingeTurnsAboutItsObjectsXAxisAndHoldsAsTheCentreOfMassMoves) {
  TestWorld world;
  // A turnstile: turned so that its own x axis stands upright, and pinned at its middle.
  const Pose at{{0, 4, 0}, Euler(0, 0, 90)};
  Handle<Object> post = world.scene.Create("post", at);
  Handle<RigidBody> post_body = post->Add<RigidBody>(world.physics);
  post_body->SetKinematic(true);
  Handle<Object> arm = world.scene.Create("arm", at);
  Handle<RigidBody> arm_body = arm->Add<RigidBody>(world.physics, 20);
  arm->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{0.2f, 3, 0.2f});
  arm->Add<HingeJoint>(world.physics, post_body);
  const Vec3 hinge_axis = arm->Right();
  // The sign is dropped because either end of the axis may point up.
  ASSERT_NEAR(std::abs(hinge_axis.y), 1, 1e-5f);
  for (int step = 0; step < 100; ++step) {
    arm_body->AddTorque(Vec3{50, 50, 50});
    // This slides the centre of mass up to 0.5 either way along the arm's long side, so the
    // pivot's offset from it changes at each step while the pivot itself must stay on the post.
    arm_body->SetCenterOfMass({0, 0.5f * std::sin(step * 0.1f), 0});
    world.Step();
  }
  const Vec3 spin = arm_body->AngularVelocity();
  EXPECT_GT(std::abs(glm::dot(spin, hinge_axis)), 1) << "it swings";
  // Taking away the part of the spin along the hinge leaves what the joint should have held back
  // from the torque on the other two axes.
  EXPECT_LT(glm::length(spin - hinge_axis * glm::dot(spin, hinge_axis)), 0.05f) << "about its own x only";
  EXPECT_LT(glm::distance(arm->Position(), post->Position()), 0.01f);
}

// A weight on a hanging chain of light links: the heavier the load on links of little mass, the more iterations the
// solver needs to keep it short.
TEST(Joints, AJointHeldInFewerIterationsStretchesMoreWhetherSetBeforeOrAfterItIsBuilt) {
  constexpr int kLinks = 8;
  const auto stretch = [](int iterations, bool after_a_step) {
    TestWorld world;
    Handle<Object> hook = world.scene.Create("hook", {{0, 20, 0}});
    Handle<RigidBody> above = hook->Add<RigidBody>(world.physics);
    above->SetKinematic(true);
    std::vector<Handle<Joint>> joints;
    for (int k = 1; k <= kLinks + 1; ++k) {
      Handle<Object> link = world.scene.Create("link", {{0, 20 - 0.5f * static_cast<float>(k), 0}});
      Handle<RigidBody> body = link->Add<RigidBody>(world.physics, k == kLinks + 1 ? 200 : 2);
      joints.push_back(link->Add<HingeJoint>(world.physics, above, Hinge{.anchor = {0, 0.5f, 0}}));
      // Each link hangs from the one before. After the loop this is the 200 kg body at the bottom.
      above = body;
    }
    if (after_a_step) world.Step();
    for (const Handle<Joint>& joint : joints) joint->SetSolverIterations(iterations);
    world.Seconds(1);
    // Unstretched, the nine hinges of 0.5 put the last body at 20 - 4.5 = 15.5; the result is how
    // far below that it hangs.
    return 20 - 0.5f * (kLinks + 1) - above->Owner().Position().y;
  };
  // This is the baseline. If the iteration count were ignored, the runs with 2 would sag just as
  // little and fail the comparison.
  const float held = stretch(30, false);
  EXPECT_LT(held, 0.05f);
  for (const bool after_a_step : {false, true}) {
    EXPECT_GT(stretch(2, after_a_step), held + 0.3f) << (after_a_step ? "after" : "before") << " it is built";
  }
}

}  // namespace
}  // namespace engine
