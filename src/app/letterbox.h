#pragma once

#include "engine/math/math.h"

namespace app {

using engine::Vec2;

// Where the picture stands in a window of another size: as large as fits, its shape kept, black round it.
struct Letterbox {
  Vec2 origin{0};  // window pixels from the bottom left
  Vec2 size{0};
  Vec2 picture{0};  // the picture's own size in pixels

  // A point of the window, in its pixels from the top left, as a point of the picture from its bottom left.
  // Points on the black bars land on the picture's nearest edge.
  Vec2 ToPicture(Vec2 window_point, Vec2 window) const;
};

Letterbox FitPicture(Vec2 picture, Vec2 window);

}  // namespace app
