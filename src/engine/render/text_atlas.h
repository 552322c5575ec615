#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gl.h"
#include "engine/render/texture.h"

namespace engine {

// Small pictures without mipmaps, as the overlay's text is, kept side by side in one texture, so that the quads of
// many labels are drawn with one binding. Each picture has a clear texel all round it, so that filtering at its edges
// reads nothing of its neighbours.
class TextAtlas {
 public:
  static constexpr int kSize = 1024;  // texels across and up

  // Where a picture lies in the atlas, as texture coordinates.
  struct Place {
    Vec2 uv_min;
    Vec2 uv_size;
  };
  struct Found {
    std::optional<Place> place;
    bool full = false;  // the picture would fit an emptier atlas
  };

  TextAtlas();

  // Lets go of the places of pictures that have gone.
  void Sweep();
  // The picture's place, uploaded if it is new. None for a picture with mipmaps, one too large, or one that doesn't
  // fit beside those already there: those are drawn from their own textures.
  Found Find(const std::shared_ptr<const Texture>& texture);
  // Forgets every place.
  void Clear();
  GLuint Name() const { return texture_.Get(); }

 private:
  struct Slot {
    int x = 0;
    int y = 0;
    int width = 0;  // with the clear border
    int height = 0;
    size_t shelf = 0;
  };
  struct Entry {
    std::weak_ptr<const Texture> source;
    Slot slot;
  };
  // A row of slots of one height.
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;                           // texels from the left taken by slots, freed or not
    std::vector<std::pair<int, int>> free;  // the left and width of each freed slot
  };

  std::optional<Slot> Take(int width, int height);
  void Free(const Slot& slot);

  gl::TextureName texture_;
  std::unordered_map<const Texture*, Entry> entries_;
  std::vector<Shelf> shelves_;
  int shelves_top_ = 0;
  std::vector<uint8_t> scratch_;
};

}  // namespace engine
