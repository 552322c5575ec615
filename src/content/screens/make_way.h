#pragma once

#include <functional>
#include <vector>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace content {

using namespace game;

// Panels that slide up off the top of the screen while a sign drops in over their place, and back down once it has
// fallen away. It rides on the sign's object.
class MakeWay final : public Behaviour {
 public:
  // `dropping` says whether the sign is in play; `screen` is the rectangle that it drops across.
  MakeWay(Handle<Rect> screen, std::function<bool()> dropping);

  // A panel that makes way, from where it stands now.
  void Add(Handle<Object> panel);

  void Update(float frame_time) override;

 private:
  struct Panel {
    Handle<Rect> rect;
    Vec2 home{0};
  };

  Handle<Rect> screen_;
  std::function<bool()> dropping_;
  std::vector<Panel> panels_;
  float lift_ = 0;  // canvas units
};

}  // namespace content
