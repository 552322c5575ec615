#include "engine/render/texture_cache.h"

#include <array>

namespace engine {

namespace {

gl::TextureName OnePixel(std::array<uint8_t, 4> rgba, GLenum internal_format) {
  gl::TextureName name = gl::NewTexture();
  glBindTexture(GL_TEXTURE_2D, name.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, internal_format, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return name;
}

void SetFilter(bool trilinear) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

TextureCache::TextureCache()
    : white_(OnePixel({255, 255, 255, 255}, GL_SRGB8_ALPHA8)), flat_normal_(OnePixel({128, 128, 255, 255}, GL_RGBA8)) {}

void TextureCache::Bind(const std::shared_ptr<const Texture>& texture, GLuint unit, GLuint fallback) {
  glActiveTexture(GL_TEXTURE0 + unit);
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, fallback);
    return;
  }
  auto found = entries_.find(texture.get());
  // A texture at the address of one that has gone is another texture.
  if (found != entries_.end() && found->second.source.expired()) {
    entries_.erase(found);
    found = entries_.end();
  }
  if (found == entries_.end()) {
    // Normal maps are data, not colour: the fallback says which this one is.
    const GLuint name = Upload(*texture, fallback != flat_normal_.Get());
    found = entries_.emplace(texture.get(), Entry{texture, gl::TextureName{name}}).first;
  }
  glBindTexture(GL_TEXTURE_2D, found->second.name.Get());
}

GLuint TextureCache::Upload(const Texture& texture, bool colour) {
  const Image& image = texture.Pixels();
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // The image's rows run from the top; textures' from the bottom.
  const size_t row_bytes = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> flipped(image.rgba.size());
  for (int row = 0; row < image.height; ++row) {
    std::copy_n(image.rgba.begin() + static_cast<ptrdiff_t>(row * row_bytes), row_bytes,
                flipped.begin() + static_cast<ptrdiff_t>((image.height - 1 - row) * row_bytes));
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, colour ? GL_SRGB8_ALPHA8 : GL_RGBA8, image.width, image.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, flipped.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  const GLint wrap = texture.GetWrap() == Wrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  SetFilter(trilinear_);
  return name;
}

void TextureCache::SetTrilinear(bool trilinear) {
  if (trilinear == trilinear_) return;
  trilinear_ = trilinear;
  for (const auto& [texture, entry] : entries_) {
    glBindTexture(GL_TEXTURE_2D, entry.name.Get());
    SetFilter(trilinear);
  }
}

void TextureCache::Sweep() {
  std::erase_if(entries_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine
