#pragma once

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The season sled pull.
class Pull {
 public:
  struct Ui {
    Handle<Object> ui_season_oob_go;  // the out-of-course panel
    Handle<Button> ui_season_go_b, ui_pulloff_b, ui_final_b;
  };

  explicit Pull(kelm& k) : kelm_(k) {}

  Ui ui;
  bool step_pull_run_first = false;  // the first step of a run is still to come
  bool do_grow_pullrank = false;     // the leaderboard grows in; the hill climb shares it
  int fullpull_streak = 0;           // full pulls since the last bonus

  void ResetPull(Vec3 pos, Vec3 rot, int state);
  void Step_Pull();
  // The distance gauge, each frame of a pull, with the pull distance in feet.
  void SetDistance(float feet);
  // Leaving the pull state.
  void Exit();

  void pullselect();
  void pulloffselect();
  void leavepullselect();

 private:
  kelm& kelm_;
};

}  // namespace game
