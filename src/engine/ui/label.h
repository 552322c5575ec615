#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

enum class Typeface { kDisplay, kText };
enum class Align { kLeft, kCenter, kRight };

struct TextStyle {
  Typeface typeface = Typeface::kText;
  float size = 20;  // canvas units to the em
  Align align = Align::kCenter;
  Color color = kWhite;
  Color shadow_color{0, 0, 0, 0.6f};
  bool wraps = false;  // at blanks, to the width of its rectangle
};

// UTF-8 text with a drop shadow, in the middle of its object's rectangle from top to bottom. It shrinks to fit.
// "\n" and "\r\n" break the line.
class Label final : public Component {
 public:
  explicit Label(std::string label_text = "", const TextStyle& text_style = {})
      : text(std::move(label_text)), style(text_style) {}

  std::string text;
  TextStyle style;
};

}  // namespace engine
