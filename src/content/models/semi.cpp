#include "content/models/semi.h"

#include <memory>
#include <string>

#include "content/models/kit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace content::models {
namespace {

// World units; the van's box is the one that its collider takes.
constexpr Vec3 kVanCenter{0, 1.85f, 3.61f}, kVanSize{2.03f, 2.01f, 7.81f};
constexpr float kBevel = 0.05f;

std::shared_ptr<Mesh> TrailerMesh() {
  Builder b;
  b.SetPaint(Paint::kTrim);
  b.Box(kVanCenter, kVanSize, kBevel, 4);
  b.SetPaint(Paint::kBody);
  // A stripe down each side.
  for (float side : {-1.0f, 1.0f}) b.Box({side * (kVanSize.x / 2 + 0.01f), 1.35f, 3.61f}, {0.02f, 0.18f, 7.6f});
  b.SetPaint(Paint::kFrame);
  b.Box({0, 0.74f, 3.9f}, {0.9f, 0.22f, 7.2f});                                       // the frame rails
  b.Box({0, 0.8f, 0.4f}, {1.4f, 0.1f, 1.0f});                                         // the plate over the kingpin
  b.Box({0, 0.55f, 7.45f}, {2.0f, 0.14f, 0.12f});                                     // the under-ride bar
  for (float side : {-0.75f, 0.75f}) b.Box({side, 0.4f, 1.9f}, {0.1f, 0.75f, 0.1f});  // the landing legs
  b.SetPaint(Paint::kTaillight);
  for (float side : {-0.85f, 0.85f}) b.Box({side, 0.95f, 7.52f}, {0.2f, 0.1f, 0.04f});
  b.SetPaint(Paint::kRubber);
  for (float side : {-0.92f, 0.92f}) b.Box({side, 0.45f, 6.6f}, {0.3f, 0.5f, 0.03f});  // mud flaps
  return b.Take();
}

}  // namespace

void AddSemiTrailer(engine::Resources& resources) {
  resources.meshes.Add("semi_nowheel", [] { return std::shared_ptr<const Mesh>(TrailerMesh()); });
  resources.AddTemplate("semi_nowheel", [&resources](engine::Object& root) {
    engine::Material look{.shader = engine::Shader::kBumpedSpecular};
    look.main_texture = resources.textures.Load("Textures/peterbilt");
    root.CreateChild("semi_m")->Add<engine::MeshRenderer>(resources.meshes.Load("semi_nowheel"), look);
  });
}

}  // namespace content::models
