/*
 * Switches the game between venues and finishes the farm's scenery. SetTerrain leaves one terrain
 * showing and looks up that venue's flag man, whose animator DoAnimation then drives. LoadFarm and
 * SetupFarm both walk the farm's active objects, the first for the bridge and the second for the
 * atlas tiles. Each sets its flag without testing it, and does so even where there is no farm, so
 * running them once is up to the caller.
 */
#include "controller/scenery.h"

#include <string>
#include <vector>

#include "career/hay.h"
#include "catalogs/terrains.h"
#include "controller/kelm_ids.h"
#include "controller/screen_refs.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "truck/sensors.h"
#include "truck/truck_host.h"

namespace game {

namespace {

// Venues without a flag man carry this word in the catalog, not an empty name.
constexpr std::string_view kNoFlagMan = "null";
constexpr int kBalesPerField = 9;

// The top object and every active object below it, parents first; a hidden branch is skipped whole.
void CollectActive(Object& object, std::vector<Object*>& found) {
  // The top object goes in without being asked whether it is active; only its descendants are
  // tested.
  found.push_back(&object);
  for (Object* child : object.Children()) {
    if (child->IsActive()) CollectActive(*child, found);
  }
}

std::vector<Object*> ActiveHierarchy(Object& top) {
  std::vector<Object*> found;
  CollectActive(top, found);
  return found;
}

// One tile of the farm's atlas on a renderer's material.
struct Tile {
  std::string_view building;  // exact object name; "semi" is matched as a part of it
  std::string_view renderer;  // exact renderer object name; empty: every renderer below the building
  size_t material;
  Vec2 scale;
  Vec2 offset;
};

// A scale of 0.25 covers a quarter of the atlas along each axis, so these offsets step by
// quarters; the semi's first tile is an eighth wide, and its offset 0.875 is seven eighths.
constexpr Vec2 kQuarter{0.25f};
constexpr std::array kTiles = {
    Tile{"semi", "", 0, Vec2{0.125f}, {0.5f, 0.875f}},
    Tile{"semi", "", 1, kQuarter, {0.75f, 0.25f}},
    Tile{"barn", "barn_inside", 0, kQuarter, {0, 0.75f}},
    Tile{"barn", "barn_outside", 0, kQuarter, {0.25f, 0.75f}},
    Tile{"barn", "barn_roof", 0, kQuarter, {0, 0.5f}},
    Tile{"barn", "trim", 0, kQuarter, {0.25f, 0.75f}},
    Tile{"silo", "Cylinder", 0, kQuarter, {0.75f, 0.75f}},
    Tile{"silo", "barn_roof_001", 0, kQuarter, {0, 0.5f}},
    Tile{"silo", "barn_roof_001", 1, kQuarter, {0.25f, 0.75f}},
    Tile{"shop", "shop_roof", 0, kQuarter, {0.25f, 0.5f}},
    Tile{"shop", "shop_roof", 1, kQuarter, {0.5f, 0.25f}},
    Tile{"shop", "walls_outside", 0, kQuarter, {0.5f, 0}},
};

// Exact names keep a part such as "barn_roof" from passing for the building "barn".
bool IsBuilding(const Object& object, std::string_view building) {
  return building == "semi" ? object.NameContains(building) : object.name == building;
}

void PutOnTile(Object& building, const Tile& tile) {
  for (const Handle<Object>& part : building.Hierarchy()) {
    if (!tile.renderer.empty() && part->name != tile.renderer) continue;
    const Handle<MeshRenderer> renderer = part->GetInHierarchy<MeshRenderer>();
    if (!renderer || renderer->materials.empty()) continue;
    // A renderer with fewer materials shares its last one with the submeshes beyond; this one gets its own.
    while (renderer->materials.size() <= tile.material) renderer->materials.push_back(renderer->materials.back());
    // The index is valid now: a tile for material 1 on a renderer with one material has just had
    // slot 1 added. The values are set, not accumulated, so a part reached twice ends up the same.
    Material& material = renderer->materials[tile.material];
    material.texture_scale = tile.scale;
    material.texture_offset = tile.offset;
  }
}

}  // namespace

Object* Scenery::Farm() const {
  return ui.terrain_go[KelmIds::TERRAIN_FARM].Get();
}

// `v` indexes the venue arrays unchecked, so it must be from 0 to 11. Everything is hidden before
// `v` is shown, which makes the previous venue irrelevant.
void Scenery::SetTerrain(int v) {
  host_.venue = v;
  for (size_t k = 0; k < ui.terrain_go.size(); ++k) {
    Show(ui.terrain_go[k], false);
    Show(host_.deformable_go[k], false);
    Show(ui.tug_stage_go[k], false);
  }
  Show(ui.terrain_go[v], true);
  Show(host_.deformable_go[v], true);

  const std::string_view flag_man = Terrains::flag_man_name[v];
  if (flag_man == kNoFlagMan) return;
  flag_man_go = scene_.Find(flag_man);
  flag_man_an = flag_man_go ? flag_man_go->GetInHierarchy<Animator>() : nullptr;
  DoAnimation(1, "hold_green");
}

// The animator ignores a trigger that is already playing, but the speed still applies, so
// repeating a trigger changes only the pace. Speed also scales the fade: at 2, the 0.25 s fade
// takes 0.125 s.
void Scenery::DoAnimation(int speed, std::string_view trigger) {
  if (!flag_man_an) return;
  flag_man_an->SetTrigger(trigger);
  flag_man_an->speed = static_cast<float>(speed);
}

void Scenery::LoadFarm() {
  if (Object* farm = Farm()) {
    for (Object* object : ActiveHierarchy(*farm)) {
      if (object->NameContains("bridge")) bc = object->Add<bridgecollider>();
    }
  }
  hay_.LoadFlatbed_one();
  hay_.LoadFlatbed_two();
  hay_.LoadHay();
  // With 3 bales loaded in the current field, the label reads "3 / 9".
  if (hay_.ui.ui_farming_count_text) {
    hay_.ui.ui_farming_count_text->text =
        std::to_string(hay_.haybales_loaded[hay_.field]) + " / " + std::to_string(kBalesPerField);
  }
  farm_loaded = true;
}

void Scenery::SetupFarm() {
  farm_texturemapped = true;
  Object* farm = Farm();
  if (farm == nullptr) return;
  for (Object* object : ActiveHierarchy(*farm)) {
    for (const Tile& tile : kTiles) {
      if (IsBuilding(*object, tile.building)) PutOnTile(*object, tile);
    }
  }
}

}  // namespace game
