#pragma once

#include <array>

#include "engine/math/math.h"

namespace engine {

class Camera;

// Where a frame is seen from, in GL's terms: the view looks down its -z, so a flip of z turns the scene's
// left-handed space into GL's right-handed one.
struct View {
  Mat4 view{1};
  Mat4 projection{1};
  Mat4 view_projection{1};
  Vec3 position{0};
  Vec3 right = kRight;
  Vec3 up = kUp;
  Vec3 forward = kForward;
  std::array<Vec4, 6> planes{};  // inward: a point is inside when dot(plane.xyz, point) + plane.w >= 0

  // Whether any of a box may be seen.
  bool Sees(const Bounds& bounds) const;
  // Whether any of what a box sweeps through on its way along `sweep` may be seen: the box, its copy moved by
  // `sweep`, or anything between.
  bool SeesSwept(const Bounds& bounds, Vec3 sweep) const;
  // At most how much of the picture's height a box spans, 0..; its nearest point is taken for its distance.
  float ScreenShare(const Bounds& bounds) const;
};

View CameraView(const Camera& camera, const Mat4& camera_matrix, float aspect);
// A view with a given eye frame and projection, for the sun's shadow map.
View MakeView(Vec3 position, Quat rotation, const Mat4& projection);

// The distance from a point to the nearest point of a box, 0 inside it.
float DistanceTo(const Bounds& bounds, Vec3 point);

}  // namespace engine
