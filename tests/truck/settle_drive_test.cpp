// Every truck, built on flat track dirt: it settles and stands, and it drives, reverses, steers and brakes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogs/vehicles.h"
#include "engine/physics/rigid_body.h"
#include "rig.h"

namespace game {
namespace {

// The pair that picks a truck in rig::Track.
struct TruckId {
  int c, i;
};

// GoogleTest wants unique names of plain letters, digits and underscores; {3, 2} becomes
// "truck_3_2".
std::string Name(const ::testing::TestParamInfo<TruckId>& info) {
  return "truck_" + std::to_string(info.param.c) + "_" + std::to_string(info.param.i);
}

class EveryTruck : public ::testing::TestWithParam<TruckId> {};

// Five values of c by three of i make 15 trucks, and each runs both tests below. The bounds are
// written here, so a truck added beyond them is not tested until they change.
std::vector<TruckId> AllTrucks() {
  std::vector<TruckId> trucks;
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < 3; ++i) trucks.push_back({c, i});
  }
  return trucks;
}

INSTANTIATE_TEST_SUITE_P(Catalog, EveryTruck, ::testing::ValuesIn(AllTrucks()), Name);

TEST_P(EveryTruck, LeftAloneItStandsStillOnAllItsWheels) {
  rig::Track track({.c = GetParam().c, .i = GetParam().i, .sled_mass = 1600});
  // Counted from the truck's own axles, as the number of wheels on each may differ.
  const int wheels = [&] {
    int count = 0;
    for (const auto& axle : track.truck->wheels.wheel_wc) count += static_cast<int>(axle.size());
    return count;
  }();
  track.Seconds(10);
  // An up vector with y of 0.95 leans about 18 degrees from the vertical.
  EXPECT_GT(track.truck->chassis->Up().y, 0.95f) << "upright";
  EXPECT_LT(track.Speed(), 0.05f) << "still";
  EXPECT_EQ(track.WheelsOnGround(), wheels);
  EXPECT_EQ(track.WheelsBroken(), 0);
  // A knock lowers this count, so 50 means that settling onto the dirt cost the truck none of its
  // crash allowance.
  EXPECT_EQ(track.truck->crash_count, 50);
  EXPECT_FALSE(track.host.done) << "the chain held";
  EXPECT_LT(track.truck->chassis_total, 1) << "feet of pull distance while standing";
}

TEST_P(EveryTruck, DrivesReversesSteersAndBrakes) {
  rig::Track track({.c = GetParam().c, .i = GetParam().i});
  vehicle& truck = *track.truck;
  const rig::Driver driver{.throttle = 0.6f};
  // Time to settle first, so that the drop onto the track is not part of the measured drive.
  track.Seconds(1.5f);
  const Vec3 start = track.ChassisAt();
  for (int step = 0; step < 150; ++step) {
    driver.Drive(track, truck);
    track.Step();
  }
  const Vec3 driven = track.ChassisAt();
  EXPECT_GT(driven.z - start.z, 1.5f) << "forwards in 3 s";

  driver.Release(truck);
  track.Seconds(3);
  EXPECT_LT(track.Speed(), 0.3f) << "the brake stops it";
  // Reversing is measured from where the truck came to rest, not from the start, which lies well
  // behind it.
  const Vec3 braked = track.ChassisAt();

  for (int step = 0; step < 150; ++step) {
    driver.Reverse(truck);
    track.Step();
  }
  EXPECT_LT(track.ChassisAt().z - braked.z, -1.5f) << "backwards in 3 s";
  // Stopped again, so that leftover backward speed does not spoil the steering check.
  driver.Release(truck);
  track.Seconds(3);

  const float heading = track.Heading();
  truck.switch_steer = true;
  truck.switch_steer_dir = 0.4f;  // at full lock from a standstill, a four-wheel drive scrubs more than it turns
  for (int step = 0; step < 150; ++step) {
    driver.Drive(track, truck);
    track.Step();
  }
  // The remainder folds the difference into -180 to 180: from 350 to 10 degrees is -340, which
  // becomes a right turn of 20.
  const float turned = std::remainder(track.Heading() - heading, 360.0f);
  EXPECT_GT(turned, 3) << "degrees turned to the right";
  EXPECT_EQ(track.WheelsBroken(), 0);
}

}  // namespace
}  // namespace game
