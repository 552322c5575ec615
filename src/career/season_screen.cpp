#include "career/season_screen.h"

#include "controller/kelm.h"

namespace game {

void SeasonScreen::ChangeState_Season() {}

void SeasonScreen::Step_Season() {}

void SeasonScreen::seasonselect() {}

void SeasonScreen::leagueselect(int /*league*/) {}

void SeasonScreen::main2seasonskipselect() {}

}  // namespace game
