#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"

namespace engine {

// The voices that are sounding, the clips' buffers and the listeners. Without a mixer it keeps nothing.
struct Audio::State {
  struct Voice {
    uint32_t id;
    const AudioSource* source;
  };
  struct Buffer {
    std::shared_ptr<const AudioClip> clip;  // held, so that its address is not reused by another
    uint32_t id;
  };

  std::unique_ptr<Mixer> mixer;
  std::map<const AudioClip*, Buffer> buffers;
  std::vector<Voice> voices;  // oldest first
  std::vector<const AudioListener*> listeners;

  ~State();

  void Play(const AudioSource& source, const std::shared_ptr<const AudioClip>& clip);
  void Stop(const AudioSource& source);
  void Follow();
  void FreeEnded();

 private:
  uint32_t BufferOf(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace engine
