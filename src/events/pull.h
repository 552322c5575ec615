#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogs/vocabulary.h"
#include "events/full_pull_sign.h"

namespace game {

class kelm;
class oobcollider;
class vehicle;

// The season sled pull, and what its run shares with the practice pull: the gas-release wait, the distance gauge's
// last reading, the full-pull count and the full-pull sign's motion.
class Pull {
 public:
  struct Ui {
    Handle<Object> ui_season_oob_go;                     // the out-of-course panel
    std::array<Handle<Object>, 3> ui_season_oob_ltr_go;  // its letters, which grow in one by one
    Handle<Button> ui_season_go_b, ui_pulloff_b, ui_final_b;
    std::vector<Handle<Object>> ui_damage_fix_go;    // the damage panels; a slot may be empty
    std::vector<Handle<Button>> ui_damage_repair_b;  // their repair buttons, by the same index
    Handle<Label> ui_feet, ui_inch;                  // the distance gauge
    Handle<Label> ui_pull_best_t;                    // the best pull
    Handle<Object> fp_bonus_sign_go;                 // the full-pull sign
    Handle<Picture> fp_bonus_sign;                   // its picture, which shows the full-pull count
    Handle<Object> ui_pulloff_go, ui_pulloff_b_go;   // the pull-off panel and its button
    Handle<Label> ui_pulloff_position;
  };

  static constexpr float done_wait_atomic = 3;  // s of released gas that end a run
  static constexpr float kFullPullFeet = 300;
  static constexpr int kFullPullBonus = 5000;      // $ for the ninth full pull
  static constexpr int kFullPullBonusRate = 50;    // $ a step
  static constexpr float kGasPedalHeight = 0.75f;  // of the screen height, where the gas pedal sprites start a run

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
  bool do_out_of_bounds = false;  // the out-of-course sign is growing in
  int oob_to_grow = 0;            // its letter 0..2 that grows now
  std::string first_pull_string;  // the first run's distance as text, once that run has ended
  bool first_pull_recorded = false;
  // The flag man raises the red flag, and steps aside, once each while the game runs.
  bool red_up = false, dodged = false;
  float flag_man_distance = 0;  // horizontal, to the truck's chassis
  float dodge_move_time = 0;    // s of his side step left

  void ResetPull(Vec3 pos, Vec3 rot, int state);
  void Step_Pull();
  // The distance gauge, each frame of a pull, with the pull distance in feet.
  void SetDistance(float feet);
  // Leaving the pull state.
  void Exit();

  // The feet and inch labels of a gauge, kept as the run's last reading.
  void ShowReading(float i, Label* feet, Label* inch);
  // A full pull: the count goes on, the sign shows it and drops, a riff plays; the ninth pays the bonus at
  // `bonus_rate` a step and starts the count again.
  void CountFullPull(Picture* sign_image, int bonus_rate);
  // Clears a run's end and its gas-release wait.
  void ResetRun();
  // The out-of-course sensor of the venue in play, made on its trigger when it has none; null without a trigger.
  oobcollider* OutOfCourse();
  // Forgets any truck that the venue's out-of-course trigger has seen.
  void ClearOutOfCourse();

  // Taken once a run when its results are all on the board: a pull-off ends the race, a player at 300 feet with
  // another team there goes to a pull-off, any other run goes to the final.
  void PullOffRule();
  // The pull-off run's distance as race result text.
  std::string PullOffDistanceText() const;
  // Removes the trucks of both event slots.
  void DestroyVenue();

  void pullselect();
  void pulloffselect();
  void leavepullselect();

 private:
  vehicle* Truck() const;
  bool FirstRun() const;
  void RecordFirstPull(const vehicle& truck);
  void GrowOutOfCourseSign();
  void StepFlagMan(const vehicle& truck);
  void CheckOutOfCourse(vehicle& truck);
  void CountGasRelease(vehicle& truck);
  void StartPullOff();
  void SaveBest(float feet);
  Vec3 StartPos() const;
  Vec3 StartRot() const;

  kelm& kelm_;
};

}  // namespace game
