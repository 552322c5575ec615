#pragma once

#include "engine/math/random.h"
#include "engine/particles/particle_settings.h"

namespace engine {

inline constexpr float kGravity = 9.81f;  // m/s²

// A particle as it is simulated: in the world, or in its object's frame.
struct LiveParticle {
  Vec3 position{0};
  Vec3 velocity{0};
  float age = 0;       // s
  float lifetime = 1;  // s
  float size = 1;
};

// Where the emitter stands this step, and what pulls on its particles, in the frame that they are kept in.
struct Frame {
  Vec3 position{0};
  Quat rotation = kNoRotation;
  Vec3 gravity{0};  // m/s²
  Vec3 wind{0};     // m/s
};

struct Motion {
  Vec3 gravity{0};
  Vec3 wind{0};
  float limit = kInfinity;
  float damping = 0;  // of the speed above the limit, a second
};

Motion MotionOf(const ParticleSettings& settings, const Frame& frame);

struct Launch {
  Vec3 point{0};
  Vec3 direction = kForward;
};

// A point on the disc of `radius` round the z axis and a direction within `angle` degrees of it, evenly spread.
Launch PickOnCone(float angle, float radius, Random& random);

// One step of `dt` seconds.
void Move(LiveParticle& particle, float dt, const Motion& motion);
// `age` seconds at once, for a particle that starts out old.
void Advance(LiveParticle& particle, float age, const Motion& motion);

}  // namespace engine
