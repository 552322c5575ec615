#pragma once

namespace game {

// The record of one running season: where it stands in its league's nine races.
class Season {
 public:
  int league = 0;     // 0..5
  int this_race = 0;  // the race in play, 0..8
  int next_race = 0;
};

}  // namespace game
