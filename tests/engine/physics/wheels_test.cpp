#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/physics/test_world.h"

namespace engine {
namespace {

using testing::Rig;
using testing::TestWorld;

TEST(Wheels, RigComesToRestOnItsSpringsAndStaysPut) {
  for (const float damper : {SuspensionSpring{}.damper, 1.0f}) {
    TestWorld world;
    world.Ground();
    Rig rig(world);
    for (const auto& wheel : rig.wheels) wheel->suspension.damper = damper;
    world.Seconds(3);

    float load = 0;
    for (const auto& wheel : rig.wheels) {
      ASSERT_TRUE(wheel->GroundHit()) << "every wheel stands on the ground";
      load += wheel->GroundHit()->load;
    }
    EXPECT_NEAR(load, Rig::TotalMass() * kGravity, 0.03f * Rig::TotalMass() * kGravity) << damper;
    EXPECT_LT(rig.body->Speed(), 0.01f) << damper;
    EXPECT_GT(rig.chassis->Position().y, 0.5f) << "the springs carry it clear of the ground";

    const Vec3 settled = rig.Position();
    world.Seconds(30);
    EXPECT_LT(glm::distance(rig.Position(), settled), 0.01f) << "left alone it must not creep; damper " << damper;
  }
}

// A rig set down with its wheels pressed into the ground beyond their travel rises onto them; it is not thrown into
// the air. The ground is found from above a wheel whose top is inside it, and never on the wheel's own vehicle.
TEST(Wheels, ARigSetDownIntoTheGroundRisesOntoItsWheelsAndFindsTheGroundAboveThem) {
  TestWorld world;
  world.Ground();
  Rig rig(world, {{0, -0.75f, 0}, Quat{1, 0, 0, 0}});
  const std::optional<Vec3> found = rig.wheels[0]->GroundBelow(2);
  ASSERT_TRUE(found) << "the top of the wheel is inside the ground, and the ground is found from above it";
  EXPECT_NEAR(found->y, 0, 1e-3f);
  EXPECT_GT(found->y, rig.wheel_objects[0]->Position().y);
  float highest = -kInfinity;
  for (int step = 0; step < static_cast<int>(3 / kStepTime); ++step) {
    world.Seconds(kStepTime);
    highest = std::max(highest, rig.chassis->Position().y);
  }
  EXPECT_LT(highest, 1.2f) << "it rose onto its wheels, not into the air";
  EXPECT_GT(rig.chassis->Position().y, 0.5f);
  for (const auto& wheel : rig.wheels) EXPECT_TRUE(wheel->GroundHit());
  EXPECT_LT(rig.body->Speed(), 0.05f);
}

// Front-wheel drive with the left wheels on ice: through an open differential the wheel on dirt puts down no more than
// the one on ice, so the rig creeps straight on; driven on their own, the dirt wheel drives it four times as far.
TEST(Wheels, ThroughAnOpenDifferentialAWheelDrivesNoHarderThanTheOneOnIce) {
  std::map<bool, float> moved;
  for (const bool differential : {true, false}) {
    TestWorld world;
    const auto ice = std::make_shared<const PhysicMaterial>(PhysicMaterial{0.1f, 0.1f});
    world.scene.Create("ice", {{-250, -0.5f, 0}})
        ->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{500, 1, 1000})
        ->SetMaterial(ice);
    world.scene.Create("dirt", {{250, -0.5f, 0}})->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{500, 1, 1000});
    Rig rig(world);
    if (differential) rig.wheels[0]->differential = rig.wheels[1]->differential = 0;
    world.Seconds(1);
    const Vec3 start = rig.Position();
    rig.wheels[0]->motor_torque = rig.wheels[1]->motor_torque = 600;
    world.Seconds(3);
    moved[differential] = rig.Position().z - start.z;
    const Vec3 forward = rig.chassis->Forward();
    EXPECT_LT(std::abs(std::atan2(forward.x, forward.z) * kRadToDeg), 1.0f) << differential;
  }
  EXPECT_GT(moved[true], 0.5f) << "both front tyres still drive, as hard as the one on ice";
  EXPECT_LT(moved[true], 0.5f * moved[false]) << "the wheel on dirt drives no harder than the one on ice";
}

TEST(Wheels, DrivesForwardsAndBrakesToAStopWithoutReversing) {
  TestWorld world;
  world.Ground();
  Rig rig(world);
  world.Seconds(1);
  rig.Drive(600);
  world.Seconds(3);
  EXPECT_GT(rig.Position().z, 3) << "forwards is +z";
  EXPECT_NEAR(rig.Position().x, 0, 0.05f);
  EXPECT_GT(rig.body->Velocity().z, 2);
  EXPECT_GT(rig.wheels[0]->Rpm(), 0);

  rig.Drive(0);
  rig.Brake(4000);
  world.Seconds(5);  // locked, it slides on at 0.3 g
  EXPECT_LT(rig.body->Speed(), 0.02f);
  for (const auto& wheel : rig.wheels) EXPECT_NEAR(wheel->Rpm(), 0, 0.5f) << "the brake holds and never reverses";
  const Vec3 stopped = rig.Position();
  world.Seconds(2);
  EXPECT_LT(glm::distance(rig.Position(), stopped), 0.005f);
}

// Each wheel's load and pull is a few thousand newtons; the joints holding the wheels to the chassis must carry none
// of it, so that a weak joint snaps only from a blow.
TEST(Wheels, JointsHoldingTheWheelsCarryNoneOfTheTyresLoad) {
  constexpr float kWeakJoint = 800;  // N, well under each wheel's share of the weight
  TestWorld world;
  world.Ground();
  Rig rig(world);
  for (const auto& wheel : rig.wheel_objects) wheel->Get<FixedJoint>()->SetBreakForce(kWeakJoint);
  world.Seconds(1);
  rig.Drive(1500);
  world.Seconds(2);
  rig.Drive(0);
  rig.Brake(4000);
  world.Seconds(2);
  for (const auto& wheel : rig.wheel_objects) EXPECT_TRUE(wheel->Get<FixedJoint>()) << "the wheel stays on";
  EXPECT_GT(rig.Position().z, 2) << "it drove";
}

TEST(Wheels, PositiveSteerTurnsRightEitherWay) {
  struct Case {
    float torque;
    float steer;
    float side;  // the sign of x that it must end on
  };
  for (const Case& test : {Case{600, 20, 1}, Case{600, -20, -1}, Case{-600, 20, 1}}) {
    TestWorld world;
    world.Ground();
    Rig rig(world);
    world.Seconds(1);
    rig.Drive(test.torque);
    rig.Steer(test.steer);
    world.Seconds(3);
    // Backing up with right lock swings the nose left, so the rig backs away to the right as well.
    EXPECT_GT(rig.Position().x * test.side, 0.5f) << test.torque << " " << test.steer;
  }
}

TEST(Wheels, BrakesHoldOnAHill) {
  TestWorld world;
  world.Hill(10);
  // Facing up the hill, a little above it.
  Rig rig(world, {{0, 0.1f, 0}, Euler(-10, 0, 0)});
  rig.Brake(3000);
  world.Seconds(3);
  const Vec3 held = rig.Position();
  world.Seconds(5);
  EXPECT_LT(glm::distance(rig.Position(), held), 0.01f);

  rig.Brake(0);
  world.Seconds(3);
  EXPECT_LT(rig.Position().z, held.z - 0.5f) << "let off, it rolls back down";
}

// Twelve hinged links from the rig's hitch to a heavy block.
struct Tow {
  static constexpr int kLinks = 12;
  static constexpr float kSpacing = 0.25f;
  static constexpr float kBlockMass = 2000;

  Tow(TestWorld& world, Rig& rig) : rig(rig) {
    Handle<RigidBody> previous = rig.body;
    const Vec3 hitch = rig.chassis->ToWorld(Rig::kHitch);
    for (int index = 0; index < kLinks; ++index) {
      Handle<Object> link = world.scene.Create("link", {hitch - Vec3{0, 0, kSpacing * index}});
      link->Add<RigidBody>(world.physics, kBlockMass / 20 + 50);
      Hinge hinge;
      if (index == 0) hinge.connected_anchor = Rig::kHitch;
      link->Add<HingeJoint>(world.physics, previous, hinge);
      links.push_back(link);
      previous = link->Get<RigidBody>();
    }
    const Vec3 front = hitch - Vec3{0, 0, kSpacing * kLinks};
    block = world.scene.Create("block", {{0, 0.5f, front.z - 1}});
    block->Add<RigidBody>(world.physics, kBlockMass);
    auto slippery = std::make_shared<PhysicMaterial>(PhysicMaterial{0.3f, 0.3f});
    block->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{2, 1, 2})->SetMaterial(slippery);
    block_anchor = block->ToLocal(front);
    block->Add<HingeJoint>(world.physics, previous, Hinge{.anchor = block_anchor});
  }

  // How far all the hinges have come apart, added up.
  float Stretch() const {
    float stretch = glm::distance(links[0]->Position(), rig.chassis->ToWorld(Rig::kHitch));
    for (int index = 1; index < kLinks; ++index) {
      stretch += glm::distance(links[index]->Position(), links[index - 1]->ToWorld({0, 0, -kSpacing}));
    }
    return stretch + glm::distance(block->ToWorld(block_anchor), links.back()->ToWorld({0, 0, -kSpacing}));
  }

  Rig& rig;
  std::vector<Handle<Object>> links;
  Handle<Object> block;
  Vec3 block_anchor{0};
};

TEST(Wheels, TowsAHeavyBlockOnATightChain) {
  TestWorld world;
  world.Ground();
  Rig rig(world);
  Tow tow(world, rig);
  world.Seconds(1);
  const Vec3 block_start = tow.block->Position();

  rig.Drive(900);
  float most_stretch = 0;
  for (int step = 0; step < 250; ++step) {
    world.Step();
    most_stretch = std::max(most_stretch, tow.Stretch());
  }

  EXPECT_GT(tow.block->Position().z - block_start.z, 2) << "the block follows";
  EXPECT_LT(most_stretch, 0.05f);
}

}  // namespace
}  // namespace engine
