/*
 * Converts between Euler angles, quaternions and matrices, and carries boxes through a matrix.
 * Euler and EulerAngles must agree on the turn order z, x, y and on the signs, or a round trip no
 * longer gives the same rotation.
 */
#include "engine/math/math.h"

#include <cmath>

namespace engine {
namespace {

float WrapDegrees(double radians) {
  const auto degrees = static_cast<float>(glm::degrees(radians));
  const float wrapped = degrees < 0 ? degrees + 360 : degrees;
  // A tiny negative angle such as -1e-6 rounds to exactly 360 once 360 is added in float; it
  // becomes 0 so that the result stays below 360.
  return wrapped < 360 ? wrapped : 0;
}

}  // namespace

Quat Euler(Vec3 degrees) {
  const Vec3 radians = degrees * kDegToRad;
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 EulerAngles(Quat rotation) {
  const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  const glm::dvec3 forward = axes[2];
  const double level = std::hypot(forward.x, forward.z);
  const float pitch = WrapDegrees(std::atan2(-forward.y, level));
  // Looking straight up or down, heading and roll are one and the same turn.
  if (level < 1e-5) return {pitch, WrapDegrees(std::atan2(-axes[0].z, axes[0].x)), 0};
  return {pitch, WrapDegrees(std::atan2(forward.x, forward.z)), WrapDegrees(std::atan2(axes[0].y, axes[1].y))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  constexpr float kTiny = 1e-12f;
  if (glm::dot(forward, forward) < kTiny) return kNoRotation;
  const Vec3 z = glm::normalize(forward);
  Vec3 x = glm::cross(up, z);
  // With `up` along z the cross product vanishes, so another x is chosen: kRight less its part
  // along z, or, where z itself lies near kRight, a cross product with kUp.
  if (glm::dot(x, x) < kTiny) x = std::abs(z.x) < 0.9f ? kRight - z * z.x : glm::cross(kUp, z);
  x = glm::normalize(x);
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  return {Vec4{axes[0] * scale.x, 0}, Vec4{axes[1] * scale.y, 0}, Vec4{axes[2] * scale.z, 0}, Vec4{position, 1}};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  // The infinite corners of an empty box would give a NaN centre below.
  if (IsEmpty()) return {};
  const Vec3 center = matrix * Vec4{Center(), 1};
  const Vec3 half = Size() * 0.5f;
  const Vec3 reach =
      glm::abs(Vec3{matrix[0]}) * half.x + glm::abs(Vec3{matrix[1]}) * half.y + glm::abs(Vec3{matrix[2]}) * half.z;
  return {center - reach, center + reach};
}

}  // namespace engine
