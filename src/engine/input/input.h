#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The touches and keys of the current frame, gathered from what the window or a driver told it since the last one.
class Input {
 public:
  Input();
  ~Input();

  std::span<const Touch> Touches() const;
  // Whether the key went down, or came up, in this frame.
  bool WasPressed(KeyCode key) const;
  bool WasReleased(KeyCode key) const;
  bool IsHeld(KeyCode key) const;
  // UTF-8 typed in this frame, with a "\b" where Backspace was pressed (each repeat of a held one too).
  std::string_view TypedText() const;

  // Between frames. `source` is the window's or the driver's own finger number; the game sees the lowest free id.
  void FingerDown(int source, Vec2 position);  // or moves it there
  void FingerUp(int source);
  void FingerCancel(int source);
  // A key changes at most once a frame, so a quick tap of it is held in one frame and released in the next.
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void Type(std::string_view utf8);
  // Cancels every finger and releases every key.
  void LoseFocus();
  // Makes all that was told since the last call the new frame's input.
  void NextFrame();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
