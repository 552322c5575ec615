#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/fwd.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine {

// A flat, blended picture over the scene. Corners run bottom left, bottom right, top right, top left.
struct OverlayQuad {
  std::array<Vec2, 4> corners;  // pixels from the bottom left
  Vec2 uv_min{0};
  Vec2 uv_max{1};
  Color color = kWhite;
  std::shared_ptr<const Texture> texture;  // null: plain colour
};

// Later quads are drawn on top.
using Overlay = std::vector<OverlayQuad>;

}  // namespace engine
