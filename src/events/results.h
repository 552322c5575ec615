#pragma once

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The results count-up and the podium of a pull and of a hill climb.
class Results {
 public:
  struct Ui {
    Handle<Button> ui_result_skip_b, ui_hill_result_skip_b;
  };

  explicit Results(kelm& k) : kelm_(k) {}

  Ui ui;

  void resultskipselect();
  void hillresultskipselect();

 private:
  kelm& kelm_;
};

}  // namespace game
