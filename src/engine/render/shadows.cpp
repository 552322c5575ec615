#include "engine/render/shadows.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine {

namespace {

// Casters up to this far behind the covered sphere, towards the sun, still cast into it: tall scenery, hills.
constexpr float kBehindReach = 120;

}  // namespace

ShadowPass::ShadowPass(const std::filesystem::path& shaders)
    : solid_(shaders, "depth.vert", "depth.frag"), cutout_(shaders, "depth.vert", "depth.frag", "#define CUTOUT\n") {
  cutout_.Use();
  cutout_.Set("u_main_texture", 0);
}

void ShadowPass::Resize(int size) {
  if (size == size_) return;
  size_ = size;
  depth_ = gl::NewTexture();
  glBindTexture(GL_TEXTURE_2D, depth_.Get());
  // 16 bits over the box's depth (under 200 m) is a step of 3 mm, finer than a texel: half the memory of 24.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  framebuffer_ = gl::NewFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.Get(), 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

View SunView(Vec3 sun_travel, const View& camera, int size, float reach) {
  // A sphere round the near part of the view: its shadow box doesn't swim as the camera turns.
  const float radius = reach * 0.5f;
  Vec3 centre = camera.position + camera.forward * (radius * 0.8f);
  const Quat rotation = LookRotation(sun_travel, std::abs(sun_travel.y) > 0.99f ? kForward : kUp);
  // Moves the box by whole texels only, so that edges don't crawl as the camera moves.
  const float texel = 2 * radius / static_cast<float>(size);
  const Vec3 right = rotation * kRight;
  const Vec3 up = rotation * kUp;
  centre -= right * std::fmod(glm::dot(centre, right), texel) + up * std::fmod(glm::dot(centre, up), texel);

  const Vec3 eye = centre - sun_travel * (radius + kBehindReach);
  const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2 * radius + kBehindReach);
  return MakeView(eye, rotation, projection);
}

Mat4 ShadowPass::Render(const std::vector<Batch>& casters, const View& sun, int size, GLuint instance_buffer,
                        TextureCache& textures) {
  Resize(size);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
  glViewport(0, 0, size, size);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  for (ShaderProgram* program : {&solid_, &cutout_}) {
    program->Use();
    program->Set("u_view_projection", sun.view_projection);
  }
  // Solids first, nearest the sun first, so that what they hide is not rasterised again; then the cutouts, whose
  // holes make each pixel run its shader: most of them then fail the depth test before it.
  std::vector<const Batch*> order;
  order.reserve(casters.size());
  for (const Batch& batch : casters) order.push_back(&batch);
  const auto depth = [&sun](const Batch* batch) { return glm::dot(batch->bounds.min, sun.forward); };
  std::sort(order.begin(), order.end(), [&depth](const Batch* a, const Batch* b) {
    if ((a->material != nullptr) != (b->material != nullptr)) return b->material != nullptr;
    return depth(a) < depth(b);
  });
  solid_.Use();
  glEnable(GL_CULL_FACE);
  bool cutouts = false;
  for (const Batch* batch : order) {
    if (batch->material != nullptr) {
      if (!cutouts) {
        cutout_.Use();
        glDisable(GL_CULL_FACE);  // cutouts are two-sided
        cutouts = true;
      }
      cutout_.Set("u_texture_scale", batch->material->texture_scale);
      cutout_.Set("u_texture_offset", batch->material->texture_offset);
      textures.Bind(batch->material->main_texture, 0, textures.White());
    }
    DrawBatch(*batch, instance_buffer);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);

  const Mat4 to_texture = glm::translate(Mat4{1}, Vec3{0.5f}) * glm::scale(Mat4{1}, Vec3{0.5f});
  return to_texture * sun.view_projection;
}

}  // namespace engine
