#pragma once

#include <array>
#include <memory>
#include <vector>

#include "career/season.h"
#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The season screen: the league choice, the opponents, the calendar, and the road into each race.
class SeasonScreen {
 public:
  struct Ui {
    std::array<Handle<Button>, 3> season_button_bar;  // 0 the farm, 2 the garage
    std::array<Handle<Button>, 6> ui_season_league_b;
  };

  explicit SeasonScreen(kelm& k) : kelm_(k) {}

  Ui ui;
  std::unique_ptr<Season> season;  // only while a season is open
  bool show_season_join = true;    // a player without a league profile joins first
  int show_season_truck_leave_once = 0;
  Clip semi_fo, semi_stop, semi_idle, semi_start;  // the departing semi

  // The entries of `i` in a random order; the player's team 0 sets the controller's `current_run`.
  std::vector<int> RandomizeRaceOrder(const std::vector<int>& i);

  void ChangeState_Season();
  void Step_Season();

  void seasonselect();
  void leagueselect(int league);
  void main2seasonskipselect();

 private:
  kelm& kelm_;
};

}  // namespace game
