#include <gtest/gtest.h>

#include <vector>

#include "engine/math/random.h"
#include "engine/physics/test_world.h"

namespace engine {
namespace {

using testing::Rig;
using testing::TestWorld;

// A rig driving and steering into a heap of crates scattered from a seed; the poses of everything at the end.
std::vector<Pose> DriveIntoCrates(uint64_t seed) {
  TestWorld world;
  world.Ground();
  Rig rig(world);
  Random random(seed);
  for (int index = 0; index < 30; ++index) {
    Handle<Object> crate = world.scene.Create(
        "crate", {{random.Float(-3, 3), random.Float(1, 6), random.Float(5, 9)}, Euler(0, random.Float(0, 90), 0)});
    crate->Add<RigidBody>(world.physics, random.Float(5, 50));
    crate->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{random.Float(0.3f, 1)});
  }
  rig.Drive(500);
  rig.Steer(10);
  world.Seconds(4);
  std::vector<Pose> poses;
  for (const Handle<Object>& object : world.scene.Root().Hierarchy()) poses.push_back(object->WorldPose());
  return poses;
}

TEST(Determinism, SameSeedAndInputGiveTheSameState) {
  const std::vector<Pose> first = DriveIntoCrates(11);
  EXPECT_EQ(first, DriveIntoCrates(11));
  EXPECT_NE(first, DriveIntoCrates(12));
}

}  // namespace
}  // namespace engine
