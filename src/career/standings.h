#pragma once

#include <array>
#include <string_view>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The standings, the cut, the season's end, and the career that they add up to.
class Standings {
 public:
  // Index = team logo; each is "Textures/logos/" + its name.
  static constexpr std::array<std::string_view, 28> logo_string = {
      "alien", "axe",     "badgers",   "bulldogs", "clown",   "fire",  "flower",  "hal9k",  "jupiter", "knives",
      "bale",  "turtles", "lightning", "wasp",     "rockets", "toxic", "snakes",  "tigers", "sharks",  "minotaur",
      "qv",    "kelm",    "tornado",   "train",    "earth",   "barn",  "tractor", "chess"};

  struct Ui {
    Handle<Button> ui_season_rank_b, ui_season_resign_b, ui_season_cut_b, ui_season_rate_ok_b, ui_season_rate_no_b;
    Handle<Object> ui_standings_heading_bar_go;
    Handle<Label> ui_standings_heading_main, ui_standings_heading_main_bg;
  };

  explicit Standings(kelm& k) : kelm_(k) {}

  Ui ui;
  int total_points = 0;                // career points
  int my_card = -1;                    // -1 none, 0 rookie, 1 pro, 2 legend
  int my_rank_level = 0;               // 0..6
  float standings_slide_stop = 0;      // px
  bool show_season_standings = false;  // the season screen shows a standings view
  int show_standings_type = 0;         // the view on screen

  // Fills the standings rows for view w.
  void SetStandingsUI(int w);

  void rankselect();
  void seasonquitselect();
  void cutselect();
  void rateselect();
  void norateselect();

 private:
  kelm& kelm_;
};

}  // namespace game
