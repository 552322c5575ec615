#pragma once

#include "catalogs/vocabulary.h"

namespace game {
class kelm;
}

namespace content {

using namespace game;

// What the garage's screen loads by path: the pictures of the engine parts.
void AddGarageScreenResources(Resources& resources);

// The garage's screen, under its state's UI root (made here when the scene has none): the category buttons down the
// left, the part panel over the carousel, the setup panel's two halves, the repair panel and the way back to the
// farm and the season. It hands the garage its references, and the wallet the garage's money label. Before the
// game's start-up, which binds the buttons.
void BuildGarageScreens(Canvas& canvas, kelm& k);

}  // namespace content
