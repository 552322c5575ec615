#pragma once

#include "catalogs/vocabulary.h"

namespace game {

// The full-pull sign that drops in from above the screen, bounces on a floor, swings, and after a while falls away.
// The season pull and the practice pull each have a sign of their own and share this motion.
class FullPullSign {
 public:
  static constexpr Vec2 home{528, 750};  // canvas units: above the top of the screen

  bool drop_fp_bonus = false;       // the sign is dropping
  float drop_fp_release_timer = 3;  // s before the floor drops away
  float drop_fp_stop = 0;           // the floor, screen y in pixels
  float drop_fp_vel = 0;            // pixels a step, up positive
  float drop_fp_ang = 0;            // degrees about z
  float drop_fp_rot_vel = 0;        // degrees a step
  int drop_fp_rot_dir = 1;          // 1 or -1
  bool drop_fp_played_wood = false;

  // The start values of a run: the sign back home, unturned, and about to fall at `velocity` pixels a step.
  void Reset(const Handle<Object>& sign, float screen_height, float velocity);
  // One physics step of the motion. True on the step that the sign passes below the screen and knocks on wood.
  bool DropFP(Object& fp);

 private:
  void Fall(Object& fp);
  void Swing(Object& fp);
};

}  // namespace game
