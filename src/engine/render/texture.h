#pragma once

#include <functional>
#include <optional>

#include "engine/render/image.h"

namespace engine {

enum class Wrap { kRepeat, kClamp };

// A picture to draw with. It is painted when first needed, so one that is never drawn costs nothing.
class Texture {
 public:
  explicit Texture(std::function<Image()> paint, Wrap wrap = Wrap::kRepeat) : paint_(std::move(paint)), wrap_(wrap) {}

  const Image& Pixels() const {
    if (!pixels_) pixels_ = paint_();
    return *pixels_;
  }
  Wrap GetWrap() const { return wrap_; }

 private:
  std::function<Image()> paint_;
  Wrap wrap_;
  mutable std::optional<Image> pixels_;
};

}  // namespace engine
