#pragma once

#include "catalogs/vocabulary.h"

namespace game {
class kelm;
}

namespace content {

using namespace game;

// The hay fields' screens on the farm's UI root: the field panel at the top (bales loaded, the field clock, the way
// out and the camera), the four loader buttons above the pad, the leave question and the complete panel with its
// time and bonus. All start hidden; a run shows them. The hay area is given its references and the loader buttons
// their press scripts; the controller binds the rest at its start-up, so this comes first, after the farm's screens.
void BuildHayScreens(Canvas& canvas, kelm& k);

}  // namespace content
