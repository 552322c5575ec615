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

  // A box dropped on a sleeper wakes it, and both come to rest one on the other. A new body wakes every sleeper, so
  // it falls from high enough for them to be asleep again when it lands.
  const Handle<Object> dropped = world.Box("dropped", {5, 80, 0});
  world.Step();
  EXPECT_EQ(world.Awake(), 5);
  while (dropped->Position().y > 5) world.Step();
  EXPECT_EQ(world.Awake(), 3) << "the others have gone back to sleep";
  world.Step(10);
  EXPECT_EQ(world.Awake(), 4) << "the one that it lands on has woken";
  world.Seconds(5);
  EXPECT_NEAR(dropped->Position().y, 1.5f, 0.05f);
  EXPECT_EQ(world.Awake(), 2);

  // Moved by hand, a sleeper falls from where it was put.
  world.Find("second")->SetPosition({5, 4, 3});
  world.Step(25);
  EXPECT_LT(world.Find("second")->Position().y, 3.5f);
}

}  // namespace
}  // namespace engine
