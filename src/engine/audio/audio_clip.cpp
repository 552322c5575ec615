#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/base/worker.h"

namespace engine {

namespace {

constexpr float kFullScale = 32767;

std::vector<int16_t> ToPcm(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  std::ranges::transform(samples, pcm.begin(), [](float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * kFullScale));
  });
  return pcm;
}

}  // namespace

struct AudioClip::State {
  std::string name;
  std::function<std::vector<float>()> synthesize;
  std::once_flag made;
  std::vector<int16_t> pcm;

  void Make() {
    std::call_once(made, [this] {
      if (synthesize) pcm = ToPcm(synthesize());
      synthesize = nullptr;  // what it captured is no longer needed
    });
  }
};

namespace {

// Makes clips one after another, so that the first play of a long clip costs the frame nothing. A clip that is asked
// for before its turn is made by whoever asks, and the worker finds it made.
Worker& ClipWorker() {
  static Worker worker;
  return worker;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::function<std::vector<float>()> synthesize)
    : state_(std::make_shared<State>()) {
  state_->name = std::move(name);
  state_->synthesize = std::move(synthesize);
}

AudioClip::~AudioClip() = default;

void AudioClip::MakeSoon() const {
  ClipWorker().Add([state = state_] { state->Make(); });
}

void AudioClip::WaitForClipsMadeSoon() {
  ClipWorker().Wait();
}

const std::string& AudioClip::Name() const {
  return state_->name;
}

const std::vector<int16_t>& AudioClip::Pcm() const {
  state_->Make();
  return state_->pcm;
}

std::vector<float> AudioClip::Samples() const {
  const std::vector<int16_t>& pcm = Pcm();
  std::vector<float> samples(pcm.size());
  std::ranges::transform(pcm, samples.begin(), [](int16_t sample) { return static_cast<float>(sample) / kFullScale; });
  return samples;
}

float AudioClip::Length() const {
  return static_cast<float>(Pcm().size()) / kSampleRate;
}

}  // namespace engine
