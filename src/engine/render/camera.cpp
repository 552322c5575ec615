/*
 * Turns a screen point into a world ray from the owning object's pose: parallel rays with shifted
 * origins when orthographic, otherwise rays fanning out from the object's position.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/scene/object.h"

namespace engine {

void Camera::OnAttach() {
  Owner().SmoothBetweenSteps();
}

Ray Camera::ScreenRay(Vec2 point, Vec2 screen) const {
  const Vec2 from_middle = point / screen * 2.0f - 1.0f;  // -1..1 across the screen
  const float aspect = screen.x / screen.y;
  const Object& owner = Owner();
  if (orthographic) {
    const Vec3 offset =
        owner.Right() * (from_middle.x * orthographic_size * aspect) + owner.Up() * (from_middle.y * orthographic_size);
    return {owner.Position() + offset, owner.Forward()};
  }
  // Half the view's height at distance 1: a field of 60 degrees gives tan 30°, about 0.577.
  const float half_height = std::tan(field_of_view * 0.5f * kDegToRad);
  const Vec3 local{from_middle.x * half_height * aspect, from_middle.y * half_height, 1};
  return {owner.Position(), glm::normalize(owner.Rotation() * local)};
}

}  // namespace engine
