/*
 * Builds the view that a frame is drawn from and tests boxes against it. CameraView() reduces a
 * camera and its matrix to a position, a turn and a projection, and MakeView() derives all the
 * rest from those three. The box tests read the stored planes, projection and position, so
 * changing a matrix of a finished View leaves its planes as they were.
 */
#include "engine/render/view.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/camera.h"

namespace engine {

namespace {

std::array<Vec4, 6> FrustumPlanes(const Mat4& view_projection) {
  // GLM stores columns, so the transpose makes rows[i] a row. Clip x is dot(rows[0], p) and w is
  // dot(rows[3], p), so -w <= x becomes dot(rows[3] + rows[0], p) >= 0.
  const Mat4 rows = glm::transpose(view_projection);
  std::array<Vec4, 6> planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
  for (Vec4& plane : planes) plane /= glm::length(Vec3{plane});
  return planes;
}

}  // namespace

bool View::Sees(const Bounds& bounds) const {
  return SeesSwept(bounds, Vec3{0});
}

bool View::SeesSwept(const Bounds& bounds, Vec3 sweep) const {
  if (bounds.IsEmpty()) return false;
  for (const Vec4& plane : planes) {
    // The corner of the box farthest along the plane's normal, at whichever end of the sweep lies farther along it.
    const Vec3 corner{plane.x >= 0 ? bounds.max.x : bounds.min.x, plane.y >= 0 ? bounds.max.y : bounds.min.y,
                      plane.z >= 0 ? bounds.max.z : bounds.min.z};
    const Vec3 normal{plane};
    if (glm::dot(normal, corner) + std::max(0.0f, glm::dot(normal, sweep)) + plane.w < 0) return false;
  }
  // A large box near a corner of the frustum can pass all six planes and still lie outside, so
  // true only means not ruled out.
  return true;
}

float View::ScreenShare(const Bounds& bounds) const {
  if (bounds.IsEmpty()) return 0;
  const float across = glm::length(bounds.max - bounds.min);
  const float scale = projection[1][1] / 2;          // half the picture's height spans 1 / projection[1][1]
  if (projection[3][3] == 1) return across * scale;  // orthographic
  const float distance = DistanceTo(bounds, position);
  // With projection[1][1] = 2, a box 3 across at distance 6 gives 3 * 1 / 6 = 0.5. Inside the box
  // the distance is 0, which counts as boundless.
  return distance > 0 ? across * scale / distance : kInfinity;
}

View MakeView(Vec3 position, Quat rotation, const Mat4& projection) {
  View view;
  view.position = position;
  view.right = rotation * kRight;
  view.up = rotation * kUp;
  view.forward = rotation * kForward;
  const Mat4 eye_to_world = Compose(position, rotation);
  // The flip stands on the left, so it acts after the inverse, in eye space: z = 5 there becomes
  // -5.
  view.view = glm::scale(Mat4{1}, Vec3{1, 1, -1}) * glm::inverse(eye_to_world);
  view.projection = projection;
  view.view_projection = projection * view.view;
  view.planes = FrustumPlanes(view.view_projection);
  return view;
}

View CameraView(const Camera& camera, const Mat4& camera_matrix, float aspect) {
  const Vec3 position{camera_matrix[3]};
  // The matrix may carry a scale; the view takes only the turn.
  const Quat rotation =
      glm::quat_cast(glm::mat3{glm::normalize(Vec3{camera_matrix[0]}), glm::normalize(Vec3{camera_matrix[1]}),
                               glm::normalize(Vec3{camera_matrix[2]})});
  const float half_height = camera.orthographic_size;
  const Mat4 projection = camera.orthographic ? glm::ortho(-half_height * aspect, half_height * aspect, -half_height,
                                                           half_height, camera.near_plane, camera.far_plane)
                                              : glm::perspective(camera.field_of_view * kDegToRad, aspect,
                                                                 camera.near_plane, camera.far_plane);
  return MakeView(position, rotation, projection);
}

float DistanceTo(const Bounds& bounds, Vec3 point) {
  if (bounds.IsEmpty()) return kInfinity;
  return glm::distance(point, glm::clamp(point, bounds.min, bounds.max));
}

}  // namespace engine
