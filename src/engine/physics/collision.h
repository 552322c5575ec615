#pragma once

#include <span>

#include "engine/fwd.h"
#include "engine/math/math.h"
#include "engine/scene/handle.h"

namespace engine {

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // away from the other party
};

struct Collision {
  Object& other;                           // the other body's object, or the collider's where it has no body
  Handle<RigidBody> other_body;            // absent for fixed ground
  std::span<const ContactPoint> contacts;  // none at the end of a collision
};

struct RaycastHit {
  Vec3 point{0};
  Vec3 normal = kUp;
  float distance = 0;
  Handle<Collider> collider;
};

}  // namespace engine
