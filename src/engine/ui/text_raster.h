#pragma once

#include <memory>
#include <string_view>

#include "engine/math/math.h"
#include "engine/render/image.h"
#include "engine/ui/label.h"

namespace engine {

// Text as a picture, and where it stands in the box that it was fitted to.
struct TextPicture {
  Image image;
  Vec2 origin{0};  // pixels from the box's bottom left to the picture's
  float end = 0;   // pixels from the box's left to where the last line ends, for a caret
};

// Lays out and draws text with the game's two typefaces. The faces are opened at first use.
class TextRaster {
 public:
  TextRaster();
  ~TextRaster();

  // Fitted to a box of that many pixels; `pixels_per_unit` turns the style's size into pixels.
  TextPicture Draw(std::string_view text, const TextStyle& style, Vec2 box, float pixels_per_unit);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
