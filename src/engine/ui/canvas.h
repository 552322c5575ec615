#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fwd.h"
#include "engine/math/math.h"
#include "engine/render/overlay.h"
#include "engine/scene/handle.h"

namespace engine {

inline constexpr float kCanvasHeight = 600;  // canvas units

// What a tap would find of a UI object.
struct UiLook {
  bool shown = false;
  bool interactable = false;  // it has a control that takes taps
  bool on_screen = false;     // its centre is
  bool covered = false;       // something else is topmost at its centre
  Vec2 center{0};             // pixels
  std::string text;           // a text field's, else its own or its first label's
};

// The top of the UI: an object that fills the screen, scaled so that it is kCanvasHeight units high. Its object stays
// in the scene when it goes.
class Canvas {
 public:
  Canvas(Scene& scene, Vec2 screen);
  ~Canvas();

  Object& Root() const;
  Vec2 Size() const;    // canvas units
  float Scale() const;  // pixels to the canvas unit
  Vec2 Screen() const;  // pixels

  // Works the controls with this frame's touches and typing.
  void HandleInput(const Input& input);
  // All that is shown, later siblings on top.
  Overlay Draw();

  // The field that typing goes to.
  Handle<TextField> Focused() const;
  void Focus(Handle<TextField> field);

  // The first UI object of that name, parents first, shown or not.
  Handle<Object> FindAny(std::string_view name) const;
  // The shown control or tap-covering picture that is topmost at a point, or absent.
  Handle<Object> TapTargetAt(Vec2 screen_point) const;
  UiLook Look(const Object& object) const;
  // Whether a tap at its centre would work it: shown, interactable, on screen and not covered.
  bool IsTappable(const Object& object) const;
  // All that a tap could work now, in drawing order.
  std::vector<Handle<Object>> TappableControls() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
