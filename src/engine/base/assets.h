#pragma once

#include <filesystem>

namespace engine {

// The nearest folder named "assets" above the running program, whatever the working directory.
// Throws std::runtime_error when there is none.
std::filesystem::path FindAssets();

}  // namespace engine
