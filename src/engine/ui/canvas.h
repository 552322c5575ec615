#pragma once

#include "engine/fwd.h"
#include "engine/math/math.h"
#include "engine/render/overlay.h"
#include "engine/scene/handle.h"

namespace engine {

inline constexpr float kCanvasHeight = 600;  // canvas units

// The top of the UI: an object that fills the screen, scaled so that it is kCanvasHeight units high.
class Canvas {
 public:
  Canvas(Scene& scene, Vec2 screen);
  ~Canvas();

  Object& Root() const;
  Vec2 Size() const;  // canvas units

  // Works the controls with this frame's touches and typing.
  void HandleInput(const Input& input);
  // All that is shown, later siblings on top.
  Overlay Draw();
};

}  // namespace engine
