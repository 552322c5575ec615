#pragma once

#include <array>
#include <vector>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The season sled pull.
class Pull {
 public:
  struct Ui {
    Handle<Object> ui_season_oob_go;  // the out-of-course panel
    Handle<Button> ui_season_go_b, ui_pulloff_b, ui_final_b;
    std::vector<Handle<Object>> ui_damage_fix_go;    // the damage panels; a slot may be empty
    std::vector<Handle<Button>> ui_damage_repair_b;  // their repair buttons, by the same index
  };

  explicit Pull(kelm& k) : kelm_(k) {}

  Ui ui;
  bool step_pull_run_first = false;  // the first step of a run is still to come
  bool do_grow_pullrank = false;     // the leaderboard grows in; the hill climb shares it
  int fullpull_streak = 0;           // full pulls since the last bonus
  Handle<AudioSource> riff_audio;
  Clip wood;
  std::array<Clip, 10> riff;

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
