#pragma once

#include "catalogs/vocabulary.h"
#include "events/leaderboard.h"

namespace game {

class kelm;
class vehicle;

// The hill climb: the player's truck, without a sled, drives up the venue's slope and is scored by the greatest
// height that it reaches. The other teams' heights come from the season and are revealed by the results count-up.
class Hill {
 public:
  struct Ui {
    Handle<Button> ui_hill_final_b;
    Handle<Label> ui_hill_text, ui_hill_text_bg;  // the height now, which follows the truck down as well
    Handle<Label> ui_hill_feet, ui_hill_feet_bg, ui_hill_inch, ui_hill_inch_bg;  // the greatest height
  };

  static constexpr float kGasPressedWait = 3;  // s added to the release wait each step that the gas is held
  static constexpr Vec3 kBoardScale{0.562f, 0.562f, 1};

  explicit Hill(kelm& k) : kelm_(k) {}

  Ui ui;
  Leaderboard hill_rank;  // its rows are the hill's own labels

  void ResetHill(Vec3 pos, Vec3 rot);
  void Step_Hill();
  // The height gauge, with the truck's climb height in feet.
  void SetHeight(float i);
  // The hill board, from the running season; no cheers.
  void UpdateHillRank();

  void leavehillselect();

 private:
  vehicle* Truck() const;
  void RecordHeight();
  void CountGasRelease(const vehicle& truck);

  bool height_recorded_ = false;  // the run's height text is kept

  kelm& kelm_;
};

}  // namespace game
