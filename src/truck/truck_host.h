#pragma once

#include <array>
#include <string_view>

#include "catalogs/vocabulary.h"

namespace game {

// The engine's services that a truck uses. The game hands out its engine's; a test can make them by themselves.
struct TruckServices {
  Scene& scene;
  Physics& physics;
  Resources& resources;
  Prefs& prefs;
  Audio& audio;
  Random& random;  // the game's own generator
};

// What a truck knows of the game that it is in. The controller implements it, and so can a test, so that a truck can
// be built and driven by itself. The fields are shared with the controller step on the main thread, without locks:
// within one physics step either side may run first, and each uses what the other wrote last.
class TruckHost {
 public:
  virtual ~TruckHost() = default;

  // The game's services: scene, physics, resources, audio, prefs and the game's random numbers.
  virtual TruckServices Services() = 0;

  // The game states that a truck tells apart.
  static constexpr int STATE_PULL = 1;
  static constexpr int STATE_PRACTICE_PULL = 5;

  int state = 0;          // the game state; a truck compares it with the pull and practice states
  int venue = 0;          // the venue in play, 0 being the farm
  int money = 0;          // whole dollars
  int me = 0;             // the event slot of the truck that the player drives
  bool done = false;      // the end of the current run: a truck sets it, only the controller clears it
  bool tug_done = false;  // the end of the current tug-of-war match

  // The drop weights falling into the sled at the start of a run.
  bool show_add_weight = false;
  float show_add_weight_wait = 0;  // s
  int show_add_weight_number = 0;

  Handle<Object> sled_go;                        // holds the current weight sled
  Handle<Object> junk_go;                        // holds released debris
  Handle<Object> headlight_go;                   // the fork tractor's headlight, lent to it while it lives
  std::array<Handle<Object>, 12> deformable_go;  // the venues' rut-taking grounds, where they have one

  // The sled mass of the race in play, or 700 outside a season.
  virtual float SledMass() const = 0;
  // The clip that every engine start plays.
  virtual Clip EngineStartClip() = 0;

  // The damage bars, the repair offer, the sled label and the explosion.
  virtual void SetDamageBg(float damage) = 0;
  virtual void SetDamage(float fill, bool show) = 0;
  virtual void SetRepair(int repair, int sell, bool show) = 0;
  virtual void SetSledWeight(int added) = 0;
  virtual void DoExplosion(Object& chassis) = 0;
  // Queues a pay-out of `amount` whole dollars at `rate` a step, replacing any that is pending.
  virtual void ChargeMoney(int amount, int rate) = 0;
};

}  // namespace game
