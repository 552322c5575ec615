#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/math/math.h"

namespace engine {

class AudioClip;

// How one voice is to be heard.
struct VoiceSettings {
  float gain = 1;
  float pitch = 1;
  bool positional = false;
  Vec3 position{0};  // in the world, when positional
};

// The sound library behind the audio service: one device and its context. Voices and buffers are its own ids.
class Mixer {
 public:
  // Null where no device opens (kDevice without a sound card), or for kSilent.
  static std::unique_ptr<Mixer> Open(AudioOutput output);
  ~Mixer();

  // Makes its context the current one; each of the calls below needs it.
  void Bind();

  uint32_t MakeBuffer(const AudioClip& clip);
  void FreeBuffer(uint32_t buffer);

  // Zero when no voice can be had.
  uint32_t Start(uint32_t buffer, const VoiceSettings& settings);
  void Set(uint32_t voice, const VoiceSettings& settings);
  bool HasEnded(uint32_t voice);
  void Free(uint32_t voice);

  void SetListener(Vec3 position, Quat rotation);

  // With a memory device: the next `frames` of the mix, left and right in turn.
  std::vector<float> Render(int frames);

  struct Device;

 private:
  explicit Mixer(std::unique_ptr<Device> device);

  std::unique_ptr<Device> device_;
};

}  // namespace engine
