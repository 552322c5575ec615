#pragma once

#include <memory>
#include <optional>

#include "engine/physics/collision.h"

namespace engine {

class PhysicsWorld;

inline constexpr float kGravity = 9.81f;

// What the simulation holds after its latest step: what a step costs grows with these.
struct PhysicsCounts {
  int bodies = 0;     // in the simulation
  int awake = 0;      // of those, the ones that were moved by it
  int alone = 0;      // colliders that stand alone in it: fixed ground and triggers
  int pairs = 0;      // pairs that the broadphase found overlapping
  int manifolds = 0;  // pairs tested closely
  int points = 0;     // contact points
};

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

  PhysicsCounts Counts() const;

  // For the components of this folder.
  PhysicsWorld& World() { return *world_; }

 private:
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
