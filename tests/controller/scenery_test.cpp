#include "controller/scenery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "career/hay.h"
#include "controller/ferris_wheel.h"
#include "controller_fixture.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/label.h"
#include "truck/sensors.h"

namespace game {
namespace {

using testing::ControllerTest;

class SceneryTest : public ControllerTest {
 protected:
  SceneryTest() {
    Scenery::Ui& scene = game().scenery.ui;
    for (int v = 0; v < 12; ++v) {
      scene.terrain_go[v] = MakeObject("terrain_" + std::to_string(v));
      // Only venues 1, 5 and 9 get deformable ground. The other slots stay empty, and SetTerrain
      // has to cope with that.
      if (v % 4 == 1) game().deformable_go[v] = MakeObject("deformable_" + std::to_string(v));
    }
    const Handle<Object> flag_man = scene.terrain_go[1]->CreateChild("zandric_prefab_lucasoil");
    // The animator sits on a child of the flag man, so it has to be searched for below the named
    // object.
    flag_man->CreateChild("figure")->Add<Animator>(Animator::Clips{{"hold_green", {}}, {"dodge", {}}});
  }

  // A part of a farm building with a renderer of one material.
  Handle<MeshRenderer> Part(const Handle<Object>& parent, const std::string& name) {
    return parent->CreateChild(name)->Add<MeshRenderer>(std::make_shared<Mesh>());
  }

  Handle<Object> Terrain(int v) { return game().scenery.ui.terrain_go[v]; }
};

TEST_F(SceneryTest, OneVenueIsShownWithItsGroundAndItsFlagMan) {
  Scenery& scenery = game().scenery;
  scenery.SetTerrain(0);
  for (int v = 0; v < 12; ++v) EXPECT_EQ(Terrain(v)->IsActive(), v == 0) << v;
  EXPECT_FALSE(scenery.flag_man_go);  // the farm has none

  scenery.SetTerrain(5);
  EXPECT_EQ(game().venue, 5);
  for (int v = 0; v < 12; ++v) {
    EXPECT_EQ(Terrain(v)->IsActive(), v == 5) << v;
    if (game().deformable_go[v]) {
      EXPECT_EQ(game().deformable_go[v]->IsActive(), v == 5) << v;
    }
  }

  scenery.SetTerrain(1);
  ASSERT_TRUE(scenery.flag_man_go);
  EXPECT_EQ(scenery.flag_man_go->name, "zandric_prefab_lucasoil");
  ASSERT_TRUE(scenery.flag_man_an);
  EXPECT_EQ(scenery.flag_man_an->Playing(), "hold_green");

  // Clip and speed are changed first, so that a fresh start of "hold_green" at the next venue
  // would be noticed.
  scenery.DoAnimation(2, "dodge");
  scenery.SetTerrain(3);  // a venue without a flag man keeps the last one
  EXPECT_EQ(scenery.flag_man_go->name, "zandric_prefab_lucasoil");
  EXPECT_EQ(scenery.flag_man_an->Playing(), "dodge");
  EXPECT_FLOAT_EQ(scenery.flag_man_an->speed, 2);
}

TEST_F(SceneryTest, TheFarmsBuildingsGetTheirAtlasTilesOnceAndOnlyByTheirNames) {
  const Handle<Object> farm = Terrain(0);
  const Handle<MeshRenderer> semi = Part(farm->CreateChild("old_semi_trailer"), "body");
  const Handle<Object> barn = farm->CreateChild("barn");
  const Handle<MeshRenderer> roof = Part(barn, "barn_roof");
  const Handle<MeshRenderer> plane = Part(barn, "Plane");
  const Handle<MeshRenderer> not_the_barn = Part(farm->CreateChild("barn_2"), "barn_roof");
  const Handle<Object> shop = farm->CreateChild("shop");
  const Handle<MeshRenderer> shop_roof = Part(shop, "shop_roof");
  const Handle<Object> hidden = farm->CreateChild("silo");
  const Handle<MeshRenderer> silo = Part(hidden, "Cylinder");
  hidden->SetActive(false);

  game().Start();  // the first farm entry

  // Part gives each renderer one material, so the second was added by the farm entry.
  ASSERT_EQ(semi->materials.size(), 2u);
  // A scale of 0.125 is one eighth, which makes the atlas a grid of 8 by 8 tiles. The offset (0.5,
  // 0.875) is then column 4, row 7, counted from 0.
  EXPECT_EQ(semi->materials[0].texture_scale, Vec2{0.125f});
  EXPECT_EQ(semi->materials[0].texture_offset, (Vec2{0.5f, 0.875f}));
  EXPECT_EQ(semi->materials[1].texture_offset, (Vec2{0.75f, 0.25f}));
  EXPECT_EQ(roof->materials[0].texture_offset, (Vec2{0, 0.5f}));
  EXPECT_EQ(shop_roof->materials[1].texture_offset, (Vec2{0.5f, 0.25f}));
  // Three parts that must stay as they were: one with another name, one in a building with another
  // name, and one in a hidden building.
  for (const Handle<MeshRenderer>& untouched : {plane, not_the_barn, silo}) {
    EXPECT_EQ(untouched->materials[0].texture_scale, Vec2{1});
  }

  // The zero serves as a marker: tiling the roof again would bring back (0, 0.5).
  roof->materials[0].texture_offset = Vec2{0};
  game().ChangeState(kelm::STATE_SHOP);
  game().ChangeState(kelm::STATE_MAIN);
  EXPECT_EQ(roof->materials[0].texture_offset, Vec2{0});  // a second visit touches no material
}

TEST_F(SceneryTest, TheFirstFarmEntryFindsTheBridgeAndCountsNoBales) {
  const Handle<Object> farm = Terrain(0);
  // The planks lie two levels below the farm, so a search of its direct children would miss them.
  farm->CreateChild("creek")->CreateChild("bridge_planks");
  const Handle<Object> counter = MakeObject("ui_farming_count_text");
  game().hay->ui.ui_farming_count_text = counter->Add<Label>();
  game().Start();
  ASSERT_TRUE(game().scenery.bc);
  EXPECT_EQ(game().scenery.bc->Owner().name, "bridge_planks");
  EXPECT_EQ(game().hay->ui.ui_farming_count_text->text, "0 / 9");
  EXPECT_TRUE(game().scenery.farm_loaded);
  EXPECT_TRUE(Terrain(0)->IsActive());
}

// Watches the wheel turn at 60 frames a second, and how far back each rock takes it.
TEST(FerriswheelTest, RunsStandsAndRocksBackFurtherAfterTheLongerStand) {
  Engine engine;
  const Handle<Object> wheel = engine.scene.Create("ferris_wheel");
  Ferriswheel& ferris = *wheel->Add<Ferriswheel>();
  constexpr float kFrame = 1.0f / 60;
  const auto angle = [&] { return EulerAngles(wheel->Rotation()).z; };
  std::vector<float> rocks;  // degrees turned back in each rock
  float back = 0;
  float ahead = 0;  // degrees turned forward in the first 4 s
  for (int frame = 0; frame < 60 * 40; ++frame) {
    const float before = angle();
    ferris.Update(kFrame);
    // The remainder brings the difference into -180 to 180, so passing from 359.9 to 0.1 counts as
    // 0.2 forward and not as 359.8 back.
    const float turn = std::remainder(angle() - before, 360.0f);
    if (frame < 60 * 4) ahead += turn;
    // The small threshold keeps rounding noise from being taken for a backward turn while the
    // wheel stands. A rock ends at the first frame that does not turn back, and its sum is stored
    // then.
    if (turn < -1e-4f) {
      back -= turn;
    } else if (back > 0) {
      rocks.push_back(back);
      back = 0;
    }
  }
  // kFullRate is in degrees per frame: 4 s at 60 frames are 240 turns of that size, so the wheel
  // has to run at full rate from the start.
  EXPECT_NEAR(ahead, 60 * 4 * Ferriswheel::kFullRate, 0.5f);
  // Stops the test here if there were fewer than two rocks, since the next line reads rocks[1].
  ASSERT_GE(rocks.size(), 2u);
  EXPECT_GT(rocks[1], rocks[0]);
}

}  // namespace
}  // namespace game
