#pragma once

#include <array>
#include <string>

namespace game {

// The record of one running season: where it stands in its league's nine races.
class Season {
 public:
  static constexpr int kTeams = 8;  // team 0 is the player's
  static constexpr int kRaces = 9;

  int league = 0;     // 0..5
  int this_race = 0;  // the race in play, 0..8
  int next_race = 0;
  std::array<std::string, kTeams> team_name;
  // Each team's result in each race: feet for a pull or a hill climb, -1 before it has one.
  std::array<std::array<float, kRaces>, kTeams> team_distance{};
};

}  // namespace game
