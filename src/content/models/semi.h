#pragma once

#include "catalogs/vocabulary.h"

namespace content::models {

// The departure's trailer without its wheels, "semi_nowheel": a box van whose nose, with the kingpin, is at its
// origin and whose tail runs along +z.
void AddSemiTrailer(engine::Resources& resources);

}  // namespace content::models
