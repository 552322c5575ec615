/*
 * Wraps OpenGL object names in move-only owners, so that a name is deleted when its last holder is
 * reset, overwritten or destroyed. The creating functions generate a name and hand it straight to
 * an owner, while the deleting ones give the GL calls the one-name signature that the template
 * takes. Zero means that nothing is owned. Since destructors call GL, the context must still be
 * current when an owner goes.
 */
#pragma once

// The renderer's own view of OpenGL ES 3: kept out of the public headers.

#include <epoxy/gl.h>

#include <utility>

namespace engine::gl {

// Owns one GL name and deletes it with `Delete`.
template <void (*Delete)(GLuint)>
class Name {
 public:
  Name() = default;
  explicit Name(GLuint name) : name_(name) {}
  ~Name() { Reset(); }
  // The source is left at 0, so its destructor deletes nothing. Declaring a move also rules out
  // copies, which would delete one name twice.
  Name(Name&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  Name& operator=(Name&& other) noexcept {
    // Without this test, moving an owner onto itself would delete its name and leave 0.
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }

  // Ownership stays here, so the result must not be deleted by the caller or used after this owner
  // lets go.
  GLuint Get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void Reset() {
    if (name_ != 0) Delete(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

inline void DeleteBuffer(GLuint name) {
  glDeleteBuffers(1, &name);
}
inline void DeleteTexture(GLuint name) {
  glDeleteTextures(1, &name);
}
inline void DeleteVertexArray(GLuint name) {
  glDeleteVertexArrays(1, &name);
}
inline void DeleteFramebuffer(GLuint name) {
  glDeleteFramebuffers(1, &name);
}
inline void DeleteRenderbuffer(GLuint name) {
  glDeleteRenderbuffers(1, &name);
}
inline void DeleteSampler(GLuint name) {
  glDeleteSamplers(1, &name);
}
inline void DeleteProgram(GLuint name) {
  glDeleteProgram(name);
}

using Buffer = Name<DeleteBuffer>;
using TextureName = Name<DeleteTexture>;
using VertexArray = Name<DeleteVertexArray>;
using Framebuffer = Name<DeleteFramebuffer>;
using Renderbuffer = Name<DeleteRenderbuffer>;
using Program = Name<DeleteProgram>;
using Sampler = Name<DeleteSampler>;

inline Buffer NewBuffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return Buffer{name};
}
inline TextureName NewTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return TextureName{name};
}
inline VertexArray NewVertexArray() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return VertexArray{name};
}
inline Framebuffer NewFramebuffer() {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  return Framebuffer{name};
}
inline Renderbuffer NewRenderbuffer() {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  return Renderbuffer{name};
}

inline Sampler NewSampler() {
  GLuint name = 0;
  glGenSamplers(1, &name);
  return Sampler{name};
}

// The bound 2D texture, of one level, read linearly and clamped at its edges.
inline void SampleLinearClamped() {
  // The default minifying filter reads mipmaps, which can leave a texture of one level incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine::gl
