#pragma once

#include "career/garage.h"
#include "catalogs/vocabulary.h"

namespace content {

using namespace game;

// The farm's workshop: a shed round the drive-in lane, its roller door and its three ceiling lamps. It hands the
// garage the door and the lamps.
void BuildWorkshop(Engine& engine, Garage::Ui& ui);

}  // namespace content
