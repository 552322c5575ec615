#pragma once

// Space is left-handed: x right, y up, z forward. Angles are in degrees unless a name says otherwise.

#include <glm/common.hpp>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

// A turn about z, then x, then y. A positive turn about x dips the nose; heading h faces (sin h, 0, cos h).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
  return Euler(Vec3{x, y, z});
}

// The inverse of Euler(); each angle lies in 0..360.
Vec3 EulerAngles(Quat rotation);

// Turns +z to `forward` and keeps +y as near to `up` as it can. No rotation for a zero `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

// Scales, then turns, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale = Vec3{1});

struct Pose {
  Vec3 position{0};
  Quat rotation = kNoRotation;

  bool operator==(const Pose&) const = default;
};

struct Ray {
  Vec3 origin{0};
  Vec3 direction = kForward;  // of length 1
};

// An axis-aligned box, empty until it is given a point.
struct Bounds {
  Vec3 min{kInfinity};
  Vec3 max{-kInfinity};

  bool IsEmpty() const { return min.x > max.x; }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
  void Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  // The box round this one's transformed corners.
  Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace engine
