/*
 * Moves one value, faded_, towards 0 or 1 and multiplies it into the alphas that Add recorded. Add
 * must therefore run while a panel is at its full look, or a dimmed alpha would become the one it
 * returns to.
 */
#include "content/screens/make_way.h"

#include <algorithm>
#include <utility>

#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"

namespace content {
namespace {

constexpr float kFadeTime = 0.1f;  // s: gone before the sign comes down on them

}  // namespace

MakeWay::MakeWay(Handle<Rect> screen, std::function<bool()> dropping)
    : screen_(screen), dropping_(std::move(dropping)) {}

void MakeWay::Add(Handle<Object> panel) {
  if (!panel) return;
  Panel entry{.object = panel, .looks = {}};
  // Pictures and labels added to the panel later are not in the record and do not fade.
  for (const Handle<Object>& object : panel->Hierarchy()) {
    if (const Handle<Picture> picture = object->Get<Picture>()) {
      entry.looks.push_back({.picture = picture, .label = {}, .alpha = picture->color.a});
    }
    if (const Handle<Label> label = object->Get<Label>()) {
      entry.looks.push_back(
          {.picture = {}, .label = label, .alpha = label->style.color.a, .shadow_alpha = label->style.shadow_color.a});
    }
  }
  panels_.push_back(std::move(entry));
}

void MakeWay::Update(float frame_time) {
  const Handle<Rect> sign = Owner().Get<Rect>();
  if (!sign || !screen_) return;
  // In play and not yet fallen out of the bottom of the screen.
  float top = -1e9f;
  for (const Vec2 corner : sign->ScreenCorners()) top = std::max(top, corner.y);
  // The highest corner counts, so a tilted sign is over until all of it is below the screen.
  const bool over = dropping_() && top > screen_->ScreenCorners()[0].y;
  const float target = over ? 1 : 0;
  if (faded_ == target) return;
  const float step = frame_time / kFadeTime;
  // Clamped to land exactly on the target, which the comparison above needs. A frame of 0.02 s
  // moves it by 0.2.
  faded_ = target > faded_ ? std::min(target, faded_ + step) : std::max(target, faded_ - step);
  Apply();
}

void MakeWay::Apply() {
  const float strength = 1 - faded_;
  for (const Panel& panel : panels_) {
    if (!panel.object) continue;
    panel.object->SetActive(faded_ < 1);
    for (const Look& look : panel.looks) {
      if (look.picture) look.picture->color.a = look.alpha * strength;
      if (look.label) {
        look.label->style.color.a = look.alpha * strength;
        look.label->style.shadow_color.a = look.shadow_alpha * strength;
      }
    }
  }
}

}  // namespace content
