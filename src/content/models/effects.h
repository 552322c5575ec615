#pragma once

#include "catalogs/vocabulary.h"

namespace content::models {

// "explosion_ps": a burst of fire with smoke rolling up after it. "burn_ps": a wreck's steady fire and smoke.
void AddEffects(game::Resources& resources);

}  // namespace content::models
