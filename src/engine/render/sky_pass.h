#pragma once

#include <filesystem>

#include "engine/render/gl.h"
#include "engine/render/lighting.h"
#include "engine/render/shader_program.h"
#include "engine/render/view.h"

namespace engine {

// The backdrop, drawn after the solid meshes wherever they left the far plane, so that it shades only what shows.
class SkyPass {
 public:
  explicit SkyPass(const std::filesystem::path& shaders);

  void Draw(const FrameLighting& lighting, const View& view);

 private:
  ShaderProgram program_;
  gl::VertexArray empty_;  // the triangle is made from gl_VertexID
};

}  // namespace engine
