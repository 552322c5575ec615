#pragma once

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace content {

using namespace game;

// Its object's panel picture shows only while something on it does: a text that is not empty, or a picture. An info
// panel with no sled weighed and no damage to show is not left standing empty.
class PanelWhenFilled final : public Behaviour {
 public:
  void Update(float frame_time) override;
};

}  // namespace content
