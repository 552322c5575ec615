#pragma once

#include <cstdint>
#include <vector>

// A small kit for making sounds: noise, filters, envelopes and levels. Samples are mono at engine::kSampleRate.
namespace content::sounds {

using Samples = std::vector<float>;

int SampleCount(float seconds);
float SecondsOf(int sample);

// White noise in -1..1 from its own seed.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
  float Next();

 private:
  uint32_t state_;
};

// A two-pole band-pass that rings at `frequency` (Hz); higher `q` rings longer.
class Resonator {
 public:
  Resonator(float frequency, float q);
  float Process(float in);

 private:
  float b0_, a1_, a2_;
  float y1_ = 0, y2_ = 0, x1_ = 0, x2_ = 0;
};

// One-pole low-pass at `frequency` (Hz).
class LowPass {
 public:
  explicit LowPass(float frequency);
  float Process(float in);

 private:
  float k_;
  float y_ = 0;
};

// Removes any steady offset, below about 20 Hz.
class DcBlock {
 public:
  float Process(float in);

 private:
  float x1_ = 0, y1_ = 0;
};

// Scales so that the loudest sample is `peak`.
void Normalize(Samples& samples, float peak);
// Fades in and out over `seconds` at each end, along a quarter sine, so that no clip starts or ends with a click.
void Fade(Samples& samples, float in_seconds, float out_seconds);
// A raised-cosine window over the whole clip: copies started half a clip apart add up to a steady level.
void HannWindow(Samples& samples);
float Rms(const Samples& samples);

}  // namespace content::sounds
