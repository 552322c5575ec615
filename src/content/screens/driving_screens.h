#pragma once

#include "catalogs/vocabulary.h"

namespace game {
class kelm;
}

namespace content {

using namespace game;

// The screens that the player drives by, on the farm and in the four events: the steering pad, the clutch strip, the
// dials, the money panel, and in the events the info panel with the sled label and the damage bar, the repair offer
// and the camera button; the pull adds its leaderboard. Each goes under its state's UI root, made here where the
// controller has none, and the controller's areas are given their references.
void BuildDrivingScreens(Canvas& canvas, kelm& k);

}  // namespace content
