// The farm hub in the game's own scene: the truck driven down the farm road from the start into the practice zone, and
// every truck set down at every farm spot, on the farm as it is built.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "career/farm.h"
#include "career/menucollider.h"
#include "content/content.h"
#include "content/scenes/farm_layout.h"
#include "content/scenes/game_scene.h"
#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/object.h"
#include "support/farm_driver.h"
#include "truck/vehicle.h"

namespace content {
namespace {

class FarmHub : public ::testing::Test {
 protected:
  void Build() {
    AddSurfaces(engine_.resources);
    AddModels(engine_.resources);
    AddSounds(engine_.resources);
    AddGameSceneResources(engine_.resources);
    game_ = BuildGame(engine_, Settings{});
  }
  vehicle& Truck() { return *game_->main_tractor; }
  void Steps(int n) {
    for (int k = 0; k < n; ++k) engine_.Step();
  }

  Engine engine_;
  Handle<kelm> game_;
};

TEST_F(FarmHub, TheGameOpensOnTheFarmAndTheRoadFromTheStartLeadsIntoThePractice) {
  Build();
  ASSERT_EQ(game_->state, KelmIds::STATE_MAIN);
  ASSERT_EQ(game_->main_location, KelmIds::MAIN_START);
  for (int k = 0; k < Farm::kZoneCount; ++k) {
    const Object& zone = *game_->farm->main_colliders[k];
    EXPECT_LT(glm::distance(zone.Position(), Farm::farm_location_lights[k]), 1e-3f) << "zone " << k;
    EXPECT_LT(glm::distance(zone.WorldScale(), Vec3{1}), 1e-4f) << "zone " << k << " is as big as its radius says";
  }
  constexpr float kReached = 4;  // units from a road point at which the driver makes for the next
  constexpr int kMostSteps = 120 / kStepTime;
  std::vector<int> fired;
  size_t next = 1;
  int steps = 0;
  while (game_->state == KelmIds::STATE_MAIN && steps++ < kMostSteps) {
    const Vec2 target = scenes::kMainRoad[next];
    testing_support::DriveToward(Truck(), target);
    Steps(1);
    for (int k = 0; k < Farm::kZoneCount; ++k) {
      if (game_->farm->main_col[k]->collided) fired.push_back(k);
    }
    if (game_ && game_->main_tractor) {
      const Vec3 at = Truck().chassis->Position();
      if (next + 1 < scenes::kMainRoad.size() && std::hypot(at.x - target.x, at.z - target.y) < kReached) ++next;
    }
  }
  EXPECT_EQ(game_->state, KelmIds::STATE_PRACTICE_PULL)
      << "after " << steps * kStepTime << " s, at road point " << next;
  ASSERT_FALSE(fired.empty());
  EXPECT_EQ(fired.back(), 7) << "the practice zone";
  EXPECT_EQ(std::count(fired.begin(), fired.end(), 7), fired.size()) << "the road ran through another zone";
}

struct TruckId {
  int c, i;
};

class EveryTruckAtEverySpot : public FarmHub, public ::testing::WithParamInterface<TruckId> {};

std::vector<TruckId> AllTrucks() {
  std::vector<TruckId> trucks;
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < 3; ++i) trucks.push_back({c, i});
  }
  return trucks;
}

INSTANTIATE_TEST_SUITE_P(Catalog, EveryTruckAtEverySpot, ::testing::ValuesIn(AllTrucks()),
                         [](const ::testing::TestParamInfo<TruckId>& info) {
                           return "truck_" + std::to_string(info.param.c) + "_" + std::to_string(info.param.i);
                         });

// Each spot sets the truck down on its wheels, upright, where the spot is and facing as it says, and it stays there.
TEST_P(EveryTruckAtEverySpot, StandsUprightOnAllItsWheelsOnClearGround) {
  constexpr float kSettle = 1.5f;  // s
  engine_.prefs.Set("c", GetParam().c);
  engine_.prefs.Set("i", GetParam().i);
  Build();
  ASSERT_EQ(game_->c, GetParam().c);
  // The zones are left out: a spot inside one is entered only after its handler has disarmed it.
  game_->farm->NavLightOn(false);
  for (int spot = 0; spot < Farm::kSpotCount; ++spot) {
    SCOPED_TRACE("spot " + std::to_string(spot));
    game_->main_location = spot;
    game_->DestroyVehicle(game_->main_tractor_go, game_->main_tractor);
    game_->farm->CreateMainVehicle(game_->c, game_->i, false);
    Steps(static_cast<int>(kSettle / kStepTime));
    const vehicle& v = Truck();
    EXPECT_GT(v.chassis->Up().y, 0.95f) << "upright";
    const Vec3 moved = v.chassis->Position() - Farm::main_pos[spot];
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.5f) << "stood still at the spot";
    const Vec3 forward = v.chassis->Forward();
    const float heading = std::atan2(forward.x, forward.z) * kRadToDeg;
    EXPECT_LT(std::abs(std::remainder(heading - Farm::main_rot[spot].y, 360.0f)), 2) << "facing as the spot says";
    int wheels = 0, grounded = 0;
    for (const auto& axle : v.wheels.wheel_wc) {
      for (const auto& wheel : axle) {
        ++wheels;
        grounded += wheel && wheel->GroundHit() ? 1 : 0;
      }
    }
    EXPECT_EQ(grounded, wheels) << "on all its wheels";
    EXPECT_FALSE(v.crashed);
    EXPECT_EQ(v.crash_count, 50) << "set down without a knock";
  }
}

}  // namespace
}  // namespace content
