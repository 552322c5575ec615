#pragma once

#include <span>

#include "engine/math/math.h"

namespace engine {

// clang-format off
enum class KeyCode {
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  kUp, kDown, kLeft, kRight, kSpace, kBackspace,
};
// clang-format on

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCancelled };

struct Touch {
  int finger_id = 0;
  TouchPhase phase = TouchPhase::kBegan;
  Vec2 position{0};  // pixels from the bottom left

  bool IsOver() const { return phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled; }
};

// The touches and keys of the current frame.
class Input {
 public:
  std::span<const Touch> Touches() const;
  // Whether the key went down, or came up, in this frame.
  bool WasPressed(KeyCode key) const;
  bool WasReleased(KeyCode key) const;
};

}  // namespace engine
