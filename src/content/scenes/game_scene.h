#pragma once

#include "catalogs/vocabulary.h"
#include "controller/settings.h"

namespace game {
class kelm;
}

namespace content {

using namespace game;

// What the game's scene loads by path.
void AddGameSceneResources(Resources& resources);

// The game's scene: the light and the sky, the farm and the other venues, the effects and sound holders that the
// controller finds by name, and the camera with the controller on it, started.
Handle<kelm> BuildGame(Engine& engine, const Settings& settings);

}  // namespace content
