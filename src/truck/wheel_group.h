#pragma once

#include <vector>

#include "catalogs/vocabulary.h"
#include "truck/sensors.h"

namespace game {

// The wheel group of a truck, indexed [axle][side].
template <class T>
using PerWheel = std::vector<std::vector<T>>;

struct WheelGroup {
  PerWheel<Handle<Object>> wheel;    // the physics wheel, named "wheel"
  PerWheel<Handle<Object>> wheel_m;  // the rim mesh, on the layer that rays skip
  PerWheel<Handle<Object>> tire, tire_m, tire_dually, tire_dually_m, a_arm;
  PerWheel<Handle<MeshRenderer>> wheel_mr;
  PerWheel<Handle<RigidBody>> wheel_rb;
  PerWheel<Handle<FixedJoint>> wheel_fj;
  PerWheel<Handle<WheelCollider>> wheel_wc;
  PerWheel<Handle<wheelcollide>> wheel_wc_c;
  PerWheel<Handle<CapsuleCollider>> wheel_cc;
  PerWheel<Handle<BoxCollider>> wheel_bc;
  PerWheel<float> tire_life;
  PerWheel<float> wheel_m_radius;
  std::vector<bool> wheel_is_drive_axel;
  std::vector<int> rim_index, tire_index;
  float wheel_fj_breakforce_wanted = 0;

  int Axles() const { return static_cast<int>(wheel.size()); }
  int WheelsOn(int axle) const { return static_cast<int>(wheel[static_cast<size_t>(axle)].size()); }
};

}  // namespace game
