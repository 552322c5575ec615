/*
 * Samples curves and gradients over a particle's life; Evaluate finds the keys on either side and
 * the lerp given to it blends them.
 */
#include "engine/particles/particle_settings.h"

#include "engine/particles/keys.h"

namespace engine {

float Curve::At(float time) const {
  const auto lerp = [](float from, float to, float t) { return from + (to - from) * t; };
  return multiplier * Evaluate<float>(keys, time, 1.0f, lerp);
}

Color Gradient::At(float time) const {
  const Color color = Evaluate<Color>(colors, time, kWhite, Mix);
  const auto lerp = [](float from, float to, float t) { return from + (to - from) * t; };
  // Alpha in the colour keys is overwritten here.
  return color.WithAlpha(Evaluate<float>(alphas, time, 1.0f, lerp));
}

}  // namespace engine
