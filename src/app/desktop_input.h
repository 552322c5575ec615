#pragma once

#include <optional>
#include <string_view>

#include "engine/input/input.h"

namespace app {

using engine::KeyCode;
using engine::Vec2;

// "A".."Z", "Up", "Down", "Left", "Right", "Space", "Backspace".
std::optional<KeyCode> KeyFromName(std::string_view name);

// What a desktop has in place of a touch screen, told to the game's input: the mouse is one finger, and keys and
// typing pass through. `kelm` and `kelm-play` both go this way, so a driver's key is a player's key.
class DesktopInput {
 public:
  explicit DesktopInput(engine::Input& input) : input_(input) {}

  // Pixels of the picture from its bottom left.
  void MouseDown(Vec2 position);
  void MouseMove(Vec2 position);  // only while the button is held
  void MouseUp();

  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  void Type(std::string_view utf8) { input_.Type(utf8); }
  void LoseFocus();

  engine::Input& Touches() { return input_; }

 private:
  // The finger number that the mouse has among the window's own.
  static constexpr int kMouseFinger = -1;

  engine::Input& input_;
  bool mouse_down_ = false;
};

}  // namespace app
