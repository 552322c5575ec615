#pragma once

#include <cmath>

#include "engine/math/math.h"

namespace engine {

// The part of an object's world matrix that maps its x and y to the screen.
struct Flat {
  Vec2 x_axis{1, 0};
  Vec2 y_axis{0, 1};
  Vec2 origin{0};

  static Flat Of(const Mat4& matrix) { return {Vec2{matrix[0]}, Vec2{matrix[1]}, Vec2{matrix[3]}}; }
  Vec2 Apply(Vec2 point) const { return origin + x_axis * point.x + y_axis * point.y; }
  // Null-sized objects give the origin.
  Vec2 Invert(Vec2 screen_point) const {
    const float determinant = x_axis.x * y_axis.y - x_axis.y * y_axis.x;
    if (determinant == 0) return Vec2{0};
    const Vec2 offset = screen_point - origin;
    return Vec2{offset.x * y_axis.y - offset.y * y_axis.x, x_axis.x * offset.y - x_axis.y * offset.x} / determinant;
  }
  // Pixels to a unit, on average over both axes.
  float Scale() const { return std::sqrt(std::abs(x_axis.x * y_axis.y - x_axis.y * y_axis.x)); }
};

}  // namespace engine
