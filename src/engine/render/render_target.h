#pragma once

#include "engine/render/gl.h"

namespace engine {

// A framebuffer with sRGB-valued colour bytes and a depth buffer, of a size that can change.
class RenderTarget {
 public:
  void Resize(int width, int height);
  void Bind() const;

  GLuint Framebuffer() const { return framebuffer_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  gl::Framebuffer framebuffer_;
  gl::Renderbuffer color_;
  gl::Renderbuffer depth_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
