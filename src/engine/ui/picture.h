#pragma once

#include <memory>

#include "engine/fwd.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

// Fills its object's rectangle with a texture, or with plain colour when it has none.
class Picture final : public Component {
 public:
  explicit Picture(std::shared_ptr<const Texture> picture = nullptr, Color tint = kWhite)
      : texture(std::move(picture)), color(tint) {}

  std::shared_ptr<const Texture> texture;
  Color color;
  bool enabled = true;  // off: not drawn, though what is below its object still is
  // Above 0, the texture's outer thirds keep this width in canvas units, and only its middle stretches.
  float border = 0;
  bool keeps_aspect = false;
  // Whether it covers the controls under it against a tap.
  bool blocks_taps = false;
};

}  // namespace engine
