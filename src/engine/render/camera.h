#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

// The scene is drawn from the first camera that is shown, looking along its object's z axis.
class Camera final : public Component {
 public:
  bool orthographic = false;
  float field_of_view = 60;     // degrees, top to bottom
  float orthographic_size = 5;  // half the height of the view
  float near_plane = 0.2f;
  float far_plane = 1500;

  // The ray through a point of a screen of that size, both in pixels from the bottom left.
  Ray ScreenRay(Vec2 point, Vec2 screen) const;

 private:
  void OnAttach() override;
};

}  // namespace engine
