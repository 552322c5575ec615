#pragma once

#include <filesystem>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/overlay.h"
#include "engine/render/shader_program.h"
#include "engine/render/text_atlas.h"
#include "engine/render/texture_cache.h"

namespace engine {

// The UI's quads over the finished scene, in order, one upload of all their corners and one draw for each
// run of quads with the same texture. Text is drawn from one atlas, so that a run of labels is one draw, and a quad
// joins an earlier run of its texture when nothing drawn between shares a pixel with it.
class OverlayPass {
 public:
  explicit OverlayPass(const std::filesystem::path& shaders);

  // Pixels from the bottom left that a quad may cover.
  struct Box {
    Vec2 min;
    Vec2 max;
  };

  void Draw(const Overlay& overlay, int width, int height, TextureCache& textures);

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
  };

  struct Run {
    const std::shared_ptr<const Texture>* texture;  // null: the atlas
    GLint first;
    GLsizei count;
  };

  // The quads of a run, in their order.
  struct QuadGroup {
    const std::shared_ptr<const Texture>* texture;  // null: the atlas
    std::vector<size_t> quads;
    Box bounds;
  };

  // Each quad's place in the atlas, or none; the atlas starts afresh once when this frame's text doesn't fit.
  void PlaceText(const Overlay& overlay);
  // The quads to see into groups_, each in the latest run of its texture that it may be drawn in.
  void Group(const Overlay& overlay);

  // Whether the driver can read a picture's sRGB bytes as they are, through `sampler_`.
  bool raw_srgb_;
  gl::Sampler sampler_;
  ShaderProgram linear_program_;  // turns each texel into linear light and back, where the bytes can't be read
  ShaderProgram raw_program_;     // takes the bytes as they are
  gl::VertexArray vertex_array_;
  gl::Buffer vertices_;
  std::vector<Vertex> scratch_;
  std::vector<Run> runs_;
  TextAtlas atlas_;
  std::vector<std::optional<TextAtlas::Place>> places_;
  std::vector<Box> boxes_;
  std::vector<QuadGroup> groups_;  // the first groups_used_ of them this frame; the rest keep their storage
  size_t groups_used_ = 0;
};

}  // namespace engine
