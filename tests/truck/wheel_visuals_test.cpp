#include "truck/wheel_visuals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "wheel_rig.h"

namespace game {
namespace {

class WheelVisualsTest : public ::testing::Test {
 protected:
  void Update(const DriveState& drive, bool play_idle = false, bool fwd = false) {
    visuals.WheelMUpdate(rig.wheels, {.drive = drive,
                                      .fwd = fwd,
                                      .play_idle = play_idle,
                                      .physics = world.physics,
                                      .chassis_rb = rig.rig.body.Get()});
  }

  // Lifts the whole rig so that its wheels' rays end `gap` short of the ground (negative: they reach into it).
  void Hold(float gap) {
    const float reach = rig.wheels[0][0].wheel_wc->suspension_distance + rig.wheels[0][0].wheel_m_radius;
    const float wheel_y = rig.wheels[0][0].wheel->Position().y;
    rig.rig.root->Translate({0, reach + gap - wheel_y, 0});
  }

  engine::testing::TestWorld world;
  WheelRig rig{(world.Ground(), world)};
  WheelVisuals visuals;
};

// Beyond the ray's reach the rim hangs at full travel and the wheel is off the ground; within it the rim stands on the
// ground at its radius, and the landing throws the wheel's vertical speed back once.
TEST_F(WheelVisualsTest, ARimHangsAtFullTravelInTheAirAndStandsOnTheGroundWhenItLands) {
  Hold(0.1f);
  Update({});
  const WheelParts& wheel = rig.wheels[1][0];
  EXPECT_FALSE(wheel.wheel_wc_c->tire_on_ground);
  EXPECT_EQ(wheel.wheel_wc_c->wheel_hit_point, Vec3(0, -10000, 0));
  EXPECT_NEAR(wheel.wheel_m->Position().y, wheel.wheel->Position().y - 0.3f, 1e-4f);
  EXPECT_NEAR(wheel.a_arm->Position().y, wheel.wheel_m->Position().y, 1e-5f);

  Hold(-0.2f);
  wheel.wheel_rb->SetVelocity({0, -2, 1});
  Update({});
  EXPECT_TRUE(wheel.wheel_wc_c->tire_on_ground);
  EXPECT_NEAR(wheel.wheel_wc_c->wheel_hit_point.y, 0, 1e-4f);
  EXPECT_NEAR(wheel.wheel_m->Position().y, 0.4f, 1e-4f);
  EXPECT_NEAR(wheel.wheel_rb->Velocity().y, 2, 1e-4f);
  EXPECT_NEAR(wheel.wheel_rb->Velocity().z, 1, 1e-4f);
  Update({});
  EXPECT_NEAR(wheel.wheel_rb->Velocity().y, 2, 1e-4f);  // once
}

// Two seconds in the air: the air time counts them and the engine's pitch offset tops out at 0.1 after 20 steps; one
// wheel down puts both back to 0.
TEST_F(WheelVisualsTest, AirTimeAndTheEnginesAirbornePitchGrowUntilAWheelTouches) {
  Hold(1);
  for (int n = 1; n <= 100; ++n) {
    Update({});
    if (n == 19) {
      EXPECT_LT(visuals.pitch_adjust, 0.1f);
    }
    if (n == 20) {
      EXPECT_NEAR(visuals.pitch_adjust, 0.1f, 1e-5f);
    }
  }
  EXPECT_NEAR(visuals.wheels_up_timer, 2, 1e-3f);
  EXPECT_NEAR(visuals.pitch_adjust, 0.1f, 1e-5f);
  rig.wheels[1][1].wheel->Translate({0, -1.3f, 0});
  Update({});
  EXPECT_EQ(visuals.wheels_up_timer, 0);
  EXPECT_EQ(visuals.pitch_adjust, 0);
}

TEST_F(WheelVisualsTest, ABrokenWheelIsLeftWhereItIsWithItsLastContact) {
  Hold(-0.2f);
  Update({});
  WheelParts& wheel = rig.wheels[0][1];
  wheel.wheel_wc_c->broken = true;
  const Vec3 rim = wheel.wheel_m->LocalPosition();
  Hold(1);
  Update({});
  EXPECT_EQ(wheel.wheel_m->LocalPosition(), rim);  // carried with its wheel, and no more
  EXPECT_TRUE(wheel.wheel_wc_c->tire_on_ground);
  EXPECT_FALSE(rig.wheels[0][0].wheel_wc_c->tire_on_ground);
}

// Driving the rig spins the driven rims by the engine's share of the wheel rpm, and turns the front rims to the steer;
// with the gas or the clutch at 0 nothing spins.
TEST_F(WheelVisualsTest, RimsSpinWithGasAndClutchAndTheFrontOnesSteer) {
  world.Seconds(1);
  rig.rig.Drive(600);
  world.Seconds(1);
  ASSERT_GT(rig.wheels[1][0].wheel_wc->Rpm(), 10);
  struct Case {
    float gas, clutch;
    bool spins;
  };
  for (const Case& c : {Case{1, 1, true}, Case{0, 1, false}, Case{1, 0, false}, Case{0.5f, 0.5f, true}}) {
    SCOPED_TRACE(::testing::Message() << "gas " << c.gas << " clutch " << c.clutch);
    const Quat rear_before = rig.wheels[1][0].wheel_m->LocalRotation();
    const Quat tyre_before = rig.wheels[1][0].tire_m->LocalRotation();
    Update({.gas = c.gas, .clutch = c.clutch, .steer = 20});
    const float turned = glm::angle(rear_before * glm::inverse(rig.wheels[1][0].wheel_m->LocalRotation()));
    EXPECT_EQ(turned > 1e-4f, c.spins);
    EXPECT_EQ(tyre_before != rig.wheels[1][0].tire_m->LocalRotation(), c.spins);
    const Vec3 front = EulerAngles(rig.wheels[0][0].wheel_m->LocalRotation());
    EXPECT_NEAR(front.y, 20, 1e-3f);
  }
}

// Many steps of rolling keep the steered rim at its steer, however far it has rolled.
TEST_F(WheelVisualsTest, ASteeredRimKeepsItsSteerAsItRollsRoundAndRound) {
  world.Seconds(1);
  rig.rig.Drive(600);
  world.Seconds(1);
  float rolled = 0;  // the most that the rim's own up has turned away from the vertical, degrees
  for (int n = 0; n < 300; ++n) {
    Update({.gas = 1, .clutch = 1, .steer = -15}, false, true);
    const Vec3 up = rig.wheels[0][1].wheel_m->LocalRotation() * kUp;
    rolled = std::max(rolled, std::acos(std::clamp(up.y, -1.0f, 1.0f)) * kRadToDeg);
    world.Step();
    const Vec3 forward = rig.wheels[0][1].wheel_m->LocalRotation() * kRight;  // the axle stays level
    ASSERT_NEAR(forward.y, 0, 1e-3f) << n;
    ASSERT_NEAR(std::atan2(-forward.z, forward.x) * kRadToDeg, -15, 0.01f) << n;
  }
  EXPECT_GT(rolled, 150);  // and it rolls right round
}

TEST_F(WheelVisualsTest, AnIdlingEngineRumblesTheChassis) {
  Hold(-0.2f);
  rig.rig.body->SetKinematic(false);
  const Vec3 spin_before = rig.rig.body->AngularVelocity();
  Update({}, true);
  world.Step();
  EXPECT_GT(std::abs(rig.rig.body->AngularVelocity().x - spin_before.x), 1e-4f);
}

}  // namespace
}  // namespace game
