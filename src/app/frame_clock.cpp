/*
 * Times frames from one shared moment, last_: NextFrame() moves it on, and WaitForFrame() sleeps
 * relative to it.
 */
#include "app/frame_clock.h"

#include <algorithm>
#include <thread>

namespace app {

float FrameClock::NextFrame() {
  const Clock::time_point now = Clock::now();
  const float seconds = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return std::min(seconds, kLongestFrame);
}

void FrameClock::WaitForFrame(int frame_rate) const {
  // Zero or less means no limit.
  if (frame_rate <= 0) return;
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frame_rate));
  // At 50 a second, 12 ms of work leaves about 8 ms of sleep.
  std::this_thread::sleep_until(last_ + frame);
}

}  // namespace app
