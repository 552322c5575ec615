#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/gl.h"
#include "engine/render/texture.h"

namespace engine {

// The GL textures of the Textures drawn so far, painted and uploaded at first use, let go when the Texture is.
class TextureCache {
 public:
  TextureCache();

  // Texture unit 0.. as given. A null texture binds `fallback`.
  void Bind(const std::shared_ptr<const Texture>& texture, GLuint unit, GLuint fallback);
  GLuint White() const { return white_.Get(); }
  GLuint FlatNormal() const { return flat_normal_.Get(); }

  // Bilinear in place of trilinear filtering, for low quality levels.
  void SetTrilinear(bool trilinear);
  // Drops the textures whose Texture has gone.
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    gl::TextureName name;
  };

  GLuint Upload(const Texture& texture, bool colour);

  std::unordered_map<const Texture*, Entry> entries_;
  gl::TextureName white_;
  gl::TextureName flat_normal_;
  bool trilinear_ = true;
};

}  // namespace engine
