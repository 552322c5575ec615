#pragma once

#include <array>
#include <string>

#include "catalogs/vocabulary.h"
#include "events/leaderboard.h"

namespace game {

class Season;
class kelm;

// How the running season's race stands, for its live board.
Leaderboard::Field SeasonRaceField(const kelm& k, const Season& season);

// The event screens' shared displays: the pull leaderboard, the engine damage bars, the repair-or-sell offer,
// the pull's sled label and the hay field's clock.
class Hud {
 public:
  static constexpr int kBars = 9;  // one damage bar and offer panel per screen that shows them; a slot may be empty

  struct Ui {
    std::array<Handle<Object>, kBars> ui_damage_go, ui_damage_prog_go;
    std::array<Handle<Object>, kBars> ui_damage_fix_go, ui_damage_repair_sell_b_go;
    std::array<Handle<Label>, kBars> ui_damage_repair_t, ui_damage_sell_t;
    Handle<Label> ui_sled_text;  // the pull's sled label; the practice pull keeps its own
  };

  explicit Hud(kelm& k) : kelm_(k) {}

  Ui ui;
  Leaderboard pull_rank;

  bool show_repair = false;
  int repair_cost = 0;  // whole dollars
  int sell_cost = 0;

  // The clock's parts and their two-digit texts.
  int sts_m = 0, sts_s = 0, sts_ms = 0;
  std::string sts_s_s, sts_s_ms;

  // The season pull's board, from the running season.
  void UpdatePullRank();
  // Fills of the engine damage 0..1; `show` shows or hides the bars.
  void SetDamage(float f, bool d);
  void SetDamageBg(float f);
  // Shows or hides the offer; the sell button only for trucks past the first class, which are worth salvaging.
  void SetRepair(int r, int s, bool d);
  // The pull's sled label: the sled's mass with `amt` pounds being added.
  void SetSledWeight(int amt);
  // "m:ss:cc" for a time in seconds.
  std::string SetTimeString(float t);

 private:
  float PlayerSledMass() const;

  kelm& kelm_;
};

}  // namespace game
