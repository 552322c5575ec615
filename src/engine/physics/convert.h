/*
 * Converts vectors, quaternions and poses each way, the pose overloads built from the other two.
 */
#pragma once

// Between the engine's maths and the simulation's, which works in doubles.

#include <LinearMath/btTransform.h>

#include "engine/math/math.h"

namespace engine {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
  // The scalar part goes first here but last in btQuaternion; normalizing takes out the length
  // error left by rounding to float.
  return glm::normalize(
      Quat{static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z())});
}
inline btTransform ToBt(const Pose& pose) {
  return btTransform{ToBt(pose.rotation), ToBt(pose.position)};
}
inline Pose FromBt(const btTransform& transform) {
  // The transform stores a matrix, so the quaternion is derived afresh and may return negated,
  // which is the same rotation.
  return {FromBt(transform.getOrigin()), FromBt(transform.getRotation())};
}

}  // namespace engine
