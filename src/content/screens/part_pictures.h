#pragma once

#include "catalogs/vocabulary.h"

namespace content {

using namespace game;

// The garage's pictures of the engine parts, "Textures/parts/<name>", drawn from small vector sketches. Paths that
// are already known keep what they have.
void AddPartPictures(Resources& resources);

}  // namespace content
