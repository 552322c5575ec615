/*
 * Turns mouse and keyboard events into finger calls on Input. The mouse goes straight through,
 * while the driving keys only set flags, from which Update slides the pad and clutch fingers once
 * a frame. Each finger has its own source number, so all three can be down together.
 */
#include "engine/input/desktop_fingers.h"

#include <algorithm>

namespace engine {
namespace {

// Moves `value` towards `target` by at most `step`.
float Approach(float value, float target, float step) {
  // Stops at the target, so a long frame cannot overshoot: from 0 towards 100 by 150 gives 100.
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

DesktopFingers::DesktopFingers(Input& input, std::vector<KeyBinding> keys) : input_(input), keys_(std::move(keys)) {}

void DesktopFingers::MouseDown(Vec2 position) {
  mouse_down_ = true;
  input_.FingerDown(kMouseSource, position);
}

void DesktopFingers::MouseMove(Vec2 position) {
  // FingerDown starts a touch for a source that has none, so mere hovering must not reach it.
  if (mouse_down_) input_.FingerDown(kMouseSource, position);
}

void DesktopFingers::MouseUp() {
  // A release can come after LoseFocus has already let the finger go.
  if (!mouse_down_) return;
  mouse_down_ = false;
  input_.FingerUp(kMouseSource);
}

const KeyBinding* DesktopFingers::Binding(int platform_key) const {
  const auto found = std::ranges::find(keys_, platform_key, &KeyBinding::platform_key);
  return found == keys_.end() ? nullptr : &*found;
}

bool DesktopFingers::PlatformKeyDown(int platform_key) {
  const KeyBinding* binding = Binding(platform_key);
  if (binding != nullptr) KeyDown(binding->key);
  return binding != nullptr;
}

bool DesktopFingers::PlatformKeyUp(int platform_key) {
  const KeyBinding* binding = Binding(platform_key);
  if (binding != nullptr) KeyUp(binding->key);
  return binding != nullptr;
}

void DesktopFingers::KeyDown(KeyCode key) {
  switch (key) {
    case KeyCode::kUp:
      up_ = true;
      break;
    case KeyCode::kDown:
      down_ = true;
      break;
    case KeyCode::kLeft:
      left_ = true;
      break;
    case KeyCode::kRight:
      right_ = true;
      break;
    case KeyCode::kSpace:
      space_ = true;
      break;
    default:
      input_.KeyDown(key);
  }
}

void DesktopFingers::KeyUp(KeyCode key) {
  switch (key) {
    case KeyCode::kUp:
      up_ = false;
      break;
    case KeyCode::kDown:
      down_ = false;
      break;
    case KeyCode::kLeft:
      left_ = false;
      break;
    case KeyCode::kRight:
      right_ = false;
      break;
    case KeyCode::kSpace:
      space_ = false;
      break;
    default:
      input_.KeyUp(key);
  }
}

Vec2 DesktopFingers::PadTarget() const {
  const float across = static_cast<float>(right_) - static_cast<float>(left_);
  const float along = static_cast<float>(up_) - static_cast<float>(down_);
  // Opposite keys cancel out. The reach above and below may differ, so the sign picks one: with
  // side 100, up 80 and down 40, Right and Down together give (100, -40).
  return {across * pad_.side, along > 0 ? pad_.up : along < 0 ? -pad_.down : 0};
}

void DesktopFingers::UpdatePad(float frame_time) {
  // Opposite keys held together still count, and bring the finger back to the centre without
  // lifting it.
  const bool wanted = up_ || down_ || left_ || right_;
  if (!wanted) {
    if (pad_finger_) input_.FingerUp(kPadSource);
    pad_finger_ = false;
    return;
  }
  if (!pad_finger_) {
    // It goes down at the centre, where the pad holds still, and slides from there in later frames.
    pad_finger_ = true;
    pad_offset_ = Vec2{0};
  } else {
    const Vec2 target = PadTarget();
    const float across_step = pad_.side / kPadSlideTime * frame_time;
    // The longer reach sets one speed for both ways: with up 90 and down 30, the bottom is reached
    // from the centre in 0.1 s, the top in 0.3 s.
    const float along_step = std::max(pad_.up, pad_.down) / kPadSlideTime * frame_time;
    pad_offset_ = {Approach(pad_offset_.x, target.x, across_step), Approach(pad_offset_.y, target.y, along_step)};
  }
  input_.FingerDown(kPadSource, pad_.center + pad_offset_);
}

void DesktopFingers::UpdateClutch(float frame_time) {
  // Hiding the strip lifts the finger even while Space is held; when the strip returns, the finger
  // starts again from the bottom.
  if (!space_ || !strip_.shown) {
    if (clutch_finger_) input_.FingerUp(kClutchSource);
    clutch_finger_ = false;
    return;
  }
  // The strip's top is a y coordinate, not a length: a bottom at 100 and a top at 400 give 300
  // pixels, covered at 200 a second.
  const float height = strip_.top - strip_.bottom.y;
  if (!clutch_finger_) {
    clutch_finger_ = true;
    clutch_rise_ = 0;
  } else {
    clutch_rise_ = Approach(clutch_rise_, height, height / kClutchSlideTime * frame_time);
  }
  input_.FingerDown(kClutchSource, strip_.bottom + Vec2{0, clutch_rise_});
}

void DesktopFingers::Update(float frame_time) {
  UpdatePad(frame_time);
  UpdateClutch(frame_time);
}

void DesktopFingers::LoseFocus() {
  // No FingerUp is sent here: the input cancels the fingers itself, and one marked as ended first
  // would not be cancelled.
  mouse_down_ = up_ = down_ = left_ = right_ = space_ = false;
  pad_finger_ = clutch_finger_ = false;
  input_.LoseFocus();
}

}  // namespace engine
