#include "content/screens/make_way.h"

#include <algorithm>
#include <utility>

#include "engine/scene/object.h"
#include "engine/ui/rect.h"

namespace content {
namespace {

constexpr float kLift = 90;    // canvas units: enough to clear the top edge from a panel in the top row
constexpr float kSpeed = 900;  // canvas units a second: gone before the sign comes down on them

}  // namespace

MakeWay::MakeWay(Handle<Rect> screen, std::function<bool()> dropping)
    : screen_(screen), dropping_(std::move(dropping)) {}

void MakeWay::Add(Handle<Object> panel) {
  if (const Handle<Rect> rect = panel ? panel->Get<Rect>() : Handle<Rect>{}) {
    panels_.push_back({rect, rect->AnchoredPosition()});
  }
}

void MakeWay::Update(float frame_time) {
  const Handle<Rect> sign = Owner().Get<Rect>();
  if (!sign || !screen_) return;
  // In play and not yet fallen out of the bottom of the screen.
  float top = -1e9f;
  for (const Vec2 corner : sign->ScreenCorners()) top = std::max(top, corner.y);
  const bool over = dropping_() && top > screen_->ScreenCorners()[0].y;
  const float target = over ? kLift : 0;
  if (lift_ == target) return;
  const float step = kSpeed * frame_time;
  lift_ = target > lift_ ? std::min(target, lift_ + step) : std::max(target, lift_ - step);
  for (const Panel& panel : panels_) {
    if (panel.rect) panel.rect->SetAnchoredPosition(panel.home + Vec2{0, lift_});
  }
}

}  // namespace content
