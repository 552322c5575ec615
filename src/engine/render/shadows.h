#pragma once

#include <filesystem>
#include <vector>

#include "engine/render/batches.h"
#include "engine/render/gl.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_cache.h"
#include "engine/render/view.h"

namespace engine {

// The sun's view for a shadow map of `size` texels across: an orthographic box round the part of the camera's view
// within `reach` metres, stretched towards the sun for the casters standing up-sun of it. Only what this view sees
// can cast into the map.
View SunView(Vec3 sun_travel, const View& camera, int size, float reach);

// The sun's shadow map: depth seen from the sun over a box round the near part of the camera's view.
class ShadowPass {
 public:
  explicit ShadowPass(const std::filesystem::path& shaders);

  // Draws the casters as `sun` sees them into a map of `size` texels and returns the matrix from the world to the
  // map's 0..1 texture space and depth.
  Mat4 Render(const std::vector<Batch>& casters, const View& sun, int size, GLuint instance_buffer,
              TextureCache& textures);
  GLuint DepthTexture() const { return depth_.Get(); }

 private:
  void Resize(int size);

  ShaderProgram solid_;
  ShaderProgram cutout_;
  gl::TextureName depth_;
  gl::Framebuffer framebuffer_;
  int size_ = 0;
};

}  // namespace engine
