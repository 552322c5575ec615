#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "engine/render/batches.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_cache.h"

namespace engine {

// Draws batches of meshes with the lit shader in the variant that each material's Shader asks for.
class MeshPass {
 public:
  // Each variant is compiled when first drawn: most scenes draw only a few of them, and every one held costs the
  // drawing's memory.
  explicit MeshPass(std::filesystem::path shaders);

  void Draw(const std::vector<Batch>& batches, const FrameLighting& lighting, const View& view, GLuint shadow_texture,
            GLuint instance_buffer, TextureCache& textures);
  // Lets go of the variants that drawing at `quality` has no use for, when it differs from the last one's.
  void KeepOnlyFor(const QualityLevel& quality);

 private:
  struct Variant {
    Shader shader;
    bool shadows;
    bool soft_shadows;  // four looks into the shadow map
    bool locals;        // lit by spots and points
    bool per_vertex;    // lit at the corners
    auto operator<=>(const Variant&) const = default;
  };

  // What the quality asks of every lit variant.
  struct Shading {
    bool shadows = false;
    bool soft_shadows = false;
    bool surface_detail = false;
    bool vertex_light = false;
    bool operator==(const Shading&) const = default;
  };

  ShaderProgram& ProgramFor(Variant variant);
  void SetState(Shader shader);

  std::filesystem::path shaders_;
  std::map<Variant, ShaderProgram> programs_;
  std::optional<Shading> shading_;
};

}  // namespace engine
