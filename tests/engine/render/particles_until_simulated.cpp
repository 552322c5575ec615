// Until the particle simulation is built, its systems hold their burst still on the emitting disc, so that drawing
// them can be tested. Once the simulation's own source is there this file compiles to nothing, and may be deleted.
// (Naming __TIME__ here keeps the compiler cache from reusing an object that was built before that source came.)
#if !__has_include("../../../src/engine/particles/particle_system.cpp")

#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"

namespace engine {

struct ParticleSystem::State {
  bool playing = true;
  mutable std::vector<Particle> particles;
};

ParticleSystem::ParticleSystem(ParticleSettings particle_settings)
    : settings(std::move(particle_settings)), state_(std::make_unique<State>()) {}
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Play() {
  state_->playing = true;
}
void ParticleSystem::Stop() {
  state_->playing = false;
}
void ParticleSystem::Clear() {
  state_->playing = false;
}
bool ParticleSystem::IsPlaying() const {
  return state_->playing;
}
size_t ParticleSystem::ParticleCount() const {
  return Particles().size();
}

std::span<const Particle> ParticleSystem::Particles() const {
  state_->particles.clear();
  if (!state_->playing) return {};
  const Vec3 centre = Owner().Position();
  for (int index = 0; index < settings.burst; ++index) {
    const float turn = static_cast<float>(index) * 2.39996f;  // the golden angle, for an even spread
    const float out = settings.shape_radius * std::sqrt((index + 0.5f) / static_cast<float>(settings.burst));
    state_->particles.push_back(
        {.position = centre + Owner().Right() * (std::cos(turn) * out) + Owner().Up() * (std::sin(turn) * out),
         .size = settings.start_size.min,
         .color = settings.start_color});
  }
  return state_->particles;
}

}  // namespace engine

#endif
