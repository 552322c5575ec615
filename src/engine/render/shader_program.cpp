/*
 * Builds a GL program from two shader files and looks up its uniforms. The constructor puts the
 * same head before both files, compiles each and links them, and throws at the first step that
 * fails, so a constructed object holds a linked program.
 */
#include "engine/render/shader_program.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("missing shader " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

GLuint Compile(GLenum kind, const std::string& source, const std::string& name) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    std::string log(4096, '\0');
    GLsizei length = 0;
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), &length, log.data());
    glDeleteShader(shader);
    // GL gives the length without the closing zero; a log longer than the buffer is cut short.
    log.resize(length);
    throw std::runtime_error("shader " + name + " doesn't compile: " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::filesystem::path& folder, std::string_view vertex_file,
                             std::string_view fragment_file, std::string_view defines) {
  // The version has to come first, and the defines come before common.glsl so that they can steer
  // it too. The last directive restarts the line count, so that the log's line numbers are those
  // of the shader file itself.
  const std::string head = "#version 300 es\n" + std::string(defines) + ReadFile(folder / "common.glsl") + "#line 1\n";
  const GLuint vertex = Compile(GL_VERTEX_SHADER, head + ReadFile(folder / vertex_file), std::string(vertex_file));
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, head + ReadFile(folder / fragment_file), std::string(fragment_file));
  } catch (...) {
    // A plain GL name frees nothing by itself, so the vertex shader is deleted by hand before the
    // error goes on.
    glDeleteShader(vertex);
    throw;
  }
  program_ = gl::Program{glCreateProgram()};
  glAttachShader(program_.Get(), vertex);
  glAttachShader(program_.Get(), fragment);
  glLinkProgram(program_.Get());
  // Attached shaders are only marked here: GL frees them once the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(program_.Get(), GL_LINK_STATUS, &linked);
  if (!linked) {
    std::string log(4096, '\0');
    GLsizei length = 0;
    glGetProgramInfoLog(program_.Get(), static_cast<GLsizei>(log.size()), &length, log.data());
    log.resize(length);
    throw std::runtime_error("shaders " + std::string(vertex_file) + " and " + std::string(fragment_file) +
                             " don't link: " + log);
  }
}

GLint ShaderProgram::Uniform(const char* name) {
  auto found = uniforms_.find(name);
  // A name the program doesn't use gives -1, which is kept as well; GL ignores a value set at -1.
  if (found == uniforms_.end()) found = uniforms_.emplace(name, glGetUniformLocation(program_.Get(), name)).first;
  return found->second;
}

Vec3 LinearRgb(Color color) {
  const auto linear = [](float channel) {
    // The sRGB curve, straight near black: 0.5 becomes (0.555 / 1.055)^2.4, about 0.214.
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
  };
  return {linear(color.r), linear(color.g), linear(color.b)};
}

}  // namespace engine
