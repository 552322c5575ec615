#pragma once

#include <memory>
#include <optional>

#include "engine/physics/collision.h"

namespace engine {

class PhysicsWorld;

inline constexpr float kGravity = 9.81f;

// The simulation that rigid bodies, colliders, joints and wheels belong to.
class Physics {
 public:
  Physics();
  ~Physics();

  // Moves everything on by kStepTime, writes the bodies' poses to their objects, then sends the notifications.
  void Step();

  // The nearest hit. Skips triggers, kIgnoreRaycastLayer and any collider that the ray starts inside.
  std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance = kInfinity);

  // From now on these two pass through each other.
  void IgnoreCollision(Collider& a, Collider& b);

  // For the components of this folder.
  PhysicsWorld& World() { return *world_; }

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
