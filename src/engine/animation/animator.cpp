#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/pose_sampling.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// How long a trigger takes to fade over to its clip, at speed 1.
constexpr float kFadeTime = 0.25f;  // s

}  // namespace

struct Animator::State {
  struct Part {
    Handle<Object> object;
    Pose rest;
    Quat turn = kNoRotation;  // as last posed
    Vec3 move{0};
    Quat faded_turn = kNoRotation;  // where the fade set out from
    Vec3 faded_move{0};
  };

  Clips clips;
  std::map<std::string, Part, std::less<>> parts;
  std::string playing;
  const AnimationClip* clip = nullptr;
  float time = 0;  // s into the clip
  float fade = 1;  // 0..1 of the way over to it
  bool settled = false;
  bool resolved = false;

  void Resolve(Object& owner);
  Offset Target(std::string_view part) const;
  void Apply(float step);
};

void Animator::State::Resolve(Object& owner) {
  resolved = true;
  std::map<std::string, Handle<Object>, std::less<>> below;
  for (const Handle<Object>& object : owner.Hierarchy()) {
    if (object.Get() != &owner) below.try_emplace(object->name, object);
  }
  for (const auto& [name, clip] : clips) {
    for (const AnimationTrack& track : clip.tracks) {
      if (parts.contains(track.part)) continue;
      const auto found = below.find(track.part);
      if (found == below.end()) continue;
      Object& object = *found->second;
      parts.emplace(track.part,
                    Part{.object = found->second, .rest = {object.LocalPosition(), object.LocalRotation()}});
      object.SmoothBetweenSteps();
    }
  }
}

Offset Animator::State::Target(std::string_view part) const {
  if (clip == nullptr) return {};
  const float length = LengthOf(*clip);
  const float at = clip->loops && length > 0 ? std::fmod(time, length) : time;
  for (const AnimationTrack& track : clip->tracks) {
    if (track.part == part) return Sample(track, at);
  }
  return {};  // back to rest
}

void Animator::State::Apply(float step) {
  if (settled) return;
  if (clip != nullptr) time += step;
  fade = std::min(1.0f, fade + step / kFadeTime);
  const float blend = Ease(fade);
  for (auto& [name, part] : parts) {
    if (!part.object) continue;
    const Offset target = Target(name);
    part.turn = glm::slerp(part.faded_turn, target.Turn(), blend);
    part.move = glm::mix(part.faded_move, target.move, blend);
    part.object->SetLocalPosition(part.rest.position + part.move);
    part.object->SetLocalRotation(part.rest.rotation * part.turn);
  }
  // Once faded in, a clip that holds its last pose, or no clip, changes nothing more.
  settled = fade >= 1 && (clip == nullptr || (!clip->loops && time >= LengthOf(*clip)));
}

Animator::Animator(Clips clips) : state_(std::make_unique<State>()) {
  state_->clips = std::move(clips);
}

Animator::~Animator() = default;

void Animator::SetTrigger(std::string_view trigger) {
  State& state = *state_;
  const auto found = state.clips.find(trigger);
  if (found == state.clips.end() || trigger == state.playing) return;
  state.Resolve(Owner());
  for (auto& [name, part] : state.parts) {
    part.faded_turn = part.turn;
    part.faded_move = part.move;
  }
  state.playing = std::string(trigger);
  state.clip = &found->second;
  state.time = 0;
  state.fade = 0;
  state.settled = false;
}

const std::string& Animator::Playing() const {
  return state_->playing;
}

void Animator::Step() {
  // The parts are found at the first step, once whatever built the figure has finished, and again at each trigger
  // for any not yet found. Their rest poses are those that they have when found.
  if (!state_->resolved) state_->Resolve(Owner());
  state_->Apply(kStepTime * speed);
}

}  // namespace engine
