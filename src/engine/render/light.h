#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

enum class LightKind { kSun, kSpot, kPoint };

// A sun or a spot shines along its object's z axis. Only the sun casts shadows; at intensity 2 it is full daylight.
class Light final : public Component {
 public:
  explicit Light(LightKind light_kind) : kind(light_kind) {}

  LightKind kind;
  bool enabled = true;
  Color color = kWhite;
  float intensity = 1;
  float range = 10;
  float spot_angle = 30;  // degrees, across the whole cone
};

}  // namespace engine
