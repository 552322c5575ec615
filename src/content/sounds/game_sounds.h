#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/sounds/synth.h"

namespace content::sounds {

// A clip that the game loads by path (under "Audio/") and the function that makes it.
struct NamedClip {
  std::string name;
  std::function<Samples()> make;
};

// The game's sounds besides the trucks' own: crowd, announcer, lessons, riffs, coins, the farm and the loader.
std::vector<NamedClip> GameSounds();

}  // namespace content::sounds
