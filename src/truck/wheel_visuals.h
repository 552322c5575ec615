#pragma once

#include <vector>

#include "catalogs/vocabulary.h"
#include "truck/drive_state.h"

namespace game {

class wheelcollide;

// One wheel as its visuals see it: the physics wheel and the meshes that show it.
struct WheelParts {
  Handle<Object> wheel;  // the physics wheel: body, joint, wheel collider and sensor
  Handle<WheelCollider> wheel_wc;
  Handle<RigidBody> wheel_rb;
  Handle<wheelcollide> wheel_wc_c;
  Handle<Object> wheel_m;       // the rim mesh, on the layer that rays skip
  Handle<Object> tire_m;        // the tyre mesh, under the rim
  Handle<Object> a_arm;         // the suspension arm
  float wheel_m_radius = 0.5f;  // half the tyre's height
  bool drive_axle = false;      // the catalog's drive flag of its axle
};

// [axle][side], front axle first.
using WheelTable = std::vector<std::vector<WheelParts>>;

// Puts the visible wheels where the physics wheels' rays find the ground, turns and spins them, and keeps the wheels'
// ground contact and the truck's time in the air.
class WheelVisuals {
 public:
  static constexpr float cylinder_fire_torque = 0.1f;  // factor of the idle rumble

  struct Inputs {
    const DriveState& drive;
    bool fwd;        // the truck's front-wheel-drive flag: every wheel spins with the engine
    bool play_idle;  // the engine idles, and rumbles the chassis
    Physics& physics;
    RigidBody* chassis_rb;
  };

  // Once a physics step, after the wheel torques.
  void WheelMUpdate(const WheelTable& wheels, const Inputs& in);

  float wheels_up_timer = 0;  // s with no wheel on the ground; 0 as soon as one touches
  float pitch_adjust = 0;     // 0..0.1, added to the engine's firing pitch while airborne

 private:
  bool PlaceWheel(const WheelParts& parts, size_t axle, size_t side, const Inputs& in);
  static float SpinAngle(const WheelParts& parts, const Inputs& in);

  Vec3 wheelCCenter{0};
  bool wheel_down = false;
  std::vector<std::vector<float>> front_spin_;  // degrees [axle][side]: how far each steered rim has rolled
};

}  // namespace game
