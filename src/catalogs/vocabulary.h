#pragma once

#include <memory>

#include "engine/fwd.h"
#include "engine/math/math.h"
#include "engine/scene/handle.h"

namespace game {

// The game is written in the engine's words throughout, so they need no prefix here.
using namespace engine;

using Clip = std::shared_ptr<const AudioClip>;

}  // namespace game
