#include "content/scenes/farm.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <utility>

#include "catalogs/sleds.h"
#include "content/scenes/farm_layout.h"
#include "content/scenes/farm_textures.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"

namespace content::scenes {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kGroundSize = 2400;   // out past the haze, so that no camera sees its edge
constexpr float kGrassRepeat = 9;     // units a grass tile covers
constexpr int kGroundTiles = 16;      // the grass's tiles across each way
constexpr float kRoadHeight = 0.03f;  // above the grass, so that it never flickers through
constexpr float kFieldHeight = 0.02f;
constexpr float kRoadRepeat = 7;
constexpr float kFieldRepeat = 10;
constexpr float kRingTube = 0.18f;
constexpr int kRingSides = 6;
constexpr int kRingSegments = 40;
constexpr int kPlainRingSides = 4;
constexpr int kPlainRingSegments = 20;

template <size_t N>
void RoadChain(AtlasMesh& mesh, const std::array<Vec2, N>& points, float half_width) {
  for (size_t k = 0; k + 1 < N; ++k) GroundStrip(mesh, points[k], points[k + 1], half_width, kRoadHeight, kRoadRepeat);
  for (const Vec2& point : points) GroundDisc(mesh, point, half_width, kRoadHeight, kRoadRepeat);
}

void Field(AtlasMesh& mesh, Vec2 min, Vec2 max) {
  const auto at = [](float x, float z) { return Vec3{x, kFieldHeight, z}; };
  mesh.Quad(at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y), {(min.x + max.x) / 2, -1, 0},
            {Vec2{0}, (max - min) / kFieldRepeat});
}

}  // namespace

Handle<Object> AddDrawn(Object& parent, const std::string& name, std::shared_ptr<const Mesh> mesh,
                        std::vector<Material> materials, Vec3 position, float heading) {
  const Handle<Object> object = parent.CreateChild(name);
  object->SetLocalPosition(position);
  object->SetLocalRotation(Euler(0, heading, 0));
  const Handle<MeshRenderer> renderer = object->Add<MeshRenderer>(std::move(mesh));
  renderer->materials = std::move(materials);
  return object;
}

Material FarmMaterial(Resources& resources, std::string_view texture, Shader shader, Vec2 tiles) {
  Material material{.shader = shader, .main_texture = resources.textures.Load(texture), .shininess = 0.15f};
  if (shader == Shader::kBumpedDiffuse || shader == Shader::kBumpedSpecular) {
    material.normal_map = resources.textures.Load(std::string(texture) + "_nm");
  }
  material.texture_scale = tiles;
  return material;
}

Material PropsMaterial(Resources& resources) {
  // The palette's alpha is each cell's gloss, which only the specular shader reads as such.
  return FarmMaterial(resources, kFarmProps, Shader::kBumpedSpecular);
}

void GroundStrip(AtlasMesh& mesh, Vec2 from, Vec2 to, float half_width, float height, float repeat) {
  const Vec2 along = to - from;
  const float length = glm::length(along);
  if (length <= 0) return;
  const Vec2 side = Vec2{along.y, -along.x} / length * half_width;
  const auto at = [height](Vec2 p) { return Vec3{p.x, height, p.y}; };
  mesh.Quad(at(from - side), at(from + side), at(to + side), at(to - side), at((from + to) * 0.5f) - Vec3{0, 1, 0},
            {Vec2{0}, Vec2{2 * half_width / repeat, length / repeat}});
}

void GroundDisc(AtlasMesh& mesh, Vec2 center, float radius, float height, float repeat) {
  constexpr int kSides = 12;
  const Vec3 middle{center.x, height, center.y};
  for (int s = 0; s < kSides; ++s) {
    const float a = static_cast<float>(s) / kSides * kTau;
    const float b = static_cast<float>(s + 1) / kSides * kTau;
    const Vec3 p{center.x + radius * std::sin(a), height, center.y + radius * std::cos(a)};
    const Vec3 q{center.x + radius * std::sin(b), height, center.y + radius * std::cos(b)};
    const float span = 2 * radius / repeat;
    mesh.Triangle(p, q, middle, middle - Vec3{0, 1, 0}, {Vec2{0}, Vec2{span}});
  }
}

void AddGround(Engine& engine, Object& farm) {
  // In tiles (enough triangles for the drawing to cut it into pieces), so that each part of the grass is lit by only
  // the lamps that reach it. Neighbours share their edges exactly, leaving no crack between them.
  AtlasMesh mesh;
  const auto edge = [](int k) { return -kGroundSize / 2 + kGroundSize * static_cast<float>(k) / kGroundTiles; };
  const auto share = [](int k) { return static_cast<float>(k) / kGroundTiles; };
  for (int row = 0; row < kGroundTiles; ++row) {
    for (int column = 0; column < kGroundTiles; ++column) {
      const float x0 = edge(column);
      const float x1 = edge(column + 1);
      const float z0 = edge(row);
      const float z1 = edge(row + 1);
      mesh.Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {0, -1, 0},
                {{share(column), share(row)}, {share(column + 1), share(row + 1)}});
    }
  }
  // Named as the farm's dirt: a hay bale that touches it has left its trailer.
  const Handle<Object> ground =
      AddDrawn(farm, "dirt", mesh.Take(),
               {FarmMaterial(engine.resources, kFarmGrass, Shader::kBumpedDiffuse, Vec2{kGroundSize / kGrassRepeat})});
  ground->Get<MeshRenderer>()->casts_shadow = false;
  ground->Add<BoxCollider>(engine.physics, Vec3{0, -0.5f, 0}, Vec3{kGroundSize, 1, kGroundSize});
}

void AddRoadsAndFields(Engine& engine, Object& farm) {
  AtlasMesh road;
  RoadChain(road, kMainRoad, kRoadHalfWidth);
  RoadChain(road, kStoreRoad, kRoadHalfWidth);
  RoadChain(road, kSeasonRoad, kRoadHalfWidth);
  RoadChain(road, kGarageRoad, kRoadHalfWidth);
  RoadChain(road, kShowroomFloor, kRoadHalfWidth);
  RoadChain(road, kHayRoad, kRoadHalfWidth);
  RoadChain(road, kHayOneRoad, kRoadHalfWidth);
  GroundStrip(road, {kPracticeStart.x - 12, kPracticeStart.z}, {kPracticeStart.x + 80, kPracticeStart.z},
              kLaneHalfWidth + 1, kRoadHeight, kRoadRepeat);
  const Handle<Object> roads =
      AddDrawn(farm, "road", road.Take(), {FarmMaterial(engine.resources, kFarmRoad, Shader::kBumpedDiffuse)});
  roads->Get<MeshRenderer>()->casts_shadow = false;

  AtlasMesh fields;
  Field(fields, kFieldZeroMin, kFieldZeroMax);
  Field(fields, kFieldOneMin, kFieldOneMax);
  const Handle<Object> stubble = AddDrawn(farm, "stubble_fields", fields.Take(),
                                          {FarmMaterial(engine.resources, kFarmStubble, Shader::kBumpedDiffuse)});
  stubble->Get<MeshRenderer>()->casts_shadow = false;
}

void AddCreek(Engine& engine, Object& farm) {
  constexpr float kCreekHalfWidth = 3;
  constexpr float kBankHalfWidth = 5;
  constexpr float kWaterHeight = 0.05f;
  constexpr float kBankHeight = 0.04f;
  const Vec2 south{kCreekX, kCreekSouth};
  const Vec2 pond{kPond.x, kPond.z};
  AtlasMesh banks;
  GroundStrip(banks, south, pond, kBankHalfWidth, kBankHeight, kRoadRepeat);
  GroundDisc(banks, pond, kPondRadius + 2, kBankHeight, kRoadRepeat);
  Material mud = FarmMaterial(engine.resources, kFarmRoad, Shader::kBumpedDiffuse);
  mud.color = Rgb(0x7a6a58);
  AddDrawn(farm, "creek_banks", banks.Take(), {mud})->Get<MeshRenderer>()->casts_shadow = false;

  AtlasMesh water;
  GroundStrip(water, south, pond, kCreekHalfWidth, kWaterHeight, 12);
  GroundDisc(water, pond, kPondRadius, kWaterHeight, 12);
  Material wet = FarmMaterial(engine.resources, kFarmWater, Shader::kBumpedSpecular);
  wet.shininess = 0.9f;
  AddDrawn(farm, "creek", water.Take(), {wet})->Get<MeshRenderer>()->casts_shadow = false;
}

Handle<Object> AddZoneMarks(Engine& engine, Object& farm) {
  // One ring a zone, so that those out of view are left out; rings of one size share a mesh and are drawn together.
  // Far off and at the plain quality levels, with half the segments and two thirds of the sides.
  const Material glow{.shader = Shader::kAdditive, .color = Rgb(0xffb23a).WithAlpha(0.85f)};
  const Handle<Object> lit = farm.CreateChild("zone_rings");
  std::map<float, std::shared_ptr<const Mesh>> by_radius;
  for (size_t z = 0; z < kZoneSigns.size(); ++z) {
    const ZoneSign& zone = kZoneSigns[z];
    std::shared_ptr<const Mesh>& mesh = by_radius[zone.ring_radius];
    if (!mesh) {
      models::Builder ring;
      models::Builder plain_ring;
      for (const bool plain : {false, true}) {
        const int segments = plain ? kPlainRingSegments : kRingSegments;
        std::vector<Vec3> circle;
        for (int s = 0; s <= segments; ++s) {
          const float a = static_cast<float>(s) / static_cast<float>(segments) * kTau;
          circle.push_back(Vec3{std::sin(a) * zone.ring_radius, 0.12f, std::cos(a) * zone.ring_radius});
        }
        (plain ? plain_ring : ring).Tube(circle, kRingTube, plain ? kPlainRingSides : kRingSides);
      }
      mesh = ring.TakeWithFar(plain_ring);
    }
    AddDrawn(*lit, "zone_ring_" + std::to_string(z), mesh, {glow}, zone.ring)->Get<MeshRenderer>()->casts_shadow =
        false;
  }

  // Each sign: two posts and a board, the board's picture on its face.
  constexpr float kBoardWidth = 4;
  constexpr float kBoardHeight = 1;
  constexpr float kBoardLift = 2.2f;
  for (const ZoneSign& zone : kZoneSigns) {
    const Handle<Object> sign = farm.CreateChild("sign_" + std::string(zone.word));
    sign->SetLocalPosition(zone.sign);
    sign->SetLocalRotation(Euler(0, zone.sign_heading, 0));
    models::Builder posts;
    posts.SetPaint(models::Paint::kBody);
    for (const float x : {-kBoardWidth / 2 + 0.3f, kBoardWidth / 2 - 0.3f}) {
      posts.Box({x, (kBoardLift + kBoardHeight) / 2, -0.06f}, {0.18f, kBoardLift + kBoardHeight, 0.18f});
    }
    posts.Box({0, kBoardLift, 0.08f}, {kBoardWidth + 0.1f, kBoardHeight + 0.1f, 0.1f});
    AddDrawn(*sign, "posts", posts.Take(), {PropsMaterial(engine.resources)});
    AtlasMesh face;
    const float w = kBoardWidth / 2;
    const float y0 = kBoardLift - kBoardHeight / 2;
    const float y1 = kBoardLift + kBoardHeight / 2;
    // The face looks along the sign's +z, out from the board.
    face.Quad({w, y0, 0.14f}, {-w, y0, 0.14f}, {-w, y1, 0.14f}, {w, y1, 0.14f}, {0, kBoardLift, 0});
    AddDrawn(*sign, "face", face.Take(), {FarmMaterial(engine.resources, SignTexture(zone.word), Shader::kCutout)});
  }
  return lit;
}

void AddPracticeLane(Engine& engine, Object& farm) {
  constexpr float kChalkHalfWidth = 0.12f;
  constexpr float kChalkHeight = 0.045f;
  const float full_pull = static_cast<float>(kFullPullFeet) / kFeetPerUnit;
  const float z = kPracticeStart.z;
  const float x0 = kPracticeStart.x;
  AtlasMesh chalk;
  for (const float side : {-kLaneHalfWidth, kLaneHalfWidth}) {
    GroundStrip(chalk, {x0 - 4, z + side}, {x0 + full_pull + 8, z + side}, kChalkHalfWidth, kChalkHeight, 10);
  }
  GroundStrip(chalk, {x0, z - kLaneHalfWidth}, {x0, z + kLaneHalfWidth}, kChalkHalfWidth * 2, kChalkHeight, 10);
  for (int feet = kBoardSpacingFeet; feet < kFullPullFeet; feet += kBoardSpacingFeet) {
    const float x = x0 + static_cast<float>(feet) / kFeetPerUnit;
    GroundStrip(chalk, {x, z - kLaneHalfWidth}, {x, z + kLaneHalfWidth}, kChalkHalfWidth, kChalkHeight, 10);
  }
  const Material white{.shader = Shader::kDiffuse, .shininess = 0.05f, .color = Rgb(0xf4f2ea)};
  AddDrawn(farm, "practice_chalk", chalk.Take(), {white})->Get<MeshRenderer>()->casts_shadow = false;

  AtlasMesh full_line;
  GroundStrip(full_line, {x0 + full_pull, z - kLaneHalfWidth - 1}, {x0 + full_pull, z + kLaneHalfWidth + 1}, 0.3f,
              kChalkHeight + 0.005f, 10);
  const Material red{.shader = Shader::kDiffuse, .shininess = 0.05f, .color = Rgb(0xd42a1e)};
  AddDrawn(farm, "practice_full_pull_line", full_line.Take(), {red})->Get<MeshRenderer>()->casts_shadow = false;

  AddWeightGantry(engine, farm, kPracticeStart, kPracticeSledHeading, 0);

  // A board every 50 ft on the far side of the lane, facing the lane.
  for (int feet = kBoardSpacingFeet; feet <= kFullPullFeet; feet += kBoardSpacingFeet) {
    const float x = x0 + static_cast<float>(feet) / kFeetPerUnit;
    const Handle<Object> board = farm.CreateChild("practice_board_" + std::to_string(feet));
    board->SetLocalPosition({x, 0, z + kLaneHalfWidth + 3});
    board->SetLocalRotation(Euler(0, 180, 0));
    AddDistanceBoard(engine, *board, feet);
  }
}

void AddDistanceBoard(Engine& engine, Object& board, int feet) {
  constexpr float kWidth = 2;
  constexpr float kHeight = 1;
  constexpr float kLift = 1.4f;  // the board's middle above the ground
  constexpr float kPost = 0.14f;
  constexpr float kRail = 0.1f;
  constexpr float kPlate = 0.06f;  // the plank's thickness, between its two painted faces
  const float w = kWidth / 2;
  const float top = kLift + kHeight / 2;
  const float bottom = kLift - kHeight / 2;
  const float post_x = w + kPost / 2;
  const float post_top = top + kRail + 0.08f;
  // A plank between two posts, framed above and below by rails; the same number is painted on both faces, so that
  // the board reads from the stands behind it as well as from the lane.
  models::Builder frame;
  models::Builder far;
  frame.SetPaint(models::Paint::kBody);
  far.SetPaint(models::Paint::kBody);
  for (const float x : {-post_x, post_x}) {
    frame.Box({x, post_top / 2, 0}, {kPost, post_top, kPost}, 0.02f);
    frame.Frustum({x, post_top + 0.04f, 0}, {kPost + 0.03f, 0.08f, kPost + 0.03f}, Vec2{0.3f});
    far.Box({x, post_top / 2, 0}, {kPost, post_top, kPost});
  }
  frame.Box({0, kLift, 0}, {kWidth, kHeight, kPlate});
  far.Box({0, kLift, 0}, {kWidth, kHeight + 2 * kRail, kPlate});
  frame.SetPaint(models::Paint::kTrim);
  for (const float y : {bottom - kRail / 2, top + kRail / 2}) {
    frame.Box({0, y, 0}, {kWidth + 2 * kPost, kRail, kPlate + 0.04f}, 0.015f);
  }
  AddDrawn(board, "post", frame.TakeWithFar(far), {PropsMaterial(engine.resources)});
  AtlasMesh face;
  const float z = kPlate / 2 + 0.005f;
  face.Quad({w, bottom, z}, {-w, bottom, z}, {-w, top, z}, {w, top, z}, {0, kLift, 0});
  face.Quad({-w, bottom, -z}, {w, bottom, -z}, {w, top, -z}, {-w, top, -z}, {0, kLift, 0});
  AddDrawn(board, "face", face.Take(), {FarmMaterial(engine.resources, BoardTexture(feet), Shader::kCutout)});
}

void AddWeightGantry(Engine& engine, Object& parent, Vec3 sled_at, float heading, float ground) {
  // The sled's six drop weights hang by their eyes, three abreast in two rows, above its weight box until they are
  // let go one by one; the gantry that holds them straddles the lane over the box.
  constexpr std::array<float, 3> kAcross{-0.44f, -0.06f, 0.32f};
  constexpr std::array<float, 2> kAlong{0.08f, 0.46f};
  constexpr float kAbove = 3;        // the weights' middles above the box
  constexpr float kEye = 0.22f;      // a weight's lifting eye above its middle
  constexpr float kHalfSpan = 5.2f;  // the posts from the lane's middle: outside the chalk, beside the chase camera
  constexpr float kPost = 0.24f;
  constexpr float kBeamDrop = 0.6f;  // the chains' length
  const Vec3 box = Sleds::sledweight_pos[0];
  const float eye_y = box.y + kAbove + kEye;
  const float beam_y = eye_y + kBeamDrop + 0.15f;
  const float beam_z = box.z + (kAlong[0] + kAlong[1]) / 2;
  constexpr float kRestHeight = 0.58f;  // the sled's frame above the ground, on its rear tyres
  const float floor = -kRestHeight;
  models::Builder near;
  models::Builder far;
  for (models::Builder* b : {&near, &far}) {
    b->SetPaint(models::Paint::kStripe);
    for (const float side : {-1.0f, 1.0f}) {
      const float x = side * kHalfSpan;
      b->Box({x, (floor + beam_y + 0.15f) / 2, beam_z}, {kPost, beam_y + 0.15f - floor, kPost}, b == &near ? 0.02f : 0);
    }
    b->Box({0, beam_y, beam_z}, {2 * kHalfSpan + kPost, 0.3f, 0.7f}, b == &near ? 0.02f : 0);
  }
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * kHalfSpan;
    near.SetPaint(models::Paint::kStripe);
    const Vec3 brace[] = {{x, beam_y - 0.9f, beam_z}, {x - side * 0.9f, beam_y - 0.1f, beam_z}};
    near.Tube(brace, 0.05f, 6);
    near.SetPaint(models::Paint::kDark);
    near.Box({x, floor + 0.03f, beam_z}, {0.6f, 0.06f, 0.6f}, 0.01f);  // the footing
  }
  near.SetPaint(models::Paint::kDark);
  for (const float along : kAlong) {
    for (const float across : kAcross) {
      const float z = box.z + along;
      const float x = box.x + across;
      const Vec3 chain[] = {{x, beam_y - 0.15f, z}, {x, eye_y + 0.09f, z}};
      near.Tube(chain, 0.018f, 4);
      // The hook, turned up under the eye.
      const Vec3 hook[] = {{x, eye_y + 0.09f, z},
                           {x, eye_y - 0.02f, z + 0.03f},
                           {x, eye_y - 0.03f, z - 0.03f},
                           {x, eye_y + 0.02f, z - 0.05f}};
      near.Tube(hook, 0.014f, 4);
    }
  }
  const Handle<Object> gantry =
      AddDrawn(parent, "weight_gantry", near.TakeWithFar(far), {PropsMaterial(engine.resources)},
               {sled_at.x, ground + kRestHeight, sled_at.z}, heading);
  (void)gantry;
}

FarmParts BuildFarm(Engine& engine) {
  const Handle<Object> farm = engine.scene.Create("terrain_0");
  AddGround(engine, *farm);
  AddRoadsAndFields(engine, *farm);
  AddCreek(engine, *farm);
  const Handle<Object> rings = AddZoneMarks(engine, *farm);
  AddPracticeLane(engine, *farm);
  FarmParts parts = AddGarage(engine, *farm);
  parts.zone_rings = rings;
  AddBarnAndSilo(engine, *farm);
  AddSemiTrailer(engine, *farm);
  parts.display_spots = AddShowroom(engine, *farm);
  AddBridge(engine, *farm);
  AddFences(engine, *farm);
  AddTrees(engine, *farm);
  AddStrawRolls(engine, *farm);
  AddHills(engine, *farm);
  parts.terrain = farm;
  return parts;
}

}  // namespace content::scenes
