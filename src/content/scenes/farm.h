#pragma once

#include "content/scenes/farm_parts.h"

namespace content::scenes {

// The farm, venue 0: its ground, roads, fields, creek, buildings, zone marks, practice lane, fences, trees and the
// hills round it, all under one terrain object.
FarmParts BuildFarm(Engine& engine);

}  // namespace content::scenes
