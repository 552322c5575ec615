#include "events/tug.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/season_screen.h"
#include "career/standings.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "controller/kelm.h"
#include "controller/screen_refs.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/physics/joint.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "events/pull.h"
#include "events/spawners.h"
#include "league/league.h"
#include "truck/sensors.h"
#include "truck/vehicle.h"

namespace game {
namespace {

constexpr int kTrucksPerClass = 3;
constexpr int kPlayerTeam = 0;

// The boundary: 0 measured with the race's own range and a longer wheels-up allowance, 2 at a fixed distance.
constexpr int kRangeBoundary = 0;
constexpr int kFixedBoundary = 2;
constexpr float kFixedRange = 10;         // units from the start
constexpr float kRangeWheelsUp = 5;       // s in the air that lose a match
constexpr float kFixedWheelsUp = 3;       // s
constexpr float kNoBoundaryWheelsUp = 3;  // s

// The boost rhythm: the window is the last part of each beat, and a tap's gain grows with its lateness in it.
constexpr float kWindowStart = 0.85f;  // of the beat
constexpr float kBoostGain = 10;       // of the bar per second into the window
constexpr float kBoostDecay = 0.99f;   // a step
constexpr float kTapCost = 0.97f;
constexpr int kMissesThatDrop = 4;       // windows missed in a row that drop a locked rhythm
constexpr int kHitsThatLock = 2;         // windows hit while learning that lock the beat
constexpr int kMissesWhileLearning = 3;  // that drop the measurement

// The opponent's driver, in degrees of its heading; slot 1 faces 180, slot 0 faces 0.
constexpr float kWheelieTorqueEase = 15000;  // above it the opponent eases off
constexpr float kGasEase = 0.95f;
constexpr float kGasRise = 1.3f;

constexpr float kFinishBrake = 250000;

const std::string kLogoFolder = "Textures/logos/";

// Where a beat's clock stands after one more step: in the window at its end, and whether it has just entered it.
struct BeatPhase {
  bool in_window = false;
  bool entered = false;
  float into_window = 0;  // s
};

BeatPhase AdvanceBeat(float& clock, float beat) {
  const float before = clock;
  clock += kStepTime;
  if (clock >= beat) clock = 0;
  const float window = kWindowStart * beat;
  return {clock > window, clock > window && before <= window, clock - window};
}

float Wrap360(float degrees) {
  const float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

// A truck's heading in degrees, 0..360: its chassis's, which already allows for the turned root that tug trucks
// are built under.
float Yaw(const vehicle& v) {
  return Wrap360(v.chassis->EulerAngles().y);
}

}  // namespace

// ---- The bracket ----

void Tug::SetTugStartPosition() {
  tug_tournament_complete = false;
  tug_lost = false;
  const Season* season = kelm_.season_screen->season.get();
  const std::vector<int> teams = season != nullptr ? season->puller_list : std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7};
  race_position = kelm_.season_screen->RandomizeRaceOrder(teams);
  const int p =
      static_cast<int>(std::find(race_position.begin(), race_position.end(), kPlayerTeam) - race_position.begin());
  my_tug_number = p / 2;
  kelm_.me = p % 2;
  kelm_.them = 1 - kelm_.me;
  my_opponent = race_position[static_cast<size_t>(p ^ 1)];
  ShowBracketRow(0, race_position);
  for (int row = 1; row < kRounds; ++row) ShowBracketRow(row, {});
}

void Tug::ShowBracketRow(int row, const std::vector<int>& teams) {
  const auto r = static_cast<size_t>(row);
  for (size_t j = 0; j < ui.ui_bracket_name[r].size(); ++j) {
    const bool filled = j < teams.size();
    const int team = filled ? teams[j] : -1;
    const Handle<Label>& name = ui.ui_bracket_name[r][j];
    SetText(name, filled ? NameOf(team) : "");
    if (name) name->style.color = team == kPlayerTeam ? kGreen : kWhite;
    if (j >= ui.ui_bracket_img[r].size() || !ui.ui_bracket_img[r][j]) continue;
    if (const Handle<Picture> img = ui.ui_bracket_img[r][j]->Get<Picture>()) ShowLogo(*img, filled ? team : -1);
  }
}

void Tug::ShowLogo(Picture& img, int team) const {
  const int logo = team >= 0 ? LogoOf(team) : -1;
  img.texture = logo >= 0
                    ? kelm_.GetEngine().resources.textures.Load(kLogoFolder + std::string(Standings::logo_string[logo]))
                    : nullptr;
  // A team without a logo shows none, rather than a blank square.
  img.enabled = img.texture != nullptr;
}

int Tug::LogoOf(int team) const {
  int logo = -1;
  if (team == kPlayerTeam) {
    logo = kelm_.league->my_logo;
  } else if (const Season* season = kelm_.season_screen->season.get(); season != nullptr && team > 0) {
    logo = season->team_logo[static_cast<size_t>(team)];
  }
  return logo >= 0 && logo < static_cast<int>(Standings::logo_string.size()) ? logo : -1;
}

std::string Tug::NameOf(int team) const {
  if (team == kPlayerTeam) return kelm_.league->my_handle;
  const Season* season = kelm_.season_screen->season.get();
  return season != nullptr && team > 0 ? season->team_name[static_cast<size_t>(team)] : "";
}

void Tug::tugselect() {
  Show(ui.ui_tug_winner_go, false);
  const auto head = [this](const Handle<Picture>& img, const Handle<Label>& name, int team) {
    SetText(name, NameOf(team));
    if (img) ShowLogo(*img, team);
  };
  // The player stands on the side of its slot: slot 1 on the left.
  const bool left_is_mine = kelm_.me == 1;
  head(ui.ui_left_tugger_img, ui.ui_left_tugger_name, left_is_mine ? kPlayerTeam : my_opponent);
  head(ui.ui_right_tugger_img, ui.ui_right_tugger_name, left_is_mine ? my_opponent : kPlayerTeam);
  // Only the player's taps fill a boost bar: the opponent's would stand empty all match, so only the player's shows,
  // with its frame.
  for (size_t slot = 0; slot < ui.ui_tugger_boost_bar_go.size(); ++slot) {
    const Handle<Object>& bar = ui.ui_tugger_boost_bar_go[slot];
    const Handle<Object> frame = bar ? bar->Parent() : Handle<Object>{};
    Show(frame ? frame : bar, static_cast<int>(slot) == kelm_.me);
  }
  SetText(ui.ui_tug_center, "3");
  kelm_.ChangeState(kelm::STATE_TUG);
}

// ---- The match ----

void Tug::ResetTug() {
  tug_started = false;
  tug_start_timer = kCountdown;
  update_tug_bracket = true;
  // A match starts undecided: the last one's result must not end this one in its first step.
  kelm_.tug_done = false;
  tug_won = -1;
  wrecked_at = {0, 0};
  match_time = 0;
  kelm_.pull->ClearOutOfCourse();
  kelm_.pull->done_wait = Pull::done_wait_atomic;
  kelm_.done = false;
  kelm_.show_add_weight = false;
  kelm_.show_add_weight_number = 0;

  // Where the tug starts above the pull lane, its deck is laid over the lane before the trucks are set on it.
  if (const Handle<Object>& stage = kelm_.scenery.ui.tug_stage_go[static_cast<size_t>(kelm_.venue)]) {
    stage->SetActive(true);
  }

  kelm_.tractor = {};
  kelm_.tractor_go = {};
  Spawners& spawners = *kelm_.spawners;
  const int k = kelm_.GetEngine().random.Int(0, kTrucksPerClass);  // may be the player's own model
  spawners.CreateTugVehicle(kelm_.me, kelm_.c, kelm_.i);
  spawners.CreateTugVehicle(kelm_.them, kelm_.c, k);
  for (const Handle<vehicle>& truck : kelm_.tractor) {
    if (!truck || !truck->chassis) continue;
    truck->is_tug = true;
    // Both stand on their deck before the chains are laid between them, so that neither moves the other's chain.
    truck->SetDownOnGround();
    truck->chassis_hj = truck->chassis->Add<HingeJoint>(kelm_.GetEngine().physics, nullptr);
  }
  spawners.CreateTugChain(kelm_.me);
  spawners.CreateTugChain(kelm_.them);
}

void Tug::Step_Tug() {
  StepBoostRhythm();
  tug_boost = std::min(tug_boost * kBoostDecay, 1.0f);
  if (const Handle<Object>& bar = ui.ui_tugger_boost_bar_go[static_cast<size_t>(kelm_.me)]) {
    bar->SetLocalScale({tug_boost, 1, 1});
  }
  kelm_.camera.UpdateTugCamera();
  MarkOutOfCourse();
  if (!tug_started) Countdown();
  if (tug_started && !kelm_.tug_done) {
    match_time += kStepTime;
    UpdateTugAI();
    int winner = WinTest();
    if (winner < 0) winner = WreckTest();
    if (winner >= 0) Decide(winner);
  }
  if (kelm_.tug_done && update_tug_bracket) Finish();
  kelm_.gauges.Step_Needles(kelm_.tractor[kelm_.me]);
}

void Tug::MarkOutOfCourse() {
  // The trigger holds its contact until the next match, so a truck that has left the course stays marked.
  const oobcollider* ooc = kelm_.pull->OutOfCourse();
  if (ooc == nullptr || !ooc->collided || ooc->collided_num < 0 || ooc->collided_num > 1) return;
  if (const Handle<vehicle>& truck = kelm_.tractor[static_cast<size_t>(ooc->collided_num)]) truck->is_oob = true;
}

void Tug::Countdown() {
  tug_start_timer -= kStepTime;
  SetText(ui.ui_tug_center, std::to_string(static_cast<int>(tug_start_timer)));
  const Handle<vehicle>& mine = kelm_.tractor[static_cast<size_t>(kelm_.me)];
  if (tug_start_timer > 1 && !(mine && mine->clutch_touched)) return;
  SetText(ui.ui_tug_center, "Go");
  tug_started = true;
  const Handle<vehicle>& theirs = kelm_.tractor[static_cast<size_t>(kelm_.them)];
  kelm_.controls.GasDown(theirs);
  if (theirs) theirs->clutch = 1;
  kelm_.tug_done = false;
}

int Tug::WinTest() const {
  const vehicle* first = kelm_.tractor[0].Get();
  const vehicle* second = kelm_.tractor[1].Get();
  if (first == nullptr || second == nullptr || !first->chassis) return -1;
  const Season* season = kelm_.season_screen->season.get();
  const int dir = season != nullptr ? SLib::tug_dir[season->league][season->this_race] : kFixedBoundary;
  // Every tug runs along z, slot 0 facing +z; the one race with a range of its own measures it along the same line.
  const float range =
      dir == kRangeBoundary ? static_cast<float>(SLib::tug_range[season->league][season->this_race]) : kFixedRange;
  const float start = Terrains::start_pos[static_cast<size_t>(kelm_.RaceVenue())][Terrains::kTugStart].z;
  const float z0 = first->chassis->Position().z;
  float wheels_up_limit = kNoBoundaryWheelsUp;
  if (dir == kRangeBoundary || dir == kFixedBoundary) {
    if (z0 > start + range) return 0;
    if (z0 < start - range) return 1;
    wheels_up_limit = dir == kRangeBoundary ? kRangeWheelsUp : kFixedWheelsUp;
  }
  if (first->wheel_visuals.wheels_up_timer > wheels_up_limit) return 1;
  if (second->wheel_visuals.wheels_up_timer > wheels_up_limit) return 0;
  if (first->is_oob) return 1;
  if (second->is_oob) return 0;
  return -1;
}

int Tug::WreckTest() {
  for (size_t slot = 0; slot < 2; ++slot) {
    const Handle<vehicle>& truck = kelm_.tractor[slot];
    if (truck && truck->crashed && wrecked_at[slot] == 0) wrecked_at[slot] = match_time;
  }
  // Two wrecks stand still for good: the first to go loses, and slot 1 takes a tie.
  if (wrecked_at[0] == 0 || wrecked_at[1] == 0) return -1;
  return wrecked_at[0] <= wrecked_at[1] ? 1 : 0;
}

void Tug::Decide(int slot) {
  kelm_.tug_done = true;
  tug_won = slot;
  // The trucks come apart.
  for (const std::vector<Handle<Object>>& chain : kelm_.spawners->tug_chain_go) {
    if (!chain.empty()) Destroy(chain.front());
  }
}

void Tug::Finish() {
  for (const Handle<vehicle>& truck : kelm_.tractor) {
    kelm_.controls.GasUp(truck);
    if (!truck) continue;
    truck->do_brake = true;
    truck->brake = kFinishBrake;
  }
  update_tug_bracket = false;
  SetTugBracket();
  if (tug_lost) {
    while (!tug_tournament_complete) SetTugBracket();
    ShowResult("You Lost", "Pack up and go home", true);
  } else if (tug_tournament_complete) {
    ShowResult("First Place", "Youre the best around", true);
  } else {
    ShowResult("You Won", "On to the next round", false);
  }
}

void Tug::ShowResult(const std::string& title, const std::string& sub, bool to_standings) {
  SetText(ui.ui_tug_winner_t, title);
  SetText(ui.ui_tug_winner_sub_t, sub);
  if (const Handle<Button>& button = ui.ui_tug_finish_b) {
    if (to_standings) {
      button->on_click.Set([this] { tugtournamentdoneselect(); });
    } else {
      button->on_click.Set([this] { tugleaveselect(); });
    }
  }
  Show(ui.ui_tug_winner_go, true);
}

void Tug::UpdateTugAI() {
  const Handle<vehicle>& handle = kelm_.tractor[static_cast<size_t>(kelm_.them)];
  if (!handle || !handle->chassis) return;
  vehicle& v = *handle;
  const float yaw = Yaw(v);

  const auto ramp = [&v](float toward) {
    v.switch_steer = true;
    v.switch_steer_dir = toward;
  };
  if (kelm_.them == 1) {
    if (yaw < 160) {
      ramp(1);
    } else if (v.switch_steer_dir == 1) {
      ramp(0);
    } else if (yaw < 180) {
      v.steer = 180 - yaw;
    }
    if (yaw > 210) {
      ramp(-1);
    } else if (v.switch_steer_dir == -1) {
      ramp(0);
    } else if (yaw > 180) {
      v.steer = -(yaw - 180);
    }
  } else {
    if (yaw < 180 && yaw > 30) {
      ramp(-1);
    } else if (v.switch_steer_dir == -1) {
      ramp(0);
    } else if (yaw > 0 && yaw < 180) {
      v.steer = -yaw;
    }
    if (yaw > 180 && yaw < 310) {
      ramp(1);
    } else if (v.switch_steer_dir == 1) {
      ramp(0);
    } else if (yaw > 180 && yaw < 360) {
      v.steer = 360 - yaw;
    }
  }
  if (glm::length(v.wheelie_torque) > kWheelieTorqueEase) {
    v.gas *= kGasEase;
  } else if (v.gas < 1) {
    v.gas *= kGasRise;
  }
}

// ---- The boost rhythm ----

void Tug::BoostTap() {
  tug_boost *= kTapCost;
  if (tug_boost_go || (tug_boost_do_interval_set && tug_boost_interval_set != 0)) {
    tug_boosted = true;
  } else if (!tug_boost_do_interval_set) {
    tug_boost_interval_count = 0;
    tug_boost_interval_set = 0;
    tug_boost_do_interval_set = true;
    tug_boost_setting_interval = true;
    tug_boost_time_set_count_reset = 0;
  } else {
    tug_interval_now = false;
    tug_boost_interval_set = tug_boost_interval_count;
    tug_boost_interval_count = 0;
  }
}

void Tug::StepBoostRhythm() {
  if (tug_boost_go) {
    StepLockedBeat(kelm_.tractor[static_cast<size_t>(kelm_.me)].Get());
  } else if (tug_boost_setting_interval) {
    StepLearnedBeat();
  }
}

void Tug::StepLockedBeat(vehicle* mine) {
  const BeatPhase phase = AdvanceBeat(tug_boost_timer, tug_boost_interval);
  if (phase.in_window) {
    if (phase.entered) {
      tug_boost_now = true;
      ShowBoostImage(true);
    }
    if (!tug_boosted) return;
    tug_boost += phase.into_window * kBoostGain;
    tug_boost_reset -= 1;
    tug_boost_now = false;
    ShowBoostImage(false);
    tug_boosted = false;
    if (tug_boost >= 1 && mine != nullptr) mine->tug_boost = kBoostTorque;
    return;
  }
  if (!tug_boost_now) return;
  // A window passed without a tap.
  tug_boost_now = false;
  ShowBoostImage(false);
  tug_boost_reset += 1;
  if (tug_boost_reset < kMissesThatDrop) return;
  tug_boost_reset = 0;
  tug_boost_go = false;
  tug_boost_do_interval_set = false;
}

void Tug::StepLearnedBeat() {
  if (tug_boost_interval_set <= 0) {
    tug_boost_interval_count += kStepTime;  // the beat is being measured
    return;
  }
  const BeatPhase phase = AdvanceBeat(tug_boost_interval_count, tug_boost_interval_set);
  if (phase.in_window) {
    if (phase.entered) {
      tug_interval_now = true;
      ShowBoostImage(true);
    }
    if (!tug_boosted) return;
    tug_boost_time_set_count += 1;
    tug_boost_time_set_count_reset -= 1;
    ShowBoostImage(false);
    tug_boosted = false;
    if (tug_boost_time_set_count < kHitsThatLock) return;
    tug_boost_go = true;
    tug_boost_interval = tug_boost_interval_set;
    // The locked beat carries on in step with the one just learned.
    tug_boost_timer = tug_boost_interval_count;
    tug_boost_now = false;
    tug_boost_setting_interval = false;
    tug_boost_time_set_count = 0;
    return;
  }
  if (!tug_interval_now) return;
  tug_interval_now = false;
  ShowBoostImage(false);
  tug_boost_time_set_count_reset += 1;
  if (tug_boost_time_set_count_reset < kMissesWhileLearning) return;
  tug_boost_do_interval_set = false;
  tug_boost_time_set_count = 0;
  tug_boost_interval_set = 0;
}

void Tug::ShowBoostImage(bool shown) {
  Show(ui.ui_tugger_boost_img_go, shown);
}

// ---- Resolving the bracket ----

bool Tug::Coin() {
  return kelm_.GetEngine().random.Int(0, 2) == 1;
}

void Tug::SetTugBracket() {
  if (this_tug >= kRounds - 1) {
    ResolveFinal();
  } else {
    ResolveRound(this_tug);
  }
}

void Tug::ResolveRound(int r) {
  const int matches = static_cast<int>(race_position.size()) / 2;
  std::vector<int> winners(static_cast<size_t>(matches));
  for (int m = 0; m < matches; ++m) {
    const int a = race_position[2 * static_cast<size_t>(m)];
    const int b = race_position[2 * static_cast<size_t>(m) + 1];
    int winner = 0;
    int loser = 0;
    if (m == my_tug_number) {
      const bool won = tug_won == kelm_.me;
      winner = won ? kPlayerTeam : my_opponent;
      loser = won ? my_opponent : kPlayerTeam;
      tug_lost = !won;
      my_tug_number = won ? m / 2 : -1;
    } else {
      winner = Coin() ? b : a;
      loser = winner == a ? b : a;
    }
    winners[static_cast<size_t>(m)] = winner;
    tug_result_order[static_cast<size_t>((r == 0 ? 7 : 3) - m)] = loser;
  }
  if (r == 0) {
    std::copy(winners.begin(), winners.end(), tug_winner_r0.begin());
  } else {
    std::copy(winners.begin(), winners.end(), tug_winner_r1.begin());
  }
  race_position = winners;
  if (my_tug_number >= 0) {
    const size_t first = 2 * static_cast<size_t>(my_tug_number);
    my_opponent = race_position[first] == kPlayerTeam ? race_position[first + 1] : race_position[first];
  }
  ShowBracketRow(r + 1, winners);
  this_tug = r + 1;
}

void Tug::ResolveFinal() {
  int winner = 0;
  int loser = 0;
  if (my_tug_number < 0) {
    const bool second = Coin();
    winner = tug_winner_r1[second ? 1 : 0];
    loser = tug_winner_r1[second ? 0 : 1];
  } else {
    const bool won = tug_won == kelm_.me;
    winner = won ? kPlayerTeam : my_opponent;
    loser = won ? my_opponent : kPlayerTeam;
    tug_lost = !won;
  }
  tug_result_order[0] = tug_final_winner = winner;
  tug_result_order[1] = loser;
  tug_tournament_complete = true;
  if (Season* season = kelm_.season_screen->season.get()) season->FinishTug(tug_result_order);
}

// ---- Leaving ----

void Tug::tugleaveselect() {
  kelm_.pull->DestroyVenue();
  start_tug = false;
  kelm_.ChangeState(kelm::STATE_BRACKET);
}

void Tug::tugtournamentdoneselect() {
  kelm_.pull->DestroyVenue();
  Standings& standings = *kelm_.standings;
  SetText(standings.ui.ui_standings_heading_main, "Results");
  Show(standings.ui.ui_standings_heading_bar_go, false);
  standings.SetStandingsUI(STANDINGS_TUG);
  standings.show_standings_type = STANDINGS_TUG;
  standings.show_season_standings = true;
  kelm_.ChangeState(kelm::STATE_SEASON);
}

}  // namespace game
