#include "content/scenes/workshop.h"

#include <array>
#include <memory>

#include "content/models/kit.h"
#include "engine/engine.h"
#include "engine/math/color.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace content {

namespace {

// The shed stands round the end of the drive-in lane: the truck comes in along -x through the door at x = -15 and
// stops at x = -22, with the camera in the far corner. Units are metres; y is the floor's height.
constexpr float kDoorX = -15;
constexpr float kBackX = -33;
constexpr float kLaneZ = 61.08f;
constexpr float kNearZ = 54, kFarZ = 69;
constexpr float kEaves = 5;
constexpr float kWall = 0.25f;
constexpr float kDoorWidth = 6.2f, kDoorHeight = 3.4f;
constexpr float kDoorClosedAt = 0.19f;  // the door's bottom edge when it is down

constexpr std::array<Vec3, 3> kLamps{{{-18, 4.6f, kLaneZ}, {-23, 4.6f, kLaneZ}, {-28, 4.6f, kLaneZ}}};
constexpr float kLampIntensity = 1.6f;
constexpr float kLampRange = 12;
constexpr Color kLampColor{1, 0.93f, 0.8f};

constexpr Color kPlank = Rgb(0x8a4b2a);
constexpr Color kDoorSteel = Rgb(0x9aa3a8);
constexpr Color kConcrete = Rgb(0x8c8c86);

std::shared_ptr<const Mesh> BoxMesh(Vec3 center, Vec3 size) {
  models::Builder builder;
  builder.SetPaint(models::Paint::kWhite);
  builder.Box(center, size);
  return builder.Take();
}

Handle<Object> AddBox(Object& parent, const char* name, Vec3 center, Vec3 size, Color color) {
  Handle<Object> part = parent.CreateChild(name);
  part->Add<MeshRenderer>(BoxMesh(center, size), Material{.shininess = 0.1f, .color = color});
  return part;
}

void AddShell(Object& shed) {
  const float length = kDoorX - kBackX;
  const float mid_x = (kDoorX + kBackX) / 2;
  const float depth = kFarZ - kNearZ;
  AddBox(shed, "workshop_floor", {mid_x, -0.05f, kLaneZ}, {length, 0.1f, depth}, kConcrete);
  AddBox(shed, "workshop_roof", {mid_x, kEaves, (kNearZ + kFarZ) / 2}, {length + 1, kWall, depth + 1}, kPlank);
  AddBox(shed, "workshop_back", {kBackX, kEaves / 2, (kNearZ + kFarZ) / 2}, {kWall, kEaves, depth}, kPlank);
  AddBox(shed, "workshop_near", {mid_x, kEaves / 2, kNearZ}, {length, kEaves, kWall}, kPlank);
  AddBox(shed, "workshop_far", {mid_x, kEaves / 2, kFarZ}, {length, kEaves, kWall}, kPlank);
  // The front wall, either side of the door and above it.
  const float door_near = kLaneZ - kDoorWidth / 2, door_far = kLaneZ + kDoorWidth / 2;
  AddBox(shed, "workshop_front_near", {kDoorX, kEaves / 2, (kNearZ + door_near) / 2},
         {kWall, kEaves, door_near - kNearZ}, kPlank);
  AddBox(shed, "workshop_front_far", {kDoorX, kEaves / 2, (door_far + kFarZ) / 2}, {kWall, kEaves, kFarZ - door_far},
         kPlank);
  const float lintel = kEaves - kDoorHeight - kDoorClosedAt;
  AddBox(shed, "workshop_lintel", {kDoorX, kEaves - lintel / 2, kLaneZ}, {kWall, lintel, kDoorWidth}, kPlank);
}

}  // namespace

void BuildWorkshop(Engine& engine, Garage::Ui& ui) {
  Handle<Object> shed = engine.scene.Create("workshop");
  AddShell(*shed);
  // The door's origin is its bottom edge, so that its height is where it stands.
  ui.shop_door_go = shed->CreateChild("shop_door");
  ui.shop_door_go->SetPosition({kDoorX, kDoorClosedAt, kLaneZ});
  ui.shop_door_go->Add<MeshRenderer>(BoxMesh({0, kDoorHeight / 2, 0}, {kWall / 2, kDoorHeight, kDoorWidth}),
                                     Material{.shininess = 0.6f, .color = kDoorSteel});
  for (size_t k = 0; k < kLamps.size(); ++k) {
    Handle<Object> lamp = shed->CreateChild("shop_light");
    lamp->SetPosition(kLamps[k]);
    AddBox(*lamp, "shop_lamp_shade", Vec3{0}, {1.2f, 0.12f, 0.3f}, kDoorSteel);
    Handle<Light> light = lamp->Add<Light>(LightKind::kPoint);
    light->color = kLampColor;
    light->intensity = kLampIntensity;
    light->range = kLampRange;
    light->enabled = false;  // the garage switches them on as it is entered
    ui.shop_light[k] = light;
  }
}

}  // namespace content
