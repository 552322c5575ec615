/*
 * Turns key names into key codes and mouse events into touches of one finger. The mouse methods
 * share mouse_down_, so moves and releases reach the input only between a press and its release or
 * a loss of focus.
 */
#include "app/desktop_input.h"

#include <array>
#include <string>
#include <utility>

namespace app {
namespace {

constexpr int kLetters = 26;

constexpr std::array<std::pair<std::string_view, KeyCode>, 6> kNamedKeys{{
    {"Up", KeyCode::kUp},
    {"Down", KeyCode::kDown},
    {"Left", KeyCode::kLeft},
    {"Right", KeyCode::kRight},
    {"Space", KeyCode::kSpace},
    {"Backspace", KeyCode::kBackspace},
}};

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] < 'A' + kLetters) {
    // Relies on the letters' codes running in order: "C" gives kA + 2, while "c" matches nothing.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::kA) + (name[0] - 'A'));
  }
  for (const auto& [key_name, key] : kNamedKeys) {
    if (key_name == name) return key;
  }
  return std::nullopt;
}

void DesktopInput::MouseDown(Vec2 position) {
  mouse_down_ = true;
  input_.FingerDown(kMouseFinger, position);
}

void DesktopInput::MouseMove(Vec2 position) {
  // A drag is told as the same finger going down again at its new place.
  if (mouse_down_) input_.FingerDown(kMouseFinger, position);
}

void DesktopInput::MouseUp() {
  if (!mouse_down_) return;
  mouse_down_ = false;
  input_.FingerUp(kMouseFinger);
}

void DesktopInput::KeyDown(KeyCode key) {
  input_.KeyDown(key);
}

void DesktopInput::KeyUp(KeyCode key) {
  input_.KeyUp(key);
}

void DesktopInput::LoseFocus() {
  // Cleared here so that a late button release doesn't lift the finger again.
  mouse_down_ = false;
  input_.LoseFocus();
}

}  // namespace app
