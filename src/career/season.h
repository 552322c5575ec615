#pragma once

#include <array>
#include <string>
#include <vector>

namespace game {

// The standings views, by what orders their rows.
enum StandingsView : int {
  STANDINGS_PULL = 0,
  STANDINGS_SEASON = 1,
  STANDINGS_START = 2,
  STANDINGS_TUG = 3,  // points of the last tug-of-war
  STANDINGS_HILL = 4,
  STANDINGS_FINAL = 5,
};

// The record of one running season: where it stands in its league's nine races, and its eight teams, team 0 being
// the player's.
class Season {
 public:
  static constexpr int kTeams = 8;
  static constexpr int kRaces = 9;
  using Order = std::array<int, kTeams>;  // team indices, the winner first
  static constexpr Order kTugPoints = {10, 8, 4, 4, 1, 1, 1, 1};

  // Scores a tug-of-war from its finishing order.
  void FinishTug(const Order& f) {
    for (int k = 0; k < kTeams; ++k) team_points[static_cast<size_t>(f[static_cast<size_t>(k)])] += kTugPoints[k];
    next_race += 1;
  }

  std::array<std::string, kTeams> team_name;
  std::array<int, kTeams> team_logo{};
  std::array<int, kTeams> team_points{};
  std::vector<int> puller_list = {0, 1, 2, 3, 4, 5, 6, 7};
  int league = 0;     // 0..5
  int this_race = 0;  // the race in play, 0..8
  int next_race = 0;
};

}  // namespace game
