#pragma once

#include <array>

namespace game {

// Level constants: every truck build reads entry 0 of these two.
struct Levels {
  static constexpr std::array<float, 1> fuel = {0.75};      // starting fuel of every truck
  static constexpr std::array<float, 1> max_rpm = {10000};  // rpm limit of the basic engine sound's stop test
};

}  // namespace game
