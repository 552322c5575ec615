#pragma once

#include "catalogs/vocabulary.h"

namespace game {
class kelm;
}

namespace content {

using namespace game;

// The truck store's screen under its state's UI root: the way back to the farm and on to the garage, the money, the
// walker's stick where the farm's pad stands, the class on show between its two arrows, and the info panel of a
// tapped truck with its buy and sell buttons and the button that closes it. The store is given its references and the
// wallet the money label; the game's start-up, which binds the fixed buttons, comes after.
void BuildStoreScreen(Canvas& canvas, kelm& k);

}  // namespace content
