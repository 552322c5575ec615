#pragma once

#include <filesystem>
#include <optional>

namespace app {

// The chosen folder, made if it is not there yet; without one, the user's own data folder for the game.
// Throws std::runtime_error when it can't be had.
std::filesystem::path OpenDataFolder(const std::optional<std::filesystem::path>& chosen);

}  // namespace app
