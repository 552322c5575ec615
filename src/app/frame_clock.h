#pragma once

#include <chrono>

namespace app {

// Measures the frames of a window's loop, and holds them to the target rate where vertical sync does not.
class FrameClock {
 public:
  // The seconds since the last call, at most kLongestFrame: the engine bounds its steps beyond that anyway.
  float NextFrame();
  // Sleeps away what is left of a frame at `frame_rate` a second.
  void WaitForFrame(int frame_rate) const;

 private:
  static constexpr float kLongestFrame = 0.25f;  // s

  using Clock = std::chrono::steady_clock;
  Clock::time_point last_ = Clock::now();
};

}  // namespace app
