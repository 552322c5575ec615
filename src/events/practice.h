#pragma once

#include <array>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The practice pull on the farm's track.
class Practice {
 public:
  struct Ui {
    std::array<Handle<Label>, 3> ui_practice_last_feet_t, ui_practice_last_inch_t;  // the last three runs
    Handle<Button> ui_practice_pull, ui_practice_quit;
    Handle<Rect> fp_practice_bonus_sign_go;  // the full-pull sign over the practice track
  };

  explicit Practice(kelm& k) : kelm_(k) {}

  Ui ui;
  Vec2 fp_bonus_sign_home{0};  // canvas units
  Clip e_temptutorial;

  // Puts the full-pull sign at its home.
  void PlaceBonusSign();

  // Shows the last three practice results of truck (c, i).
  void ShowLastResults(int c, int i);
  void ResetPractice(Vec3 pos, Vec3 rot, int state);
  void Step_PracticePull();

  void practiceselect();
  void practiceresetselect();
  void practicequitselect();

 private:
  kelm& kelm_;
};

}  // namespace game
