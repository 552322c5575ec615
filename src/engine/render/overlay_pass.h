#pragma once

#include <filesystem>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/overlay.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_cache.h"

namespace engine {

// The UI's quads over the finished scene, in order, one draw for each run of quads with the same texture.
class OverlayPass {
 public:
  explicit OverlayPass(const std::filesystem::path& shaders);

  void Draw(const Overlay& overlay, int width, int height, TextureCache& textures);

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
  };

  void Flush(const std::shared_ptr<const Texture>& texture, TextureCache& textures);

  ShaderProgram program_;
  gl::VertexArray vertex_array_;
  gl::Buffer vertices_;
  std::vector<Vertex> scratch_;
};

}  // namespace engine
