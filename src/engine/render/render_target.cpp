/*
 * Makes a framebuffer with colour and depth renderbuffers, all replaced together when Resize gets
 * a new size, and sets it up for drawing in Bind.
 */
#include "engine/render/render_target.h"

#include <stdexcept>

namespace engine {

void RenderTarget::Resize(int width, int height) {
  // Asking for the same size again keeps the buffers and what is drawn in them.
  if (width == width_ && height == height_ && framebuffer_) return;
  width_ = width;
  height_ = height;
  framebuffer_ = gl::NewFramebuffer();
  color_ = gl::NewRenderbuffer();
  depth_ = gl::NewRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, color_.Get());
  // Not an sRGB format, so GL stores the shaders' values without converting them.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.Get());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.Get());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.Get());
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("can't make a framebuffer of that size");
  }
}

void RenderTarget::Bind() const {
  // The viewport belongs to the context, not the framebuffer, so it is set with every bind.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
  glViewport(0, 0, width_, height_);
}

}  // namespace engine
