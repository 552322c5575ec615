/*
 * Picks how particles leave the emitter and moves them, one at a time and with no state kept here.
 * MotionOf gathers what acts on them; Move takes one step with it, and Advance covers a longer
 * age.
 */
#include "engine/particles/particle_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/component.h"

namespace engine {

Motion MotionOf(const ParticleSettings& settings, const Frame& frame) {
  return {.gravity = frame.gravity,
          .wind = frame.wind,
          .limit = settings.limit_velocity.value_or(kInfinity),
          .damping = settings.limit_damping};
}

Launch PickOnCone(float angle, float radius, Random& random) {
  const float around = random.Float(0, 2 * kPi);
  // The square root spreads points evenly by area: half of them land beyond 0.707 of the radius,
  // where half the disc lies.
  const float out = radius * std::sqrt(random.Float(0, 1));
  // Even over the cap of the sphere: the cosine of the angle from the axis is spread evenly.
  const float cos_tilt = random.Float(std::cos(std::clamp(angle, 0.0f, 180.0f) * kDegToRad), 1);
  const float sin_tilt = std::sqrt(std::max(0.0f, 1 - cos_tilt * cos_tilt));
  const float turn = random.Float(0, 2 * kPi);
  return {.point = {out * std::cos(around), out * std::sin(around), 0},
          .direction = {sin_tilt * std::cos(turn), sin_tilt * std::sin(turn), cos_tilt}};
}

void Move(LiveParticle& particle, float dt, const Motion& motion) {
  particle.velocity += motion.gravity * dt;
  const float speed = glm::length(particle.velocity);
  if (speed > motion.limit) {
    // With limit 10, damping 2 and dt 0.1, a speed of 20 drops to 18. The floor of 0 keeps strong
    // damping from pushing it below the limit.
    const float kept = motion.limit + (speed - motion.limit) * std::max(0.0f, 1 - motion.damping * dt);
    particle.velocity *= kept / speed;
  }
  particle.position += (particle.velocity + motion.wind) * dt;
  particle.age += dt;
}

void Advance(LiveParticle& particle, float age, const Motion& motion) {
  if (motion.limit < kInfinity) {
    // Damping has no simple closed form here, so the age is replayed in steps, the last one
    // shorter.
    for (; age > 0; age -= kStepTime) Move(particle, std::min(age, kStepTime), motion);
    return;
  }
  particle.position += (particle.velocity + motion.wind) * age + 0.5f * motion.gravity * age * age;
  particle.velocity += motion.gravity * age;
  particle.age += age;
}

}  // namespace engine
