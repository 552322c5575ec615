#pragma once

#include <array>
#include <vector>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The tug-of-war: its bracket and its matches.
class Tug {
 public:
  struct Ui {
    Handle<Button> ui_tug_finish_b, ui_bracket_b;
    // The bracket by round: 8, 4 and 2 entries.
    std::array<std::vector<Handle<Object>>, 3> ui_bracket_bar, ui_bracket_img;
    std::array<std::vector<Handle<Label>>, 3> ui_bracket_name;
  };

  explicit Tug(kelm& k) : kelm_(k) {}

  Ui ui;
  bool start_tug = false;  // a new tournament at the next bracket entry
  int this_tug = 0;        // the bracket round in play

  // The boost rhythm that the Z key taps out: the first tap starts timing, the second fixes the interval, and later
  // taps are boosts that the match step times and spends.
  float tug_boost = 0;
  bool tug_boost_go = false;
  bool tug_boosted = false;
  bool tug_boost_do_interval_set = false;
  bool tug_boost_setting_interval = false;
  bool tug_interval_now = false;
  float tug_boost_interval_count = 0;  // s
  float tug_boost_interval_set = 0;    // s
  float tug_boost_time_set_count_reset = 0;
  std::array<std::vector<Handle<Object>>, 2> tug_chain_go;  // each slot's chain links, from the truck out
  std::array<int, 4> tug_winner_r0{};
  std::array<int, 2> tug_winner_r1{};
  std::array<int, 2> tug_final_r2{};

  // Draws a new bracket.
  void SetTugStartPosition();
  void ResetTug();
  void Step_Tug();

  void tugselect();
  void tugleaveselect();

 private:
  kelm& kelm_;
};

}  // namespace game
