#pragma once

#include <cmath>

#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/exhaust.h"

namespace game {

// A chassis with a body under it, and the exhaust of a truck of the catalog on them.
struct ExhaustRig {
  void Build(int c, int i) { exhaust.CreateParticleSystems(scene, resources, c, i, *truck, *chassis, random); }

  // Steps the scene, and so the particles, for `seconds`.
  void RunFor(float seconds) {
    for (int n = 0; n < static_cast<int>(std::lround(seconds / kStepTime)); ++n) {
      scene.BeginStep();
      scene.EndStep();
    }
  }

  Scene scene;
  Resources resources{scene};
  Random random{3};
  Handle<Object> chassis = scene.Create("chassis", {Vec3{0, 1, 0}});
  Handle<Object> truck = chassis->CreateChild("truck[0]");
  Exhaust exhaust;
};

}  // namespace game
