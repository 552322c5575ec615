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
