/*
 * Packs small pictures into one texture on shelves, rows whose slots share a rounded height. Find
 * looks a picture up by its address and, if it is new, has Take choose a slot, uploads the pixels
 * and answers with texture coordinates. Entries hold their textures weakly, so a slot comes back
 * through Free only when Sweep or Find notices that its texture has gone. Shelves keep their place
 * and height until Clear.
 */
#include "engine/render/text_atlas.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kShelfStep = 8;  // shelf heights are whole multiples of this, so that labels of a size share one
constexpr int kTallest = 256;  // texels up, with the border, of the tallest picture kept

}  // namespace

TextAtlas::TextAtlas() : texture_(gl::NewTexture()) {
  glBindTexture(GL_TEXTURE_2D, texture_.Get());
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, kSize, kSize);
  gl::SampleLinearClamped();
}

void TextAtlas::Sweep() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    if (entry->second.source.expired()) {
      // The slot lives in the entry, so it is freed before the entry is erased.
      Free(entry->second.slot);
      entry = entries_.erase(entry);
    } else {
      ++entry;
    }
  }
}

void TextAtlas::Clear() {
  // Slots name shelves by index, so entries and shelves must go together. The old texels may stay:
  // each upload overwrites its whole slot, border included.
  entries_.clear();
  shelves_.clear();
  shelves_top_ = 0;
}

TextAtlas::Found TextAtlas::Find(const std::shared_ptr<const Texture>& texture) {
  if (!texture || texture->Mipmapped()) return {};
  auto found = entries_.find(texture.get());
  // A texture at the address of one that has gone is another texture.
  if (found != entries_.end() && found->second.source.expired()) {
    Free(found->second.slot);
    entries_.erase(found);
    found = entries_.end();
  }
  if (found == entries_.end()) {
    const Image& image = texture->Pixels();
    const int width = std::max(image.width, 0) + 2;
    const int height = std::max(image.height, 0) + 2;
    // Reported without `full`, as emptying the atlas wouldn't make room for it.
    if (width > kSize || height > kTallest) return {};
    const std::optional<Slot> slot = Take(width, height);
    if (!slot) return {.full = true};
    // The picture, its rows from the bottom as a texture's run, inside its clear border.
    scratch_.assign(static_cast<size_t>(width) * height * 4, 0);
    const size_t row_bytes = static_cast<size_t>(image.width) * 4;
    // Rows are flipped: in a picture 20 high, row 0 lands in scratch row 20 and row 19 in row 1,
    // leaving rows 0 and 21 clear. The 1 added skips the left border.
    for (int row = 0; row < image.height; ++row) {
      std::copy_n(image.rgba.begin() + static_cast<ptrdiff_t>(row * row_bytes), row_bytes,
                  scratch_.begin() + (static_cast<ptrdiff_t>(image.height - row) * width + 1) * 4);
    }
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot->x, slot->y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
    texture->LetGo();  // the atlas has its own copy now
    found = entries_.emplace(texture.get(), Entry{texture, *slot}).first;
  }
  const Slot& slot = found->second.slot;
  const float size = kSize;
  return {.place = Place{Vec2{static_cast<float>(slot.x + 1), static_cast<float>(slot.y + 1)} / size,
                         Vec2{static_cast<float>(slot.width - 2), static_cast<float>(slot.height - 2)} / size}};
}

std::optional<TextAtlas::Slot> TextAtlas::Take(int width, int height) {
  // Rounds up to the step: a picture 20 high is 22 with its border and goes on a shelf of 24. Only
  // shelves of exactly that height are tried.
  const int shelf_height = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
  for (size_t index = 0; index < shelves_.size(); ++index) {
    Shelf& shelf = shelves_[index];
    if (shelf.height != shelf_height) continue;
    const auto freed = std::find_if(shelf.free.begin(), shelf.free.end(),
                                    [width](const std::pair<int, int>& span) { return span.second >= width; });
    // The slot is cut from the left of the first span wide enough: 40 texels from a span of 60 at
    // 50 leave 20 at 90.
    if (freed != shelf.free.end()) {
      const Slot slot{freed->first, shelf.y, width, height, index};
      freed->first += width;
      freed->second -= width;
      if (freed->second == 0) shelf.free.erase(freed);
      return slot;
    }
    if (shelf.used + width <= kSize) {
      const Slot slot{shelf.used, shelf.y, width, height, index};
      shelf.used += width;
      return slot;
    }
  }
  if (shelves_top_ + shelf_height > kSize) return std::nullopt;
  shelves_.push_back({.y = shelves_top_, .height = shelf_height, .used = width});
  shelves_top_ += shelf_height;
  return Slot{0, shelves_.back().y, width, height, shelves_.size() - 1};
}

void TextAtlas::Free(const Slot& slot) {
  // Only the span is handed back; the shelf's `used` stays, as later slots may lie to the right.
  shelves_[slot.shelf].free.emplace_back(slot.x, slot.width);
}

}  // namespace engine
