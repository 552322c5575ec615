#pragma once

#include <filesystem>
#include <vector>

#include "engine/fwd.h"
#include "engine/render/gl.h"
#include "engine/render/lighting.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_cache.h"
#include "engine/render/view.h"

namespace engine {

// Particles as instanced squares facing the camera, each system with its material's blending.
class ParticlePass {
 public:
  explicit ParticlePass(const std::filesystem::path& shaders);

  // `share` of each system's particles is drawn (0..1), spread evenly through it.
  void Draw(const std::vector<const ParticleSystem*>& systems, const FrameLighting& lighting, const View& view,
            float share, TextureCache& textures);

 private:
  struct Instance {
    Vec4 place;  // position, size
    Vec4 color;
  };

  void DrawSystem(const ParticleSystem& system, ShaderProgram& program, float share, const View& view, bool far_first,
                  TextureCache& textures);

  ShaderProgram programs_[2][2];  // blended or added, each plain or textured
  gl::VertexArray vertex_array_;
  gl::Buffer corners_;
  gl::Buffer instances_;
  std::vector<Instance> scratch_;
};

}  // namespace engine
