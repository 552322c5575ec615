#pragma once

#include <string>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"
#include "truck/player_gauges.h"

namespace game {

class TruckHost;

// Marks the root object of a truck with its slot number, so that a sensor touched by any part of the truck (a wheel
// mesh, a wheel, the chassis) knows whose it is. The truck build adds it.
class TruckSlot final : public Component {
 public:
  explicit TruckSlot(int slot) : number(slot) {}

  int number;
};

// The slot of the truck that `part` belongs to: that of its truck's TruckSlot, or failing one, 0 for a name that
// holds "_tractor[0]" and 1 for any other.
int SlotOf(const Object& part);

// The per-wheel sensor on each physics wheel: contact, bounces and the joint that may snap.
class wheelcollide final : public Behaviour {
 public:
  bool collided = false;       // the wheel touches something
  bool broken = false;         // its joint to the chassis has snapped; for good
  bool tire_bounce = false;    // set by every new contact; the truck step clears it when it plays a bounce clip
  bool tire_on_ground = true;  // kept by the wheel visuals
  Vec3 wheel_hit_point{0};     // the last ground contact, kept by the wheel visuals

  Handle<RigidBody> rb;  // the wheel's body
  Handle<FixedJoint> f;  // its joint to the chassis
  // The truck's game, role and price, for the charge of a snapped wheel: only the truck that the player drives pays.
  TruckHost* host = nullptr;
  TruckRole role;
  int truck_cost = 0;

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnJointBreak() override;
};

// On each wheel mesh: remembers the number in the name of the last thing that it passed through.
class tiremarkcollider final : public Behaviour {
 public:
  static constexpr char separator = '_';

  bool triggered = false;
  int tire_mark_index = 0;

  void OnTriggerEnter(Collider& other) override;
};

// The venue's out-of-course trigger: which event truck put a wheel over the line.
class oobcollider final : public Behaviour {
 public:
  bool collided = false;
  int collided_num = 0;  // the event truck slot, 0 or 1

  void OnTriggerEnter(Collider& other) override;
};

// On the farm's bridges: set while a wheel rolls over.
class bridgecollider final : public Behaviour {
 public:
  bool collided = false;

  void OnCollisionEnter(const Collision& collision) override { Touch(collision); }
  void OnCollisionStay(const Collision& collision) override { Touch(collision); }
  void OnCollisionExit(const Collision& collision) override;

 private:
  void Touch(const Collision& collision);
};

// On the camera rig: set while it is inside anything.
class camcollider final : public Behaviour {
 public:
  bool collided = false;

  void OnTriggerEnter(Collider& /*other*/) override { collided = true; }
  void OnTriggerExit(Collider& /*other*/) override { collided = false; }
};

// On a flag man: set once a wheel has reached him.
class flagcollider final : public Behaviour {
 public:
  bool collided = false;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
