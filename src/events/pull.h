#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogs/vocabulary.h"
#include "events/full_pull_sign.h"

namespace game {

class kelm;

// The season sled pull, and what its run shares with the practice pull: the gas-release wait, the distance gauge's
// last reading, the full-pull count and the full-pull sign's motion.
class Pull {
 public:
  struct Ui {
    Handle<Object> ui_season_oob_go;  // the out-of-course panel
    Handle<Button> ui_season_go_b, ui_pulloff_b, ui_final_b;
    std::vector<Handle<Object>> ui_damage_fix_go;    // the damage panels; a slot may be empty
    std::vector<Handle<Button>> ui_damage_repair_b;  // their repair buttons, by the same index
    Handle<Label> ui_feet, ui_inch, ui_pull_best_t;  // the distance gauge and the best pull
    Handle<Label> ui_sled_text;                      // the sled's weight while it loads
    Handle<Object> fp_bonus_sign_go;                 // the full-pull sign
    Handle<Picture> fp_bonus_sign;                   // its picture, which shows the full-pull count
    Handle<Object> ui_final_go, ui_final_b_go, ui_pulloff_go, ui_result_skip_b_go;
    Handle<Object> ui_pull_rank_go;  // the leaderboard
  };

  static constexpr float done_wait_atomic = 3;  // s of released gas that end a run
  static constexpr float kFullPullFeet = 300;
  static constexpr int kFullPullBonus = 5000;  // $ for the ninth full pull

  explicit Pull(kelm& k) : kelm_(k) {}

  Ui ui;
  bool step_pull_run_first = false;  // the first step of a run is still to come
  bool do_grow_pullrank = false;     // the leaderboard grows in; the hill climb shares it
  int fullpull_streak = 0;           // full pulls since the last bonus
  Handle<AudioSource> riff_audio;
  Clip wood;
  std::array<Clip, 10> riff;

  // The run in play, pull or practice.
  float done_wait = done_wait_atomic;  // s of released gas left
  float last_i = -10;                  // the highest distance shown, feet
  std::string this_feet_string, this_inch_string;
  int hold_i = 0;  // the inches last shown
  bool fullpull = false;
  bool riffplayed = false;
  bool show_repair = false;  // the repair offer is up: the end of a run waits for it
  FullPullSign full_pull_sign;

  // The season pull's own.
  float best_pull = 0;  // feet, for this truck, league and race
  std::string bst_string;
  bool do_out_of_bounds = false;
  bool pulloff = false;
  std::array<int, 8> rank_order{};
  int my_last_run_order = -1;

  void ResetPull(Vec3 pos, Vec3 rot, int state);
  void Step_Pull();
  // Leaving the pull state.
  void Exit();
  // Removes both event trucks.
  void DestroyVenue();

  // The feet and inch labels of a gauge, kept as the run's last reading.
  void ShowReading(float i, Label* feet, Label* inch);
  // A full pull: the count goes on, the sign shows it and drops, a riff plays; the ninth pays the bonus at
  // `bonus_rate` a step and starts the count again.
  void CountFullPull(Picture* sign_image, int bonus_rate);
  // The sled label of the pull.
  void SetSledWeight(int added);
  // Clears a run's end and its gas-release wait.
  void ResetRun();

  void pullselect();
  void pulloffselect();
  void leavepullselect();

 private:
  kelm& kelm_;
};

}  // namespace game
