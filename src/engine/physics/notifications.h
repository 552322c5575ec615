#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

class btDispatcher;

namespace engine {

// Keeps track of what touches what over the sub-steps of a step, and tells the behaviours once the step is done.
class Notifications {
 public:
  // After each sub-step: the touches in the simulation's contacts.
  void Gather(btDispatcher& dispatcher, int sub_step);
  // In a sub-step: a trigger and another collider overlap.
  void Overlap(Collider::State& a, Collider::State& b);
  // Whether the two have been found to overlap in an earlier sub-step of this step: they need no second look.
  bool Overlapped(const Collider::State& a, const Collider::State& b) const;
  // After the poses are written. Callbacks may destroy anything.
  void Send();

 private:
  struct Side {
    Handle<Object> object;
    Handle<RigidBody> body;
    Handle<Collider> collider;  // for triggers, and for ground without a body
    bool IsPresent() const;
  };
  struct Touch {
    Side a;
    Side b;
    std::vector<ContactPoint> contacts;  // as seen by `a`
    int sub_step = -1;
  };
  using Key = std::pair<uint32_t, uint32_t>;

  void SendCollisions();
  void SendTriggers();

  std::map<Key, Touch> touching_;
  std::map<Key, Touch> touched_before_;
  std::map<Key, Touch> overlapping_;
  std::map<Key, Touch> overlapped_before_;
};

}  // namespace engine
