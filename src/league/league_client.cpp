#include "league/league_client.h"

#include "controller/kelm.h"

namespace game {

void League::Net_Do_Rank(int /*points*/) {}

}  // namespace game
