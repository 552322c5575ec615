#pragma once

#include <string>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The player's league profile and the requests to the league server.
class League {
 public:
  explicit League(kelm& k) : kelm_(k) {}

  int my_id = -1;  // -1 until the league server has given the player a profile
  std::string my_handle = "---";
  int my_logo = -1;
  int my_season = 0;
  int my_rank = -1;  // world rank, -1 none yet
  int last_rank = 0;
  // Raised by a rank reply once my_rank and last_rank are written; the farm step takes them over and clears them.
  bool GO_SET_RANK = false;
  bool GO_SHOW_RANK = false;

  // Asks the league server for the world rank of these career points.
  void Net_Do_Rank(int points);

 private:
  kelm& kelm_;
};

}  // namespace game
