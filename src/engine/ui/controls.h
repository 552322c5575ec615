#pragma once

#include <string>
#include <string_view>

#include "engine/fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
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

  float Value() const { return value_; }
  // Keeps it within the range, and tells the listeners when it changes.
  void SetValue(float value);
  Handle<Object> Knob() const { return knob_; }
  // The value at that share of the track from its left end.
  float ValueAt(float share) const;

 protected:
  void OnAttach() override;

 private:
  void PlaceKnob() const;

  float min_;
  float max_;
  float value_;
  Handle<Object> knob_;
};

// One line of text, typed into once it has been tapped. `placeholder` is shown while it is empty. Each label is on an
// object of its own below the field's.
class TextField final : public Control {
 public:
  TextField(Handle<Label> label, Handle<Label> placeholder);

  Listeners on_change;

  const std::string& Text() const { return text_; }  // UTF-8
  // Tells the listeners when it changes.
  void SetText(std::string text);
  Handle<Label> Placeholder() const { return placeholder_; }
  Handle<Label> TextLabel() const { return label_; }
  // Typed text, where "\b" takes the last character away.
  void Type(std::string_view typed);

 protected:
  void OnAttach() override;

 private:
  void Show() const;

  Handle<Label> label_;
  Handle<Label> placeholder_;
  std::string text_;
};

}  // namespace engine
