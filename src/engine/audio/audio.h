#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/fwd.h"

namespace engine {

// The mixer that audio sources play through.
class Audio {
 public:
  explicit Audio(AudioOutput output);
  ~Audio();

  // Once a frame: follows the sources and the listener, and frees the voices that have ended.
  void Update();

  // With AudioOutput::kMemory: the next `seconds` of the mix, left and right in turn.
  std::vector<float> Mix(float seconds);

  // Told of every clip as it is played, heard or not.
  std::function<void(const AudioSource& source, const AudioClip& clip)> on_play;

  struct State;

 private:
  friend class AudioSource;
  friend class AudioListener;

  std::unique_ptr<State> state_;
};

}  // namespace engine
