/*
 * Ranks the teams that have run so far and writes them into the board's labels. An update first
 * rebuilds rank_order row by row from the best team not yet placed, then draws from it, counts a
 * cheer if the running player has climbed, and resizes the board when the number of rows changes.
 * The player's last row and the shown row count carry over between draws, so a new run has to
 * reset the former.
 */
#include "events/leaderboard.h"

#include <algorithm>
#include <cmath>

#include "controller/screen_refs.h"
#include "engine/math/color.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"

namespace game {

namespace {

constexpr Color kPlayerColor{0.35f, 0.9f, 0.3f, 1};

void SetColor(const Handle<Label>& label, Color color) {
  if (label) label->style.color = color;
}

}  // namespace

std::string SetPullToThreeNumbers(int i) {
  if (i < 0) return "000";
  if (i > 9) return i >= 100 ? std::to_string(i) : "0" + std::to_string(i);
  return "00" + std::to_string(i);
}

int Leaderboard::UpdatePullRank(const Field& field) {
  Order(field);
  return Write(field);
}

void Leaderboard::Order(const Field& field) {
  rank_holder.clear();
  // The size is cast before the subtraction, so an empty run order gives -1 and the search loop
  // does not run.
  const int last = std::min(field.current_run, static_cast<int>(field.race_position.size()) - 1);
  const auto placed = [this](int team) { return std::ranges::find(rank_holder, team) != rank_holder.end(); };
  int current_best = kPlayer;
  for (int row = 0; row < std::min(field.total_pullers, kRows); ++row) {
    if (row > field.current_run) {
      rank_order[row] = -1;
      continue;
    }
    // With teams 3 and 5 run and the player still to come, current_run is 1: row 0 takes the
    // better of the two and row 1 the player, so the other team is off the board for now.
    if (row == field.current_run && !placed(kPlayer)) {
      // The player is always on the board, in the last filled row at worst.
      current_best = kPlayer;
    } else {
      float pull_rank_current_best = -1;
      for (int slot = 0; slot <= last; ++slot) {
        const int team = field.race_position[slot];
        const float result = field.result(team);
        // Strictly better, so that of two equal results the team that ran first ranks higher.
        if (!placed(team) && result > pull_rank_current_best) {
          pull_rank_current_best = result;
          current_best = team;
        }
      }
    }
    rank_holder.push_back(current_best);
    rank_order[row] = current_best;
  }
}

int Leaderboard::Write(const Field& field) {
  int cheers = 0;
  // Another team's run may shift the player's row, but it earns no cheer and leaves the remembered
  // row alone.
  const bool player_running = field.current_run >= 0 &&
                              field.current_run < static_cast<int>(field.race_position.size()) &&
                              field.race_position[field.current_run] == kPlayer;
  for (int row = 0; row < std::min(field.total_pullers, kRows); ++row) {
    std::string name, big = "---", small = "--";
    const int team = row > field.current_run ? -1 : rank_order[row];
    if (team >= 0) {
      const float v = field.result(team);
      name = field.name(team);
      big = SetPullToThreeNumbers(static_cast<int>(v));
      // The fraction is in hundredths of a foot, not inches: 249.75 reads "249" and ".75".
      small = "." + TwoDigits(static_cast<int>((v - std::trunc(v)) * 100));
      if (team == kPlayer && player_running) {
        // A climb from row 5 to row 2 in one draw is one cheer, and the -1 of a reset gives none
        // on the first draw.
        if (row < my_last_run_order) ++cheers;
        my_last_run_order = row;
      }
    }
    const Color color = team == kPlayer ? kPlayerColor : kWhite;
    for (const Handle<Label>& label : {ui.ui_pull_rank_number[row], ui.ui_pull_rank_name[row], ui.ui_pull_rank_big[row],
                                       ui.ui_pull_rank_small[row]}) {
      SetColor(label, color);
    }
    SetText(ui.ui_pull_rank_name[row], name);
    SetText(ui.ui_pull_rank_big[row], big);
    SetText(ui.ui_pull_rank_small[row], small);
  }
  FitRows(std::clamp(field.total_pullers, 1, kRows));
  return cheers;
}

void Leaderboard::FitRows(int rows) {
  if (rows == shown_rows) return;
  for (int row = 0; row < kRows; ++row) {
    for (const Handle<Label>& label : {ui.ui_pull_rank_number[row], ui.ui_pull_rank_name[row], ui.ui_pull_rank_big[row],
                                       ui.ui_pull_rank_small[row]}) {
      if (label) label->Owner().SetActive(row < rows);
    }
  }
  if (ui.ui_pull_rank_go) {
    if (const Handle<Rect> panel = ui.ui_pull_rank_go->Get<Rect>()) {
      const Vec2 size = panel->Size();
      // The size changes by the difference from the last fit: going from 8 rows to 2 takes off six
      // pitches. shown_rows must therefore be updated only after this.
      panel->SetSize({size.x, size.y + static_cast<float>(rows - shown_rows) * ui.row_pitch});
    }
  }
  shown_rows = rows;
}

}  // namespace game
