/*
 * Restarts a clock whenever the label's text changes and scales the alphas of the text and its
 * shadow by it: full for 1.2 s, then down to zero over 0.4 s.
 */
#include "content/screens/fading_word.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/label.h"

namespace content {
namespace {

constexpr float kHold = 1.2f;  // s: longer than a count of the countdown stands
constexpr float kFade = 0.4f;  // s

}  // namespace

void FadingWord::Update(float frame_time) {
  const Handle<Label> label = Owner().Get<Label>();
  if (!label) return;
  // Read before the first scaling, so that each fade starts from the label's own alphas.
  if (full_alpha_ < 0) {
    full_alpha_ = label->style.color.a;
    full_shadow_ = label->style.shadow_color.a;
  }
  if (label->text != last_) {
    last_ = label->text;
    still_ = 0;
  } else {
    still_ += frame_time;
  }
  const float strength = std::clamp(1 - (still_ - kHold) / kFade, 0.0f, 1.0f);
  label->style.color.a = full_alpha_ * strength;
  label->style.shadow_color.a = full_shadow_ * strength;
}

}  // namespace content
