#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogs/vocabulary.h"
#include "content/models/kit.h"
#include "content/venues/venue_plan.h"
#include "engine/render/material.h"

// The pieces that a venue is put together from, shared by its files. Every piece is made in world coordinates under
// the venue's frame.
namespace content::venues {

using namespace game;

using HeightAt = std::function<float(Vec2)>;

// A mesh of flat sheets that lie on the ground, following its height.
class Sheet {
 public:
  // A grid over `area`, `step` apart, its texture repeated every `repeat` units; cells for which `skip` holds are left
  // out.
  void Grid(const Area& area, float step, const HeightAt& height, float lift, float repeat,
            const std::function<bool(Vec2)>& skip = {});
  // The same grid for a ground that is only touched, never drawn: where a square of up to `block` x `block` cells
  // lies level, it is one square of two triangles. The surface is the same; a tyre rolling over the level stretch
  // meets a few big triangles in place of many small ones and their edges.
  void LevelGrid(const Area& area, float step, const HeightAt& height, int block);
  // A strip from one point to another on the plan, `half_width` either side, cut every `step` along it.
  void Ribbon(Vec2 from, Vec2 to, float half_width, const HeightAt& height, float lift, float step);
  bool Empty() const { return mesh_.positions.empty(); }
  std::shared_ptr<Mesh> Take();
  // The same, with the cells of each even stretch merged into bigger triangles wherever no point of the surface moves
  // by more than `tolerance` units; the sheet's edges stay where they are.
  std::shared_ptr<Mesh> TakeMerged(float tolerance);

 private:
  // The grid's points, (nx + 1) x (nz + 1) of them row by row along x; the index of the first.
  uint32_t GridPoints(const Area& area, int nx, int nz, const HeightAt& height, float lift, float repeat);
  uint32_t Vertex(Vec3 position, Vec2 uv);
  Mesh mesh_;
};

// How far the top of a lane's dirt lies above the ground under it.
float LaneLift(const VenuePlan& plan);

// The city towers' windows: a texture of 4 x 4 windows, each a storey high, tinted by each tower's glass.
inline constexpr std::string_view kWindowsTexture = "Textures/venues/windows";
inline constexpr float kWindowTileWidth = 12;   // units across the texture's four windows
inline constexpr float kWindowTileHeight = 14;  // units up its four storeys

// Plain colours for the scenery that needs its own paint: one material each, so that each merges into one draw.
Material Colour(uint32_t rgb, float shininess = 0.1f);
// A venue's dirt: the texture of its tyre marks with its normal map, tinted.
Material Dirt(Resources& resources, int venue, Color tint = engine::kWhite);

// Adds a drawn object under `parent`, without shadows when `shadow` is false.
Handle<Object> Drawn(Object& parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                     const Material& material, bool shadow = true);

// The venue's parts.
void AddGround(Engine& engine, Object& frame, const VenuePlan& plan, Handle<Object>& deformable,
               Handle<Object>& tug_stage);
void AddLaneMarks(Engine& engine, Object& frame, const VenuePlan& plan);
Handle<Collider> AddOutOfCourse(Engine& engine, Object& frame, const VenuePlan& plan);
// The stands beside the lane, west and east, filled with their crowd; none without a lane.
std::vector<Handle<Object>> AddStandsAndCrowd(Object& frame, const VenuePlan& plan);
void AddFlagMan(Object& frame, const VenuePlan& plan);
void AddHill(Engine& engine, Object& frame, const VenuePlan& plan);
void AddLandmark(Engine& engine, Object& frame, const VenuePlan& plan);

}  // namespace content::venues
