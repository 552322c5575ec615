#pragma once

#include <vector>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace game {

class vehicle;

// The sensor on each physics wheel: contacts, and the snapping of the wheel's joint.
class wheelcollide final : public Behaviour {
 public:
  bool collided = false;
  bool broken = false;       // the joint to the chassis has snapped; never mended
  bool tire_bounce = false;  // set by every new contact, cleared by the bounce clip
  bool tire_on_ground = true;
  Vec3 wheel_hit_point{0};
  Handle<RigidBody> rb;
  Handle<FixedJoint> f;
  vehicle* v = nullptr;  // the truck, which owns this wheel and outlives it

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnJointBreak() override;
};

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
