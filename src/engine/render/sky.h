#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

struct Atmosphere {
  Color zenith = Rgb(0x3d7fd6);
  Color horizon = Rgb(0xffe2b8);  // also the colour of the haze
  // The light on what faces up and on what faces down, sun apart.
  Color sky_fill = Rgb(0x8c9cbc);
  Color ground_fill = Rgb(0x6e5c48);
  float haze_start = 60;  // distance at which things begin to fade into the horizon
  float haze_end = 900;   // and at which they are gone
};

// The first sky that is shown gives the scene its backdrop, fill light and haze.
class Sky final : public Component {
 public:
  explicit Sky(const Atmosphere& sky_atmosphere = {}) : atmosphere(sky_atmosphere) {}

  Atmosphere atmosphere;
};

}  // namespace engine
