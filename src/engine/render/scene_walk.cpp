#include "engine/render/scene_walk.h"

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

class Walker {
 public:
  Walker(SceneContents& contents, float blend) : contents_(contents), blend_(blend) {}

  void Visit(const Object& object, const Mat4& parent_matrix) {
    if (!object.IsShown()) return;  // nor anything below it
    const Mat4 matrix = object.DrawMatrix(parent_matrix, blend_);
    for (const auto& component : object.Components()) Take(*component, matrix);
    for (const Object* child : object.Children()) Visit(*child, matrix);
  }

 private:
  void Take(const Component& component, const Mat4& matrix) {
    if (const auto* renderer = dynamic_cast<const MeshRenderer*>(&component)) {
      contents_.meshes.push_back({.mesh_renderer = renderer, .matrix = matrix});
    } else if (const auto* light = dynamic_cast<const Light*>(&component)) {
      if (light->enabled) contents_.lights.push_back({.light = light, .matrix = matrix});
    } else if (const auto* camera = dynamic_cast<const Camera*>(&component)) {
      if (!contents_.camera) contents_.camera = SceneContents::Placed{.camera = camera, .matrix = matrix};
    } else if (const auto* sky = dynamic_cast<const Sky*>(&component)) {
      if (!found_sky_) contents_.atmosphere = sky->atmosphere;
      found_sky_ = true;
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&component)) {
      contents_.particle_systems.push_back(particles);
    }
  }

  SceneContents& contents_;
  float blend_;
  bool found_sky_ = false;
};

}  // namespace

SceneContents WalkScene(const Scene& scene, float step_blend) {
  SceneContents contents;
  Walker walker(contents, step_blend);
  for (const Object* top : scene.Root().Children()) walker.Visit(*top, Mat4{1});
  return contents;
}

}  // namespace engine
