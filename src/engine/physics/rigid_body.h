#pragma once

#include <memory>

#include "engine/fwd.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

// Lets the simulation move its object. The game may still move the object by hand; the body keeps its velocity.
class RigidBody final : public Component {
 public:
  explicit RigidBody(Physics& physics, float mass = 1);
  ~RigidBody() override;

  float Mass() const;
  void SetMass(float mass);
  // Each step multiplies the velocity by max(0, 1 - drag x kStepTime). By default 0, and 0.05 for turning.
  void SetDrag(float drag);
  void SetAngularDrag(float drag);
  // A kinematic body goes only where its object is put.
  bool IsKinematic() const;
  void SetKinematic(bool kinematic);

  // From the object's origin along its axes, unscaled. Until it is set, the middle of the colliders. Cheap enough to
  // set at every step; joints keep their hold.
  void SetCenterOfMass(Vec3 local);
  // Gives it the inertia of a solid box of this size and its mass. Until it is set, that of the colliders.
  void SetInertiaBox(Vec3 size);

  Vec3 Velocity() const;
  float Speed() const { return glm::length(Velocity()); }
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;  // radians a second

  // At rest long enough to be left out of the simulation until something wakes it.
  bool IsSleeping() const;

  // In world space, for the next step only. A push that would stir a sleeping body within a step wakes it.
  void AddForce(Vec3 force);
  void AddTorque(Vec3 torque);

  struct State;

 private:
  void OnAttach() override;
  void OnDetach() override;
  void OnShownChanged(bool shown) override;
  void OnParentChanged() override;
  std::unique_ptr<State> state_;
};

}  // namespace engine
