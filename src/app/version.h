/*
 * Gives the program's name and version as one compile-time string.
 */
#pragma once

#include <string_view>

namespace app {

inline constexpr std::string_view kVersion = "kelm 1.0.0";

}  // namespace app
