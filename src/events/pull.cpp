/*
 * Runs the player's season pull from the entry fee to the results, with a second run when full
 * pulls tie. pullselect takes the fee and changes state, ResetPull prepares the truck, sled and
 * board, SetDistance takes in the growing distance, and Step_Pull moves the scene and watches for
 * the end. kelm_.done divides a step: while it is false the released gas is timed, and once it is
 * true the results are stepped instead. PullOffRule either shows the final placing or starts the
 * pull-off, which comes back through ResetPull.
 */
#include "events/pull.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/season_screen.h"
#include "career/standings.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "controller/screen_refs.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "events/gauge.h"
#include "events/hud.h"
#include "events/leaderboard.h"
#include "events/results.h"
#include "events/spawners.h"
#include "events/tug.h"
#include "league/wire.h"
#include "truck/sensors.h"
#include "truck/vehicle.h"

namespace game {
namespace {

constexpr float kPullOffSled = 1.5f;  // a pull-off's sled against the race's
constexpr float kPullSignFall = -5;   // pixels a step
constexpr Vec3 kLeaderboardScale{0.85f, 0.85f, 1};
constexpr float kRiffVolume = 1;
constexpr float kGasReleased = 0.1f;  // below this the gas counts as let go
constexpr int kPayRateShare = 20;     // the entry fee ticks out over about twenty steps

// The flag man: red flag when the truck is this near, a side step when nearer still (horizontal distance).
constexpr float kRedFlagDistance = 20, kDodgeDistance = 5;
constexpr int kGreenSpeed = 1, kRedSpeed = 4, kDodgeSpeed = 10;
constexpr float kDodgeTime = 0.75f;  // s
constexpr float kDodgeStep = 0.05f;  // along x, a step

// The out-of-course sign's letters grow in turn, spinning.
constexpr float kLetterStart = 0.01f, kLetterFull = 1.2f, kLetterGrowth = 1.2f, kLetterSpin = 33;  // degrees a step

void Write(const Handle<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void Pull::ResetRun() {
  done_wait = done_wait_atomic;
  kelm_.done = false;
}

// Returns null when the venue has no out-of-course trigger. Otherwise the component is added on
// first use, so that later checks find it.
oobcollider* Pull::OutOfCourse() {
  const Handle<Collider>& trigger = kelm_.scenery.ui.terrain_ooc_c[kelm_.venue];
  if (!trigger) return nullptr;
  Handle<oobcollider> ooc = trigger->Owner().Get<oobcollider>();
  if (!ooc) ooc = trigger->Owner().Add<oobcollider>();
  return ooc.Get();
}

void Pull::ClearOutOfCourse() {
  if (oobcollider* ooc = OutOfCourse()) ooc->collided = false;
}

// Serves the first run and the pull-off alike. The pulloff flag has to be set before the call,
// because it decides the sled's mass here and whether the run's distance is recorded later.
void Pull::ResetPull(Vec3 pos, Vec3 rot, int state) {
  kelm_.SetDamage(0, false);
  const Season* season = kelm_.season_screen->season.get();
  const int league = season != nullptr ? season->league : 0;
  const int race = season != nullptr ? season->this_race : 0;
  best_pull = saved::BestPull(kelm_.c, kelm_.i, league, race).Read(kelm_.GetEngine().prefs);
  bst_string = SetPullToThreeNumbers(static_cast<int>(best_pull));
  Write(ui.ui_pull_best_t, "BEST: " + bst_string);

  // Below zero, so that a first reading of 0 feet passes the test in SetDistance and is shown.
  last_i = -10;
  Leaderboard& board = kelm_.hud->pull_rank;
  board.rank_order.fill(-1);
  fullpull = false;
  // A touch left over from the last run would end the new truck's run at its first check.
  ClearOutOfCourse();
  ResetRun();
  board.my_last_run_order = -1;
  first_pull_recorded = false;
  kelm_.show_add_weight = true;
  kelm_.show_add_weight_number = 0;
  kelm_.show_add_weight_wait = 1;

  const int me = kelm_.me;
  if (kelm_.tractor[me]) kelm_.DestroyVehicle(kelm_.tractor_go[me], kelm_.tractor[me]);
  kelm_.spawners->CreatePullVehicle(me, pos, rot, state);

  riffplayed = false;
  const Handle<vehicle>& truck = kelm_.tractor[me];
  // Done once the new truck exists, since the mass goes on its own sled: a race sled of 10000
  // becomes 15000.
  if (kelm_.season_screen->pulloff && truck && truck->sled.sled_rb) {
    truck->sled.sled_rb->SetMass(kPullOffSled * kelm_.SledMass());
  }
  do_out_of_bounds = false;
  kelm_.controls.SetGasPedal(Pull::kGasPedalHeight * kelm_.GetEngine().screen.y);
  full_pull_sign.Reset(ui.fp_bonus_sign_go, kelm_.GetEngine().screen.y, kPullSignFall);

  kelm_.results->Reset(Results::Event::kPull);
  Show(ui.ui_pulloff_go, false);
  Show(ui.ui_pulloff_b_go, false);
  const Handle<Object>& board_go = board.ui.ui_pull_rank_go;
  Show(board_go, true);
  if (board_go) board_go->SetLocalScale(kLeaderboardScale);
  do_grow_pullrank = true;
}

void Pull::ShowReading(float i, Label* feet, Label* inch) {
  const GaugeReading reading = ReadGauge(i);
  this_feet_string = reading.feet;
  this_inch_string = reading.inch;
  hold_i = reading.inches;
  if (feet != nullptr) feet->text = reading.feet;
  if (inch != nullptr) inch->text = reading.inch;
}

// Callers test riffplayed first, so a run counts once however far it goes on. The sign's picture
// is chosen before the bonus sets the streak back to 0, so the full pull that earns the bonus
// still shows its own number.
void Pull::CountFullPull(Picture* sign_image, int bonus_rate) {
  fullpull = true;
  fullpull_streak += 1;
  if (sign_image != nullptr) {
    sign_image->texture =
        kelm_.GetEngine().resources.textures.Load("Textures/fullpull/fp" + std::to_string(fullpull_streak));
  }
  riffplayed = true;
  if (riff_audio) {
    riff_audio->volume = kRiffVolume;
    riff_audio->PlayOneShot(kelm_.GetEngine().random.Pick(riff));
  }
  full_pull_sign.drop_fp_bonus = true;
  if (fullpull_streak >= saved::kFullPullsForBonus) {
    kelm_.wallet.QueuePayIn(kFullPullBonus, bonus_rate, Wallet::Pending::kAdd);
    fullpull_streak = 0;
  }
  // Saved in the same frame as the bonus that it pays, so that a closed game neither loses nor repeats it.
  saved::FullPullStreak().Write(kelm_.GetEngine().prefs, fullpull_streak);
}

void Pull::Exit() {
  if (ui.ui_season_oob_go) ui.ui_season_oob_go->SetActive(false);
}

vehicle* Pull::Truck() const {
  return kelm_.tractor[kelm_.me].Get();
}

bool Pull::FirstRun() const {
  return !kelm_.season_screen->pulloff;
}

void Pull::RecordFirstPull(const vehicle& truck) {
  // ResetPull clears first_pull_recorded for the pull-off too, so the first test is what keeps the
  // first run's text from being overwritten.
  if (!FirstRun() || first_pull_recorded) return;
  first_pull_string = wire::FormatNumber(truck.chassis_total);
  first_pull_recorded = true;
}

// The sign is grown before the course is checked, so a truck that leaves the course gets its sign
// on the next step.
void Pull::Step_Pull() {
  GrowOutOfCourseSign();
  if (vehicle* truck = Truck()) kelm_.crowd.do_crowd_idle = !truck->is_running;
  if (step_pull_run_first) {
    step_pull_run_first = false;
    kelm_.scenery.DoAnimation(kGreenSpeed, "hold_green");
  }
  if (vehicle* truck = Truck()) StepFlagMan(*truck);
  if (vehicle* truck = Truck()) CheckOutOfCourse(*truck);
  kelm_.camera.UpdateCamera(kelm_.tractor[kelm_.me]);
  if (kelm_.done) {
    // A run that the truck ended itself (a snapped chain, a wreck) is recorded the first time it is seen over.
    if (const vehicle* truck = Truck()) RecordFirstPull(*truck);
    // The repair-or-sell offer holds the results back for as long as show_repair is set.
    if (!kelm_.hud->show_repair) kelm_.results->Step(Results::Event::kPull);
  } else if (vehicle* truck = Truck()) {
    CountGasRelease(*truck);
  }
  if (full_pull_sign.drop_fp_bonus && ui.fp_bonus_sign_go) {
    if (full_pull_sign.DropFP(*ui.fp_bonus_sign_go) && riff_audio) {
      riff_audio->volume = Wallet::audio_vol;
      riff_audio->PlayOneShot(wood);
    }
  }
  // Looked up again: the steps before may have let go of the truck.
  kelm_.gauges.Step_Needles(kelm_.tractor[kelm_.me]);
}

// Works on one letter at a time. The step that shows the sign only shrinks the letters and goes
// back to the first, so the sign has to be hidden between runs for this to start afresh.
// do_out_of_bounds falls after the last letter, but the sign stays up until it is hidden
// elsewhere.
void Pull::GrowOutOfCourseSign() {
  if (!do_out_of_bounds || fullpull || !ui.ui_season_oob_go) return;
  if (!ui.ui_season_oob_go->IsActive()) {
    Show(ui.ui_season_oob_go, true);
    oob_to_grow = 0;
    for (const Handle<Object>& letter : ui.ui_season_oob_ltr_go) {
      if (letter) letter->SetLocalScale(Vec3{kLetterStart});
    }
    return;
  }
  const Handle<Object>& letter = ui.ui_season_oob_ltr_go[static_cast<size_t>(oob_to_grow)];
  // From 0.01 a letter grows by a fifth each step and passes 1.2 after 27 steps, at about 1.37;
  // the next step sets it unrotated at size 1. A missing letter costs one step.
  if (letter && letter->LocalScale().x < kLetterFull) {
    letter->SetLocalScale(letter->LocalScale() * kLetterGrowth);
    letter->Rotate({0, 0, kLetterSpin});
    return;
  }
  if (letter) {
    letter->SetLocalScale(Vec3{1});
    letter->SetLocalRotation(Quat{1, 0, 0, 0});
  }
  oob_to_grow += 1;
  if (oob_to_grow >= static_cast<int>(ui.ui_season_oob_ltr_go.size())) do_out_of_bounds = false;
}

void Pull::StepFlagMan(const vehicle& truck) {
  const Handle<Object>& flag_man = kelm_.scenery.flag_man_go;
  if (!flag_man || !truck.chassis) return;
  const Vec3 gap = truck.chassis->Position() - flag_man->Position();
  // Height is left out: a gap of 3 along x and 4 along z is 5 whatever the slope. Both limits are
  // strict. The flag is tested first, so a truck first seen nearer than 5 raises the red flag in
  // that step and the dodge waits for the next.
  flag_man_distance = std::hypot(gap.x, gap.z);
  if (flag_man_distance < kRedFlagDistance && !red_up) {
    kelm_.scenery.DoAnimation(kRedSpeed, "hold_red");
    red_up = true;
  } else if (!dodged && flag_man_distance < kDodgeDistance) {
    kelm_.scenery.DoAnimation(kDodgeSpeed, "dodge");
    dodged = true;
    dodge_move_time = kDodgeTime;
  }
  if (dodge_move_time > 0) {
    dodge_move_time -= kStepTime;
    flag_man->Translate({kDodgeStep, 0, 0});
  }
}

void Pull::CheckOutOfCourse(vehicle& truck) {
  const Handle<Collider>& trigger = kelm_.scenery.ui.terrain_ooc_c[kelm_.venue];
  // is_oob belongs to the truck, so leaving the course is handled once even while the trigger
  // still reports the touch.
  if (!trigger || truck.is_oob) return;
  const Handle<oobcollider> ooc = trigger->Owner().Get<oobcollider>();
  if (!ooc || !ooc->collided) return;
  do_out_of_bounds = true;
  RecordFirstPull(truck);
  kelm_.done = true;
  truck.is_oob = true;
}

void Pull::CountGasRelease(vehicle& truck) {
  // A truck that waits at the line without gas must not time out, so the wait starts only with the
  // pull.
  if (!truck.pull_started) return;
  if (truck.gas >= kGasReleased) {
    done_wait = done_wait_atomic;  // the wait counts released gas in a row
    return;
  }
  done_wait -= kStepTime;
  if (done_wait > 0) return;
  RecordFirstPull(truck);
  kelm_.done = true;
  // The sled goes free of the chain.
  Destroy(truck.sled.sledchain_go[0]);
}

void Pull::SaveBest(float feet) {
  // Raised even without a season, so that SetDistance goes on comparing with the new best. The key
  // used for saving must match the one that ResetPull reads.
  best_pull = feet;
  const Season* season = kelm_.season_screen->season.get();
  if (season == nullptr) return;
  saved::BestPull(kelm_.c, kelm_.i, season->league, season->this_race).Write(kelm_.GetEngine().prefs, best_pull);
  bst_string = SetPullToThreeNumbers(static_cast<int>(best_pull));
  Write(ui.ui_pull_best_t, "BEST " + bst_string);
}

void Pull::SetDistance(float i) {
  // Only a new greatest distance passes, so a truck that rolls back does not lower its reading or
  // its result.
  if (i <= last_i) return;
  ShowReading(i, ui.ui_feet.Get(), ui.ui_inch.Get());
  if (const vehicle* truck = Truck(); truck != nullptr && truck->chassis_total > best_pull) {
    SaveBest(truck->chassis_total);
  }
  SeasonScreen& screen = *kelm_.season_screen;
  if (i >= kFullPullFeet && !riffplayed) {
    CountFullPull(ui.fp_bonus_sign.Get(), kFullPullBonusRate);
    screen.runs_over_300 += 1;
    // Team 0, the player, joins the group here; StartPullOff later fills puller_list from this
    // list.
    screen.pulloff_list.push_back(0);
  }
  last_i = i;
  if (Season* season = screen.season.get()) {
    // Stored before the board is updated, since the board reads the player's result from
    // team_distance.
    season->team_distance[0][season->this_race] = i;
    kelm_.hud->UpdatePullRank();
  }
}

// Needs a running season. A pull-off takes a full pull by the player and a count of at least two;
// if the player falls short, the final placing is shown however high the count is. A second
// pull-off cannot follow the first.
void Pull::PullOffRule() {
  SeasonScreen& screen = *kelm_.season_screen;
  const Season& season = *screen.season;
  Results& results = *kelm_.results;
  if (screen.pulloff) return results.Final(Results::Event::kPull);
  if (season.team_distance[0][season.this_race] >= kFullPullFeet && screen.runs_over_300 >= 2) return StartPullOff();
  if (!results.show_final) results.Final(Results::Event::kPull);
}

void Pull::StartPullOff() {
  SeasonScreen& screen = *kelm_.season_screen;
  Season& season = *screen.season;
  Results& results = *kelm_.results;
  screen.pulloff = true;
  results.show_final = false;
  results.SlideInPullOff(ui.ui_pulloff_go ? ui.ui_pulloff_go->Position() : Vec3{0});
  kelm_.total_pullers = screen.runs_over_300;
  season.puller_list.assign(screen.pulloff_list.begin(), screen.pulloff_list.end());
  // The teams below the pull-off group keep their first-run places.
  const std::array<int, 8>& board = kelm_.hud->pull_rank.rank_order;
  // With a group of 3, places 3 and on, counted from 0, are fixed here. This has to happen before
  // ResetPull fills rank_order with -1.
  for (int k = std::max(kelm_.total_pullers, 0); k < Results::kTeams; ++k) results.final_order[k] = board[k];
  screen.SetPullPosition();
  const auto& words = SeasonScreen::number_to_word;
  const size_t slot = static_cast<size_t>(std::clamp(kelm_.current_run, 0, static_cast<int>(words.size()) - 1));
  Write(ui.ui_pulloff_position, "You'll pull " + std::string(words[slot]));
}

// Falls back on the season's stored distance when there is no truck, and on 0 without a season.
std::string Pull::PullOffDistanceText() const {
  if (const vehicle* truck = Truck()) return wire::FormatNumber(truck->chassis_total);
  const Season* season = kelm_.season_screen->season.get();
  return wire::FormatNumber(season != nullptr ? season->team_distance[0][season->this_race] : 0);
}

Vec3 Pull::StartPos() const {
  return Terrains::start_pos[kelm_.RaceVenue()][Terrains::kPullStart];
}

Vec3 Pull::StartRot() const {
  return Terrains::start_rot[kelm_.RaceVenue()][Terrains::kPullStart];
}

void Pull::DestroyVenue() {
  for (int slot = 0; slot < 2; ++slot) {
    // Either handle is enough, so an object whose vehicle has already gone is still removed.
    if (kelm_.tractor[slot] || kelm_.tractor_go[slot])
      kelm_.DestroyVehicle(kelm_.tractor_go[slot], kelm_.tractor[slot]);
  }
}

void Pull::pullselect() {
  Season* season = kelm_.season_screen->season.get();
  if (season == nullptr || season->next_race >= Season::kRaces) return;
  // The fee is looked up by next_race before GoToNextRace, and the kind of event by this_race
  // after it, so the order of these steps matters. Money equal to the fee is enough.
  const int fee = SLib::race_fee[season->league][season->next_race];
  if (kelm_.money < fee) return;
  kelm_.wallet.QueuePayOut(fee, fee / kPayRateShare, Wallet::Pending::kReplace);
  kelm_.camera.MakePerspective();
  kelm_.SetDamage(0, false);
  season->GoToNextRace();
  switch (SLib::race_type[season->league][season->this_race]) {
    case SLib::RACE_TYPE_PULL: {
      Leaderboard::Ui& rows = kelm_.hud->pull_rank.ui;
      // The numbers are written again for each row because pulloffselect blanks those below its
      // group.
      for (int k = 0; k < Leaderboard::kRows; ++k) {
        Write(rows.ui_pull_rank_number[k], std::to_string(k + 1) + ".");
      }
      kelm_.camera.do_intro_cam = true;
      kelm_.ChangeState(kelm::STATE_PULL);
      break;
    }
    case SLib::RACE_TYPE_TUG:
      kelm_.tug->start_tug = true;
      kelm_.ChangeState(kelm::STATE_BRACKET);
      break;
    default:  // the hill climb
      kelm_.camera.do_intro_cam = true;
      kelm_.ChangeState(kelm::STATE_HILL);
      break;
  }
}

// Leaderboard::Write stops at total_pullers, so the rows below the group would keep the first
// run's text if they were not blanked here.
void Pull::pulloffselect() {
  Leaderboard::Ui& rows = kelm_.hud->pull_rank.ui;
  for (int k = 0; k < Leaderboard::kRows; ++k) {
    if (k < kelm_.total_pullers) {
      Write(rows.ui_pull_rank_number[k], std::to_string(k + 1) + ".");
      continue;
    }
    Write(rows.ui_pull_rank_number[k], "");
    Write(rows.ui_pull_rank_name[k], "");
    Write(rows.ui_pull_rank_big[k], "");
    Write(rows.ui_pull_rank_small[k], "");
  }
  Show(ui.ui_pulloff_b_go, false);
  Show(ui.ui_season_oob_go, false);
  // The same state: the flag man is not started again and the camera stays as it is.
  ResetPull(StartPos(), StartRot(), kelm::STATE_PULL);
}

// The trucks go first and the standings are switched to the pull's results, so that the season
// state is entered last with both done.
void Pull::leavepullselect() {
  DestroyVenue();
  Standings& standings = *kelm_.standings;
  Write(standings.ui.ui_standings_heading_main, "Pull Results");
  if (standings.ui.ui_standings_heading_bar_go) standings.ui.ui_standings_heading_bar_go->SetActive(false);
  standings.SetStandingsUI(STANDINGS_PULL);
  standings.show_standings_type = STANDINGS_PULL;
  standings.show_season_standings = true;
  kelm_.ChangeState(kelm::STATE_SEASON);
}

}  // namespace game
