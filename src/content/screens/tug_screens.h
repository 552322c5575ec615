#pragma once

#include "catalogs/vocabulary.h"
#include "events/tug.h"

namespace game {
class kelm;
}

namespace content {

using namespace game;

// The bracket's state screen: the eight teams of the first round on the left, the four and the two who go on in the
// columns to their right, joined by the lines of the draw, and the go button. And what a match adds to its driving
// screen: the two teams at the top, the countdown in the middle, the boost bars and the beat's flash, and the result
// panel with its button. Fills the tug-of-war's references.
void BuildTugScreens(Engine& engine, kelm& k);

}  // namespace content
