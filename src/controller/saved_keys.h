#pragma once

// Every saved key that the controller reads or writes, each with its default and the values that it may take. A
// stored value out of its range, of another type, or not finite reads as the default, so a damaged or edited save
// can't put the game into a state that it never makes itself.

#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "engine/prefs/prefs.h"

namespace game::saved {

using engine::Prefs;

struct IntKey {
  std::string name;
  int fallback = 0;
  int min = INT_MIN;
  int max = INT_MAX;

  int Read(const Prefs& prefs) const {
    const int stored = prefs.GetInt(name, fallback);
    return stored >= min && stored <= max ? stored : fallback;
  }
  void Write(Prefs& prefs, int value) const { prefs.Set(name, value); }
  void Delete(Prefs& prefs) const { prefs.Delete(name); }
};

struct FloatKey {
  std::string name;
  float fallback = 0;
  float min = -INFINITY;
  float max = INFINITY;

  float Read(const Prefs& prefs) const {
    const float stored = prefs.GetFloat(name, fallback);
    return std::isfinite(stored) && stored >= min && stored <= max ? stored : fallback;
  }
  void Write(Prefs& prefs, float value) const { prefs.Set(name, value); }
};

struct StringKey {
  std::string name;
  std::string fallback;

  std::string Read(const Prefs& prefs) const { return prefs.GetString(name, fallback); }
  void Write(Prefs& prefs, std::string value) const { prefs.Set(name, std::move(value)); }
};

inline std::string Index(int n) {
  return "[" + std::to_string(n) + "]";
}

inline constexpr int kTruckClasses = 5;
inline constexpr int kTrucksPerClass = 3;
inline constexpr int kHighestQuality = 5;
inline constexpr int kLogoCount = 28;
inline constexpr int kSeasonRaces = 9;
inline constexpr int kLastLeague = 5;
inline constexpr int kMostRacePoints = 10;   // a win
inline constexpr float kMostFeet = 100'000;  // far past any pull or climb
inline constexpr int kLastCard = 2;          // legend
inline constexpr int kLastRankLevel = 6;     // legend
inline constexpr int kFullPullsForBonus = 9;

// Graphics quality level, 0 the cheapest.
inline IntKey Quality() {
  return {"quality", kHighestQuality, 0, kHighestQuality};
}

// The selected truck: class c and index i. A new game has (0, 1) selected.
inline IntKey SelectedClass() {
  return {"c", 0, 0, kTruckClasses - 1};
}
inline IntKey SelectedIndex() {
  return {"i", 1, 0, kTrucksPerClass - 1};
}
// 1 when truck (c, i) has been bought.
inline IntKey Owned(int c, int i) {
  return {"owned" + Index(c) + Index(i), 0, 0, 1};
}

// The money in whole dollars; it may be below zero.
inline IntKey Money() {
  return {"ld", 33000};
}
// What is still to move of an interrupted pay-in or pay-out; never below zero.
inline IntKey PayInRest() {
  return {"add_ld_amt", 0, 0};
}
inline IntKey PayOutRest() {
  return {"rm_ld_amt", 0, 0};
}

// The league profile: -1 until the league server has given one.
inline IntKey MyId() {
  return {"my_id", -1, -1};
}
inline StringKey MyHandle() {
  return {"my_handle", "---"};
}
inline IntKey MyLogo() {
  return {"my_logo", -1, -1, kLogoCount - 1};
}
inline IntKey MySeason() {
  return {"my_season", 0, 0};
}
// World rank from the league server, -1 none yet.
inline IntKey MyRank() {
  return {"my_rank", -1, -1};
}

// Career: points, the highest card (-1 none, 0 rookie, 1 pro, 2 legend) and the rank level 0..6.
inline IntKey CareerPoints() {
  return {"points", 0, 0};
}
inline IntKey MyCard() {
  return {"my_card", -1, -1, kLastCard};
}
inline IntKey MyRankLevel() {
  return {"my_rank_level", 0, 0, kLastRankLevel};
}

// 1 while a card is earned whose bonus the farm has not paid yet.
inline IntKey CardUnpaid() {
  return {"do_next_card", 0, 0, 1};
}

// The best pull of truck (c, i) in race r of a league, in feet; each reader names its own default.
inline FloatKey BestPull(int c, int i, int league, int r, float fallback) {
  return {"best_pull" + Index(c) + Index(i) + Index(league) + Index(r), fallback, 0, kMostFeet};
}

// The season in play. `next_race` 1..8 resumes at the calendar, 9 at the final standings; 0 is no season.
inline IntKey NextRace() {
  return {"next_race", 0, 0, kSeasonRaces};
}
inline IntKey SeasonLeague() {
  return {"league", 0, 0, kLastLeague};
}
inline StringKey TeamName(int t) {
  return {"team_name" + Index(t), "---"};
}
inline IntKey TeamLogo(int t) {
  return {"team_logo" + Index(t), 0, 0, kLogoCount - 1};
}
inline IntKey TeamPoints(int t) {
  return {"team_points" + Index(t), 0, 0, kSeasonRaces * kMostRacePoints};
}
inline FloatKey TeamFirst(int t, int r) {
  return {"team_first" + Index(t) + Index(r), 315, 0, kMostFeet};
}
// -1 is no pull-off; any other value below 0 reads as the default.
inline FloatKey TeamPulloff(int t, int r) {
  return {"team_pulloff" + Index(t) + Index(r), 299, -1, kMostFeet};
}
inline IntKey TeamRacePoints(int t, int r) {
  return {"team_race_points" + Index(t) + Index(r), -1, -1, kMostRacePoints};
}
// The player's race result string; see the league's wire format.
inline StringKey MyDistance(int r) {
  return {"my_distance" + Index(r), "-1:"};
}
// 1 once the finished season was sent to the league, and once its prize was queued: each happens once, whatever
// restarts come between.
inline IntKey SeasonUploaded() {
  return {"season_uploaded", 0, 0, 1};
}
inline IntKey SeasonPrizePaid() {
  return {"season_prize_paid", 0, 0, 1};
}

// Full pulls since the last bonus; the ninth pays and starts the count again.
inline IntKey FullPullStreak() {
  return {"fullpull_streak", 0, 0, kFullPullsForBonus - 1};
}

// The longest pull of truck (c, i) at race r of league L, in feet.
inline FloatKey BestPull(int c, int i, int league, int race) {
  return {"best_pull" + Index(c) + Index(i) + Index(league) + Index(race), 0, 0};
}

// 1 once the season's departure has been shown.
inline IntKey SeasonTruckLeaveOnce() {
  return {"show_season_truck_leave_once", 0, 0, 1};
}
// 1 once the player has answered the rating prompt; cleared at every start.
inline IntKey DidARating() {
  return {"did_a_rating", 0, 0, 1};
}

// Seconds spent so far on hay field k (0 or 1).
inline FloatKey HaybaleTimer(int k) {
  return {"haybale_timer" + Index(k), 0, 0};
}

// The last three practice results of a truck, as shown: feet with three digits, inches with two.
inline StringKey PracticeLastFeet(int c, int i, int k) {
  return {"practice_last_feet" + Index(c) + Index(i) + Index(k), "---"};
}
inline StringKey PracticeLastInch(int c, int i, int k) {
  return {"practice_last_inch" + Index(c) + Index(i) + Index(k), "--"};
}

// The practice sled of truck (c, i), in pounds before its drop weights.
inline IntKey PracticeSledMass(int c, int i) {
  return {"practice_sled_mass" + Index(c) + Index(i), 1800, 1};
}

}  // namespace game::saved
