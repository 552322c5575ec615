#pragma once

#include <functional>
#include <vector>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace content {

using namespace game;

// Panels that fade out where they stand while a sign drops in over their place, and back in once it has fallen away.
// Faded out they are hidden, so that nothing unseen takes a tap. It rides on the sign's object.
class MakeWay final : public Behaviour {
 public:
  // `dropping` says whether the sign is in play; `screen` is the rectangle that it drops across.
  MakeWay(Handle<Rect> screen, std::function<bool()> dropping);

  // A panel that makes way, with its pictures and labels as they look now.
  void Add(Handle<Object> panel);

  void Update(float frame_time) override;

 private:
  struct Look {
    Handle<Picture> picture;
    Handle<Label> label;
    float alpha = 1, shadow_alpha = 1;
  };
  struct Panel {
    Handle<Object> object;
    std::vector<Look> looks;
  };

  void Apply();

  Handle<Rect> screen_;
  std::function<bool()> dropping_;
  std::vector<Panel> panels_;
  float faded_ = 0;  // 0 as they stand, 1 gone
};

}  // namespace content
