#pragma once

#include <vector>

#include "engine/input/input.h"
#include "engine/math/math.h"

namespace engine {

// What a key of the platform stands for.
struct KeyBinding {
  int platform_key = 0;
  KeyCode key = KeyCode::kA;
};

// Where the steering pad is, in pixels: the stand-in finger goes down at `center` and slides up to `up` above it,
// `down` below it and `side` to either side.
struct SteeringPad {
  Vec2 center{0};
  float side = 0;
  float up = 0;
  float down = 0;
};

// Where the clutch strip is, in pixels: the stand-in finger goes down at `bottom` and slides up to `top`. While the
// strip is not on screen no finger goes down: a player can only touch a strip that is there.
struct ClutchStrip {
  Vec2 bottom{0};
  float top = 0;
  bool shown = true;
};

// A desktop has one mouse and a keyboard where a phone has fingers, so these make the fingers that driving needs:
// the mouse is one finger; while arrow keys are held a finger slides over the steering pad their way; while Space is
// held a finger slides up the clutch strip. Other keys pass through as keys. The game sees only touches.
class DesktopFingers {
 public:
  // The fingers' sources in Input, apart from those of a touch screen.
  static constexpr int kMouseSource = -1;
  static constexpr int kPadSource = -2;
  static constexpr int kClutchSource = -3;
  // s from rest to the end of the pad's reach, and from the bottom of the strip to its top.
  static constexpr float kPadSlideTime = 0.3f;
  static constexpr float kClutchSlideTime = 1.5f;

  DesktopFingers(Input& input, std::vector<KeyBinding> keys);

  void SetSteeringPad(const SteeringPad& pad) { pad_ = pad; }
  void SetClutchStrip(const ClutchStrip& strip) { strip_ = strip; }

  void MouseDown(Vec2 position);  // pixels from the bottom left
  void MouseMove(Vec2 position);  // only moves the finger while a button is down
  void MouseUp();

  // False for a key that is not in the table.
  bool PlatformKeyDown(int platform_key);
  bool PlatformKeyUp(int platform_key);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);

  // Slides the stand-in fingers; once a frame, before Input::NextFrame(). `frame_time` is in seconds.
  void Update(float frame_time);
  // Lets go of all, and tells the input.
  void LoseFocus();

 private:
  const KeyBinding* Binding(int platform_key) const;
  Vec2 PadTarget() const;
  void UpdatePad(float frame_time);
  void UpdateClutch(float frame_time);

  Input& input_;
  std::vector<KeyBinding> keys_;
  SteeringPad pad_;
  ClutchStrip strip_;
  bool mouse_down_ = false;
  bool up_ = false, down_ = false, left_ = false, right_ = false, space_ = false;
  bool pad_finger_ = false;
  Vec2 pad_offset_{0};  // of the pad finger from the pad's centre
  bool clutch_finger_ = false;
  float clutch_rise_ = 0;  // of the clutch finger above the strip's bottom
};

}  // namespace engine
