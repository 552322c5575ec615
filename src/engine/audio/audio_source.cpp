/*
 * Connects scene objects to the mixer's shared state. Voices point back at their source, so a
 * source stops its own when it is detached or hidden.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_state.h"
#include "engine/scene/object.h"

namespace engine {

AudioSource::AudioSource(Audio& audio) : audio_(audio) {}

AudioSource::~AudioSource() = default;

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip) {
  if (clip == nullptr || !Owner().IsShown()) return;
  // Told before the mixer is tried, so a silent game still reports plays, though not those of
  // hidden objects.
  if (audio_.on_play) audio_.on_play(*this, *clip);
  audio_.state_->Play(*this, clip);
}

void AudioSource::Stop() {
  audio_.state_->Stop(*this);
}

void AudioSource::OnDetach() {
  Stop();
}

void AudioSource::OnShownChanged(bool shown) {
  if (!shown) Stop();
}

AudioListener::AudioListener(Audio& audio) : audio_(audio) {}

AudioListener::~AudioListener() = default;

void AudioListener::OnAttach() {
  // Attachment order matters: later listeners take precedence.
  audio_.state_->listeners.push_back(this);
}

void AudioListener::OnDetach() {
  std::erase(audio_.state_->listeners, this);
}

}  // namespace engine
