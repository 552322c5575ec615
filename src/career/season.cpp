/*
 * Keeps the record of one season in memory and mirrors it to the preferences. BuildSeason either
 * restores a saved season at once or asks the league for teams, in which case FinishBuild saves
 * the result and sets `built`. Each finished race goes through Score, which needs `this_race` set
 * beforehand and then moves `next_race` on. Standings, cut and final place are worked out from the
 * scores on demand. Saved flags let the prize and the upload be taken once, until Close or a new
 * build clears them.
 */
#include "career/season.h"

#include <algorithm>
#include <climits>

#include "career/career.h"
#include "catalogs/slib.h"
#include "controller/saved_keys.h"
#include "engine/math/random.h"
#include "engine/prefs/prefs.h"
#include "league/league.h"

namespace game {
namespace {

// Ranks are compared with a strict "less than", so a rank has to be below this to win a pass.
constexpr int kLowestRankStart = 1'000'000'000;  // the opponents view orders ranks from here down
// One below zero, so a team with 0 points still beats it, while a missing result of -1 does not.
constexpr int kHighestValueStart = -1;
// Races count from 0: 2 is the third race and 5 the sixth.
constexpr int kCutAfterThird = 2, kCutAfterSixth = 5;  // this_race of the races that a cut follows
constexpr float kCutShare = 0.5f;

// The local opponent fill, in feet.
constexpr float kNoBestPullFeet = 250;
// Offsets from the player's best pull: a best of 250 gives first pulls from 150 to 309.
constexpr int kFirstBelowBest = 100, kFirstAboveBest = 59;
// Both ends lie below the best, the upper one being negative: a best of 310 gives pull-offs from
// 60 to 259.
constexpr int kPulloffBelowBest = 250, kPulloffAboveBest = -51;
constexpr int kReplacementLow = 10, kReplacementHigh = 49;
constexpr int kHillLow = 20, kHillHigh = 99;
constexpr int kDrawnRankLow = 1000, kDrawnRankHigh = 9998;
constexpr float kFullPullFeet = 300;

// Both ends included.
int Uniform(engine::Random& random, int low, int high) {
  return random.Int(low, high + 1);
}

// Zero passes unchanged; a negative distance becomes 10 to 49 feet.
int PositiveOrReplacement(engine::Random& random, int feet) {
  return feet < 0 ? Uniform(random, kReplacementLow, kReplacementHigh) : feet;
}

}  // namespace

Season::Season(engine::Prefs& prefs, Career& career, League& league)
    : prefs_(prefs), career_(career), league_(league) {}

// A saved `next_race` of 0 means there is nothing to resume, which includes a season whose first
// race has not been scored. On that path `league` is not read from the preferences, so the caller
// must have set it.
void Season::BuildSeason(const TruckChoice& truck) {
  next_race = saved::NextRace().Read(prefs_);
  if (next_race == 0) return CreateSeason(truck);
  for (int t = 0; t < kTeams; ++t) ResumeTeam(t);
  league = saved::SeasonLeague().Read(prefs_);
  built = true;
  set_ui = true;
}

void Season::ResumeTeam(int t) {
  // The player's name and logo come from the profile rather than the season's keys, so a changed
  // profile shows in a running season.
  if (t == 0) {
    team_name[t] = league_.my_handle;
    team_logo[t] = league_.my_logo;
  } else {
    team_name[t] = saved::TeamName(t).Read(prefs_);
    team_logo[t] = saved::TeamLogo(t).Read(prefs_);
  }
  team_points[t] = saved::TeamPoints(t).Read(prefs_);
  // Distances are not saved; they stay 0 until a race is prepared.
  team_distance[t] = {};
  for (int r = 0; r < kRaces; ++r) {
    team_first[t][r] = saved::TeamFirst(t, r).Read(prefs_);
    const saved::FloatKey pulloff = saved::TeamPulloff(t, r);
    const float stored = pulloff.Read(prefs_);
    // Leaves the no-pull-off marker as the one negative value that later code has to tell apart.
    team_pulloff[t][r] = stored < 0 && stored != wire::kNoPulloff ? pulloff.fallback : stored;
    team_race_points[t][r] = saved::TeamRacePoints(t, r).Read(prefs_);
  }
}

void Season::CreateSeason(const TruckChoice& truck) {
  next_race = 0;
  ClearResults();
  league_.Net_Get_Season_Teams(*this, truck);
}

void Season::ClearResults() {
  team_first = {};
  team_pulloff = {};
  team_distance = {};
  team_race_points = {};
}

// Saves the whole new season, with empty race results, so that it can be resumed. The prize and
// upload flags are cleared here too, or those of an earlier season would block this one's.
void Season::FinishBuild() {
  for (int t = 0; t < kTeams; ++t) {
    saved::TeamName(t).Write(prefs_, team_name[t]);
    saved::TeamLogo(t).Write(prefs_, team_logo[t]);
    saved::TeamPoints(t).Write(prefs_, team_points[t]);
    for (int r = 0; r < kRaces; ++r) {
      saved::TeamFirst(t, r).Write(prefs_, team_first[t][r]);
      saved::TeamPulloff(t, r).Write(prefs_, team_pulloff[t][r]);
      saved::TeamRacePoints(t, r).Write(prefs_, 0);
    }
  }
  for (int r = 0; r < kRaces; ++r) saved::MyDistance(r).Write(prefs_, std::string(wire::kNoRaceResult));
  saved::SeasonUploaded().Write(prefs_, 0);
  saved::SeasonPrizePaid().Write(prefs_, 0);
  built = true;
  set_ui = true;
}

void Season::FillLocalOpponents(int from, engine::Random& random, const TruckChoice& truck) {
  std::vector<bool> drawn(wire::OpponentField().size(), false);
  // Starts at 1 at the lowest, so the player's own team is not overwritten. A `from` of 5 fills
  // teams 5, 6 and 7.
  for (int t = std::max(from, 1); t < kTeams; ++t) {
    DrawLocalTeam(t, drawn, random);
    for (int r = 0; r < kRaces; ++r) DrawLocalRace(t, r, random, truck);
  }
}

// A name that no other team of this fill has, a logo and a rank.
void Season::DrawLocalTeam(int t, std::vector<bool>& drawn, engine::Random& random) {
  const auto names = wire::OpponentField();
  int k = 0;
  // Ends only if an undrawn name is left, so the field needs at least as many names as there are
  // teams to fill, up to seven.
  do {
    k = Uniform(random, 0, static_cast<int>(names.size()) - 1);
  } while (drawn[k]);
  drawn[k] = true;
  team_name[t] = names[k];
  team_logo[t] = Uniform(random, 0, wire::kDrawnLogos - 1);
  team_rank[t] = Uniform(random, kDrawnRankLow, kDrawnRankHigh);
}

// A pull around the player's best pull of the race, a hill climb's height, or nothing for a tug-of-war.
void Season::DrawLocalRace(int t, int r, engine::Random& random, const TruckChoice& truck) {
  const int type = SLib::race_type[league][r];
  if (type == SLib::RACE_TYPE_HILL) {
    team_first[t][r] = static_cast<float>(Uniform(random, kHillLow, kHillHigh));
    return;
  }
  if (type != SLib::RACE_TYPE_PULL) return;
  const int a = static_cast<int>(saved::BestPull(truck.c, truck.i, league, r, kNoBestPullFeet).Read(prefs_));
  const int first = PositiveOrReplacement(random, Uniform(random, a - kFirstBelowBest, a + kFirstAboveBest));
  team_first[t][r] = static_cast<float>(first);
  team_pulloff[t][r] = wire::kNoPulloff;
  // With a best of 280 the first pull is 180 to 339: a 299 keeps the marker, a 300 also gets a
  // pull-off of 30 to 229.
  if (first < kFullPullFeet) return;
  const int pulloff = Uniform(random, a - kPulloffBelowBest, a + kPulloffAboveBest);
  team_pulloff[t][r] = static_cast<float>(PositiveOrReplacement(random, pulloff));
}

void Season::FinishPull(const Order& f, std::string_view my_distance_string) {
  Score(f, kPullPoints, my_distance_string);
}

void Season::FinishHill(const Order& f) {
  Score(f, kHillPoints, std::nullopt);
}

void Season::FinishTug(const Order& f) {
  Score(f, kTugPoints, std::nullopt);
}

// `f` lists teams by place, so the team in f[k] gets points[k], and each team must occur once.
// Only team 0's share goes to the career as well.
void Season::Score(const Order& f, const Order& points, std::optional<std::string_view> my_distance) {
  // A finished season has no race left to score.
  if (this_race < 0 || this_race >= kRaces || next_race >= kRaces) return;
  for (int k = 0; k < kTeams; ++k) {
    const int team = f[k];
    const int p = points[k];
    team_points[team] += p;
    team_race_points[team][this_race] = p;
    saved::TeamPoints(team).Write(prefs_, team_points[team]);
    saved::TeamRacePoints(team, this_race).Write(prefs_, p);
    if (team != 0) continue;
    if (my_distance) saved::MyDistance(this_race).Write(prefs_, std::string(*my_distance));
    career_.AddPoints(p);
  }
  SetNextRace();
}

void Season::SetNextRace() {
  next_race += 1;
  saved::NextRace().Write(prefs_, next_race);
  set_ui = true;
}

// Picks the best unplaced team in each pass. The comparison is strict, so a tie goes to the lower
// team index: points of 10, 8 and 10 for teams 0, 1 and 2 give the order 0, 2, 1.
Season::Order Season::OrderStandings(int w) const {
  std::array<int, kTeams> value{};
  for (int t = 0; t < kTeams; ++t) {
    switch (w) {
      case STANDINGS_SEASON:
      case STANDINGS_FINAL:
        value[t] = team_points[t];
        break;
      case STANDINGS_START:
        value[t] = team_rank[t];
        break;
      // The single-race views read `this_race`, which must be 0 to 8 here.
      default:
        value[t] = team_race_points[t][this_race];
    }
  }
  const bool lowest_first = w == STANDINGS_START;
  Order order{};
  std::array<bool, kTeams> placed{};
  for (int pass = 0; pass < kTeams; ++pass) {
    int best_team = -1;
    int best = lowest_first ? kLowestRankStart : kHighestValueStart;
    for (int t = 0; t < kTeams; ++t) {
      if (placed[t] || !(lowest_first ? value[t] < best : value[t] > best)) continue;
      best = value[t];
      best_team = t;
    }
    // Nothing beat the start value (a missing result): the first team not yet placed.
    if (best_team < 0) best_team = static_cast<int>(std::find(placed.begin(), placed.end(), false) - placed.begin());
    placed[best_team] = true;
    order[pass] = best_team;
  }
  return order;
}

std::optional<int> Season::CutThreshold() const {
  if (this_race != kCutAfterThird && this_race != kCutAfterSixth) return std::nullopt;
  const int leader = OrderStandings(STANDINGS_SEASON)[0];
  // The cast drops the fraction: a leader with 25 points gives a threshold of 12.
  return static_cast<int>(static_cast<float>(team_points[leader]) * kCutShare);
}

int Season::FinalPlace() const {
  const Order order = OrderStandings(STANDINGS_FINAL);
  return static_cast<int>(std::find(order.begin(), order.end(), 0) - order.begin());
}

std::optional<int> Season::TakeSeasonPrize() {
  const int place = FinalPlace();
  const auto& prizes = SLib::season_final_prize[league];
  // The table may hold fewer prizes than there are teams; places past its end win nothing.
  if (!Finished() || place >= static_cast<int>(prizes.size())) return std::nullopt;
  if (saved::SeasonPrizePaid().Read(prefs_) == 1) return std::nullopt;
  saved::SeasonPrizePaid().Write(prefs_, 1);
  return prizes[place];
}

bool Season::TakeUpload() {
  if (!Finished() || saved::SeasonUploaded().Read(prefs_) == 1) return false;
  // Marked when permission is given, not when an upload succeeds.
  saved::SeasonUploaded().Write(prefs_, 1);
  return true;
}

void Season::Close() {
  // Capped before the addition, so a full counter stays at INT_MAX instead of overflowing.
  saved::MySeason().Write(prefs_, std::min(saved::MySeason().Read(prefs_), INT_MAX - 1) + 1);
  saved::NextRace().Write(prefs_, 0);
  saved::SeasonUploaded().Write(prefs_, 0);
  saved::SeasonPrizePaid().Write(prefs_, 0);
}

std::string Season::PointsText() const {
  return built ? std::to_string(team_points[0]) + " pts" : "-- pts";
}

}  // namespace game
