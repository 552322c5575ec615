#pragma once

#include <functional>
#include <memory>

#include "engine/render/image.h"

namespace engine {

enum class Wrap { kRepeat, kClamp };
// Text drawn at its own size has no use for mipmaps, and one that changes often would pay for them every time.
enum class Mipmaps { kMade, kNone };

// A picture to draw with. It is painted when first needed, or ahead of that on a worker thread, so one that is never
// drawn costs nothing. Once the drawing has its own copy it lets go of the pixels, which are painted again only if
// they are asked for once more.
class Texture {
 public:
  // `paint` may be called on another thread, and more than once.
  explicit Texture(std::function<Image()> paint, Wrap wrap = Wrap::kRepeat, Mipmaps mipmaps = Mipmaps::kMade);
  ~Texture();

  // Starts painting on a worker thread; Pixels() then waits for it at most.
  void PaintSoon() const;
  // Until every texture so far asked to be painted soon is painted.
  static void WaitForPaintedSoon();

  // Good until LetGo().
  const Image& Pixels() const;
  // The pixels' width over their height, kept when they are let go.
  float Aspect() const;
  void LetGo() const;

  Wrap GetWrap() const { return wrap_; }
  bool Mipmapped() const { return mipmaps_ == Mipmaps::kMade; }

  struct State;

 private:
  std::shared_ptr<State> state_;  // shared with the worker that paints it
  Wrap wrap_;
  Mipmaps mipmaps_;
};

}  // namespace engine
