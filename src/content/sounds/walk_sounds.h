#pragma once

#include "catalogs/vocabulary.h"
#include "content/sounds/synth.h"

namespace content::sounds {

using namespace game;

Samples Footfall(int variant);  // a boot on the showroom's concrete, 0..3
Samples Crickets();             // a summer evening's chirping, a few seconds of it

// "Audio/footfall_0" .. "Audio/footfall_3" and "Audio/crickets".
void AddWalkSounds(Resources& resources);

}  // namespace content::sounds
