#include <gtest/gtest.h>

#include "engine/physics/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// Two boxes at rest on the ground, a third held by a joint to a fourth, and what wakes the sleepers.
struct RestingBoxes : TestWorld {
  Handle<Object> Box(const std::string& name, Vec3 at) {
    Handle<Object> box = scene.Create(name, {at});
    box->Add<RigidBody>(physics, 10.0f);
    box->Add<BoxCollider>(physics, Vec3{0}, Vec3{1});
    return box;
  }

  RestingBoxes() {
    Ground();
    Box("first", {0, 0.5f, 0});
    Box("second", {5, 0.5f, 0});
    Box("held", {10, 0.5f, 0})->Add<FixedJoint>(physics, Box("holder", {10, 1.5f, 0})->Get<RigidBody>());
    Seconds(4);
  }
  int Awake() const { return physics.Counts().awake; }
  Handle<Object> Find(const std::string& name) { return scene.Find(name); }
};

TEST(Sleeping, BodiesAtRestSleepUntilPushedMovedOrTouchedAndJointedOnesNever) {
  RestingBoxes world;
  EXPECT_EQ(world.Awake(), 2) << "only the jointed pair stays awake";

  // A push wakes its body, and it moves for it.
  world.Find("first")->Get<RigidBody>()->AddForce({2000, 0, 0});
  world.Step();
  EXPECT_EQ(world.Awake(), 3);
  world.Seconds(4);
  EXPECT_GT(world.Find("first")->Position().x, 0.05f);
  EXPECT_EQ(world.Awake(), 2) << "it sleeps again once it is at rest";

  // A box dropped on a sleeper wakes it, and both come to rest one on the other. A new body far from the sleepers
  // leaves them asleep until it lands.
  const Handle<Object> dropped = world.Box("dropped", {5, 80, 0});
  world.Step();
  EXPECT_EQ(world.Awake(), 3) << "only the new one and the jointed pair";
  while (dropped->Position().y > 5) world.Step();
  EXPECT_EQ(world.Awake(), 3);
  world.Step(10);
  EXPECT_EQ(world.Awake(), 4) << "the one that it lands on has woken";
  world.Seconds(5);
  EXPECT_NEAR(dropped->Position().y, 1.5f, 0.05f);
  EXPECT_EQ(world.Awake(), 2);

  // A sleeper whose ground is taken away wakes and falls; one put in beside a sleeper wakes it; the others sleep on.
  const Handle<Object> shelf = world.scene.Create("shelf", {{20, 2, 0}});
  shelf->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{2, 0.2f, 2});
  const Handle<Object> on_shelf = world.Box("on shelf", {20, 2.6f, 0});
  world.Seconds(4);
  ASSERT_TRUE(on_shelf->Get<RigidBody>()->IsSleeping());
  Destroy(shelf);
  world.Step();
  EXPECT_EQ(world.Awake(), 3) << "the one that lay on it, and the jointed pair";
  world.Seconds(1);
  EXPECT_LT(on_shelf->Position().y, 1);
  world.Seconds(4);
  ASSERT_EQ(world.Awake(), 2);
  world.Find("first")->Add<SphereCollider>(world.physics, Vec3{0, 0.7f, 0}, 0.2f);
  world.Step();
  EXPECT_EQ(world.Awake(), 3) << "the body given a collider";
  world.scene.Create("post", {{5.9f, 0.5f, 0}})->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{0.5f, 1, 0.5f});
  world.Step();
  EXPECT_FALSE(world.Find("second")->Get<RigidBody>()->IsSleeping()) << "the one beside the new post";

  // A steady push that friction holds does not keep a still body awake, nor does one too small to stir a sleeper
  // wake it; each step's push is given afresh, as a script gives it.
  const Handle<RigidBody> first = world.Find("first")->Get<RigidBody>();
  const Vec3 first_at = world.Find("first")->Position();
  first->AddForce({30, 0, 0});
  for (int step = 0; step < 200; ++step) {
    first->AddForce({1, 0, 0});
    first->AddTorque({0, 0.5f, 0});
    world.Step();
  }
  EXPECT_TRUE(first->IsSleeping()) << "held still by friction";
  EXPECT_LT(glm::distance(world.Find("first")->Position(), first_at), 0.01f);
  EXPECT_FALSE(world.Find("held")->Get<RigidBody>()->IsSleeping());

  // Moved by hand, a sleeper falls from where it was put.
  world.Find("second")->SetPosition({5, 4, 3});
  world.Step(25);
  EXPECT_LT(world.Find("second")->Position().y, 3.5f);
}

}  // namespace
}  // namespace engine
