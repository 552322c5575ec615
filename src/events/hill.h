#pragma once

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The hill climb.
class Hill {
 public:
  struct Ui {
    Handle<Button> ui_hill_final_b;
  };

  explicit Hill(kelm& k) : kelm_(k) {}

  Ui ui;

  void ResetHill(Vec3 pos, Vec3 rot);
  void Step_Hill();

  void leavehillselect();

 private:
  kelm& kelm_;
};

}  // namespace game
