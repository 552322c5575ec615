/*
 * Supplies the steps from which clips such as those in walk_sounds.cpp are made. Noise and the
 * filters take one sample a call and keep their history between calls, so each stream needs its
 * own object, fed in order. The remaining clip functions work on finished samples; the clips there
 * fade before they normalise, since a fade can lower the loudest sample.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(engine::kSampleRate);

}  // namespace

int SampleCount(float seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

float SecondsOf(int sample) {
  return static_cast<float>(sample) / kRate;
}

float Noise::Next() {
  state_ = state_ * 747796405u + 2891336453u;
  uint32_t word = ((state_ >> ((state_ >> 28u) + 4u)) ^ state_) * 277803737u;
  word = (word >> 22u) ^ word;
  // The top 24 bits fit a float exactly: 0 gives -1, 2^23 gives 0, and 1 itself is never reached.
  return static_cast<float>(word >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

Resonator::Resonator(float frequency, float q) {
  const float w = 2 * kPi * std::min(frequency, kRate * 0.45f) / kRate;
  const float alpha = std::sin(w) / (2 * q);
  const float a0 = 1 + alpha;
  b0_ = alpha / a0;
  a1_ = -2 * std::cos(w) / a0;
  a2_ = (1 - alpha) / a0;
}

float Resonator::Process(float in) {
  // The weight of x1_ is zero and that of x2_ is -b0_, so a steady input cancels itself.
  const float y = b0_ * in - b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = in;
  y2_ = y1_;
  y1_ = y;
  return y;
}

LowPass::LowPass(float frequency) : k_(1 - std::exp(-2 * kPi * frequency / kRate)) {}

float LowPass::Process(float in) {
  y_ += k_ * (in - y_);
  return y_;
}

float DcBlock::Process(float in) {
  const float y = in - x1_ + 0.9972f * y1_;
  x1_ = in;
  y1_ = y;
  return y;
}

void Normalize(Samples& samples, float peak) {
  float loudest = 0;
  for (const float s : samples) loudest = std::max(loudest, std::abs(s));
  // A silent clip would otherwise turn to NaN, as zero times infinity.
  if (loudest <= 0) return;
  for (float& s : samples) s *= peak / loudest;
}

void Fade(Samples& samples, float in_seconds, float out_seconds) {
  const int n = static_cast<int>(samples.size());
  const int in = std::min(SampleCount(in_seconds), n);
  const int out = std::min(SampleCount(out_seconds), n);
  for (int k = 0; k < in; ++k)
    samples[static_cast<size_t>(k)] *= std::sin(0.5f * kPi * static_cast<float>(k) / static_cast<float>(in));
  for (int k = 0; k < out; ++k) {
    samples[static_cast<size_t>(n - 1 - k)] *= std::sin(0.5f * kPi * static_cast<float>(k) / static_cast<float>(out));
  }
}

void HannWindow(Samples& samples) {
  const float n = static_cast<float>(samples.size());
  for (size_t k = 0; k < samples.size(); ++k) {
    // The half-sample offset keeps the window symmetric: four samples are scaled by about 0.15,
    // 0.85, 0.85 and 0.15.
    samples[k] *= 0.5f - 0.5f * std::cos(2 * kPi * (static_cast<float>(k) + 0.5f) / n);
  }
}

float Rms(const Samples& samples) {
  double sum = 0;
  for (const float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace content::sounds
