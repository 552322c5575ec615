#pragma once

#include <filesystem>
#include <map>
#include <vector>

#include "engine/render/batches.h"
#include "engine/render/lighting.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_cache.h"

namespace engine {

// Draws batches of meshes with the lit shader in the variant that each material's Shader asks for.
class MeshPass {
 public:
  // Compiles every variant now, so that a broken shader shows at start.
  explicit MeshPass(const std::filesystem::path& shaders);

  void Draw(const std::vector<Batch>& batches, const FrameLighting& lighting, const View& view, GLuint shadow_texture,
            GLuint instance_buffer, TextureCache& textures);

 private:
  struct Variant {
    Shader shader;
    bool shadows;
    bool soft_shadows;  // four looks into the shadow map
    bool locals;        // lit by spots and points
    auto operator<=>(const Variant&) const = default;
  };

  ShaderProgram& ProgramFor(Variant variant);
  void SetState(Shader shader);

  std::map<Variant, ShaderProgram> programs_;
};

}  // namespace engine
