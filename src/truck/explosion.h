#pragma once

#include "catalogs/vocabulary.h"

namespace game {

// The scene's one explosion and its fire, shown on a wreck. Both effects exist once in the scene, hidden between
// explosions; the game finds them by name at start-up.
class Explosion {
 public:
  static constexpr float kLift = 100;  // the upward push on the wreck

  Explosion(Handle<Object> explosion, Handle<Object> burn) : explosion_ps(explosion), burn_ps(burn) {}

  // Plays both effects on `g` and pushes it up. They ride along with the wreck until they are stopped.
  void DoExplosion(Object& g);
  // Stops and hides both effects, and takes them off whatever they were riding on.
  void StopExplosion();

  Handle<Object> explosion_ps;
  Handle<Object> burn_ps;
};

}  // namespace game
