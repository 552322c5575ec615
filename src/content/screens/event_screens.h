#pragma once

#include "catalogs/vocabulary.h"

namespace game {
class kelm;
}

namespace content {

using namespace game;

// What the season pull and the hill climb add to their driving screens: the distance or height gauge, the
// out-of-course sign, the pull-off panel, the full-pull sign, the skip button of the results and the podium with its
// way out. Goes onto the state roots that the driving screens made, and gives the controller's areas their references.
void BuildEventScreens(Engine& engine, kelm& k);

}  // namespace content
