#include "engine/render/overlay_pass.h"

namespace engine {

OverlayPass::OverlayPass(const std::filesystem::path& shaders)
    : program_(shaders, "overlay.vert", "overlay.frag"),
      vertex_array_(gl::NewVertexArray()),
      vertices_(gl::NewBuffer()) {
  glBindVertexArray(vertex_array_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
  const auto attribute = [](GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 4, offsetof(Vertex, color));
  glBindVertexArray(0);
  program_.Use();
  program_.Set("u_texture", 0);
}

void OverlayPass::Draw(const Overlay& overlay, int width, int height, TextureCache& textures) {
  if (overlay.empty()) return;
  program_.Use();
  program_.Set("u_screen", Vec2{static_cast<float>(width), static_cast<float>(height)});
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertex_array_.Get());
  scratch_.clear();
  const std::shared_ptr<const Texture>* run_texture = &overlay.front().texture;
  for (const OverlayQuad& quad : overlay) {
    if (quad.texture != *run_texture) {
      Flush(*run_texture, textures);
      run_texture = &quad.texture;
    }
    const Vec4 color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    const Vec2 uvs[4] = {quad.uv_min, {quad.uv_max.x, quad.uv_min.y}, quad.uv_max, {quad.uv_min.x, quad.uv_max.y}};
    for (const int corner : {0, 1, 2, 0, 2, 3}) scratch_.push_back({quad.corners[corner], uvs[corner], color});
  }
  Flush(*run_texture, textures);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

void OverlayPass::Flush(const std::shared_ptr<const Texture>& texture, TextureCache& textures) {
  if (scratch_.empty()) return;
  textures.Bind(texture, 0, textures.White());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)), scratch_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size()));
  scratch_.clear();
}

}  // namespace engine
