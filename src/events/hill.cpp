/*
 * Runs one hill climb, scored by the greatest height the truck reaches. `ResetHill` readies a new
 * truck and the boards, then `Step_Hill` reads the height each step until the run is done, and
 * after that steps the results. A run ends when the gas has been let go for long enough, or when
 * something else sets `done`; either way `RecordHeight` stores the result once. `leavehillselect`
 * then takes the player to the season's standings.
 */
#include "events/hill.h"

#include <algorithm>
#include <string>

#include "career/season_screen.h"
#include "career/standings.h"
#include "controller/kelm.h"
#include "controller/screen_refs.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "events/gauge.h"
#include "events/hud.h"
#include "events/leaderboard.h"
#include "events/pull.h"
#include "events/results.h"
#include "events/spawners.h"
#include "league/wire.h"
#include "truck/vehicle.h"

namespace game {
namespace {

constexpr float kGasReleased = 0.1f;  // below this the gas counts as let go

void SetText(const Handle<Label>& front, const Handle<Label>& shadow, const std::string& text) {
  if (front) front->text = text;
  if (shadow) shadow->text = text;
}

}  // namespace

vehicle* Hill::Truck() const {
  return kelm_.tractor[kelm_.me].Get();
}

void Hill::ResetHill(Vec3 pos, Vec3 rot) {
  Pull& run = *kelm_.pull;
  // Low enough that a first height of 0, or a little under it, passes the check in `SetHeight` and
  // counts as a reading.
  run.last_i = -10;
  hill_rank.rank_order.fill(-1);
  run.fullpull = false;
  run.ResetRun();
  height_recorded_ = false;

  const int me = kelm_.me;
  // The old truck is removed before another is created for the same player.
  if (kelm_.tractor[me]) kelm_.DestroyVehicle(kelm_.tractor_go[me], kelm_.tractor[me]);
  kelm_.spawners->CreateHillVehicle(me, pos, rot);

  kelm_.show_add_weight = false;
  kelm_.results->Reset(Results::Event::kHill);
  const Handle<Object>& board = hill_rank.ui.ui_pull_rank_go;
  Show(board, true);
  if (board) board->SetLocalScale(kBoardScale);
}

void Hill::Step_Hill() {
  kelm_.camera.UpdateCamera(kelm_.tractor[kelm_.me]);
  if (!kelm_.done) {
    if (const vehicle* truck = Truck()) SetHeight(truck->chassis_total_height);
  } else {
    // A run that the truck ended (its wreck) is recorded the first time it is seen over.
    RecordHeight();
    if (!kelm_.hud->show_repair) kelm_.results->Step(Results::Event::kHill);
  }
  // Comes after the height is read, so the step that ends the run still counts towards its result.
  // The results start stepping on the next one.
  if (const vehicle* truck = Truck(); truck != nullptr && !kelm_.done) CountGasRelease(*truck);
  kelm_.gauges.Step_Needles(kelm_.tractor[kelm_.me]);
}

void Hill::CountGasRelease(const vehicle& truck) {
  if (!truck.pull_started) return;
  Pull& run = *kelm_.pull;
  if (truck.gas >= kGasReleased) {
    // Every step on the gas puts the wait back at the longer one.
    run.done_wait = Pull::done_wait_atomic + kGasPressedWait;
    return;
  }
  // Runs down only while the gas is off. A touch of it restores the full wait, so the time has to
  // pass in one unbroken stretch.
  run.done_wait -= kStepTime;
  if (run.done_wait > 0) return;
  RecordHeight();
  kelm_.done = true;
}

void Hill::RecordHeight() {
  // Both the gas release and each later step of a finished run get here; `ResetHill` opens it
  // again.
  if (height_recorded_) return;
  height_recorded_ = true;
  // The race result is the greatest height of the run.
  kelm_.pull->first_pull_string = wire::FormatNumber(std::max(kelm_.pull->last_i, 0.0f));
}

// The live text follows the truck up and down. The gauge, the season's distance and the ranking
// change only when the height beats the run's best, so rolling back down leaves them standing.
void Hill::SetHeight(float i) {
  Pull& run = *kelm_.pull;
  const std::string now = SetPullToThreeNumbers(static_cast<int>(std::max(i, 0.0f))) + "ft.";
  SetText(ui.ui_hill_text, ui.ui_hill_text_bg, now);
  run.this_feet_string = now;
  if (i <= run.last_i) return;
  // Below the start the gauge reads 000.
  run.ShowReading(std::max(i, 0.0f), ui.ui_hill_feet.Get(), ui.ui_hill_inch.Get());
  SetText(ui.ui_hill_feet_bg, {}, run.this_feet_string);
  SetText(ui.ui_hill_inch_bg, {}, run.this_inch_string);
  run.last_i = i;
  if (Season* season = kelm_.season_screen->season.get()) {
    // Stored before the ranking is updated, since that is worked out from the season.
    season->team_distance[0][season->this_race] = i;
    UpdateHillRank();
  }
}

void Hill::UpdateHillRank() {
  const Season* season = kelm_.season_screen->season.get();
  if (season != nullptr) hill_rank.UpdatePullRank(SeasonRaceField(kelm_, *season));
}

void Hill::leavehillselect() {
  kelm_.pull->DestroyVenue();
  Standings& standings = *kelm_.standings;
  SetText(standings.ui.ui_standings_heading_main, {}, "Hill Results");
  Show(standings.ui.ui_standings_heading_bar_go, false);
  standings.SetStandingsUI(STANDINGS_HILL);
  standings.show_standings_type = STANDINGS_HILL;
  standings.show_season_standings = true;
  // The season state is entered last, with the hill standings already chosen and marked to be
  // shown.
  kelm_.ChangeState(kelm::STATE_SEASON);
}

}  // namespace game
