#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {

// A constant, or a random value between two.
struct Range {
  constexpr Range(float constant) : min(constant), max(constant) {}
  constexpr Range(float low, float high) : min(low), max(high) {}
  bool operator==(const Range&) const = default;

  float min;
  float max;
};

// Keys lie at times 0..1 of a particle's life, in any order; the outer ones hold beyond their times. Of two keys at
// one time, the earlier in the list holds from that time on.
template <class Value>
struct Key {
  float time;
  Value value;
};

struct Curve {
  std::vector<Key<float>> keys;  // none: 1
  float multiplier = 1;

  float At(float time) const;
};

struct Gradient {
  std::vector<Key<Color>> colors;  // none: white
  std::vector<Key<float>> alphas;  // none: 1

  Color At(float time) const;
};

// Particles leave a disc at the object's origin, along a cone round its z axis. The object's scale has no effect.
struct ParticleSettings {
  Range emission_rate = 10;    // a second
  int burst = 0;               // so many more at once when it starts to play
  float duration = kInfinity;  // s for which it emits
  int max_particles = 1000;
  bool prewarm = false;      // it starts as though it had long been playing
  bool world_space = false;  // particles stay behind when the object moves

  Range start_lifetime = 5;  // s
  Range start_speed = 5;
  Range start_size = 1;  // across
  Color start_color = kWhite;
  float shape_angle = 25;  // degrees from the axis to the cone's side; 180 is every way
  float shape_radius = 1;

  float gravity_modifier = 0;
  Vec3 velocity_over_lifetime{0};  // a wind, in world space
  // Speed above the limit dies away, by `limit_damping` a second.
  std::optional<float> limit_velocity;
  float limit_damping = 2;
  Gradient color_over_lifetime;
  Curve size_over_lifetime;

  Material material{.shader = Shader::kBlended};
  // Of its own random stream, mixed with its object's name: the same seed and name give the same particles.
  uint64_t seed = 1;
};

}  // namespace engine
