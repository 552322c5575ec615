#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogs/vocabulary.h"
#include "content/models/kit.h"
#include "content/scenes/atlas_mesh.h"
#include "engine/render/material.h"

// The pieces that the farm is put together from, shared by its files.
namespace content::scenes {

using namespace game;

// What the rest of the game needs of the farm beyond its terrain object.
class DisplaySpots;

struct FarmParts {
  Handle<Object> terrain;
  Handle<Object> shop_door_go;
  Handle<Object> zone_rings;
  std::array<Handle<Light>, 3> shop_light;
  Handle<DisplaySpots> display_spots;  // the showroom's marks for the store's row
};

// Minor scenery (the workshop's fittings, half the trees, the woods, the paddock's fence) is left out below this
// quality level.
inline constexpr int kMinorSceneryQuality = 3;

// An object under `parent` that draws `mesh` with these materials, one a submesh.
Handle<Object> AddDrawn(Object& parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                        std::vector<Material> materials, Vec3 position = Vec3{0}, float heading = 0);

// A material of one of the farm's textures, its normal map included, repeated `tiles` times.
Material FarmMaterial(Resources& resources, std::string_view texture, Shader shader, Vec2 tiles = Vec2{1});
// The palette material of the kit's models.
Material PropsMaterial(Resources& resources);

// A flat strip on the ground between two points, `half_width` either side, its texture running along it every
// `repeat` units.
void GroundStrip(AtlasMesh& mesh, Vec2 from, Vec2 to, float half_width, float height, float repeat);
// A flat round patch on the ground, so that strips meet without gaps.
void GroundDisc(AtlasMesh& mesh, Vec2 center, float radius, float height, float repeat);

// A distance board for `feet` under `board`, its faces looking along the board's +z and -z, standing on its origin.
void AddDistanceBoard(Engine& engine, Object& board, int feet);

// The gantry that the weight sled's drop weights hang from, for a sled whose holder stands at `sled_at` turned by
// `heading` degrees about the up axis, on ground at the height `ground`.
void AddWeightGantry(Engine& engine, Object& parent, Vec3 sled_at, float heading, float ground);

// The farm's parts.
void AddGround(Engine& engine, Object& farm);
void AddRoadsAndFields(Engine& engine, Object& farm);
void AddCreek(Engine& engine, Object& farm);
Handle<Object> AddZoneMarks(Engine& engine, Object& farm);  // returns the rings
void AddPracticeLane(Engine& engine, Object& farm);
FarmParts AddGarage(Engine& engine, Object& farm);
void AddBarnAndSilo(Engine& engine, Object& farm);
void AddSemiTrailer(Engine& engine, Object& farm);
Handle<DisplaySpots> AddShowroom(Engine& engine, Object& farm);
void AddBridge(Engine& engine, Object& farm);
void AddFences(Engine& engine, Object& farm);
void AddTrees(Engine& engine, Object& farm);
void AddStrawRolls(Engine& engine, Object& farm);
void AddHills(Engine& engine, Object& farm);

}  // namespace content::scenes
