// The venues' ground: the land round about, the lanes, their chalk and boards, the out-of-course trigger and the
// climbs.

#include <meshoptimizer.h>

#include <cmath>
#include <numbers>
#include <string>

#include "catalogs/terrains.h"
#include "content/models/palettes.h"
#include "content/scenes/farm_parts.h"
#include "content/scenes/farm_textures.h"
#include "content/venues/venue_parts.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/image.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/deformable_ground.h"

namespace content::venues {

namespace {

constexpr float kWorldSize = 3000;  // beyond the haze and the cameras' reach: nobody sees its edge
constexpr float kLandStep = 2;      // units between the land's vertices
constexpr int kLevelBlock = 8;      // cells along the side of the biggest level square of the land that is touched
constexpr float kLandMargin = 12;
constexpr float kEvenEnough = 0.01f;  // units that a fixed ground's drawn surface may stray from its cells
constexpr float kDirtRepeat = 6;      // units a tile of dirt covers
constexpr float kLaneStep = 2;
constexpr float kRutStep = 0.5f;     // a rutting lane is fine enough for a tyre to leave its track
constexpr float kLaneLift = 0.03f;   // above the land, so that it never flickers through
constexpr float kChalkLift = 0.03f;  // above the lane's dirt
// A lane that takes ruts lies as loose dirt over the hard ground, as deep as the shallowest rut: the tyres sit in it
// until they have dug it down.
constexpr float kLooseDirt = 0.19f;
constexpr float kChalkHalfWidth = 0.12f;
constexpr float kTriggerHeight = 6;
constexpr float kTriggerThickness = 2;
constexpr float kRutTriggerHeight = 2;
constexpr float kBoardOffset = 6.5f;  // from the lane's middle, on the +x side
constexpr int kBoardSpacingFeet = 50;
constexpr int kFullPullFeet = 300;
constexpr float kHillStep = 1;
constexpr float kHillRunUp = 6;       // units of level dirt behind a climb's start
constexpr float kHillFootDepth = 40;  // the climb's sides reach this far down, into the land

const char* const kTrackDirt = "Materials/track_dirt";
constexpr float kTrackFriction = 2.5f;  // combined with the tyres' and the sled's by multiplying

bool Grassy(Landmark landmark) {
  return landmark == Landmark::kFairground || landmark == Landmark::kCastle || landmark == Landmark::kWoodedRidge;
}

// The land's colour over its dirt, for the venues whose ground round about is not bare earth.
Color LandTint(Landmark landmark) {
  switch (landmark) {
    case Landmark::kSavannah:
      return Rgb(0xd8c27a);
    case Landmark::kCity:
      return Rgb(0xb8b0a4);
    case Landmark::kStadium:
      return Rgb(0x9a8c7c);
    default:
      return engine::kWhite;
  }
}

// The land round the lanes: grass where the venue is green, otherwise its own dirt.
Material Land(Resources& resources, const VenuePlan& plan) {
  if (!Grassy(plan.landmark)) return Dirt(resources, plan.venue, LandTint(plan.landmark));
  return scenes::FarmMaterial(resources, scenes::kFarmGrass, Shader::kBumpedDiffuse);
}

HeightAt Ground(const VenuePlan& plan) {
  return [&plan](Vec2 p) { return plan.GroundAt(p); };
}

void SetDirt(Engine& engine, Collider& collider) {
  collider.SetMaterial(engine.resources.physic_materials.Load(kTrackDirt));
}

Area Grown(Area area, float by) {
  return {area.min - Vec2{by}, area.max + Vec2{by}};
}

// The land's own extent, where it follows the pads.
Area LandExtent(const VenuePlan& plan) {
  return Grown(plan.Extent(), kLandMargin);
}

// Far land at the base height, round the venue's own land and never under it: what the cameras see beyond, and what
// stops a runaway.
void AddFarLand(Engine& engine, Object& frame, const VenuePlan& plan) {
  const float h = kWorldSize / 2;
  const float y = plan.base - 0.02f;
  const Area land = LandExtent(plan);
  const std::array<Area, 4> ring = {Area{{-h, -h}, {h, land.min.y}}, Area{{-h, land.max.y}, {h, h}},
                                    Area{{-h, land.min.y}, {land.min.x, land.max.y}},
                                    Area{{land.max.x, land.min.y}, {h, land.max.y}}};
  Sheet sheet;
  const HeightAt flat = [y](Vec2) { return y; };
  for (const Area& area : ring) sheet.Grid(area, kWorldSize, flat, 0, kDirtRepeat);
  const Handle<Object> far = Drawn(frame, "far_land", sheet.Take(), Land(engine.resources, plan), false);
  // A slab under each piece of the ring: one under the whole world would lie just below the land and touch everything
  // that stands on it.
  for (const Area& area : ring) {
    const Vec2 middle = (area.min + area.max) * 0.5f;
    const Vec2 size = area.max - area.min;
    SetDirt(engine,
            *far->Add<BoxCollider>(engine.physics, Vec3{middle.x, y - 0.5f, middle.y}, Vec3{size.x, 1, size.y}));
  }
}

void AddLand(Engine& engine, Object& frame, const VenuePlan& plan) {
  const Area extent = LandExtent(plan);
  const std::optional<Area> lane = plan.lane ? std::optional(plan.lane->Surface()) : std::nullopt;
  Sheet drawn;
  drawn.Grid(extent, kLandStep, Ground(plan), 0, kDirtRepeat, [&lane](Vec2 cell_middle) {
    return lane && Grown(*lane, -kLandStep).Contains(cell_middle);  // under the lane's own sheet
  });
  Drawn(frame, "land", drawn.TakeMerged(kEvenEnough), Land(engine.resources, plan), false);
  Sheet solid;
  solid.LevelGrid(extent, kLandStep, Ground(plan), kLevelBlock);
  const Handle<Object> colliders = frame.CreateChild("dirt_colliders");
  SetDirt(engine, *colliders->Add<MeshCollider>(engine.physics, solid.Take(), MeshShape::kTriangles));
}

// The lane's dirt. Where it takes ruts it is a ground of its own, shown with the venue, with a trigger over it that the
// wheels' boxes press it through.
void AddLane(Engine& engine, Object& frame, const VenuePlan& plan, Handle<Object>& deformable) {
  const Area surface = plan.lane->Surface();
  Sheet sheet;
  sheet.Grid(surface, plan.deformable ? kRutStep : kLaneStep, Ground(plan), LaneLift(plan), kDirtRepeat);
  const Material dirt = Dirt(engine.resources, plan.venue);
  if (!plan.deformable) {
    Drawn(frame, "lane_dirt", sheet.TakeMerged(kEvenEnough), dirt, false);
    return;
  }
  deformable = engine.scene.Create("deformable_ground_" + std::to_string(plan.venue));
  deformable->SetActive(false);
  const Handle<MeshRenderer> renderer = deformable->Add<MeshRenderer>(sheet.Take(), dirt);
  renderer->casts_shadow = false;
  const Vec2 middle = (surface.min + surface.max) * 0.5f;
  const float y = plan.lane->start.y - kGroundBelowStart;
  const Handle<BoxCollider> trigger = deformable->Add<BoxCollider>(
      engine.physics, Vec3{middle.x, y + kRutTriggerHeight / 2 - 0.5f, middle.y},
      Vec3{surface.max.x - surface.min.x, kRutTriggerHeight, surface.max.y - surface.min.y});
  trigger->SetTrigger(true);
  deformable->Add<DeformableMesh>(engine.random);
}

// The tug-of-war's own strip of dirt, where it lies off the pull lane.
void AddTugStrip(Engine& engine, Object& frame, const VenuePlan& plan) {
  if (!plan.tug) return;
  const Vec2 at{plan.tug->x, plan.tug->z};
  if (plan.lane && plan.lane->Surface().Contains(at)) return;
  Sheet sheet;
  sheet.Grid({at - Vec2{6, 22}, at + Vec2{6, 22}}, kLaneStep, Ground(plan), kLaneLift, kDirtRepeat);
  Drawn(frame, "tug_dirt", sheet.TakeMerged(kEvenEnough), Dirt(engine.resources, plan.venue), false);
}

// The tug's deck over the pull lane, hidden until a tug-of-war shows it: a level top with ramps down to the lane all
// round, drawn where it stands above the lane's dirt.
Handle<Object> AddTugStage(Engine& engine, Object& frame, const VenuePlan& plan) {
  if (!plan.tug_stage) return nullptr;
  const Pad& deck = *plan.tug_stage;
  const Area area = Grown({deck.min, deck.max}, deck.falloff);
  const HeightAt top = [&plan](Vec2 p) { return plan.StageAt(p); };
  const float lift = LaneLift(plan);
  const Handle<Object> stage = frame.CreateChild("tug_stage");
  Sheet drawn;
  drawn.Grid(area, kLaneStep / 2, top, kLaneLift, kDirtRepeat,
             [&](Vec2 cell) { return plan.StageAt(cell) - plan.GroundAt(cell) < lift; });
  Drawn(*stage, "tug_stage_dirt", drawn.Take(), Dirt(engine.resources, plan.venue), false);
  Sheet solid;
  solid.LevelGrid(area, kLaneStep / 2, top, 2 * kLevelBlock);  // half the cells' size: twice as many to a square
  SetDirt(engine, *stage->Add<MeshCollider>(engine.physics, solid.Take(), MeshShape::kTriangles));
  stage->SetActive(false);
  return stage;
}

// The earth that the climb is heaped from, seen from round about: banks that spread from the edges of its top down to
// the ground, and behind the crest a back that rolls down to the ground again. It is only drawn: the climb's own top
// and walls are what a truck touches.
std::shared_ptr<Mesh> HillMound(const VenuePlan& plan) {
  constexpr int kBankCuts = 3;          // segments down each bank
  constexpr float kBankSpread = 0.55f;  // units out for each unit down, near the top
  constexpr float kBankToe = 0.45f;     // and the more towards the foot
  constexpr float kBackStep = 2;
  constexpr float kBackLength = 1.1f;  // of the crest's height: how far behind it the back reaches the ground
  constexpr float kSink = 0.4f;        // the foot goes this far into the ground
  const HillClimb& hill = *plan.hill;
  const Vec2 along = hill.uphill;
  const Vec2 across{along.y, -along.x};
  const Vec2 start{hill.start.x, hill.start.z};
  const float foot = hill.start.y - kGroundBelowStart;
  const float crest = foot + HillRise(kHillLength) + kLaneLift;
  const float back_length = (crest - foot) * kBackLength;
  std::vector<float> cuts;
  for (float s = -kHillRunUp; s < kHillLength; s += kHillStep) cuts.push_back(s);
  for (float s = kHillLength; s < kHillLength + back_length; s += kBackStep) cuts.push_back(s);
  cuts.push_back(kHillLength + back_length);
  const auto ground = [&plan](Vec2 p) { return plan.GroundAt(p) - kSink; };
  Mesh mesh;
  constexpr int kRing = 2 * (kBankCuts + 1);  // points across a cut: left foot to left edge, right edge to right foot
  for (const float s : cuts) {
    const Vec2 middle = start + along * s;
    float top = foot + HillRise(std::min(s, kHillLength)) + kLaneLift;
    if (s > kHillLength) {
      const float t = (s - kHillLength) / back_length;
      const float low = ground(middle);
      top = low + (crest - low) * 0.5f * (1 + std::cos(t * std::numbers::pi_v<float>));
    }
    for (int k = 0; k < kRing; ++k) {
      const bool right = k > kBankCuts;
      const int step = right ? k - kBankCuts - 1 : kBankCuts - k;  // 0 at the edge of the top, kBankCuts at the foot
      const float sign = right ? 1.0f : -1.0f;
      const float f = static_cast<float>(step) / kBankCuts;
      const Vec2 edge = middle + across * (sign * kHillHalfWidth);
      const float drop = std::max(0.0f, top - ground(edge));
      const float out = drop * (kBankSpread * f + kBankToe * f * f);
      const Vec2 p = edge + across * (sign * out);
      const float y = step == kBankCuts ? ground(p) : top - drop * f;
      mesh.positions.push_back({p.x, y, p.y});
      mesh.normals.push_back(engine::kUp);
      mesh.uvs.push_back(Vec2{s, sign * (kHillHalfWidth + out) + y} / kDirtRepeat);
    }
  }
  for (size_t c = 0; c + 1 < cuts.size(); ++c) {
    const bool behind = cuts[c] >= kHillLength;
    for (int k = 0; k + 1 < kRing; ++k) {
      // Up to the crest the climb's own dirt is the top.
      if (k == kBankCuts && !behind) continue;
      const auto a = static_cast<uint32_t>(c * kRing + k);
      const auto b = a + 1;
      const auto d = static_cast<uint32_t>(a + kRing);
      const auto e = d + 1;
      const Vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[d] - mesh.positions[a]);
      if (n.y >= 0) {
        mesh.indices.insert(mesh.indices.end(), {a, b, d, b, e, d});
      } else {
        mesh.indices.insert(mesh.indices.end(), {a, d, b, b, d, e});
      }
    }
  }
  mesh.RecalculateNormals();
  return std::make_shared<Mesh>(std::move(mesh));
}

// Four windows across and four storeys up: light concrete round dark glass that shows the sky, a few panes lit.
Image PaintWindows() {
  constexpr int kSide = 128;
  constexpr int kCells = 4;
  return PaintImage(kSide, kSide, [](Vec2 uv) {
    const Vec2 cell = uv * static_cast<float>(kCells);
    const Vec2 at{cell.x - std::floor(cell.x), cell.y - std::floor(cell.y)};
    const bool frame = at.x < 0.12f || at.x > 0.9f || at.y < 0.22f || at.y > 0.92f;
    if (frame) return Rgb(0xf0eee8).Shaded(0.92f + 0.08f * models::TilingNoise(uv, 16, 91));
    const int index = static_cast<int>(std::floor(cell.x)) + kCells * static_cast<int>(std::floor(cell.y));
    const bool lit = (index * 7 + 3) % 11 == 0;
    if (lit) return Rgb(0xfff0c8);
    // Glass darker at the foot of each pane, the sky's reflection paler at its head.
    return Mix(Rgb(0x3a4656), Rgb(0x8ea4bc), at.y).Shaded(0.9f + 0.2f * models::TilingNoise(uv * 4.0f, 16, 92));
  });
}

void AddBoard(Engine& engine, Object& frame, Vec3 foot, int feet, float facing) {
  const Handle<Object> board = frame.CreateChild("board_" + std::to_string(feet));
  board->SetPosition(foot);
  board->SetLocalRotation(Euler(0, facing, 0));
  scenes::AddDistanceBoard(engine, *board, feet);
}

}  // namespace

float LaneLift(const VenuePlan& plan) {
  return kLaneLift + (plan.deformable ? kLooseDirt : 0);
}

namespace {

int Cells(float from, float to, float step) {
  return std::max(1, static_cast<int>(std::ceil((to - from) / step)));
}

}  // namespace

uint32_t Sheet::GridPoints(const Area& area, int nx, int nz, const HeightAt& height, float lift, float repeat) {
  const float sx = (area.max.x - area.min.x) / static_cast<float>(nx);
  const float sz = (area.max.y - area.min.y) / static_cast<float>(nz);
  const auto first = static_cast<uint32_t>(mesh_.positions.size());
  for (int k = 0; k <= nz; ++k) {
    for (int i = 0; i <= nx; ++i) {
      const Vec2 p{area.min.x + static_cast<float>(i) * sx, area.min.y + static_cast<float>(k) * sz};
      Vertex({p.x, height(p) + lift, p.y}, p / repeat);
    }
  }
  return first;
}

void Sheet::Grid(const Area& area, float step, const HeightAt& height, float lift, float repeat,
                 const std::function<bool(Vec2)>& skip) {
  const int nx = Cells(area.min.x, area.max.x, step);
  const int nz = Cells(area.min.y, area.max.y, step);
  const float sx = (area.max.x - area.min.x) / static_cast<float>(nx);
  const float sz = (area.max.y - area.min.y) / static_cast<float>(nz);
  const uint32_t first = GridPoints(area, nx, nz, height, lift, repeat);
  const auto at = [first, nx](int i, int k) { return first + static_cast<uint32_t>(k * (nx + 1) + i); };
  for (int k = 0; k < nz; ++k) {
    for (int i = 0; i < nx; ++i) {
      const Vec2 middle{area.min.x + (static_cast<float>(i) + 0.5f) * sx,
                        area.min.y + (static_cast<float>(k) + 0.5f) * sz};
      if (skip && skip(middle)) continue;
      mesh_.indices.insert(mesh_.indices.end(), {at(i, k), at(i, k + 1), at(i + 1, k)});
      mesh_.indices.insert(mesh_.indices.end(), {at(i + 1, k), at(i, k + 1), at(i + 1, k + 1)});
    }
  }
}

void Sheet::LevelGrid(const Area& area, float step, const HeightAt& height, int block) {
  const int nx = Cells(area.min.x, area.max.x, step);
  const int nz = Cells(area.min.y, area.max.y, step);
  // Only touched, never drawn: no lift above the ground, and its texture's repeat is of no matter.
  const uint32_t first = GridPoints(area, nx, nz, height, 0, 1);
  const auto at = [first, nx](int i, int k) { return first + static_cast<uint32_t>(k * (nx + 1) + i); };
  const auto y = [this, &at](int i, int k) { return mesh_.positions[at(i, k)].y; };
  // A square's corners all at one height: every point between them, since the grid's cells are flat, is too. Where a
  // level square meets smaller cells, their points along its edge lie on that edge.
  const auto level = [&](int i0, int k0, int i1, int k1) {
    for (int k = k0; k <= k1; ++k) {
      for (int i = i0; i <= i1; ++i) {
        if (y(i, k) != y(i0, k0)) return false;
      }
    }
    return true;
  };
  const auto square = [this, &at](int i0, int k0, int i1, int k1) {
    mesh_.indices.insert(mesh_.indices.end(), {at(i0, k0), at(i0, k1), at(i1, k0)});
    mesh_.indices.insert(mesh_.indices.end(), {at(i1, k0), at(i0, k1), at(i1, k1)});
  };
  // Halved until level or down to one cell.
  const std::function<void(int, int, int)> cover = [&](int i0, int k0, int size) {
    const int i1 = std::min(i0 + size, nx);
    const int k1 = std::min(k0 + size, nz);
    if (size == 1 || level(i0, k0, i1, k1)) {
      square(i0, k0, i1, k1);
      return;
    }
    const int half = size / 2;
    for (const int k : {k0, k0 + half}) {
      for (const int i : {i0, i0 + half}) {
        if (i < nx && k < nz) cover(i, k, half);
      }
    }
  };
  for (int k = 0; k < nz; k += block) {
    for (int i = 0; i < nx; i += block) cover(i, k, block);
  }
}

void Sheet::Ribbon(Vec2 from, Vec2 to, float half_width, const HeightAt& height, float lift, float step) {
  const Vec2 along = to - from;
  const float length = glm::length(along);
  if (length <= 0) return;
  const Vec2 side = Vec2{along.y, -along.x} / length * half_width;
  const int cuts = std::max(1, static_cast<int>(std::ceil(length / step)));
  const auto first = static_cast<uint32_t>(mesh_.positions.size());
  for (int k = 0; k <= cuts; ++k) {
    const Vec2 p = from + along * (static_cast<float>(k) / static_cast<float>(cuts));
    for (const Vec2 q : {p - side, p + side}) Vertex({q.x, height(q) + lift, q.y}, q);
  }
  for (int k = 0; k < cuts; ++k) {
    const uint32_t a = first + static_cast<uint32_t>(2 * k);
    // Either way round, the sheet faces up.
    const Vec3 n = glm::cross(mesh_.positions[a + 2] - mesh_.positions[a], mesh_.positions[a + 1] - mesh_.positions[a]);
    if (n.y > 0) {
      mesh_.indices.insert(mesh_.indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    } else {
      mesh_.indices.insert(mesh_.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
  }
}

uint32_t Sheet::Vertex(Vec3 position, Vec2 uv) {
  mesh_.positions.push_back(position);
  mesh_.normals.push_back(engine::kUp);
  mesh_.uvs.push_back(uv);
  return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

std::shared_ptr<Mesh> Sheet::Take() {
  mesh_.RecalculateNormals();
  return std::make_shared<Mesh>(std::move(mesh_));
}

std::shared_ptr<Mesh> Sheet::TakeMerged(float tolerance) {
  std::shared_ptr<Mesh> mesh = Take();
  if (mesh->indices.empty()) return mesh;
  // The texture runs straight across the plan, so a bigger triangle shows it as its cells did.
  const float* positions = &mesh->positions[0].x;
  const float scale = meshopt_simplifyScale(positions, mesh->positions.size(), sizeof(Vec3));
  std::vector<uint32_t> merged(mesh->indices.size());
  merged.resize(meshopt_simplify(merged.data(), mesh->indices.data(), mesh->indices.size(), positions,
                                 mesh->positions.size(), sizeof(Vec3), 0, tolerance / scale, meshopt_SimplifyLockBorder,
                                 nullptr));
  mesh->indices = std::move(merged);
  return mesh;
}

Material Colour(uint32_t rgb, float shininess) {
  return Material{.shader = Shader::kDiffuse, .shininess = shininess, .color = Rgb(rgb)};
}

Material Dirt(Resources& resources, int venue, Color tint) {
  const std::string path = "Textures/" + std::string{Terrains::tire_mark_texture[static_cast<size_t>(venue)]};
  return Material{.shader = Shader::kBumpedDiffuse,
                  .main_texture = resources.textures.Load(path),
                  .normal_map = resources.textures.Load(path + "_nm"),
                  .shininess = 0.1f,
                  .color = tint};
}

Handle<Object> Drawn(Object& parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                     const Material& material, bool shadow) {
  const Handle<Object> object = parent.CreateChild(name);
  object->Add<MeshRenderer>(std::move(mesh), material)->casts_shadow = shadow;
  return object;
}

void AddVenueResources(Resources& resources) {
  resources.textures.Add(std::string{kWindowsTexture},
                         [] { return std::make_shared<const Texture>([] { return PaintWindows(); }); });
  resources.physic_materials.Add(kTrackDirt, [] {
    return std::make_shared<const PhysicMaterial>(PhysicMaterial{kTrackFriction, kTrackFriction});
  });
}

void AddGround(Engine& engine, Object& frame, const VenuePlan& plan, Handle<Object>& deformable,
               Handle<Object>& tug_stage) {
  AddFarLand(engine, frame, plan);
  AddLand(engine, frame, plan);
  if (plan.lane) AddLane(engine, frame, plan, deformable);
  AddTugStrip(engine, frame, plan);
  tug_stage = AddTugStage(engine, frame, plan);
}

void AddLaneMarks(Engine& engine, Object& frame, const VenuePlan& plan) {
  if (!plan.lane) return;
  const PullLane& lane = *plan.lane;
  const HeightAt ground = Ground(plan);
  const float lift = LaneLift(plan);
  const HeightAt height = [&ground, lift](Vec2 p) { return ground(p) + lift; };
  const float x = lane.start.x;
  const float run_out = lane.Z(kRunOutFeet);
  Sheet chalk;
  for (const float side : {-kLaneHalfWidth, kLaneHalfWidth}) {
    chalk.Ribbon({x + side, lane.Z(-10)}, {x + side, run_out}, kChalkHalfWidth, height, kChalkLift, kLaneStep);
  }
  for (int feet = 0; feet < kFullPullFeet; feet += kBoardSpacingFeet) {
    const float width = feet == 0 ? 2 * kChalkHalfWidth : kChalkHalfWidth;
    chalk.Ribbon({x - kLaneHalfWidth, lane.Z(static_cast<float>(feet))}, {x + kLaneHalfWidth, lane.Z(feet)}, width,
                 height, kChalkLift, kLaneStep);
  }
  Drawn(frame, "chalk", chalk.Take(), Colour(0xf4f2ea, 0.05f), false);
  Sheet full;
  full.Ribbon({x - kLaneHalfWidth - 1, lane.Z(kFullPullFeet)}, {x + kLaneHalfWidth + 1, lane.Z(kFullPullFeet)}, 0.3f,
              height, kChalkLift + 0.005f, kLaneStep);
  Drawn(frame, "full_pull_line", full.Take(), Colour(0xd42a1e, 0.05f), false);

  const Vec2 start{lane.start.x, lane.start.z};
  scenes::AddWeightGantry(engine, frame, lane.start, lane.direction > 0 ? 0.0f : 180.0f, height(start));

  // The boards face the lane from its +x side; those beyond 300 ft count on past the line.
  for (int feet = kBoardSpacingFeet; feet <= kFullPullFeet; feet += kBoardSpacingFeet) {
    const Vec2 at{x + kBoardOffset, lane.Z(static_cast<float>(feet))};
    AddBoard(engine, frame, {at.x, height(at), at.y}, feet, 270);
  }
}

Handle<Collider> AddOutOfCourse(Engine& engine, Object& frame, const VenuePlan& plan) {
  if (!plan.lane) return nullptr;
  const Area& inside = plan.in_bounds;
  const float y = plan.lane->start.y - kGroundBelowStart - 1 + kTriggerHeight / 2;
  const Handle<Object> ooc = frame.CreateChild("out_of_course");
  const float length = inside.max.y - inside.min.y;
  const float middle_z = (inside.min.y + inside.max.y) / 2;
  const float t = kTriggerThickness;
  // The sides first: the scenery's reference is the first, and every one of them reports to the same object.
  Handle<Collider> first;
  for (const float x : {inside.min.x - t / 2, inside.max.x + t / 2}) {
    const Handle<BoxCollider> side =
        ooc->Add<BoxCollider>(engine.physics, Vec3{x, y, middle_z}, Vec3{t, kTriggerHeight, length + 2 * t});
    side->SetTrigger(true);
    if (!first) first = side;
  }
  const float end = plan.lane->direction > 0 ? inside.max.y + t / 2 : inside.min.y - t / 2;
  const Handle<BoxCollider> across =
      ooc->Add<BoxCollider>(engine.physics, Vec3{(inside.min.x + inside.max.x) / 2, y, end},
                            Vec3{inside.max.x - inside.min.x + 2 * t, kTriggerHeight, t});
  across->SetTrigger(true);
  return first;
}

void AddHill(Engine& engine, Object& frame, const VenuePlan& plan) {
  if (!plan.hill) return;
  const HillClimb& hill = *plan.hill;
  const Vec2 along = hill.uphill;
  const Vec2 across{along.y, -along.x};
  const Vec2 start{hill.start.x, hill.start.z};
  const float foot = hill.start.y - kGroundBelowStart;
  const auto point = [&](float s, float w, float y) {
    const Vec2 p = start + along * s + across * w;
    return Vec3{p.x, y, p.y};
  };
  // The climb's dirt begins a truck length behind the start, level, so that the truck stands on it.
  const int cuts = static_cast<int>((kHillLength + kHillRunUp) / kHillStep);
  Mesh top;
  Mesh sides;
  const auto push = [](Mesh& mesh, Vec3 p, Vec2 uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(engine::kUp);
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
  };
  for (int k = 0; k <= cuts; ++k) {
    const float s = static_cast<float>(k) * kHillStep - kHillRunUp;
    const float y = foot + HillRise(s) + kLaneLift;
    for (const float w : {-kHillHalfWidth, kHillHalfWidth}) {
      push(top, point(s, w, y), Vec2{w, s} / kDirtRepeat);
      push(sides, point(s, w, y), Vec2{s, y} / kDirtRepeat);
      push(sides, point(s, w * 1.25f, foot - kHillFootDepth), Vec2{s, foot - kHillFootDepth} / kDirtRepeat);
    }
  }
  const auto face_up = [](Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const Vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (glm::dot(n, outward) >= 0) {
      mesh.indices.insert(mesh.indices.end(), {a, b, c});
    } else {
      mesh.indices.insert(mesh.indices.end(), {a, c, b});
    }
  };
  for (int k = 0; k < cuts; ++k) {
    const auto a = static_cast<uint32_t>(2 * k);
    face_up(top, a, a + 1, a + 2, engine::kUp);
    face_up(top, a + 1, a + 3, a + 2, engine::kUp);
    for (int side = 0; side < 2; ++side) {
      const auto b = static_cast<uint32_t>(4 * k + 2 * side);
      const Vec3 out = side == 0 ? Vec3{-across.x, 0, -across.y} : Vec3{across.x, 0, across.y};
      face_up(sides, b, b + 1, b + 4, out);
      face_up(sides, b + 1, b + 5, b + 4, out);
    }
  }
  // The back of the crest drops straight down.
  const auto last = static_cast<uint32_t>(4 * cuts);
  const Vec3 back{along.x, 0, along.y};
  face_up(sides, last, last + 1, last + 2, back);
  face_up(sides, last + 1, last + 3, last + 2, back);
  top.RecalculateNormals();
  sides.RecalculateNormals();
  auto top_mesh = std::make_shared<Mesh>(std::move(top));
  auto side_mesh = std::make_shared<Mesh>(std::move(sides));
  const Handle<Object> climb = Drawn(frame, "hill_dirt", top_mesh, Dirt(engine.resources, plan.venue), true);
  SetDirt(engine, *climb->Add<MeshCollider>(engine.physics, top_mesh, MeshShape::kTriangles));
  // The sheer walls hold a truck that strays to the edge; what is seen of them is the earth heaped round them.
  const Handle<Object> walls = frame.CreateChild("hill_banks");
  SetDirt(engine, *walls->Add<MeshCollider>(engine.physics, side_mesh, MeshShape::kTriangles));
  Drawn(frame, "hill_mound", HillMound(plan), Dirt(engine.resources, plan.venue, Rgb(0x9c8a78)));
}

}  // namespace content::venues
