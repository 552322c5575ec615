#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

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
  // A texture's storage: one without mipmaps is kept a while once its Texture has gone, to take the next picture of
  // the same size and kind, as a label whose text changes every frame does.
  struct Storage {
    gl::TextureName name;
    int width = 0;
    int height = 0;
    bool colour = true;
    bool mipmapped = true;
  };
  struct Entry {
    std::weak_ptr<const Texture> source;
    Storage storage;
  };

  Storage Upload(const Texture& texture, bool colour);
  // Moves the storage of gone textures without mipmaps to the spares, and lets go of the rest of the gone.
  void KeepSpares();
  std::optional<Storage> TakeSpare(int width, int height, bool colour);

  std::unordered_map<const Texture*, Entry> entries_;
  std::vector<Storage> spares_;  // oldest first
  gl::TextureName white_;
  gl::TextureName flat_normal_;
  bool trilinear_ = true;
};

}  // namespace engine
