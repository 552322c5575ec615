#pragma once

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace game {

// One farm menu zone's sensor. A zone fires on a truck body's entry that follows an exit (or the zone's making), so a
// truck that stands or drives on inside it, or comes back inside it, does not open its menu again until it has left.
// Hiding the zone sends no exit, so a zone disarmed while hidden stays so until the truck has left it once.
class menucollider final : public Behaviour {
 public:
  int type = 0;             // the zone's COLLIDER_* id
  bool collided = false;    // a firing entry happened; the farm step clears it once it has dispatched
  bool did_an_exit = true;  // the re-entry latch: the next entry may fire

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace game
