#pragma once

#include <array>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

// Points of a rectangle, as shares of its size from the bottom left.
namespace anchor {
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kBottomRight{1, 0};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kTopRight{1, 1};
}  // namespace anchor

// In canvas units.
struct Layout {
  Vec2 anchor = anchor::kCenter;  // the point of the parent's rectangle that `position` is measured from
  Vec2 position{0};
  Vec2 size{100};
  Vec2 pivot = anchor::kCenter;  // the point of its own rectangle that stands there, and that it turns and scales round
};

// The rectangle that a UI object fills. The object's own pose still says where it is: its Position() is the pivot in
// pixels, and its scale and its turn about z apply to it and to all below it.
class Rect final : public Component {
 public:
  // Places the object within the parent that it has now.
  explicit Rect(const Layout& layout) : layout_(layout) {}

  Vec2 Size() const { return layout_.size; }
  // Keeps the pivot where it is, and the children where they are from their anchors.
  void SetSize(Vec2 size);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  Vec2 Pivot() const { return layout_.pivot; }
  // The bottom left corner in the object's own frame, in canvas units.
  Vec2 LocalMin() const { return -layout_.pivot * layout_.size; }

  // In pixels.
  Vec2 ScreenCenter() const { return ScreenPoint(anchor::kCenter); }
  bool Contains(Vec2 screen_point) const;
  // A point given as shares of the size from the bottom left, and back.
  Vec2 ScreenPoint(Vec2 shares) const;
  Vec2 SharesAt(Vec2 screen_point) const;
  // Bottom left, bottom right, top right, top left.
  std::array<Vec2, 4> ScreenCorners() const;

 protected:
  void OnAttach() override;

 private:
  // Where the anchor lies in the parent's frame.
  Vec2 AnchorPoint() const;

  Layout layout_;
};

}  // namespace engine
