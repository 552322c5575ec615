#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "catalogs/vocabulary.h"
#include "events/gauge.h"  // TwoDigits

namespace game {

// A live board of up to eight teams, best first, that always shows the player (team 0). The pull and the hill climb
// each have one.
class Leaderboard {
 public:
  static constexpr int kRows = 8;
  static constexpr int kPlayer = 0;  // the player's team
  static constexpr int kMostCheers = 20;

  // Each label draws its own shadow.
  struct Ui {
    std::array<Handle<Label>, kRows> ui_pull_rank_number;
    std::array<Handle<Label>, kRows> ui_pull_rank_name;
    std::array<Handle<Label>, kRows> ui_pull_rank_big;
    std::array<Handle<Label>, kRows> ui_pull_rank_small;
    Handle<Object> ui_pull_rank_go;
    float row_pitch = 0;  // canvas units from one row to the next, by which the board grows and shrinks
  };

  // Where the event stands: the teams in run order, how far it has got, and each team's name and result so far (a
  // result of -1 or less is no result).
  struct Field {
    std::span<const int> race_position;
    int current_run = 0;    // teams in slots 0..current_run have run or are running
    int total_pullers = 0;  // rows in use
    std::function<float(int team)> result;
    std::function<std::string(int team)> name;
  };

  Ui ui;
  std::array<int, kRows> rank_order{};  // the team in each row, or -1
  std::vector<int> rank_holder;         // teams placed while the order is built
  int my_last_run_order = -1;           // the player's row when last drawn; -1 from a reset
  int shown_rows = kRows;               // the rows that the board is sized to

  // Orders the rows and writes them. Returns the cheers earned by the player's passing teams in this draw.
  int UpdatePullRank(const Field& field);

 private:
  void Order(const Field& field);
  int Write(const Field& field);
  // Shows the first `rows` rows and fits the board's panel round them: a pull-off of two is a board of two.
  void FitRows(int rows);
};

// Whole feet with leading zeros to three digits: 7 is "007", 42 "042". Nothing below 0 is shown: it reads "000".
std::string SetPullToThreeNumbers(int i);

}  // namespace game
