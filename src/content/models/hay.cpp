// The hay run's models: the round bales, the flatbed trailers and the tractor's front loader.

#include "content/models/hay.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "content/models/kit.h"
#include "engine/math/color.h"
#include "engine/physics/physic_material.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace content::models {

namespace {

using namespace engine;

constexpr int kRoundSegments = 24;
constexpr Color kHayColor = Rgb(0xd8b45a);
constexpr Color kDeckColor = Rgb(0x6b4a2e);
constexpr Color kLoaderColor = Rgb(0x2f7d32);
constexpr Color kSteelColor = Rgb(0x8a8f94);
constexpr float kGroundFriction = 0.9f;  // the deck's boards hold a bale that rests on them

void AddModel(Resources& resources, const std::string& path, std::function<std::shared_ptr<Mesh>()> build,
              Color color) {
  resources.meshes.Add(path, [build = std::move(build)] { return std::shared_ptr<const Mesh>(build()); });
  resources.AddTemplate(path, [&resources, path, color](Object& root) {
    root.CreateChild("model")->Add<MeshRenderer>(resources.meshes.Load(path), Material{.color = color});
  });
}

// Lying along z, in its own units: the capsule that holds it is 1.7 round and 5 long.
std::shared_ptr<Mesh> Bale() {
  Builder b;
  b.SetPaint(Paint::kWhite);
  b.Cylinder(Vec3{0}, {0, 0, 1}, 3.8f, 1.7f, kRoundSegments);
  b.Cylinder(Vec3{0}, {0, 0, 1}, 4.0f, 1.6f, kRoundSegments);
  return b.Take();
}

// A deck on a frame, its drawbar toward -x.
std::shared_ptr<Mesh> Trailer() {
  Builder b;
  b.SetPaint(Paint::kWhite);
  b.Box({0, 0.694f, 0}, {7.239f, 0.111f, 2.12f});
  b.Box({0.099f, 0.94f, -1.139f}, {7.078f, 0.07f, 0.086f});
  b.Box({0.099f, 0.94f, 1.13f}, {7.078f, 0.07f, 0.07f});
  for (float z : {-0.9f, 0.9f}) b.Box({0, 0.56f, z}, {7, 0.16f, 0.12f});
  b.Box({-4.3f, 0.5f, 0}, {1.6f, 0.1f, 0.1f});
  return b.Take();
}

// The frame: two uprights that carry the arm's pivot.
std::shared_ptr<Mesh> LoaderFrame() {
  Builder b;
  b.SetPaint(Paint::kWhite);
  for (float z : {-0.3f, 0.3f}) b.Box({0, -0.2f, z}, {0.15f, 0.5f, 0.08f});
  return b.Take();
}

// A pair of booms from the origin to `end`.
std::shared_ptr<Mesh> Booms(Vec3 end) {
  Builder b;
  b.SetPaint(Paint::kWhite);
  for (float z : {-0.3f, 0.3f}) {
    const std::array<Vec3, 2> path{Vec3{0, 0, z}, Vec3{end.x, end.y, z}};
    b.Tube(path, 0.05f);
  }
  b.Box(Vec3{end.x, end.y, 0}, {0.08f, 0.08f, 0.7f});
  return b.Take();
}

// The back plate and the two tines that spear a bale.
std::shared_ptr<Mesh> Fork() {
  Builder b;
  b.SetPaint(Paint::kWhite);
  b.Box({-0.1f, 0.06f, -0.005f}, {0.097f, 0.351f, 0.775f});
  for (float z : {-0.287f, 0.287f}) b.Cylinder({-0.463f, -0.0766f, z}, {1, 0, 0}, 0.6f, 0.03f, 8);
  return b.Take();
}

}  // namespace

void AddHay(Resources& resources) {
  AddModel(resources, "Prefab/haybale", Bale, kHayColor);
  AddModel(resources, "flatbed_trailer", Trailer, kDeckColor);
  AddModel(resources, "fork_0", LoaderFrame, kLoaderColor);
  AddModel(
      resources, "fork_1",
      [] {
        return Booms({-1, 0, 0});
      },
      kLoaderColor);
  AddModel(
      resources, "fork_2",
      [] {
        return Booms({-1.446f, -0.424f, 0});
      },
      kLoaderColor);
  AddModel(resources, "fork_3", Fork, kSteelColor);
  resources.physic_materials.Add("Materials/ground", [] {
    return std::make_shared<const PhysicMaterial>(PhysicMaterial{kGroundFriction, kGroundFriction});
  });
}

}  // namespace content::models
