#include "career/season_screen.h"

#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/math/random.h"

namespace game {

std::vector<int> SeasonScreen::RandomizeRaceOrder(const std::vector<int>& i) {
  Random& random = kelm_.GetEngine().random;
  const int n = static_cast<int>(i.size());
  std::vector<int> order(i.size());
  std::vector<bool> placed(i.size(), false);
  for (int j = 0; j < n; ++j) {
    int at = 0;
    do {
      at = random.Int(0, n);
    } while (placed[static_cast<size_t>(at)]);
    placed[static_cast<size_t>(at)] = true;
    if (i[static_cast<size_t>(at)] == 0) kelm_.current_run = j;
    order[static_cast<size_t>(j)] = i[static_cast<size_t>(at)];
  }
  return order;
}

void SeasonScreen::ChangeState_Season() {}

void SeasonScreen::Step_Season() {}

void SeasonScreen::seasonselect() {}

void SeasonScreen::leagueselect(int /*league*/) {}

void SeasonScreen::main2seasonskipselect() {}

}  // namespace game
