#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/gl.h"

namespace engine {

// A linked program from two files of assets/shaders, each headed by the version, `defines` and common.glsl.
class ShaderProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a file is missing or doesn't compile.
  ShaderProgram(const std::filesystem::path& folder, std::string_view vertex_file, std::string_view fragment_file,
                std::string_view defines = {});

  void Use() const { glUseProgram(program_.Get()); }
  GLint Uniform(const char* name);

  void Set(const char* name, int value) { glUniform1i(Uniform(name), value); }
  void Set(const char* name, float value) { glUniform1f(Uniform(name), value); }
  void Set(const char* name, Vec2 value) { glUniform2f(Uniform(name), value.x, value.y); }
  void Set(const char* name, Vec3 value) { glUniform3f(Uniform(name), value.x, value.y, value.z); }
  void Set(const char* name, Vec4 value) { glUniform4f(Uniform(name), value.x, value.y, value.z, value.w); }
  void Set(const char* name, const Mat4& value) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &value[0][0]); }

 private:
  gl::Program program_;
  std::unordered_map<std::string, GLint> uniforms_;
};

// sRGB to linear, as the shaders light in linear light.
Vec3 LinearRgb(Color color);
inline Vec4 LinearRgba(Color color) {
  return Vec4{LinearRgb(color), color.a};
}

}  // namespace engine
