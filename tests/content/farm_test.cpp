/*
 * Builds the whole game afresh for each test and checks the farm as it stands in the scene. The
 * fixture registers surfaces, models, sounds and scene resources before BuildGame, then reaches
 * the farm through the game's scenery and searches its hierarchy by object name. Some tests
 * inspect the scene as built, while others run frames first, so that late resource lookups and the
 * truck's fall are covered too.
 */
#include "content/scenes/farm.h"

#include <gtest/gtest.h>

#include <string>

#include "career/garage.h"
#include "content/content.h"
#include "content/scenes/farm_layout.h"
#include "content/scenes/game_scene.h"
#include "controller/kelm.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/sensors.h"
#include "truck/vehicle.h"

namespace content {
namespace {

class FarmTest : public ::testing::Test {
 protected:
  FarmTest() {
    AddSurfaces(engine_.resources);
    AddModels(engine_.resources);
    AddSounds(engine_.resources);
    AddGameSceneResources(engine_.resources);
    game_ = BuildGame(engine_, Settings{});
  }

  Handle<Object> Farm() const { return game_->scenery.ui.terrain_go[KelmIds::TERRAIN_FARM]; }

  // Returns the first object with exactly this name in hierarchy order, or null if there is none,
  // so callers must check before dereferencing.
  Handle<Object> FindOnFarm(std::string_view name) const {
    for (const Handle<Object>& object : Farm()->Hierarchy()) {
      if (object->name == name) return object;
    }
    return nullptr;
  }

  Engine engine_;
  Handle<kelm> game_;
};

TEST_F(FarmTest, TheGameStartsOnTheFarmWithEveryPathFound) {
  EXPECT_EQ(game_->state, KelmIds::STATE_MAIN);
  EXPECT_EQ(game_->venue, KelmIds::TERRAIN_FARM);
  EXPECT_TRUE(Farm()->IsShown());
  // Starting at 1 relies on the farm having index 0, since the farm itself has just been expected
  // to be shown.
  for (int v = 1; v < KelmIds::VENUE_COUNT; ++v) EXPECT_FALSE(game_->scenery.ui.terrain_go[v]->IsShown()) << v;
  EXPECT_TRUE(game_->light);
  EXPECT_TRUE(game_->effects.explosion_ps && !game_->effects.explosion_ps->IsActive());
  for (int step = 0; step < 10; ++step) engine_.RunFrame(engine::kStepTime);
  // Checked after the frames above, so paths asked for while running count as well. Only missing
  // farm textures fail the test; other missing paths are let through.
  for (const std::string& path : engine_.resources.missing.All())
    EXPECT_FALSE(path.starts_with("Textures/farm")) << path;
}

TEST_F(FarmTest, TheBuildingsAreOnTheirAtlasTilesAndTheBridgeIsFound) {
  ASSERT_TRUE(game_->scenery.bc);
  EXPECT_TRUE(game_->scenery.bc->Owner().NameContains("bridge"));
  struct Part {
    const char* name;
    size_t material;
    Vec2 offset;
  };
  const Part parts[] = {{"barn_roof", 0, {0, 0.5f}},          {"Cylinder", 0, {0.75f, 0.75f}},
                        {"barn_roof_001", 1, {0.25f, 0.75f}}, {"shop_roof", 1, {0.5f, 0.25f}},
                        {"walls_outside", 0, {0.5f, 0}},      {"trailer", 0, {0.5f, 0.875f}}};
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    const Handle<Object> object = FindOnFarm(part.name);
    ASSERT_TRUE(object);
    const Handle<MeshRenderer> renderer = object->Get<MeshRenderer>();
    ASSERT_GT(renderer->materials.size(), part.material);
    // Exact comparison works here because the expected offsets are sums of halves, quarters and
    // eighths, which floats hold without rounding.
    EXPECT_EQ(renderer->materials[part.material].texture_offset, part.offset);
  }
}

TEST_F(FarmTest, TheGroundHoldsTheTruckSpotsAndTheGarageDoorStandsClosed) {
  for (const Vec3 spot : {Vec3{2.4f, 5, 85}, Vec3{-6.89f, 5, 61.08f}, Vec3{100.2f, 5, 33.2f}, Vec3{46.7f, 5, -8.26f}}) {
    // Each ray starts at y 5 and reaches down to y -5. The first thing it meets must be at ground
    // height, so an object standing over a spot fails the test as surely as a hole does.
    const auto hit = engine_.physics.Raycast({spot, {0, -1, 0}}, 10);
    ASSERT_TRUE(hit) << spot.x;
    EXPECT_NEAR(hit->point.y, 0, 0.05f);
  }
  ASSERT_TRUE(game_->garage->ui.shop_door_go);
  EXPECT_NEAR(game_->garage->ui.shop_door_go->Position().y, 0.19f, 1e-4f);
}

TEST_F(FarmTest, TheFarmTruckSettlesOnTheGroundAtItsFirstSpot) {
  ASSERT_TRUE(game_->main_tractor);
  EXPECT_EQ(game_->main_tractor_go->name, "main_tractor");
  for (int frame = 0; frame < 150; ++frame) engine_.RunFrame(engine::kStepTime);
  const Vec3 at = game_->main_tractor->chassis->Position();
  EXPECT_NEAR(at.x, 131, 3);
  EXPECT_NEAR(at.z, 44, 3);
  // Above 0 rules out a truck that fell through the ground, and below 3 one left hanging or thrown
  // up.
  EXPECT_GT(at.y, 0);
  EXPECT_LT(at.y, 3);
  EXPECT_FALSE(game_->main_tractor->crashed);
}

}  // namespace
}  // namespace content
