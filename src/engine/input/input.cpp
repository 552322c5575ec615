#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::kBackspace) + 1;
constexpr char kBackspaceChar = '\b';

size_t Index(KeyCode key) {
  return static_cast<size_t>(key);
}

// One finger from the moment it goes down until its end has been seen.
struct Finger {
  int source = 0;
  int id = 0;
  Vec2 position{0};
  Vec2 seen_at{0};    // where the last frame saw it
  bool seen = false;  // its began has been given out
  std::optional<TouchPhase> ending;
};

// A key takes at most one change a frame, so that a quick tap is seen held in one frame and released in the next.
struct Key {
  bool held = false;
  std::deque<bool> waiting;  // states to take, one a frame

  void Want(bool down) {
    const bool last = waiting.empty() ? held : waiting.back();
    if (last != down) waiting.push_back(down);
  }
};

}  // namespace

struct Input::State {
  std::vector<Finger> fingers;  // in the order in which they went down
  std::vector<Touch> touches;
  std::array<Key, kKeyCount> keys;
  std::array<bool, kKeyCount> pressed{};
  std::array<bool, kKeyCount> released{};
  std::string typing;
  std::string typed;

  // The latest finger of that source that has not been told to end.
  Finger* Live(int source) {
    for (auto& finger : fingers) {
      if (finger.source == source && !finger.ending) return &finger;
    }
    return nullptr;
  }

  int LowestFreeId() const {
    for (int id = 0;; ++id) {
      if (std::ranges::none_of(fingers, [id](const Finger& finger) { return finger.id == id; })) return id;
    }
  }

  void End(int source, TouchPhase phase) {
    if (Finger* finger = Live(source)) finger->ending = phase;
  }

  void TakeTouches() {
    touches.clear();
    std::vector<Finger> kept;
    for (Finger& finger : fingers) {
      Touch touch{.finger_id = finger.id, .position = finger.position};
      if (!finger.seen) {
        touch.phase = TouchPhase::kBegan;
        finger.seen = true;
      } else if (finger.ending) {
        touch.phase = *finger.ending;
      } else {
        touch.phase = finger.position == finger.seen_at ? TouchPhase::kStationary : TouchPhase::kMoved;
      }
      finger.seen_at = finger.position;
      touches.push_back(touch);
      if (!touch.IsOver()) kept.push_back(finger);
    }
    fingers = std::move(kept);
  }

  void TakeKeys() {
    pressed.fill(false);
    released.fill(false);
    for (size_t index = 0; index < kKeyCount; ++index) {
      Key& key = keys[index];
      if (key.waiting.empty()) continue;
      key.held = key.waiting.front();
      key.waiting.pop_front();
      (key.held ? pressed : released)[index] = true;
    }
  }
};

Input::Input() : state_(std::make_unique<State>()) {}
Input::~Input() = default;

std::span<const Touch> Input::Touches() const {
  return state_->touches;
}
bool Input::WasPressed(KeyCode key) const {
  return state_->pressed[Index(key)];
}
bool Input::WasReleased(KeyCode key) const {
  return state_->released[Index(key)];
}
bool Input::IsHeld(KeyCode key) const {
  return state_->keys[Index(key)].held;
}
std::string_view Input::TypedText() const {
  return state_->typed;
}

void Input::FingerDown(int source, Vec2 position) {
  if (Finger* finger = state_->Live(source)) {
    finger->position = position;
    return;
  }
  state_->fingers.push_back({.source = source, .id = state_->LowestFreeId(), .position = position});
}

void Input::FingerUp(int source) {
  state_->End(source, TouchPhase::kEnded);
}
void Input::FingerCancel(int source) {
  state_->End(source, TouchPhase::kCancelled);
}

void Input::KeyDown(KeyCode key) {
  // Held down, Backspace repeats; the key itself goes down once.
  if (key == KeyCode::kBackspace) state_->typing += kBackspaceChar;
  state_->keys[Index(key)].Want(true);
}

void Input::KeyUp(KeyCode key) {
  state_->keys[Index(key)].Want(false);
}

void Input::Type(std::string_view utf8) {
  state_->typing += utf8;
}

void Input::LoseFocus() {
  for (Finger& finger : state_->fingers) {
    if (!finger.ending) finger.ending = TouchPhase::kCancelled;
  }
  for (Key& key : state_->keys) key.Want(false);
}

void Input::NextFrame() {
  state_->TakeTouches();
  state_->TakeKeys();
  state_->typed = std::move(state_->typing);
  state_->typing.clear();
}

}  // namespace engine
