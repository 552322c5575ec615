#pragma once

#include "catalogs/vocabulary.h"

namespace content::models {

// "Prefab/haybale", a round bale lying along z; "flatbed_trailer", a low deck along x; the loader's four parts "fork_0"
// (the frame on the tractor), "fork_1" (the arm), "fork_2" (its end) and "fork_3" (the fork), each reaching along -x;
// and the trailer deck's grip, "Materials/ground".
void AddHay(game::Resources& resources);

}  // namespace content::models
