/*
 * Fits a picture into a window and maps window points back onto it, flipping y on the way.
 */
#include "app/letterbox.h"

#include <algorithm>

namespace app {

Letterbox FitPicture(Vec2 picture, Vec2 window) {
  // The tighter side decides: 1280x720 in 1920x1200 scales by 1.5 to 1920x1080, at origin (0, 60).
  const float scale = std::min(window.x / picture.x, window.y / picture.y);
  const Vec2 size = glm::round(picture * scale);
  return {.origin = glm::floor((window - size) * 0.5f), .size = size, .picture = picture};
}

Vec2 Letterbox::ToPicture(Vec2 window_point, Vec2 window) const {
  const Vec2 from_bottom_left{window_point.x, window.y - window_point.y};
  const Vec2 on_picture = (from_bottom_left - origin) / size * picture;
  return glm::clamp(on_picture, Vec2{0}, picture);
}

}  // namespace app
