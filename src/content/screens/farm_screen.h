#pragma once

#include "catalogs/vocabulary.h"

namespace game {
class kelm;
}

namespace content {

using namespace game;

// The card pictures that the farm's big info panel loads by path, "Textures/<card_texture>".
void AddFarmScreenResources(Resources& resources);

// The farm hub's screens under the farm's UI root (made here where the controller has none): the small and the big
// info panel, the main menu of four buttons and the single menu button that it folds into, the quality button, and
// the skip button of the departing semi. The farm area is given its references; the controller binds the buttons at
// its start-up, so this comes first. The driving screens come before it: the panels stand clear of their money panel,
// dials and pad, and the big info panel draws over them all.
void BuildFarmScreens(Canvas& canvas, kelm& k);

}  // namespace content
