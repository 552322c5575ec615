#pragma once

#include <string>

#include "engine/fwd.h"
#include "engine/scene/component.h"
#include "engine/ui/listeners.h"

namespace engine {

// Something in its object's rectangle that a tap works.
class Control : public Component {
 public:
  bool interactable = true;
};

// While it is pressed, or not interactable, all that is drawn on and below its object looks so.
class Button final : public Control {
 public:
  Listeners on_press;  // a finger goes down on it
  Listeners on_click;  // and comes up inside it
};

// Its rectangle is the track; it moves `knob` along it.
class Slider final : public Control {
 public:
  Slider(float min, float max, Handle<Object> knob);

  Listeners on_change;

  float Value() const;
  // Keeps it within the range, and tells the listeners when it changes.
  void SetValue(float value);
};

// One line of text, typed into once it has been tapped. `placeholder` is shown while it is empty.
class TextField final : public Control {
 public:
  TextField(Handle<Label> label, Handle<Label> placeholder);

  Listeners on_change;

  const std::string& Text() const;  // UTF-8
  // Tells the listeners when it changes.
  void SetText(std::string text);
  Handle<Label> Placeholder() const;
};

}  // namespace engine
