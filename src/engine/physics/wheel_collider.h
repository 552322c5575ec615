#pragma once

#include <memory>
#include <optional>

#include "engine/fwd.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

// Grip as a multiple of the load, by slip: from 0 up to the extremum, on to the asymptote, and level from there.
struct FrictionCurve {
  float extremum_slip = 0.4f;
  float extremum_value = 1;
  float asymptote_slip = 0.8f;
  float asymptote_value = 0.5f;
};

struct SuspensionSpring {
  float spring = 35000;          // force a unit of compression
  float damper = 4500;           // force a unit of speed
  float target_position = 0.5f;  // share of the travel at which it bears just its own body's weight
};

struct WheelHit {
  Vec3 point{0};
  Vec3 normal = kUp;
  float load = 0;
  float forward_slip = 0;  // positive when the tyre spins faster than the ground goes by
  float sideways_slip = 0;
  Handle<Collider> collider;
};

// A sprung ray with a spinning tyre, never a shape. It reaches down from its object's origin, which is the top of the
// travel, pushes on the nearest rigid body at or above that object, and is blind to the vehicle that it carries.
class WheelCollider final : public Component {
 public:
  explicit WheelCollider(Physics& physics);
  ~WheelCollider() override;

  float mass = 20;
  float radius = 0.5f;
  float suspension_distance = 0.3f;
  SuspensionSpring suspension;
  FrictionCurve forward_friction;
  FrictionCurve sideways_friction{0.2f, 1, 0.5f, 0.75f};
  float damping_rate = 0.25f;  // torque against the spin, for each radian a second
  // Wheels of one vehicle that share a number share an open differential: the drive that either puts down is no more
  // than the other can grip, so a wheel that has lost its load or its ground spins up and the other drives no harder.
  // Negative: the wheel is driven on its own.
  int differential = -1;

  float motor_torque = 0;
  float brake_torque = 0;
  float steer_angle = 0;  // positive to the right

  float Rpm() const;  // positive rolling forwards
  // The ground under it in the last step.
  std::optional<WheelHit> GroundHit() const;
  // The ground straight below the top of its travel, looked for from `above` units higher, so that a wheel set down
  // with its top inside the ground still finds the ground's face, and down to `beyond` units past its reach; blind to
  // the vehicle that it carries.
  std::optional<Vec3> GroundBelow(float above, float beyond = 0) const;

  struct State;

 private:
  void OnAttach() override;
  void OnDetach() override;
  void OnShownChanged(bool shown) override;
  void OnParentChanged() override;
  std::unique_ptr<State> state_;
};

}  // namespace engine
