#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kSampleRate = 44100;

// A mono sound. Its samples are made when first needed, or ahead of that on a worker thread, and kept as 16-bit
// numbers: half the room of floats, and as fine as the sound card's own.
class AudioClip {
 public:
  // `synthesize` may be called on another thread. It gives samples from -1 to 1; beyond that they are clipped.
  AudioClip(std::string name, std::function<std::vector<float>()> synthesize);
  ~AudioClip();

  // Starts making the samples on a worker thread; Samples() then waits for them at most.
  void MakeSoon() const;
  // Until every clip so far asked to be made soon is made.
  static void WaitForClipsMadeSoon();

  const std::string& Name() const;
  // As kept: full scale is 32767.
  const std::vector<int16_t>& Pcm() const;
  // A copy from -1 to 1, for a look at the sound or a file of it.
  std::vector<float> Samples() const;
  float Length() const;  // s

  struct State;

 private:
  std::shared_ptr<State> state_;  // shared with the worker that makes it
};

}  // namespace engine
