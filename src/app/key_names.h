#pragma once

#include <optional>
#include <string_view>

#include "engine/input/input.h"

namespace app {

// "A".."Z", "Up", "Down", "Left", "Right", "Space", "Backspace".
std::optional<engine::KeyCode> KeyFromName(std::string_view name);

}  // namespace app
