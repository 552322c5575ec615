#pragma once

#include <algorithm>
#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "truck/vehicle.h"

namespace testing_support {

// A driver who works only the truck's controls: steers for a point on the ground (x, z) and holds a steady pace.
inline void DriveToward(game::vehicle& v, engine::Vec2 target, float pace = 5) {
  constexpr float kFullLockError = 20;  // degrees off the target's bearing that take full lock
  const engine::Vec3 at = v.chassis->Position();
  const engine::Vec3 forward = v.chassis->Forward();
  const float heading = std::atan2(forward.x, forward.z) * engine::kRadToDeg;
  const float bearing = std::atan2(target.x - at.x, target.y - at.z) * engine::kRadToDeg;
  const float error = std::remainder(bearing - heading, 360.0f);
  v.shutoff_timer = 5;
  v.gear = 1;
  v.clutch = 1;
  v.switch_gas = true;
  v.switch_gas_dir = 1;
  v.do_brake = false;
  v.gas = v.chassis_rb->Speed() < pace ? 0.3f : 0.1f;
  v.switch_steer = true;
  v.switch_steer_dir = std::clamp(error / kFullLockError, -1.0f, 1.0f);
}

}  // namespace testing_support
