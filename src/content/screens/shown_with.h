#pragma once

#include <utility>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace content {

using namespace game;

// Its object's picture shows exactly while another object does: the farm's clutch track comes and goes with the pedal
// that runs on it, which the farm shows once its menu has folded away.
class ShownWith final : public Behaviour {
 public:
  explicit ShownWith(Handle<Object> leader) : leader_(std::move(leader)) {}

  void Update(float frame_time) override;

 private:
  Handle<Object> leader_;
};

}  // namespace content
