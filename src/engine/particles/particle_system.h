#pragma once

#include <memory>
#include <span>

#include "engine/particles/particle_settings.h"
#include "engine/scene/component.h"

namespace engine {

// One live particle, as it is to be drawn: a square facing the camera.
struct Particle {
  Vec3 position{0};  // in the world
  float size = 1;    // across
  Color color = kWhite;
};

// Plays from the moment that it is added. Hiding its object clears it, and showing it starts it afresh.
class ParticleSystem final : public Behaviour {
 public:
  explicit ParticleSystem(ParticleSettings particle_settings = {});
  ~ParticleSystem() override;

  ParticleSettings settings;

  void Play();
  // No more are emitted; those that are out live on.
  void Stop();
  void Clear();
  bool IsPlaying() const;
  size_t ParticleCount() const;
  // The live ones, good until its next step.
  std::span<const Particle> Particles() const;

 private:
  void OnAttach() override;
  void OnShownChanged(bool shown) override;
  void Step() override;
  void Begin();

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
