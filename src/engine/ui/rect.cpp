/*
 * Turns a layout of anchor, pivot and size into the object's local position and back, and maps
 * points between the rectangle and the screen. The local position holds the truth once attached:
 * `AnchoredPosition` subtracts the anchor point from it, so a move made straight on the object
 * shows up there. Screen queries go through the world matrix, so they follow turns and scales of
 * the parents too.
 */
#include "engine/ui/rect.h"

#include <utility>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/flat.h"

namespace engine {
namespace {

Flat FlatOf(const Object& object) {
  return Flat::Of(object.WorldMatrix());
}

}  // namespace

void Rect::OnAttach() {
  SetAnchoredPosition(layout_.position);
}

Vec2 Rect::AnchorPoint() const {
  const Handle<Object> parent = Owner().Parent();
  const Handle<Rect> frame = parent ? parent->Get<Rect>() : nullptr;
  if (!frame) return Vec2{0};
  // With the parent's pivot at its centre and a size of 200 by 100, a top right anchor gives (0.5,
  // 0.5) * size = (100, 50).
  return (layout_.anchor - frame->Pivot()) * frame->Size();
}

Vec2 Rect::AnchoredPosition() const {
  return Vec2{Owner().LocalPosition()} - AnchorPoint();
}

void Rect::SetAnchoredPosition(Vec2 position) {
  layout_.position = position;
  const Vec2 local = AnchorPoint() + position;
  Owner().SetLocalPosition({local, Owner().LocalPosition().z});
}

void Rect::SetSize(Vec2 size) {
  // Read before the size changes, since each child's anchored position is worked out from this
  // size.
  std::vector<std::pair<Handle<Rect>, Vec2>> placed;
  for (Object* child : Owner().Children()) {
    if (const Handle<Rect> rect = child->Get<Rect>()) placed.emplace_back(rect, rect->AnchoredPosition());
  }
  layout_.size = size;
  for (const auto& [rect, position] : placed) rect->SetAnchoredPosition(position);
}

Vec2 Rect::ScreenPoint(Vec2 shares) const {
  return FlatOf(Owner()).Apply(LocalMin() + shares * layout_.size);
}

Vec2 Rect::SharesAt(Vec2 screen_point) const {
  const Vec2 local = FlatOf(Owner()).Invert(screen_point) - LocalMin();
  // An axis of size 0 gives share 0 in place of the division's result.
  return glm::mix(Vec2{0}, local / layout_.size, glm::notEqual(layout_.size, Vec2{0}));
}

bool Rect::Contains(Vec2 screen_point) const {
  if (layout_.size.x <= 0 || layout_.size.y <= 0) return false;
  const Vec2 shares = SharesAt(screen_point);
  return shares.x >= 0 && shares.x <= 1 && shares.y >= 0 && shares.y <= 1;
}

std::array<Vec2, 4> Rect::ScreenCorners() const {
  return {ScreenPoint(anchor::kBottomLeft), ScreenPoint(anchor::kBottomRight), ScreenPoint(anchor::kTopRight),
          ScreenPoint(anchor::kTopLeft)};
}

}  // namespace engine
