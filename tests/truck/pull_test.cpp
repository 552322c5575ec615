// A few whole pulls, and the engine's heat: the full table of trucks by sleds is kelm-bench's.

#include <gtest/gtest.h>

#include "engine/physics/wheel_collider.h"
#include "rig.h"

namespace game {
namespace {

TEST(Pull, TheSledStopsTheTruckAndAnOrdinaryPullBreaksNothing) {
  const rig::PullResult light = rig::Pull({.c = 0, .i = 1, .sled_mass = 1600});
  const rig::PullResult heavy = rig::Pull({.c = 0, .i = 1, .sled_mass = 3200});
  for (const rig::PullResult& pull : {light, heavy}) {
    EXPECT_FALSE(pull.chain_snapped);
    EXPECT_EQ(pull.wheels_lost, 0);
    EXPECT_LT(pull.most_off_line, 3);
  }
  EXPECT_GT(light.feet, 100);
  EXPECT_LT(heavy.feet, light.feet) << "a heavier sled goes less far";
  EXPECT_LT(heavy.feet, 600) << "the sled stops the truck";
}

TEST(Pull, AWarmEngineAtFullThrottleLiftsTheNose) {
  rig::Track track({.c = 0, .i = 1, .sled_mass = 1600});
  vehicle& truck = *track.truck;
  track.Seconds(1.5f);
  track.rest_pitch = track.Pitch();
  truck.temp = 0.7f;
  const rig::Driver driver;
  float most = 0;
  for (int step = 0; step < 100; ++step) {
    driver.Press(truck, 1);
    truck.clutch = 1;
    track.Step();
    most = std::max(most, track.Lift());
  }
  EXPECT_GT(most, 1) << "degrees of nose lift";
}

TEST(Engine, HoldingTheThrottleOverheatsAndExplodesIt) {
  rig::Track track({.c = 0, .i = 1});
  vehicle& truck = *track.truck;
  const rig::Driver driver;
  int steps = 0;
  for (; steps < 6000 && !truck.crashed; ++steps) {
    driver.Press(truck, 1);
    track.Step();
  }
  EXPECT_TRUE(truck.crashed);
  EXPECT_GT(track.host.damage_bars_shown, 0);
  EXPECT_EQ(track.host.explosions, 1);
  EXPECT_TRUE(track.host.repair_offer.has_value());
  // The wreck ends the run five seconds on.
  track.Seconds(4.9f);
  EXPECT_FALSE(track.host.done);
  track.Seconds(0.2f);
  EXPECT_TRUE(track.host.done);
}

TEST(Engine, ReleasedTheRpmSettlesRoundIdleAndTheEngineShutsOff) {
  rig::Track track({.c = 0, .i = 1});
  vehicle& truck = *track.truck;
  truck.rpm = 1;
  truck.shutoff_timer = 5;
  track.Seconds(4);
  EXPECT_NEAR(truck.rpm, 0.2f, 0.01f);
  EXPECT_TRUE(truck.is_running);
  track.Seconds(1.1f);
  EXPECT_FALSE(truck.is_running);
}

TEST(Tug, ABoostRaisesTheTorqueLimitForHalfASecond) {
  rig::Track track({.c = 0, .i = 1});
  vehicle& truck = *track.truck;
  truck.temp = 0.7f;
  truck.clutch = 1;
  const rig::Driver driver;
  const auto torque = [&] { return truck.wheels.wheel_wc[0][0]->motor_torque; };
  driver.Press(truck, 1);
  track.Step();
  const float limit = torque();
  truck.tug_boost = 5000;
  for (int step = 0; step < 20; ++step) {
    driver.Press(truck, 1);
    track.Step();
    EXPECT_GT(torque(), limit) << step;
  }
  for (int step = 0; step < 10; ++step) {
    driver.Press(truck, 1);
    track.Step();
  }
  EXPECT_FLOAT_EQ(torque(), limit);
}

}  // namespace
}  // namespace game
