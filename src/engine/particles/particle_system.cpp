#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/particles/particle_motion.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// Each system draws from its own stream, mixed from the seed and its object's name so that two stacks side by side
// don't puff in step (FNV-1a).
uint64_t SeedFor(uint64_t seed, std::string_view name) {
  uint64_t hash = 0xcbf29ce484222325;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
  return seed ^ hash;
}

// However long its particles live, a prewarm looks back no further than this.
constexpr float kLongestPrewarm = 60;  // s

float Draw(Random& random, Range range) {
  return random.Float(range.min, range.max);
}

Color Tint(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

struct ParticleSystem::State {
  explicit State(const ParticleSettings& system_settings) : settings(system_settings) {}

  const ParticleSettings& settings;
  Random random{0};
  bool seeded = false;
  std::vector<LiveParticle> live;  // in the world, or in the object's frame
  bool playing = false;
  // Added to an object, it waits for its first step to burst and prewarm, since the settings may be filled in right
  // after. Played or shown, it starts there and then, so that a burst shows within the step that set it off.
  bool starting = false;
  float elapsed = 0;  // s since it started
  float owed = 0;     // particles due but not yet emitted

  mutable std::vector<Particle> drawn;
  mutable bool drawn_stale = true;
  mutable uint32_t drawn_pose = 0;

  Frame FrameOf(const Object& owner) const;
  LiveParticle Spawn(const Frame& frame);
  int Due(float dt);
  void Emit(int count, const Frame& frame);
  void Flow(int count, const Frame& frame);
  void Prewarm(const Frame& frame);
  void Start(const Object& owner, const Frame& frame);
  void Step(const Object& owner);
  void Draw(const Object& owner) const;
};

Frame ParticleSystem::State::FrameOf(const Object& owner) const {
  Frame frame{.position = owner.Position(), .rotation = owner.Rotation()};
  // Gravity and wind are in the world; particles kept in the object's frame feel them turned into it.
  const Quat to_kept = settings.world_space ? kNoRotation : glm::conjugate(frame.rotation);
  frame.gravity = to_kept * Vec3{0, -kGravity * settings.gravity_modifier, 0};
  frame.wind = to_kept * settings.velocity_over_lifetime;
  return frame;
}

LiveParticle ParticleSystem::State::Spawn(const Frame& frame) {
  const auto [point, direction] = PickOnCone(settings.shape_angle, settings.shape_radius, random);
  LiveParticle particle{.position = point,
                        .velocity = direction * engine::Draw(random, settings.start_speed),
                        .lifetime = engine::Draw(random, settings.start_lifetime),
                        .size = engine::Draw(random, settings.start_size)};
  if (settings.world_space) {
    particle.position = frame.position + frame.rotation * particle.position;
    particle.velocity = frame.rotation * particle.velocity;
  }
  return particle;
}

int ParticleSystem::State::Due(float dt) {
  if (!playing || elapsed >= settings.duration) return 0;
  owed += std::max(0.0f, engine::Draw(random, settings.emission_rate)) * dt;
  constexpr float kRoundingSlack = 1e-4f;  // so that 50 steps of 0.2 make 10
  const float due = std::floor(owed + kRoundingSlack);
  owed -= due;
  return static_cast<int>(due);
}

void ParticleSystem::State::Emit(int count, const Frame& frame) {
  for (int i = 0; i < count && live.size() < static_cast<size_t>(std::max(settings.max_particles, 0)); ++i) {
    live.push_back(Spawn(frame));
  }
}

void ParticleSystem::State::Flow(int count, const Frame& frame) {
  // Those emitted in a step left at even times within it, and have been out for part of it.
  const Motion motion = MotionOf(settings, frame);
  const size_t first = live.size();
  Emit(count, frame);
  for (size_t i = first; i < live.size(); ++i) {
    Advance(live[i], kStepTime * (static_cast<float>(count) - static_cast<float>(i - first) - 0.5f) / count, motion);
  }
}

void ParticleSystem::State::Prewarm(const Frame& frame) {
  // As though it had been emitting for a whole longest lifetime with the object where it is now; oldest first.
  const float span = std::min({settings.start_lifetime.max, settings.duration, kLongestPrewarm});
  const int slots = static_cast<int>(std::ceil(span / kStepTime));
  const Motion motion = MotionOf(settings, frame);
  for (int slot = slots - 1; slot >= 0; --slot) {
    const int due = Due(kStepTime);
    for (int i = 0; i < due && live.size() < static_cast<size_t>(settings.max_particles); ++i) {
      LiveParticle particle = Spawn(frame);
      const float age = (static_cast<float>(slot) + (static_cast<float>(due - i) - 0.5f) / due) * kStepTime;
      if (age >= particle.lifetime) continue;
      Advance(particle, age, motion);
      live.push_back(particle);
    }
  }
  elapsed = span;
}

void ParticleSystem::State::Start(const Object& owner, const Frame& frame) {
  starting = false;
  if (!seeded) random = Random(SeedFor(settings.seed, owner.name));
  seeded = true;
  if (settings.prewarm && live.empty()) Prewarm(frame);
  Emit(settings.burst, frame);
}

void ParticleSystem::State::Step(const Object& owner) {
  const Frame frame = FrameOf(owner);
  if (starting) Start(owner, frame);

  const Motion motion = MotionOf(settings, frame);
  for (LiveParticle& particle : live) Move(particle, kStepTime, motion);
  std::erase_if(live, [](const LiveParticle& particle) { return particle.age >= particle.lifetime; });

  Flow(Due(kStepTime), frame);
  elapsed += kStepTime;
  if (elapsed >= settings.duration && live.empty()) playing = false;
  drawn_stale = true;
}

void ParticleSystem::State::Draw(const Object& owner) const {
  drawn.clear();
  const Vec3 origin = owner.Position();
  const Quat rotation = owner.Rotation();
  for (const LiveParticle& particle : live) {
    const float life = particle.age / particle.lifetime;
    drawn.push_back({.position = settings.world_space ? particle.position : origin + rotation * particle.position,
                     .size = particle.size * settings.size_over_lifetime.At(life),
                     .color = Tint(settings.start_color, settings.color_over_lifetime.At(life))});
  }
  drawn_stale = false;
  drawn_pose = owner.PoseVersion();
}

ParticleSystem::ParticleSystem(ParticleSettings particle_settings)
    : settings(std::move(particle_settings)), state_(std::make_unique<State>(settings)) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::OnAttach() {
  if (!Owner().IsShown()) return;
  Begin();
  state_->starting = true;
}

void ParticleSystem::OnShownChanged(bool shown) {
  Clear();
  state_->playing = false;
  if (shown) Play();
}

void ParticleSystem::Step() {
  state_->Step(Owner());
}

void ParticleSystem::Begin() {
  state_->playing = true;
  state_->elapsed = 0;
  state_->owed = 0;
}

void ParticleSystem::Play() {
  if (state_->playing) return;
  Begin();
  if (Owner().IsShown()) state_->Start(Owner(), state_->FrameOf(Owner()));
}

void ParticleSystem::Stop() {
  state_->playing = false;
}

void ParticleSystem::Clear() {
  state_->live.clear();
  state_->drawn_stale = true;
}

bool ParticleSystem::IsPlaying() const {
  return state_->playing;
}

size_t ParticleSystem::ParticleCount() const {
  return state_->live.size();
}

std::span<const Particle> ParticleSystem::Particles() const {
  const State& state = *state_;
  const bool moved = !settings.world_space && state.drawn_pose != Owner().PoseVersion();
  if (state.drawn_stale || moved) state.Draw(Owner());
  return state.drawn;
}

}  // namespace engine
