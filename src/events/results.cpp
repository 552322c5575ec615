#include "events/results.h"

#include <algorithm>
#include <charconv>

#include "career/season_screen.h"
#include "catalogs/slib.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "controller/screen_refs.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "events/hill.h"
#include "events/hud.h"
#include "events/leaderboard.h"
#include "events/pull.h"

namespace game {
namespace {

// The count-up: a team's count starts at a random 0.00..1.99 feet, speeds up until two thirds of its result, then
// slows down to a crawl and jumps to the result.
constexpr int kStartHundredths = 200;
constexpr float kSpeedUpUntil = 0.66f;
constexpr float kSpeedUp = 1.05f;
constexpr float kSlowDown = 0.9f;
constexpr float kSlowestSpeed = 0.25f;  // feet a tick

// The board grows while teams count up, and shrinks back once they have.
constexpr float kGrowTo = 1.6f, kGrowRate = 1.03f, kGrown = 1.5f;
constexpr float kShrinkTo = 0.8f, kShrinkRate = 0.97f, kShrunk = 0.85f;

// Panels slide in from the right, one after another, px a step.
constexpr std::array<float, Results::kSliders> kFinalSlide = {510, 610, 710, 810};
constexpr float kPullOffSlide = 510;
constexpr float kSlideStep = 30;

// Shares of the race prize for places 2 and 3 on top of the fee that every podium team gets back.
constexpr std::array<float, Results::kPodium> kPrizeShare = {1, 0.5f, 0.33f};
constexpr int kPayRateShare = 20;  // a payout ticks in over about twenty steps

void SetX(const Handle<Object>& object, float x) {
  if (!object) return;
  Vec3 at = object->Position();
  at.x = x;
  object->SetPosition(at);
}

Vec3 PositionOf(const Handle<Object>& object) {
  return object ? object->Position() : Vec3{0};
}

// The shortest decimal text that reads back as the same float: 2454.5, or 3075.
std::string ShortestText(float value) {
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} ? std::string(text.data(), end) : std::string{};
}

// Every team once: the order's teams as they stand, and any team that is missing in the places left empty.
void CompleteOrder(std::array<int, Results::kTeams>& order) {
  std::array<bool, Results::kTeams> placed{};
  for (int team : order) {
    if (team >= 0 && team < Results::kTeams) placed[team] = true;
  }
  int next = 0;
  for (int& team : order) {
    if (team >= 0 && team < Results::kTeams) continue;
    while (placed[next]) ++next;
    team = next;
    placed[next] = true;
  }
}

}  // namespace

int Results::PrizeFor(int place, int fee, int prize) {
  if (place == 0) return fee + prize;
  return static_cast<int>(static_cast<float>(prize) * kPrizeShare[place] + static_cast<float>(fee));
}

std::string Results::PullPrizeText(int place, int fee, int prize) {
  if (place == 0) return "$" + std::to_string(fee + prize);
  return "$" + ShortestText(static_cast<float>(prize) * kPrizeShare[place] + static_cast<float>(fee));
}

Leaderboard& Results::Board(Event e) {
  return e == Event::kPull ? kelm_.hud->pull_rank : kelm_.hill->hill_rank;
}

void Results::Redraw(Event e) {
  if (e == Event::kPull) {
    kelm_.hud->UpdatePullRank();
  } else {
    kelm_.hill->UpdateHillRank();
  }
}

float& Results::Result(int team) {
  Season& season = *kelm_.season_screen->season;
  return season.team_distance[team][season.this_race];
}

void Results::Reset(Event e) {
  show_final = checked_for_pulloff = run_complete = skip_results = false;
  result_slide = false;  // a pull-off panel still sliding stays where it is
  ADDING_RUN_TIMER_WAIT = 1;
  ADDING_NEXT_TIMER_WAIT = 1;
  ADDING_WAIT_TIMER = 0.05f;
  Podium& podium = PodiumOf(e);
  Show(podium.final_go, false);
  // The hill's leave button is part of its podium and shows with it; the pull's waits for the rows.
  if (e == Event::kPull) Show(podium.leave_go, false);
  Show(podium.skip_go, false);
  Show(podium.driving_go, true);
}

void Results::Step(Event e) {
  if (kelm_.season_screen->season == nullptr) return;
  if (const Handle<Object>& driving = PodiumOf(e).driving_go; driving && driving->IsActive()) Show(driving, false);
  if (!run_complete) return CountUp(e);
  AfterCount(e);
  Shrink(e);
  Slide(e);
}

void Results::CountUp(Event e) {
  Grow(e);
  if (skip_results) return Skip(e);
  if (adding_run) {
    adding_run_timer -= kStepTime;
    if (adding_run_timer < 0) Tick();
    Redraw(e);
    return;
  }
  adding_next_timer -= kStepTime;
  if (adding_next_timer < 0) NextTeam(e);
}

void Results::Grow(Event e) {
  const Handle<Object>& board = Board(e).ui.ui_pull_rank_go;
  if (!grow_pullrank || !board) return;
  const Vec3 scale = board->LocalScale();
  if (scale.x < kGrowTo) {
    board->SetLocalScale({scale.y * kGrowRate, scale.y * kGrowRate, scale.z});
  } else {
    board->SetLocalScale(Vec3{kGrown});
    grow_pullrank = false;
  }
}

void Results::Skip(Event e) {
  // Only a team that is counting has a result held back; the teams not yet counted still hold their own.
  if (adding_run) Result(kelm_.race_position[kelm_.current_run]) = adding_run_final;
  kelm_.current_run = kelm_.total_pullers - 1;
  run_complete = true;
  adding_run = false;
  Redraw(e);
}

void Results::Tick() {
  adding_run_timer = ADDING_WAIT_TIMER;
  float& shown = Result(kelm_.race_position[kelm_.current_run]);
  float v = shown;
  const float u = adding_run_final;
  const bool counting = v < u;
  if (counting) {
    if (v == 0) {
      v = static_cast<float>(kelm_.GetEngine().random.Int(0, kStartHundredths)) / 100;
    } else if (v < kSpeedUpUntil * u) {
      adding_run_speed *= kSpeedUp;
    } else if (adding_run_speed > kSlowestSpeed) {
      adding_run_speed *= kSlowDown;
    } else {
      v = u;
    }
    v += adding_run_speed;
  }
  if (v >= u || !counting) {
    v = u;
    adding_run = false;
    adding_next_timer = ADDING_NEXT_TIMER_WAIT;
  }
  shown = v;
}

void Results::NextTeam(Event e) {
  Podium& podium = PodiumOf(e);
  if (kelm_.current_run >= kelm_.total_pullers - 1) {
    run_complete = true;
    Show(podium.skip_go, false);
    Redraw(e);
    return;
  }
  adding_run = true;
  adding_run_speed = 1;
  kelm_.current_run += 1;
  const int team = kelm_.race_position[kelm_.current_run];
  kelm_.season_screen->current_run_racer = team;
  adding_run_final = Result(team);
  Result(team) = 0;
  adding_run_timer = ADDING_RUN_TIMER_WAIT;
  Redraw(e);
  Show(podium.skip_go, true);
  if (kelm_.pull->do_grow_pullrank) {
    kelm_.pull->do_grow_pullrank = false;
    grow_pullrank = true;
  }
}

void Results::AfterCount(Event e) {
  if (e == Event::kHill) {
    if (!show_final) Final(e);
    return;
  }
  if (checked_for_pulloff) return;
  checked_for_pulloff = true;
  kelm_.pull->PullOffRule();
}

void Results::SlideInPullOff(Vec3 panel_home) {
  result_slide = shrink_pullrank = true;
  result_home[0] = panel_home;
  result_amt = {kPullOffSlide, 0, 0, 0};
}

void Results::Shrink(Event e) {
  const Handle<Object>& board = Board(e).ui.ui_pull_rank_go;
  if (!shrink_pullrank || !board) return;
  const Vec3 scale = board->LocalScale();
  if (scale.x > kShrinkTo) {
    board->SetLocalScale({scale.y * kShrinkRate, scale.y * kShrinkRate, scale.z});
  } else {
    board->SetLocalScale(Vec3{kShrunk});
    shrink_pullrank = false;
  }
}

void Results::Slide(Event e) {
  if (!result_slide) return;
  result_slide_continue = false;
  for (float& amt : result_amt) {
    if (amt > 0) {
      amt -= kSlideStep;
      result_slide_continue = true;
    } else {
      amt = 0;
    }
  }
  if (!result_slide_continue) result_slide = false;

  if (e == Event::kPull && kelm_.season_screen->pulloff) {
    const Pull::Ui& pull = kelm_.pull->ui;
    if (pull.ui_pulloff_go && !pull.ui_pulloff_go->IsActive()) Show(pull.ui_pulloff_go, true);
    if (pull.ui_pulloff_b_go && !pull.ui_pulloff_b_go->IsActive()) Show(pull.ui_pulloff_b_go, true);
    SetX(pull.ui_pulloff_go, result_home[0].x + result_amt[0]);
  }
  if (!show_final) return;
  Podium& podium = PodiumOf(e);
  if (podium.final_go && !podium.final_go->IsActive()) Show(podium.final_go, true);
  SetX(podium.final_label_go, result_home[0].x + result_amt[0]);
  for (int k = 0; k < kPodium; ++k) SetX(podium.ri_go[k], result_home[k + 1].x + result_amt[k + 1]);
  if (e == Event::kPull && !result_slide) Show(podium.leave_go, true);
}

void Results::Final(Event e) {
  const bool after_pulloff = e == Event::kPull && kelm_.season_screen->pulloff;
  result_slide = show_final = shrink_pullrank = true;
  if (e == Event::kPull) kelm_.season_screen->pulloff = false;
  Podium& podium = PodiumOf(e);
  result_home[0] = PositionOf(podium.final_label_go);
  for (int k = 0; k < kPodium; ++k) result_home[k + 1] = PositionOf(podium.ri_go[k]);
  result_amt = kFinalSlide;
  OrderFinish(e, after_pulloff);
  ShowPodium(e);
  TellSeason(e, after_pulloff);
}

void Results::OrderFinish(Event e, bool after_pulloff) {
  const std::array<int, kTeams>& board = Board(e).rank_order;
  // After a pull-off the group takes its places from the board; the places below were kept from the first runs.
  const int from_board = after_pulloff ? std::clamp(kelm_.total_pullers, 0, kTeams) : kTeams;
  std::copy_n(board.begin(), from_board, final_order.begin());
  CompleteOrder(final_order);
}

void Results::ShowPodium(Event e) {
  const Season& season = *kelm_.season_screen->season;
  const int fee = SLib::race_fee[season.league][season.this_race];
  const int prize = SLib::race_prize[season.league][season.this_race];
  Podium& podium = PodiumOf(e);
  for (int k = 0; k < kPodium; ++k) {
    const int team = final_order[k];
    const int amount = PrizeFor(k, fee, prize);
    SetText(podium.name[k], season.team_name[team]);
    // The hill shows the whole dollars paid; the pull the amount before it is cut.
    const std::string text = e == Event::kPull ? PullPrizeText(k, fee, prize) : "$" + std::to_string(amount);
    SetText(podium.prize[k], text);
    // The entry fee was paid when the event began; only the podium is paid back.
    if (team == 0) kelm_.wallet.QueuePayIn(amount, amount / kPayRateShare, Wallet::Pending::kAdd);
  }
}

void Results::TellSeason(Event e, bool after_pulloff) {
  Season& season = *kelm_.season_screen->season;
  const Pull& pull = *kelm_.pull;
  if (e == Event::kHill) {
    saved::MyDistance(season.this_race).Write(kelm_.GetEngine().prefs, pull.first_pull_string + ":");
    season.FinishHill(final_order);
    return;
  }
  my_distance_string = pull.first_pull_string + ":";
  if (after_pulloff) my_distance_string += pull.PullOffDistanceText() + ":";
  season.FinishPull(final_order, my_distance_string);
}

void Results::resultskipselect() {
  Show(ui.pull.skip_go, false);
  ADDING_RUN_TIMER_WAIT = ADDING_NEXT_TIMER_WAIT = ADDING_WAIT_TIMER = 0;
  skip_results = true;
}

void Results::hillresultskipselect() {
  Show(ui.hill.skip_go, false);
  ADDING_RUN_TIMER_WAIT = ADDING_NEXT_TIMER_WAIT = ADDING_WAIT_TIMER = 0;
  skip_results = true;
}

}  // namespace game
