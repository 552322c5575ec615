#pragma once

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
  explicit Rect(const Layout& layout);

  Vec2 Size() const;
  void SetSize(Vec2 size);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  // In pixels.
  Vec2 ScreenCenter() const;
  bool Contains(Vec2 screen_point) const;
};

}  // namespace engine
