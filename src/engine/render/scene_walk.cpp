/*
 * Walks the scene's objects depth first and sorts the components of the shown ones into a
 * SceneContents. One Walker serves the whole walk, so the first camera and the first sky are the
 * first in the entire scene, not under each top object. Visit hands matrices down and Take files
 * each component by its type.
 */
#include "engine/render/scene_walk.h"

#include <typeinfo>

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
    // An object's own components come before its children's, so a camera on a parent wins over one
    // below it.
    for (const auto& component : object.Components()) Take(*component, matrix);
    for (const Object* child : object.Children()) Visit(*child, matrix);
  }

 private:
  // Each kind is final, so its type alone tells it: cheaper than a cast that fails for every behaviour and body.
  void Take(const Component& component, const Mat4& matrix) {
    const std::type_info& type = typeid(component);
    if (type == typeid(MeshRenderer)) {
      // The contents only point into the scene, which has to outlive them.
      contents_.meshes.push_back({.mesh_renderer = static_cast<const MeshRenderer*>(&component), .matrix = matrix});
    } else if (type == typeid(Light)) {
      const auto& light = static_cast<const Light&>(component);
      if (light.enabled) contents_.lights.push_back({.light = &light, .matrix = matrix});
    } else if (type == typeid(Camera)) {
      if (!contents_.camera) {
        contents_.camera = SceneContents::Placed{.camera = static_cast<const Camera*>(&component), .matrix = matrix};
      }
    } else if (type == typeid(Sky)) {
      if (!found_sky_) contents_.atmosphere = static_cast<const Sky&>(component).atmosphere;
      found_sky_ = true;
    } else if (type == typeid(ParticleSystem)) {
      contents_.particle_systems.push_back(static_cast<const ParticleSystem*>(&component));
    }
  }

  SceneContents& contents_;
  float blend_;
  // The atmosphere has a default and can't show whether a sky was met, as the empty camera can.
  bool found_sky_ = false;
};

}  // namespace

SceneContents WalkScene(const Scene& scene, float step_blend) {
  SceneContents contents;
  Walker walker(contents, step_blend);
  // Starts below the root, whose own components and matrix are not looked at.
  for (const Object* top : scene.Root().Children()) walker.Visit(*top, Mat4{1});
  return contents;
}

}  // namespace engine
