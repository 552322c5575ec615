#pragma once

#include <array>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;
class vehicle;

// The practice pull on the farm's track: the current truck against a sled of its own, paid by the foot, with the
// last three results of each truck kept.
class Practice {
 public:
  struct Ui {
    Handle<Label> ui_practice_feet, ui_practice_inch;                               // the distance gauge
    std::array<Handle<Label>, 3> ui_practice_last_feet_t, ui_practice_last_inch_t;  // the last three runs, newest first
    Handle<Object> ui_practice_final_result_go;                                     // the result panel
    Handle<Label> ui_practice_final_prize_t, ui_practice_final_comment_t;
    Handle<Button> ui_practice_pull, ui_practice_quit;  // the result panel's restart and quit
    Handle<Rect> fp_practice_bonus_sign_go;             // the full-pull sign over the practice track
    Handle<Picture> fp_practice_bonus_sign;             // its picture, which shows the full-pull count
    Handle<Label> ui_practice_sled_text;                // the sled's weight while it loads
  };

  static constexpr int kBonusRate = 25;  // $ a step of the ninth full pull's bonus

  explicit Practice(kelm& k) : kelm_(k) {}

  Ui ui;
  Vec2 fp_bonus_sign_home{0};  // canvas units
  Clip e_temptutorial;
  int practice_payout = 0;          // $ of the last run
  bool play_temp_tutorial = false;  // the clutch was worked with a cold engine: the run's end gives the hint
  bool run_complete = false;        // the run has been paid and listed

  // Puts the full-pull sign at its home.
  void PlaceBonusSign();

  // Shows the last three practice results of truck (c, i).
  void ShowLastResults(int c, int i);
  void ResetPractice(Vec3 pos, Vec3 rot, int state);
  void Step_PracticePull();
  // The practice gauge, from the truck's pull distance in feet.
  void SetPracticeDistance(float i);
  // The practice sled label, with `added` pounds of the drop weight that is falling.
  void SetPracticeSledWeight(int added);

  void practiceselect();
  void practiceresetselect();
  void practicequitselect();

 private:
  // The truck in play, absent when none was built or it has gone.
  vehicle* Truck() const;
  void RemoveTruckInTheWay();
  void SetSledMass(vehicle* truck);
  void EndRun(const vehicle& truck);
  void ListRun();
  void CountGasRelease(vehicle& truck);

  kelm& kelm_;
};

}  // namespace game
