/*
 * Keeps the list of sounding voices in step with the sources that started them. A play uploads its
 * clip once and starts a voice; each Update then frees ended voices before moving the others to
 * their sources. Without a mixer, plays do nothing and Mix gives silence. The mixer is bound
 * before use, and the private helpers rely on their caller for that.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_state.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// A full-scale clip at the loudest volume that the game sets (2), heard from the middle, peaks just below full
// scale (the library pans the middle 4.5 dB down on each side); the limiter takes care of overlaps.
constexpr float kMasterGain = 0.75f;
// More voices at once than this and the oldest is cut short.
constexpr size_t kMaxVoices = 96;

VoiceSettings SettingsOf(const AudioSource& source) {
  return {.gain = source.volume * kMasterGain,
          .pitch = source.pitch,
          .positional = source.positional,
          .position = source.Owner().Position()};
}

}  // namespace

// Voices are freed before the buffers that they play from.
Audio::State::~State() {
  if (mixer == nullptr) return;
  mixer->Bind();
  for (const Voice& voice : voices) mixer->Free(voice.id);
  for (const auto& [clip, buffer] : buffers) mixer->FreeBuffer(buffer.id);
}

uint32_t Audio::State::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
  const auto found = buffers.find(clip.get());
  if (found != buffers.end()) return found->second.id;
  const uint32_t id = mixer->MakeBuffer(*clip);
  buffers.emplace(clip.get(), Buffer{clip, id});
  return id;
}

void Audio::State::Play(const AudioSource& source, const std::shared_ptr<const AudioClip>& clip) {
  // Asking for the samples makes them here if the worker has not yet done so, which can hold up
  // the caller.
  if (mixer == nullptr || clip->Pcm().empty()) return;
  mixer->Bind();
  if (voices.size() >= kMaxVoices) {
    // New voices are added at the back, so the front one is the oldest.
    mixer->Free(voices.front().id);
    voices.erase(voices.begin());
  }
  const uint32_t id = mixer->Start(BufferOf(clip), SettingsOf(source));
  // A zero id is no voice and is not tracked.
  if (id != 0) voices.push_back({id, &source});
}

void Audio::State::Stop(const AudioSource& source) {
  if (mixer == nullptr) return;
  mixer->Bind();
  std::erase_if(voices, [&](const Voice& voice) {
    if (voice.source != &source) return false;
    mixer->Free(voice.id);
    return true;
  });
}

void Audio::State::Follow() {
  // Searched from the back, so the latest attached listener that is shown wins; with none shown,
  // the mixer's listener is left as it was.
  const auto shown = std::ranges::find_if(listeners.rbegin(), listeners.rend(),
                                          [](const AudioListener* listener) { return listener->Owner().IsShown(); });
  if (shown != listeners.rend()) mixer->SetListener((*shown)->Owner().Position(), (*shown)->Owner().Rotation());
  for (const Voice& voice : voices) mixer->Set(voice.id, SettingsOf(*voice.source));
}

void Audio::State::FreeEnded() {
  std::erase_if(voices, [&](const Voice& voice) {
    if (!mixer->HasEnded(voice.id)) return false;
    mixer->Free(voice.id);
    return true;
  });
}

Audio::Audio(AudioOutput output) : state_(std::make_unique<State>()) {
  state_->mixer = Mixer::Open(output);
}

Audio::~Audio() = default;

void Audio::Update() {
  if (state_->mixer == nullptr) return;
  state_->mixer->Bind();
  state_->FreeEnded();
  state_->Follow();
}

std::vector<float> Audio::Mix(float seconds) {
  // Half a second is 22050 frames, hence 44100 floats for the two channels; a negative time counts
  // as zero.
  const int frames = static_cast<int>(std::lround(std::max(seconds, 0.0f) * kSampleRate));
  if (state_->mixer == nullptr) return std::vector<float>(static_cast<size_t>(frames) * 2);
  state_->mixer->Bind();
  return state_->mixer->Render(frames);
}

}  // namespace engine
