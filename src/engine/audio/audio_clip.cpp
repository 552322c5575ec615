#include "engine/audio/audio_clip.h"

#include <mutex>

namespace engine {

struct AudioClip::State {
  std::string name;
  std::function<std::vector<float>()> synthesize;
  std::once_flag made;
  std::vector<float> samples;
};

AudioClip::AudioClip(std::string name, std::function<std::vector<float>()> synthesize)
    : state_(std::make_unique<State>()) {
  state_->name = std::move(name);
  state_->synthesize = std::move(synthesize);
}

AudioClip::~AudioClip() = default;

const std::string& AudioClip::Name() const {
  return state_->name;
}

const std::vector<float>& AudioClip::Samples() const {
  std::call_once(state_->made, [this] {
    if (state_->synthesize) state_->samples = state_->synthesize();
    state_->synthesize = nullptr;  // what it captured is no longer needed
  });
  return state_->samples;
}

float AudioClip::Length() const {
  return static_cast<float>(Samples().size()) / kSampleRate;
}

}  // namespace engine
