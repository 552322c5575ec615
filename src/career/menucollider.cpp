#include "career/menucollider.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace game {

namespace {

// The truck's body objects are "truck[<slot>]" and "truck_m[<slot>]"; wheels, the sled and the camera are not.
bool IsTruckBody(const Collider& other) {
  return other.Owner().NameContains("truck");
}

}  // namespace

void menucollider::OnTriggerEnter(Collider& other) {
  if (!IsTruckBody(other)) return;
  log::Debug("trigger entered {}", did_an_exit ? "True" : "False");
  if (!did_an_exit) return;
  collided = true;
  did_an_exit = false;
}

void menucollider::OnTriggerExit(Collider& other) {
  if (!IsTruckBody(other)) return;
  log::Debug("did an exit");
  did_an_exit = true;
}

}  // namespace game
