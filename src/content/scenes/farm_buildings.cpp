// The farm's buildings. Those that share the farm's atlas are named as the farm's set-up expects, and each of their
// faces spans its atlas tile from 0 to 1; the set-up then puts every named part on its own tile.

#include <array>
#include <string>

#include "content/scenes/display_spots.h"
#include "content/scenes/farm_layout.h"
#include "content/scenes/farm_parts.h"
#include "content/scenes/farm_textures.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "events/spawners.h"

namespace content::scenes {

namespace {

using models::Paint;

constexpr float kWall = 0.4f;                                // thickness
constexpr UvRect kTrimUv{{0.01f, 0.4f}, {0.03f, 0.6f}};      // the white band round the barn's board tile
constexpr UvRect kBoardsUv{{0.08f, 0.08f}, {0.92f, 0.92f}};  // inside it: the red boards

Material Atlas(Engine& engine) {
  return FarmMaterial(engine.resources, kFarmAtlas, Shader::kBumpedDiffuse);
}

// The atlas on a part that the set-up leaves alone, put on its tile here.
Material AtlasTile(Engine& engine, Vec2 offset) {
  Material material = Atlas(engine);
  material.texture_scale = Vec2{0.25f};
  material.texture_offset = offset;
  return material;
}

Material Plain(Color color, float shininess = 0.1f) {
  return Material{.shader = Shader::kDiffuse, .shininess = shininess, .color = color};
}

void Solid(Engine& engine, Object& object, Vec3 center, Vec3 size) {
  object.Add<BoxCollider>(engine.physics, center, size);
}

// The walls of a box-shaped building round its own origin, a doorway in its +x wall.
void WallsWithDoor(AtlasMesh& walls, Vec3 half, float door_center_z, float door_half_width, float door_height) {
  const float h = half.y;
  walls.Box({-half.x, h, 0}, {kWall, 2 * h, 2 * half.z});
  walls.Box({0, h, half.z}, {2 * half.x, 2 * h, kWall});
  walls.Box({0, h, -half.z}, {2 * half.x, 2 * h, kWall});
  const float south = door_center_z - door_half_width;
  const float north = door_center_z + door_half_width;
  walls.Box({half.x, h, (-half.z + south) / 2}, {kWall, 2 * h, south + half.z});
  walls.Box({half.x, h, (north + half.z) / 2}, {kWall, 2 * h, half.z - north});
  walls.Box({half.x, (door_height + 2 * h) / 2, door_center_z}, {kWall, 2 * h - door_height, north - south});
}

void WallColliders(Engine& engine, Object& building, Vec3 half, float door_center_z, float door_half_width) {
  const float h = half.y;
  Solid(engine, building, {-half.x, h, 0}, {kWall, 2 * h, 2 * half.z});
  Solid(engine, building, {0, h, half.z}, {2 * half.x, 2 * h, kWall});
  Solid(engine, building, {0, h, -half.z}, {2 * half.x, 2 * h, kWall});
  const float south = door_center_z - door_half_width;
  const float north = door_center_z + door_half_width;
  Solid(engine, building, {half.x, h, (-half.z + south) / 2}, {kWall, 2 * h, south + half.z});
  Solid(engine, building, {half.x, h, (north + half.z) / 2}, {kWall, 2 * h, half.z - north});
}

// A gable roof along x over walls of half size `half`, rising `rise` to its ridge; the gable ends follow the sides.
void GableRoof(AtlasMesh& roof, Vec3 half, float rise, float overhang) {
  const float eave = 2 * half.y;
  const float x = half.x + overhang;
  const float z = half.z + overhang;
  const Vec3 inside{0, eave, 0};
  const float ridge = eave + rise;
  roof.Quad({-x, eave, -z}, {x, eave, -z}, {x, ridge, 0}, {-x, ridge, 0}, inside);
  roof.Quad({x, eave, z}, {-x, eave, z}, {-x, ridge, 0}, {x, ridge, 0}, inside);
  roof.NextSubmesh();
  for (const float end : {-half.x, half.x}) {
    roof.Triangle({end, eave, -half.z}, {end, eave, half.z}, {end, ridge, 0}, {0, eave + rise / 3, 0});
  }
}

// Pegboard on the inside of the three closed walls, above a dark skirting, and painted lines round the floor.
void AddLining(Engine& engine, Object& shop, Vec3 half) {
  constexpr float kFoot = 0.3f, kTop = 3.4f;
  const float in = kWall / 2 + 0.02f;
  AtlasMesh board;
  const auto sheet = [&](Vec3 a, Vec3 b, Vec3 behind) {
    const float length = glm::distance(Vec2{a.x, a.z}, Vec2{b.x, b.z});
    board.Quad({a.x, kFoot, a.z}, {b.x, kFoot, b.z}, {b.x, kTop, b.z}, {a.x, kTop, a.z}, behind,
               {Vec2{0}, Vec2{length / 2, (kTop - kFoot) / 2}});
  };
  const float west = -half.x + in, north = half.z - in, south = -half.z + in;
  sheet({west, 0, north}, {west, 0, south}, {-half.x - 5, 1, 0});
  sheet({-half.x, 0, south}, {half.x, 0, south}, {0, 1, -half.z - 5});
  sheet({half.x, 0, north}, {-half.x, 0, north}, {0, 1, half.z + 5});
  AddDrawn(shop, "shop_lining", board.Take(), {FarmMaterial(engine.resources, kShopWall, Shader::kBumpedDiffuse)});

  models::Builder marks;
  marks.SetPaint(Paint::kDark);
  marks.Box({-half.x + in + 0.02f, kFoot / 2, 0}, {0.04f, kFoot, 2 * half.z});
  for (const float z : {south + 0.02f, north - 0.02f}) marks.Box({0, kFoot / 2, z}, {2 * half.x, kFoot, 0.04f});
  // The walkway along the walls, and the bay that a truck stands in, in yellow.
  marks.SetPaint(Paint::kStripe);
  constexpr float kLine = 0.12f, kPaint = 0.05f;
  const float walk = 2.6f;
  for (const float z : {-half.z + walk, half.z - walk})
    marks.Box({0, kPaint, z}, {2 * half.x - 2 * walk, 0.01f, kLine});
  marks.Box({-half.x + walk, kPaint, 0}, {kLine, 0.01f, 2 * half.z - 2 * walk});
  AddDrawn(shop, "shop_marks", marks.Take(), {PropsMaterial(engine.resources)});
}

// The workbench under the tools on the south wall, with a vice, a toolbox and a drill on it, the tools hung on the
// pegboard at `board` above it, and the tool chest beside it.
void AddBench(models::Builder& kit, float south, float board) {
  // A thick top on square legs, a shelf below, and a vice at its end.
  kit.SetPaint(Paint::kFrame);
  for (const float x : {-1.8f, 5.8f}) {
    for (const float z : {south - 0.6f, south + 0.6f}) kit.Box({x, 0.5f, z}, {0.12f, 1, 0.12f});
  }
  kit.Box({2, 0.25f, south}, {7.8f, 0.06f, 1.3f});
  kit.SetPaint(Paint::kBody);
  kit.Box({2, 1.06f, south}, {8.2f, 0.12f, 1.6f}, 0.02f);
  kit.SetPaint(Paint::kDark);
  kit.Box({5.5f, 1.25f, south + 0.55f}, {0.3f, 0.26f, 0.28f}, 0.02f);
  kit.SetPaint(Paint::kChrome);
  kit.Cylinder({5.5f, 1.3f, south + 0.85f}, {0, 0, 1}, 0.35f, 0.03f, 8);
  // A red toolbox and a drill on the bench.
  kit.SetPaint(Paint::kTaillight);
  kit.Box({0.2f, 1.3f, south - 0.2f}, {1.1f, 0.36f, 0.5f}, 0.03f);
  kit.SetPaint(Paint::kAccent);
  kit.Box({2.4f, 1.24f, south}, {0.5f, 0.24f, 0.12f}, 0.03f);
  // Wrenches longest to shortest, hammers and a saw hung on the pegboard above it.
  kit.SetPaint(Paint::kChrome);
  for (int k = 0; k < 8; ++k) {
    const float length = 0.55f - 0.05f * static_cast<float>(k);
    kit.Box({-0.8f + 0.16f * static_cast<float>(k), 2.2f - length / 2, board}, {0.04f, length, 0.02f});
  }
  kit.Box({3.6f, 2.0f, board}, {1.0f, 0.3f, 0.02f});
  for (int k = 0; k < 3; ++k) {
    const float x = 1.2f + 0.35f * static_cast<float>(k);
    kit.SetPaint(Paint::kBody);
    kit.Box({x, 1.85f, board}, {0.05f, 0.4f, 0.04f});
    kit.SetPaint(Paint::kDark);
    kit.Box({x, 2.08f, board}, {0.2f, 0.08f, 0.06f});
  }
  // The tool chest: red drawers with bright pulls, on castors.
  kit.SetPaint(Paint::kTaillight);
  kit.Box({-5, 0.95f, south + 0.1f}, {2.2f, 1.7f, 1.0f}, 0.04f);
  kit.SetPaint(Paint::kChrome);
  for (int k = 0; k < 6; ++k) kit.Box({-5, 0.35f + 0.25f * static_cast<float>(k), south + 0.62f}, {1.6f, 0.04f, 0.05f});
  kit.SetPaint(Paint::kRubber);
  for (const float x : {-5.9f, -4.1f}) kit.Cylinder({x, 0.06f, south + 0.1f}, {0, 0, 1}, 0.08f, 0.06f, 8);
}

// Shelves on the north wall with cans and boxes.
void AddShelves(models::Builder& kit, float north) {
  kit.SetPaint(Paint::kEngine);
  for (int shelf = 0; shelf < 4; ++shelf) {
    kit.Box({0, 0.6f + 1.1f * static_cast<float>(shelf), north}, {9, 0.08f, 1});
  }
  for (const float x : {-4.5f, 4.5f}) kit.Box({x, 2.2f, north}, {0.12f, 4.4f, 1});
  constexpr std::array kCans{Paint::kStripe, Paint::kAccent, Paint::kTaillight, Paint::kWhite};
  for (int shelf = 0; shelf < 3; ++shelf) {
    for (int k = 0; k < 7; ++k) {
      const float x = -3.8f + 1.1f * static_cast<float>(k) + 0.2f * static_cast<float>(shelf % 2);
      const float y = 0.64f + 1.1f * static_cast<float>(shelf);
      if ((k + shelf) % 3 == 0) {
        kit.SetPaint(Paint::kBody);
        kit.Box({x, y + 0.25f, north}, {0.7f, 0.5f, 0.6f}, 0.02f);
      } else {
        kit.SetPaint(kCans[static_cast<size_t>(k + shelf) % kCans.size()]);
        kit.Cylinder({x, y + 0.2f, north}, {0, 1, 0}, 0.4f, 0.15f, 10);
      }
    }
  }
}

// Tyres stacked by the shelves, drums in the corner by the door, the compressor and the hoist by the west wall.
void AddFloorKit(models::Builder& kit, Vec3 half, float north, float door_z) {
  kit.SetPaint(Paint::kRubber);
  for (int tyre = 0; tyre < 4; ++tyre) {
    kit.Cylinder({8, 0.25f + 0.5f * static_cast<float>(tyre), north - 0.6f}, {0, 1, 0}, 0.45f, 0.8f, 16);
  }
  constexpr std::array kDrums{Paint::kAccent, Paint::kTaillight, Paint::kStripe};
  for (size_t k = 0; k < kDrums.size(); ++k) {
    kit.SetPaint(kDrums[k]);
    kit.Cylinder({half.x - 1.2f, 0.45f, door_z - 8.2f + 0.75f * static_cast<float>(k)}, {0, 1, 0}, 0.9f, 0.33f, 14);
  }
  kit.SetPaint(Paint::kTaillight);
  kit.Cylinder({-half.x + 1.2f, 0.45f, -4}, {0, 0, 1}, 1.4f, 0.35f, 14);
  kit.SetPaint(Paint::kDark);
  kit.Box({-half.x + 1.2f, 0.95f, -4.2f}, {0.45f, 0.35f, 0.5f}, 0.03f);
  kit.SetPaint(Paint::kStripe);
  for (const float z : {2.6f, 3.6f}) kit.Box({-half.x + 1.8f, 0.06f, z}, {2.2f, 0.12f, 0.12f});
  kit.Box({-half.x + 0.9f, 1.1f, 3.1f}, {0.15f, 2.1f, 0.15f});
  const std::array<Vec3, 2> boom{Vec3{-half.x + 0.9f, 2.1f, 3.1f}, Vec3{-half.x + 2.8f, 2.5f, 3.1f}};
  kit.Tube(boom, 0.08f, 8);
  kit.SetPaint(Paint::kChrome);
  kit.Box({-half.x + 2.8f, 2.0f, 3.1f}, {0.03f, 0.9f, 0.03f});
}

// The workbench and the tool chest on the south wall, shelves of cans and boxes on the north wall, a tyre stack,
// drums, a compressor and an engine hoist: where the garage's camera sees them past the truck.
void AddWorkshop(Engine& engine, Object& shop, Vec3 half, float door_z) {
  const float south = -half.z + 1.0f;
  const float north = half.z - 0.8f;
  models::Builder kit;
  AddBench(kit, south, -half.z + kWall / 2 + 0.06f);
  AddShelves(kit, north);
  AddFloorKit(kit, half, north, door_z);
  AddDrawn(shop, "fittings", kit.Take(), {PropsMaterial(engine.resources)})->Get<MeshRenderer>()->lowest_quality =
      kMinorSceneryQuality;
}

}  // namespace

FarmParts AddGarage(Engine& engine, Object& farm) {
  const Vec3 center = (kGarageMin + kGarageMax) * 0.5f;
  const Vec3 half = (kGarageMax - kGarageMin) * 0.5f;
  const float door_z = kZoneSigns[0].ring.z - center.z;
  const Handle<Object> shop = farm.CreateChild("shop");
  shop->SetLocalPosition({center.x, 0, center.z});

  AtlasMesh walls;
  WallsWithDoor(walls, half, door_z, kGarageDoorHalfWidth, kGarageDoorHeight);
  AddDrawn(*shop, "walls_outside", walls.Take(), {Atlas(engine)});
  WallColliders(engine, *shop, half, door_z, kGarageDoorHalfWidth);
  AddLining(engine, *shop, half);

  AtlasMesh roof;
  GableRoof(roof, half, 3, 0.6f);
  AddDrawn(*shop, "shop_roof", roof.Take(), {Atlas(engine), Atlas(engine)});
  AtlasMesh ceiling;
  const float eave = 2 * half.y - 0.05f;
  ceiling.Quad({-half.x, eave, -half.z}, {half.x, eave, -half.z}, {half.x, eave, half.z}, {-half.x, eave, half.z},
               {0, eave + 5, 0}, {Vec2{0}, Vec2{5, 4}});
  AddDrawn(*shop, "ceiling", ceiling.Take(), {Plain(Rgb(0x6b6f75))});

  AtlasMesh floor;
  floor.Quad({-half.x, 0.04f, -half.z}, {half.x, 0.04f, -half.z}, {half.x, 0.04f, half.z}, {-half.x, 0.04f, half.z},
             {0, -1, 0}, {Vec2{0}, Vec2{6, 5}});
  AddDrawn(*shop, "shop_floor", floor.Take(), {FarmMaterial(engine.resources, kShopFloor, Shader::kBumpedDiffuse)});
  AtlasMesh apron;
  apron.Quad({half.x, 0.035f, door_z - 8}, {half.x + 8, 0.035f, door_z - 8}, {half.x + 8, 0.035f, door_z + 8},
             {half.x, 0.035f, door_z + 8}, {0, -1, 0}, {Vec2{0}, Vec2{3}});
  AddDrawn(*shop, "shop_ground", apron.Take(), {Plain(Rgb(0xa8a49a), 0.2f)});

  // The roll-up door: it stands closed at the height of 0.19 and rolls up to 3.5 and beyond.
  constexpr float kClosedHeight = 0.19f;
  AtlasMesh door;
  door.Box({0, (kGarageDoorHeight - 0.2f) / 2, 0}, {0.15f, kGarageDoorHeight - 0.2f, 2 * kGarageDoorHalfWidth});
  FarmParts parts;
  parts.shop_door_go =
      AddDrawn(*shop, "shop_door", door.Take(), {AtlasTile(engine, {0.5f, 0})}, {half.x + 0.3f, kClosedHeight, door_z});

  AddWorkshop(engine, *shop, half, door_z);

  constexpr std::array<float, 3> kLightX = {-8, 0, 8};
  models::Builder lamps;
  lamps.SetPaint(Paint::kHeadlight);
  for (size_t k = 0; k < kLightX.size(); ++k) {
    // A long shade on two chains under the eaves, its tubes lit below it.
    const float hang = 2 * half.y - 1.6f;
    lamps.SetPaint(Paint::kDark);
    for (const float end : {-0.7f, 0.7f}) lamps.Box({kLightX[k] + end, hang + 0.8f, 0}, {0.03f, 1.6f, 0.03f});
    lamps.SetPaint(Paint::kAccent);
    lamps.Box({kLightX[k], hang + 0.08f, 0}, {1.8f, 0.12f, 0.6f}, 0.03f);
    lamps.SetPaint(Paint::kHeadlight);
    for (const float side : {-0.14f, 0.14f})
      lamps.Cylinder({kLightX[k], hang - 0.02f, side}, {1, 0, 0}, 1.6f, 0.05f, 8);
    const Handle<Object> lamp = shop->CreateChild("shop_light_" + std::to_string(k));
    lamp->SetLocalPosition({kLightX[k], 2 * half.y - 1.8f, 0});
    lamp->SetLocalRotation(Euler(90, 0, 0));  // shining down
    Light& light = *lamp->Add<Light>(LightKind::kSpot);
    light.color = Rgb(0xfff1d0);
    light.intensity = 1.6f;
    light.range = 14;
    light.spot_angle = 100;
    parts.shop_light[k] = lamp->Get<Light>();
  }
  AddDrawn(*shop, "lamps", lamps.Take(), {PropsMaterial(engine.resources)});
  return parts;
}

void AddBarnAndSilo(Engine& engine, Object& farm) {
  constexpr Vec3 kHalf{8, 3.5f, 11};  // the walls; the doors are in the south end
  constexpr float kDoorHalfWidth = 3;
  constexpr float kDoorHeight = 5;
  const Handle<Object> barn = farm.CreateChild("barn");
  barn->SetLocalPosition(kBarn);
  barn->SetLocalRotation(Euler(0, 90, 0));  // its +x wall, with the doors, faces south

  AtlasMesh outside;
  WallsWithDoor(outside, kHalf, 0, kDoorHalfWidth, kDoorHeight);
  // The gambrel's ends above the walls.
  const float eave = 2 * kHalf.y;
  for (const float end : {-kHalf.x, kHalf.x}) {
    const float x = end + (end > 0 ? 0.01f : -0.01f);
    outside.Quad({x, eave, -kHalf.z}, {x, eave, kHalf.z}, {x, eave + 3, kHalf.z * 0.6f}, {x, eave + 3, -kHalf.z * 0.6f},
                 {0, eave, 0}, kBoardsUv);
    outside.Triangle({x, eave + 3, -kHalf.z * 0.6f}, {x, eave + 3, kHalf.z * 0.6f}, {x, eave + 5, 0}, {0, eave + 3, 0},
                     kBoardsUv);
  }
  AddDrawn(*barn, "barn_outside", outside.Take(), {Atlas(engine)});
  WallColliders(engine, *barn, kHalf, 0, kDoorHalfWidth);

  AtlasMesh inside;
  inside.Box({0, kHalf.y, 0}, {2 * kHalf.x - 1, 2 * kHalf.y - 0.2f, 2 * kHalf.z - 1});
  AddDrawn(*barn, "barn_inside", inside.Take(), {Atlas(engine)});

  AtlasMesh roof;
  const float overhang = 0.5f;
  const float x = kHalf.x + overhang;
  for (const float side : {-1.0f, 1.0f}) {
    const Vec3 in{0, eave + 2, 0};
    roof.Quad({-x, eave, side * (kHalf.z + overhang)}, {x, eave, side * (kHalf.z + overhang)},
              {x, eave + 3, side * kHalf.z * 0.6f}, {-x, eave + 3, side * kHalf.z * 0.6f}, in);
    roof.Quad({-x, eave + 3, side * kHalf.z * 0.6f}, {x, eave + 3, side * kHalf.z * 0.6f}, {x, eave + 5, 0},
              {-x, eave + 5, 0}, in);
  }
  AddDrawn(*barn, "barn_roof", roof.Take(), {Atlas(engine)});

  // White trim: the door frame, the braces on the doors, the corner boards.
  AtlasMesh trim;
  const float face = kHalf.x + kWall / 2 + 0.05f;
  trim.Box({face, kDoorHeight + 0.15f, 0}, {0.12f, 0.3f, 2 * kDoorHalfWidth + 0.6f}, kTrimUv);
  for (const float z : {-kDoorHalfWidth - 0.15f, kDoorHalfWidth + 0.15f}) {
    trim.Box({face, kDoorHeight / 2, z}, {0.12f, kDoorHeight, 0.3f}, kTrimUv);
  }
  for (const float z : {-kHalf.z, kHalf.z}) {
    for (const float xs : {-kHalf.x, kHalf.x}) trim.Box({xs, kHalf.y, z}, {0.5f, 2 * kHalf.y, 0.5f}, kTrimUv);
  }
  AddDrawn(*barn, "trim", trim.Take(), {Atlas(engine)});

  AtlasMesh apron;
  apron.Quad({kHalf.x, 0.03f, -6}, {kHalf.x + 6, 0.03f, -6}, {kHalf.x + 6, 0.03f, 6}, {kHalf.x, 0.03f, 6}, {0, -1, 0},
             {Vec2{0}, Vec2{2}});
  AddDrawn(*barn, "Plane", apron.Take(), {FarmMaterial(engine.resources, kFarmRoad, Shader::kBumpedDiffuse)});

  constexpr float kSiloRadius = 3.5f;
  constexpr float kSiloHeight = 16;
  const Handle<Object> silo = farm.CreateChild("silo");
  silo->SetLocalPosition(kSilo);
  AtlasMesh body;
  body.Cylinder({0, 0, 0}, kSiloRadius, kSiloHeight, 24);
  AddDrawn(*silo, "Cylinder", body.Take(), {Atlas(engine)});
  AtlasMesh dome;
  dome.Dome({0, kSiloHeight, 0}, kSiloRadius + 0.2f, 2.6f, 24);
  dome.NextSubmesh();
  dome.Cylinder({0, kSiloHeight + 2.4f, 0}, 0.6f, 0.6f, 12, kTrimUv);
  AddDrawn(*silo, "barn_roof_001", dome.Take(), {Atlas(engine), Atlas(engine)});
  Solid(engine, *silo, {0, kSiloHeight / 2, 0}, {2 * kSiloRadius, kSiloHeight, 2 * kSiloRadius});
}

void AddSemiTrailer(Engine& engine, Object& farm) {
  constexpr Vec3 kBody{12, 3, 2.5f};  // its length along x
  const Handle<Object> semi = farm.CreateChild("semi_trailer");
  semi->SetLocalPosition(kSemiTrailer);
  semi->SetLocalRotation(Euler(0, 50, 0));
  AtlasMesh trailer;
  trailer.Box({0, 1.3f + kBody.y / 2, 0}, kBody);
  trailer.NextSubmesh();
  trailer.Box({-3.5f, 0.55f, 0}, {3.6f, 0.5f, 2.2f}, {}, true);  // the axles' frame
  trailer.Box({3.5f, 0.65f, 0}, {0.4f, 1.3f, 2}, {}, true);      // the landing legs
  AddDrawn(*semi, "trailer", trailer.Take(), {Atlas(engine), Atlas(engine)});
  // The wheels, round about x, of the running-gear tile.
  models::Builder wheels;
  wheels.SetPaint(Paint::kRubber);
  for (const float x : {-4.2f, -2.8f}) {
    for (const float z : {-1.05f, 1.05f}) wheels.Cylinder({x, 0.55f, z}, {0, 0, 1}, 0.45f, 0.55f, 14);
  }
  // Beside the trailer, not under it: every renderer under a "semi" takes the trailer's atlas tiles.
  const Handle<Object> rolling = AddDrawn(farm, "trailer_wheels", wheels.Take(), {PropsMaterial(engine.resources)});
  rolling->SetLocalPosition(kSemiTrailer);
  rolling->SetLocalRotation(semi->LocalRotation());
  Solid(engine, *semi, {0, 1.3f + kBody.y / 2, 0}, kBody);
}

namespace {

// A low round steel plate with a yellow rim under each place of a row of the store's trucks, one set for the row of the
// small classes and one for the big trucks' echelon; the store shows the set of the row that stands.
Handle<DisplaySpots> AddDisplaySpots(Engine& engine, Object& showroom, Vec3 origin) {
  constexpr float kPlate = 0.018f, kRim = 0.14f;
  constexpr int kSegments = 24;
  const auto spots = [&](const char* name, const auto& row, float radius) {
    models::Builder plates;
    for (const Spawners::StoreSpot& spot : row) {
      const Vec3 at{spot.position.x - origin.x, 0.05f, spot.position.z - origin.z};
      plates.SetPaint(Paint::kEngine);
      plates.Cylinder(at + Vec3{0, kPlate / 2, 0}, kUp, kPlate, radius, kSegments);
      plates.SetPaint(Paint::kStripe);
      plates.Cylinder(at + Vec3{0, kPlate / 3, 0}, kUp, kPlate * 2 / 3, radius + kRim, kSegments);
    }
    return AddDrawn(showroom, name, plates.Take(), {PropsMaterial(engine.resources)});
  };
  const Handle<Object> small = spots("display_spots_small", Spawners::ride_position, 2.9f);
  const Handle<Object> big = spots("display_spots_big", Spawners::big_ride_position, 2.4f);
  return showroom.Add<DisplaySpots>(small, big);
}

}  // namespace

Handle<DisplaySpots> AddShowroom(Engine& engine, Object& farm) {
  const Vec3 center = (kShowroomMin + kShowroomMax) * 0.5f;
  const Vec3 half = (kShowroomMax - kShowroomMin) * 0.5f;
  const Handle<Object> showroom = farm.CreateChild("showroom");
  showroom->SetLocalPosition({center.x, 0, center.z});
  models::Builder frame;
  frame.SetPaint(Paint::kFrame);
  for (float x = -half.x; x <= half.x + 0.01f; x += half.x / 3) {
    for (const float z : {-half.z, half.z}) frame.Box({x, half.y, z}, {0.4f, 2 * half.y, 0.4f});
  }
  frame.SetPaint(Paint::kEngine);
  frame.Box({0, 2 * half.y + 0.25f, 0}, {2 * half.x + 1.5f, 0.5f, 2 * half.z + 1.5f}, 0.1f);
  frame.SetPaint(Paint::kStripe);
  for (const float z : {-half.z - 0.76f, half.z + 0.76f})
    frame.Box({0, 2 * half.y + 0.25f, z}, {2 * half.x, 0.4f, 0.05f});
  // The far end is a wall, the backdrop of the row; the near end stays open as the way out to the farm.
  frame.SetPaint(Paint::kEngine);
  frame.Box({-half.x, half.y, 0}, {0.3f, 2 * half.y, 2 * half.z});
  frame.SetPaint(Paint::kStripe);
  frame.Box({-half.x + 0.16f, 0.6f * 2 * half.y, 0}, {0.05f, 0.5f, 2 * half.z - 0.4f});
  Solid(engine, *showroom, {-half.x, half.y, 0}, {0.3f, 2 * half.y, 2 * half.z});
  AddDrawn(*showroom, "frame", frame.Take(), {PropsMaterial(engine.resources)});

  AtlasMesh glass;
  for (const float z : {-half.z, half.z}) {
    glass.Quad({-half.x, 0.1f, z}, {half.x, 0.1f, z}, {half.x, 2 * half.y, z}, {-half.x, 2 * half.y, z},
               {0, half.y, 0});
    Solid(engine, *showroom, {0, half.y, z}, {2 * half.x, 2 * half.y, 0.2f});
  }
  AddDrawn(*showroom, "glass", glass.Take(),
           {Material{.shader = Shader::kBlended, .shininess = 0.9f, .color = Rgb(0xbfe3f2).WithAlpha(0.28f)}});
  AtlasMesh floor;
  floor.Quad({-half.x, 0.05f, -half.z}, {half.x, 0.05f, -half.z}, {half.x, 0.05f, half.z}, {-half.x, 0.05f, half.z},
             {0, -1, 0}, {Vec2{0}, Vec2{1}});
  Material polish = FarmMaterial(engine.resources, kShowroomTiles, Shader::kBumpedSpecular);
  polish.shininess = 0.75f;
  AddDrawn(*showroom, "floor", floor.Take(), {polish});
  return AddDisplaySpots(engine, *showroom, {center.x, 0, center.z});
}

void AddBridge(Engine& engine, Object& farm) {
  constexpr float kLength = 12;  // along x, over the creek
  constexpr float kWidth = 8;
  const Handle<Object> bridge = farm.CreateChild("bridge");
  bridge->SetLocalPosition(kBridge);
  models::Builder build;
  build.SetPaint(Paint::kBody);
  for (int plank = 0; plank < 24; ++plank) {
    const float x = -kLength / 2 + (static_cast<float>(plank) + 0.5f) * kLength / 24;
    build.Box({x, 0.12f, 0}, {kLength / 24 - 0.05f, 0.1f, kWidth});
  }
  build.SetPaint(Paint::kTrim);
  for (const float z : {-kWidth / 2, kWidth / 2}) {
    build.Box({0, 1.0f, z}, {kLength, 0.16f, 0.16f});
    build.Box({0, 0.55f, z}, {kLength, 0.12f, 0.12f});
    for (float x = -kLength / 2; x <= kLength / 2 + 0.01f; x += kLength / 4)
      build.Box({x, 0.55f, z}, {0.25f, 1.1f, 0.25f});
  }
  AddDrawn(*bridge, "deck", build.Take(), {PropsMaterial(engine.resources)});
  for (const float z : {-kWidth / 2, kWidth / 2}) Solid(engine, *bridge, {0, 0.55f, z}, {kLength, 1.1f, 0.3f});
  // The deck that the wheels roll over, flush with the road, and a body of its own so that the bridge's sensor hears
  // of what touches it.
  Solid(engine, *bridge, {0, -0.1f, 0}, {kLength, 0.3f, kWidth});
  bridge->Add<RigidBody>(engine.physics)->SetKinematic(true);
}

}  // namespace content::scenes
