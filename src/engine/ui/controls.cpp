/*
 * Holds the values of sliders and the text of fields, and keeps what is seen in step with them.
 * SetValue() and SetText() store a change, show it and then tell the listeners; a value equal to
 * the present one stops before all of that.
 */
#include "engine/ui/controls.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"

namespace engine {
namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// Takes off one whole UTF-8 character: for "é", the continuation byte 0xa9 and then the lead byte
// 0xc3.
void EraseLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

Slider::Slider(float min, float max, Handle<Object> knob)
    : min_(std::min(min, max)), max_(std::max(min, max)), value_(min_), knob_(knob) {}

void Slider::OnAttach() {
  PlaceKnob();
}

float Slider::ValueAt(float share) const {
  return min_ + std::clamp(share, 0.0f, 1.0f) * (max_ - min_);
}

void Slider::SetValue(float value) {
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  PlaceKnob();
  on_change.Notify();
}

void Slider::PlaceKnob() const {
  const Handle<Rect> track = Owner().Get<Rect>();
  if (!knob_ || !track) return;
  // A range of no width would divide by zero, so the knob stays at the start.
  const float share = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
  knob_->SetPosition({track->ScreenPoint({share, 0.5f}), knob_->Position().z});
}

TextField::TextField(Handle<Label> label, Handle<Label> placeholder) : label_(label), placeholder_(placeholder) {}

void TextField::OnAttach() {
  Show();
}

void TextField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  on_change.Notify();
}

void TextField::Type(std::string_view typed) {
  std::string text = text_;
  for (const char c : typed) {
    if (c == '\b') {
      EraseLastCharacter(text);
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
      text += c;  // one line: no breaks or other control characters
    }
  }
  SetText(std::move(text));
}

void TextField::Show() const {
  if (label_) label_->text = text_;
  // A placeholder on the field's own object is left alone, as hiding it would hide the field.
  if (placeholder_ && &placeholder_->Owner() != &Owner()) placeholder_->Owner().SetActive(text_.empty());
}

}  // namespace engine
