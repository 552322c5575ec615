#pragma once

namespace game {

// The controls and readouts of a truck that its sound, smoke, flames and wheel visuals follow, as the truck step has
// them at the moment of the call. The truck fills one for each call, so that these groups read the truck without
// knowing it.
struct DriveState {
  float gas = 0.1f;          // throttle 0..1
  float clutch = 0;          // 0 disengaged .. 1 engaged
  float clutchlast = 0;      // the clutch at the previous input
  float rpm = 0.2f;          // engine speed, 0.2 at idle
  bool switch_gas = false;   // the throttle logic is active
  float switch_gas_dir = 0;  // 1 pressed, 0 released, -1 reverse
  int turbo = 0;             // 1 with a turbo part fitted
  float steer = 0;           // front-wheel steer angle, degrees
  float motor = 0;           // the drive torque of the current step
  float chassis_speed = 0;   // physics units a second
  bool crashed = false;      // wrecked
  bool has_fork = false;     // the fork tractor of hay loading
};

}  // namespace game
