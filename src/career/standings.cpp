#include "career/standings.h"

#include "controller/kelm.h"

namespace game {

void Standings::SetStandingsUI(int /*w*/) {}

void Standings::rankselect() {}

void Standings::seasonquitselect() {}

void Standings::cutselect() {}

void Standings::rateselect() {}

void Standings::norateselect() {}

}  // namespace game
