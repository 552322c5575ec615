#pragma once

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The standings, the cut, the season's end, and the career that they add up to.
class Standings {
 public:
  struct Ui {
    Handle<Button> ui_season_rank_b, ui_season_resign_b, ui_season_cut_b, ui_season_rate_ok_b, ui_season_rate_no_b;
  };

  explicit Standings(kelm& k) : kelm_(k) {}

  Ui ui;
  float standings_slide_stop = 0;  // px

  void rankselect();
  void seasonquitselect();
  void cutselect();
  void rateselect();
  void norateselect();

 private:
  kelm& kelm_;
};

}  // namespace game
