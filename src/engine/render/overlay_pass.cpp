#include "engine/render/overlay_pass.h"

#include <algorithm>

namespace engine {

OverlayPass::OverlayPass(const std::filesystem::path& shaders)
    : raw_srgb_(epoxy_has_gl_extension("GL_EXT_texture_sRGB_decode")),
      sampler_(gl::NewSampler()),
      linear_program_(shaders, "overlay.vert", "overlay.frag", "#define LINEAR_TEXELS\n"),
      raw_program_(shaders, "overlay.vert", "overlay.frag"),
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
  for (ShaderProgram* program : {&linear_program_, &raw_program_}) {
    program->Use();
    program->Set("u_texture", 0);
  }
  // A picture without mipmaps has one level, so this filters it as it would filter itself.
  const GLuint sampler = sampler_.Get();
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (raw_srgb_) glSamplerParameteri(sampler, GL_TEXTURE_SRGB_DECODE_EXT, GL_SKIP_DECODE_EXT);
}

void OverlayPass::PlaceText(const Overlay& overlay) {
  atlas_.Sweep();
  for (bool fresh = false;;) {
    places_.clear();
    bool full = false;
    for (const OverlayQuad& quad : overlay) {
      TextAtlas::Found found = quad.color.a > 0 ? atlas_.Find(quad.texture) : TextAtlas::Found{};
      full = full || found.full;
      places_.push_back(found.place);
    }
    if (!full || fresh) return;
    // What the frames before left in the atlas keeps this frame's text out: this frame's alone may fit.
    atlas_.Clear();
    fresh = true;
  }
}

namespace {

bool SameTexture(const std::shared_ptr<const Texture>* a, const std::shared_ptr<const Texture>* b) {
  return a == nullptr || b == nullptr ? a == b : *a == *b;
}

bool Overlap(const OverlayPass::Box& a, const OverlayPass::Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

void OverlayPass::Group(const Overlay& overlay) {
  groups_used_ = 0;
  boxes_.resize(overlay.size());
  for (size_t index = 0; index < overlay.size(); ++index) {
    const OverlayQuad& quad = overlay[index];
    if (quad.color.a <= 0) continue;  // nothing to see
    const std::shared_ptr<const Texture>* texture = places_[index] ? nullptr : &quad.texture;
    Box& box = boxes_[index];
    box = {quad.corners[0], quad.corners[0]};
    for (const Vec2 corner : quad.corners) box = {glm::min(box.min, corner), glm::max(box.max, corner)};
    // The latest run of its texture that it can join: drawn there, it comes before the runs after that one, so
    // none of theirs may share a pixel with it.
    size_t joined = groups_used_;
    for (size_t g = groups_used_; g-- > 0;) {
      const QuadGroup& group = groups_[g];
      if (SameTexture(group.texture, texture)) {
        joined = g;
        break;
      }
      if (Overlap(group.bounds, box) && std::any_of(group.quads.begin(), group.quads.end(),
                                                    [&](size_t other) { return Overlap(boxes_[other], box); })) {
        break;
      }
    }
    if (joined == groups_used_) {
      if (groups_.size() == groups_used_) groups_.emplace_back();
      QuadGroup& group = groups_[groups_used_++];
      group.texture = texture;
      group.quads.clear();
      group.bounds = box;
    }
    QuadGroup& group = groups_[joined];
    group.quads.push_back(index);
    group.bounds = {glm::min(group.bounds.min, box.min), glm::max(group.bounds.max, box.max)};
  }
}

void OverlayPass::Draw(const Overlay& overlay, int width, int height, TextureCache& textures) {
  if (overlay.empty()) return;
  PlaceText(overlay);
  // Pictures are filtered as their stored bytes, which the driver can hand over as they are, sparing every pixel the
  // way to linear light and back. Filtered in linear light instead, and blended between mipmaps, only the soft edges
  // of what is drawn smaller than painted come out a shade different, which no one sees at the screen's size.
  if (raw_srgb_) glBindSampler(0, sampler_.Get());
  ShaderProgram& program = raw_srgb_ ? raw_program_ : linear_program_;
  program.Use();
  program.Set("u_screen", Vec2{static_cast<float>(width), static_cast<float>(height)});
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vertex_array_.Get());
  // Every quad's corners go up at once, in runs of the same texture; then one draw for each run.
  Group(overlay);
  scratch_.clear();
  runs_.clear();
  for (size_t g = 0; g < groups_used_; ++g) {
    runs_.push_back({groups_[g].texture, static_cast<GLint>(scratch_.size()), 0});
    for (const size_t index : groups_[g].quads) {
      const OverlayQuad& quad = overlay[index];
      const std::optional<TextAtlas::Place>& place = places_[index];
      const Vec4 color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
      Vec2 uvs[4] = {quad.uv_min, {quad.uv_max.x, quad.uv_min.y}, quad.uv_max, {quad.uv_min.x, quad.uv_max.y}};
      if (place) {
        for (Vec2& uv : uvs) uv = place->uv_min + uv * place->uv_size;
      }
      for (const int corner : {0, 1, 2, 0, 2, 3}) scratch_.push_back({quad.corners[corner], uvs[corner], color});
      runs_.back().count += 6;
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)), scratch_.data(),
               GL_STREAM_DRAW);
  for (const Run& run : runs_) {
    if (run.texture != nullptr) {
      textures.Bind(*run.texture, 0, textures.White());
    } else {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, atlas_.Name());
    }
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  glBindSampler(0, 0);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace engine
