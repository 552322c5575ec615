#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kSampleRate = 44100;

// A mono sound. Its samples are made when first needed, so one that is never heard costs nothing.
class AudioClip {
 public:
  // `synthesize` may be called on another thread.
  AudioClip(std::string name, std::function<std::vector<float>()> synthesize);
  ~AudioClip();

  const std::string& Name() const;
  const std::vector<float>& Samples() const;
  float Length() const;  // s

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
