#pragma once

#include <array>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The tug-of-war: its bracket and its matches.
class Tug {
 public:
  struct Ui {
    Handle<Button> ui_tug_finish_b, ui_bracket_b;
  };

  explicit Tug(kelm& k) : kelm_(k) {}

  Ui ui;
  bool start_tug = false;  // a new tournament at the next bracket entry
  int this_tug = 0;        // the bracket round in play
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
