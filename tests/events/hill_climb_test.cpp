// How high the trucks climb a test hill: a straight dirt slope from flat ground, driven flat out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controller/kelm_ids.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "rig.h"

namespace game {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kSlopeStart = 6;  // units ahead of the truck
constexpr float kSlopeLength = 120;
constexpr float kWarmUp = 4;      // s
constexpr float kWheelie = 4;     // degrees
constexpr float kSteepHill = 45;  // degrees

// Lays the slope on the track: its top face meets the ground at kSlopeStart and rises along +z at `degrees`.
void AddSlope(rig::Track& track, float degrees) {
  const float a = degrees * kDegToRad;
  const float half = kSlopeLength / 2;
  const Vec3 centre{0, -rig::kGroundBelow + half * std::sin(a) - 0.5f * std::cos(a),
                    kSlopeStart + half * std::cos(a) + 0.5f * std::sin(a)};
  Handle<Object> slope = track.engine.scene.Create("hill", {centre});
  slope->SetEulerAngles({-degrees, 0, 0});
  slope->Add<BoxCollider>(track.engine.physics, Vec3{0}, Vec3{40, 1, kSlopeLength})
      ->SetMaterial(track.engine.resources.physic_materials.Load("Materials/track_dirt"));
}

// The greatest climb height in feet in `seconds` of full throttle.
float Climb(int c, int i, float degrees, float seconds = 20) {
  rig::Track track(rig::TruckSetup{.c = c, .i = i});
  track.host.state = KelmIds::STATE_HILL;
  AddSlope(track, degrees);
  vehicle& truck = *track.truck;
  track.Seconds(1.5f);
  track.rest_pitch = track.Pitch();
  // The nose rises with the slope: the driver eases off only for a wheelie on top of it.
  const rig::Driver driver{.wheelie_degrees = degrees + kWheelie, .hold_line = true, .line = track.ChassisAt().x};
  // A warm engine first, revved in neutral, as a player waits for the green flag.
  for (int k = 0; k < static_cast<int>(kWarmUp / kStepTime); ++k) {
    driver.Press(truck, 1);
    truck.clutch = 0;
    track.Step();
  }
  truck.chassis_total_height = 0;
  float best = 0;
  for (int k = 0; k < static_cast<int>(seconds / kStepTime); ++k) {
    driver.Drive(track, truck);
    track.Step();
    best = std::max(best, truck.chassis_total_height);
  }
  return best;
}

// On a hill as steep as the venues' climbs the stock truck makes a middling climb before it stalls and slides back,
// and a truck of a stronger class climbs higher.
TEST(HillClimb, TheStockTruckReachesThirtyToEightyFeetAndAStrongerOneClimbsHigher) {
  const float stock = Climb(0, 1, kSteepHill);
  EXPECT_GE(stock, 30);
  EXPECT_LE(stock, 80);
  EXPECT_GT(Climb(2, 0, kSteepHill), stock + 20);
}

}  // namespace
}  // namespace game
