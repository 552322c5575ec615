#pragma once

#include <cstdint>

namespace engine {

// A small seeded generator (SplitMix64). The standard distributions differ from one library to the next, and a seed
// must give the same run everywhere.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  // From `min` up to, but not including, `max`; `min` when there is nothing in between.
  int Int(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(((Next() >> 32) * span) >> 32));
  }

  // From `min` to `max`, both included.
  float Float(float min, float max) {
    constexpr float kLargest24Bit = 0xffffff;
    return min + (max - min) * (static_cast<float>(Next() >> 40) / kLargest24Bit);
  }

  // Any one element of a container that is not empty.
  template <class Container>
  const auto& Pick(const Container& from) {
    return from[Int(0, static_cast<int>(from.size()))];
  }

  uint64_t Next() {
    uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }

 private:
  uint64_t state_;
};

}  // namespace engine
