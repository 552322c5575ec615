#pragma once

#include <optional>
#include <vector>

#include "engine/fwd.h"
#include "engine/math/math.h"
#include "engine/render/sky.h"

namespace engine {

// What a frame draws, gathered from the shown part of the scene with each object's draw matrix.
struct SceneContents {
  struct Placed {
    const Camera* camera = nullptr;
    const Light* light = nullptr;
    const MeshRenderer* mesh_renderer = nullptr;
    const ParticleSystem* particles = nullptr;
    Mat4 matrix{1};
  };

  std::optional<Placed> camera;  // the first that is shown
  Atmosphere atmosphere;         // the first shown sky's, or the default
  std::vector<Placed> lights;
  std::vector<Placed> meshes;
  std::vector<const ParticleSystem*> particle_systems;
};

SceneContents WalkScene(const Scene& scene, float step_blend);

}  // namespace engine
