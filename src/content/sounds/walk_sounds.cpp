#include "content/sounds/walk_sounds.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/resources.h"

namespace content::sounds {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(engine::kSampleRate);
constexpr float kPeak = 0.9f;
constexpr int kFootfalls = 4;

void Add(Resources& resources, const std::string& name, std::function<Samples()> make) {
  const std::string path = "Audio/" + name;
  resources.clips.Add(path, [path, make = std::move(make)] { return std::make_shared<const AudioClip>(path, make); });
}

}  // namespace

// The heel's thump rings low in the floor; the sole's scuff is a short hiss above it.
Samples Footfall(int variant) {
  constexpr float kLength = 0.22f;   // s
  constexpr float kThumpDecay = 28;  // 1/s
  constexpr float kScuffDecay = 70;
  Samples out(static_cast<size_t>(SampleCount(kLength)));
  Noise noise(101 + static_cast<uint32_t>(variant));
  Resonator thump(95 + 12 * static_cast<float>(variant), 4);
  Resonator body(240 + 30 * static_cast<float>(variant), 2);
  Resonator scuff(2600 + 300 * static_cast<float>(variant), 1.5f);
  const float scuff_at = 0.012f + 0.004f * static_cast<float>(variant);  // s after the heel
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = SecondsOf(static_cast<int>(k));
    const float n = noise.Next();
    const float heel = std::exp(-kThumpDecay * t);
    const float sole = t < scuff_at ? 0 : std::exp(-kScuffDecay * (t - scuff_at));
    out[k] = 3 * heel * thump.Process(n) + heel * body.Process(n) + 0.35f * sole * scuff.Process(n);
  }
  Fade(out, 0.001f, 0.03f);
  Normalize(out, kPeak);
  return out;
}

// Three crickets at their own pitches, each a train of pulses repeated at its own pace.
Samples Crickets() {
  constexpr float kLength = 3;  // s
  struct Cricket {
    float pitch;        // Hz
    float pulse_rate;   // pulses a second within a chirp
    int pulses;         // a chirp
    float chirp_every;  // s
    float start;        // s
    float level;
  };
  constexpr Cricket kCrickets[] = {
      {4300, 32, 4, 0.62f, 0.05f, 1},
      {4750, 38, 3, 0.81f, 0.31f, 0.6f},
      {3900, 28, 5, 1.07f, 0.52f, 0.45f},
  };
  Samples out(static_cast<size_t>(SampleCount(kLength)));
  for (const Cricket& cricket : kCrickets) {
    for (size_t k = 0; k < out.size(); ++k) {
      const float t = SecondsOf(static_cast<int>(k)) - cricket.start;
      if (t < 0) continue;
      const float in_chirp = std::fmod(t, cricket.chirp_every) * cricket.pulse_rate;
      if (in_chirp >= static_cast<float>(cricket.pulses)) continue;
      // Each pulse swells and dies along half a sine.
      const float pulse = std::sin(kPi * std::fmod(in_chirp, 1.0f));
      out[k] += cricket.level * pulse * pulse * std::sin(2 * kPi * cricket.pitch * t);
    }
  }
  // A faint bed of the rest of the field, far off.
  Noise noise(77);
  Resonator field(4500, 6);
  for (float& sample : out) sample += 0.02f * field.Process(noise.Next());
  Fade(out, 0.02f, 0.05f);
  Normalize(out, kPeak);
  return out;
}

void AddWalkSounds(Resources& resources) {
  for (int n = 0; n < kFootfalls; ++n) Add(resources, "footfall_" + std::to_string(n), [n] { return Footfall(n); });
  Add(resources, "crickets", Crickets);
}

}  // namespace content::sounds
