/*
 * Synthesizes the effect clips sample by sample from sines, filtered noise and decaying
 * exponentials. Each function sizes its buffer from a length in seconds, fills it in one pass
 * through filters that carry their state from sample to sample, then shapes the ends and
 * normalizes. Normalizing comes last, so that the peak is set on the finished shape.
 */
#include "content/sounds/effect_sounds.h"

#include <cmath>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(engine::kSampleRate);
constexpr float kPeak = 0.9f;

}  // namespace

Samples TurboWhistle() {
  constexpr float kLength = 0.5f;  // s
  Samples out(static_cast<size_t>(SampleCount(kLength)));
  Noise noise(21);
  Resonator hiss(4200, 3);
  float phase = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = SecondsOf(static_cast<int>(k)) / kLength;
    // The phase is summed in cycles, so the pitch can glide from 3600 to 4500 Hz without a jump; t
    // here is the share of the clip, 0 to 1.
    phase += (3600 + 900 * t) / kRate;
    out[k] =
        0.5f * std::sin(2 * kPi * phase) + 0.25f * std::sin(4 * kPi * phase + 0.3f) + 2.5f * hiss.Process(noise.Next());
  }
  // Brings both ends down to silence, so that repeats can overlap without a click.
  HannWindow(out);
  Normalize(out, kPeak);
  return out;
}

Samples OverheatWarning() {
  constexpr float kLength = 0.8f;
  Samples out(static_cast<size_t>(SampleCount(kLength)));
  Noise noise(31);
  Resonator steam(5500, 0.8f);
  float phase = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = SecondsOf(static_cast<int>(k));
    // Two beeps fit in the clip, at 0 to 0.16 s and 0.4 to 0.56 s.
    const bool beeping = std::fmod(t, 0.4f) < 0.16f;
    phase += 740 / kRate;
    const float buzzer = beeping ? (std::sin(2 * kPi * phase) > 0 ? 0.35f : -0.35f) : 0;
    out[k] = buzzer + 0.6f * steam.Process(noise.Next()) * (0.6f + 0.4f * std::sin(t * 23));
  }
  LowPass soften(6000);
  // Rounds off the hard edges of the square-wave buzzer.
  for (float& s : out) s = soften.Process(s);
  Fade(out, 0.005f, 0.05f);
  Normalize(out, kPeak * 0.8f);
  return out;
}

Samples Explosion() {
  constexpr float kLength = 2.6f;
  Samples out(static_cast<size_t>(SampleCount(kLength)));
  Noise noise(41);
  LowPass rumble(260);
  LowPass body(1200);
  Resonator crackle(2200, 6);
  DcBlock dc;
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = SecondsOf(static_cast<int>(k));
    const float blast = std::exp(-t / 0.5f);
    // The pitch is the slope of the phase, 45 - 16t Hz: it sinks from 45 Hz to about 39 Hz by 0.35
    // s, while the level falls to a third.
    const float boom = std::sin(2 * kPi * (45 * t - 8 * t * t)) * std::exp(-t / 0.35f);
    const float roar =
        rumble.Process(noise.Next()) * 6 * blast + body.Process(noise.Next()) * 1.5f * std::exp(-t / 0.2f);
    // Debris and burning crackle, in bursts that thin out.
    const float spark = noise.Next() > 0.997f - 0.002f * std::exp(-t) ? noise.Next() * 3 : 0;
    // The sparse sparks only strike the resonator, whose ringing makes the crackle.
    out[k] = dc.Process(1.2f * boom + roar + crackle.Process(spark) * std::exp(-t / 1.2f));
  }
  Fade(out, 0.002f, 0.4f);
  Normalize(out, kPeak);
  return out;
}

Samples Crash(int variant) {
  // Each crash its own sheet of metal: a few ringing modes, struck hard, with a scrape of grit.
  const float length = 0.45f + 0.12f * static_cast<float>(variant);
  Samples out(static_cast<size_t>(SampleCount(length)));
  // The modes and the strike draw from this one sequence, so changing the number of modes also
  // changes the strike.
  Noise noise(51 + static_cast<uint32_t>(variant));
  std::vector<Resonator> modes;
  std::vector<float> decays;
  for (int m = 0; m < 6; ++m) {
    // Before the random detuning the modes lie at 280, 532, 1011 Hz and so on; variant 4 is 2.2
    // times higher.
    const float f =
        280 * std::pow(1.9f, static_cast<float>(m)) * (1 + 0.25f * noise.Next()) * (variant == 4 ? 2.2f : 1);
    modes.emplace_back(f, 18 + 10 * noise.Next());
    // Maps noise of -1 to 1 onto decay times of 0.08 to 0.33 s.
    decays.push_back(0.08f + 0.25f * (noise.Next() + 1) / 2);
  }
  LowPass thud(180);
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = SecondsOf(static_cast<int>(k));
    // A 12 ms blow, then sparser grit that dies away over 80 ms.
    const float hit = std::exp(-t / 0.012f) + 0.3f * std::exp(-t / 0.08f) * ((noise.Next() > 0.6f) ? 1.0f : 0.0f);
    const float strike = noise.Next() * hit;
    // Odd variants get twice the thud.
    float s = 4 * thud.Process(strike) * (1 + static_cast<float>(variant % 2));
    for (size_t m = 0; m < modes.size(); ++m) s += modes[m].Process(strike) * std::exp(-t / decays[m]) * 3;
    out[k] = s;
  }
  Fade(out, 0.001f, 0.1f);
  Normalize(out, kPeak);
  return out;
}

}  // namespace content::sounds
