/*
 * Turns event values into the text, size and visibility of the displays that the event screens
 * share. For the season pull, the race's state is wrapped in a Leaderboard::Field, the board
 * orders and draws it, and the cheers that it returns go to the crowd. Damage bars and offer
 * panels sit in fixed slots, with one index across the parallel arrays.
 */
#include "events/hud.h"

#include <cmath>

#include "career/season.h"
#include "career/season_screen.h"
#include "controller/kelm.h"
#include "controller/screen_refs.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "events/gauge.h"
#include "truck/vehicle.h"

namespace game {

namespace {

constexpr Vec3 kDamageFillScale{1, 0.5f, 1};  // x is the damage

}  // namespace

// The two callbacks hold the season by reference, so the field must be used while that season
// lives; the race index is copied.
Leaderboard::Field SeasonRaceField(const kelm& k, const Season& season) {
  const int race = season.this_race;
  return {k.race_position, k.current_run, k.total_pullers,
          [&season, race](int team) { return season.team_distance[team][race]; },
          [&season](int team) { return season.team_name[team]; }};
}

void Hud::UpdatePullRank() {
  const Season* season = kelm_.season_screen->season.get();
  if (season == nullptr) return;
  int& cheers = kelm_.crowd.cheers_to_add;
  // The cap is on the sum: 19 cheers waiting and 1 earned make 20, and one more still leaves 20.
  cheers = std::min(cheers + pull_rank.UpdatePullRank(SeasonRaceField(kelm_, *season)), Leaderboard::kMostCheers);
}

void Hud::SetDamage(float f, bool d) {
  for (int k = 0; k < kBars; ++k) {
    if (!ui.ui_damage_go[k]) continue;
    Show(ui.ui_damage_go[k], d);
    Show(ui.ui_damage_prog_go[k], d);
  }
  if (d) SetDamageBg(f);
}

void Hud::SetDamageBg(float f) {
  for (const Handle<Object>& fill : ui.ui_damage_prog_go) {
    if (fill) fill->SetLocalScale({f * kDamageFillScale.x, kDamageFillScale.y, kDamageFillScale.z});
  }
}

void Hud::SetRepair(int r, int s, bool d) {
  if (!d) {
    for (const Handle<Object>& panel : ui.ui_damage_fix_go) Show(panel, false);
    return;
  }
  // Pull::Step_Pull does not step the results while this is set, so the offer comes first.
  show_repair = true;
  repair_cost = r;
  sell_cost = s;
  for (int k = 0; k < kBars; ++k) {
    if (!ui.ui_damage_fix_go[k]) continue;
    Show(ui.ui_damage_fix_go[k], true);
    if (ui.ui_damage_repair_t[k]) ui.ui_damage_repair_t[k]->text = "$" + std::to_string(r);
    if (ui.ui_damage_sell_t[k]) ui.ui_damage_sell_t[k]->text = "$" + std::to_string(s);
    Show(ui.ui_damage_repair_sell_b_go[k], kelm_.c != 0);
  }
}

float Hud::PlayerSledMass() const {
  // The truck's own sled is asked first, because a pull-off makes it heavier than the race's
  // SledMass().
  const Handle<vehicle>& mine = kelm_.tractor[kelm_.me];
  if (mine && mine->sled.sled_rb) return mine->sled.sled_rb->Mass();
  return kelm_.SledMass();
}

void Hud::SetSledWeight(int amt) {
  if (ui.ui_sled_text) ui.ui_sled_text->text = SledWeightText(PlayerSledMass(), amt);
}

std::string Hud::SetTimeString(float t) {
  constexpr int kSecondsPerMinute = 60;
  constexpr float kHundredths = 100;
  const int whole = static_cast<int>(t);
  sts_m = whole / kSecondsPerMinute;
  sts_s = whole % kSecondsPerMinute;
  // These are hundredths, not thousandths: 75.5 s gives 1 minute, 15 seconds and 50, which reads
  // "1:15:50".
  sts_ms = static_cast<int>((t - static_cast<float>(sts_s + kSecondsPerMinute * sts_m)) * kHundredths);
  sts_s_s = TwoDigits(sts_s);
  sts_s_ms = TwoDigits(sts_ms);
  return std::to_string(sts_m) + ":" + sts_s_s + ":" + sts_s_ms;
}

}  // namespace game
