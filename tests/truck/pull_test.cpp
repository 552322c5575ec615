// A few whole pulls, and the engine's heat: the full table of trucks by sleds is kelm-bench's.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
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

// A truck thrown at a wall: a knock costs some of the crash allowance, a hard enough blow spends it and wrecks the
// truck.
TEST(Crash, AHardEnoughCrashWrecksTheTruck) {
  struct Case {
    float speed;  // units a second, straight at the wall
    bool wrecked;
  };
  for (const Case& test : {Case{8, false}, Case{80, true}}) {
    SCOPED_TRACE(testing::Message() << "at " << test.speed);
    rig::Track track({.c = 0, .i = 1});
    vehicle& truck = *track.truck;
    track.Seconds(4);  // settled and let go
    const Vec3 at = track.ChassisAt();
    Handle<Object> wall = track.engine.scene.Create("wall", {{at.x, at.y + 1, at.z + 5}});
    wall->Add<BoxCollider>(track.engine.physics, Vec3{0}, Vec3{12, 4, 1});
    // The whole truck at speed, rolling free.
    std::vector<Handle<RigidBody>> bodies{truck.chassis_rb, truck.wheelie_bar_rb};
    bodies.insert(bodies.end(), truck.weight_rb.begin(), truck.weight_rb.end());
    for (const auto& axle : truck.wheels.wheel_rb) bodies.insert(bodies.end(), axle.begin(), axle.end());
    for (const Handle<RigidBody>& body : bodies) {
      if (body) body->SetVelocity({0, 0, test.speed});
    }
    const rig::Driver driver;
    for (int step = 0; step < 150; ++step) {
      driver.Press(truck, 0);
      track.Step();
    }
    EXPECT_LT(truck.crash_count, 50) << "the wall was felt";
    EXPECT_EQ(truck.crashed, test.wrecked);
    EXPECT_EQ(track.host.explosions > 0, test.wrecked);  // a wreck that hits again goes off again
  }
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
