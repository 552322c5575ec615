#pragma once

#include "catalogs/vocabulary.h"

namespace game {
class kelm;
}

namespace content {

using namespace game;

// The season screen's panels: the league picker, the waiting panel, the calendar with its nine race tiles and the
// next race, the standings with their heading and button, the final standings, the cut and rating panels, and the join
// form with its 28 logos. All go under the season state's UI root, made here where the controller has none, and the
// season screen and standings areas are given their references.
void BuildSeasonScreens(Canvas& canvas, kelm& k);

}  // namespace content
