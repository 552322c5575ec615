#include "content/sounds/engine_voice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace content::sounds {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(engine::kSampleRate);
constexpr float kWarmUp = 0.4f;        // s run before a loop is cut, so that its filters ring as they will
constexpr float kBankDetune = 0.013f;  // each further bank runs this much faster
constexpr float kSeamBlend = 0.006f;   // s over which a loop's start is blended into its end
constexpr int kPatternLength = 64;     // firings before the jitter pattern repeats

float Firing(const EngineVoice& v, float revs) {
  return v.idle_firing + (v.rev_firing - v.idle_firing) * std::clamp(revs, 0.0f, 1.0f);
}

struct Pattern {
  std::array<float, 16> strength;
  std::array<float, kPatternLength> jitter;
};

Pattern PatternOf(const EngineVoice& v) {
  Noise noise(v.seed);
  Pattern p{};
  for (float& s : p.strength) s = 1 + v.lope * noise.Next();
  for (float& j : p.jitter) j = v.jitter * noise.Next();
  return p;
}

// Runs the voice sample by sample. `firing_scale` stretches the firing rate, so that a loop holds whole cycles.
Samples Render(const EngineVoice& v, int count, const Course& revs, const Course& load, float firing_scale,
               int pattern_period) {
  const Pattern pattern = PatternOf(v);
  std::array<Resonator, 3> rings{Resonator(v.resonance[0], v.q[0]), Resonator(v.resonance[1], v.q[1]),
                                 Resonator(v.resonance[2], v.q[2])};
  LowPass body(v.brightness);
  LowPass thump(v.idle_firing * 3);
  DcBlock dc;
  Noise noise(v.seed + 7);
  std::vector<float> phase(static_cast<size_t>(v.banks), 0);
  std::vector<int> fired(static_cast<size_t>(v.banks), 0);
  float pulse = 0;
  float whine_phase = 0;
  Samples out(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    const float t = SecondsOf(k);
    const float r = revs(t);
    const float work = load(t);
    const float f = Firing(v, r) * firing_scale;
    for (int b = 0; b < v.banks; ++b) {
      const size_t bank = static_cast<size_t>(b);
      phase[bank] += f * (1 + kBankDetune * static_cast<float>(b)) / kRate;
      const int index = fired[bank] % pattern_period;
      if (phase[bank] >= 1 + pattern.jitter[static_cast<size_t>(index % kPatternLength)]) {
        phase[bank] -= 1;
        const float strength = pattern.strength[static_cast<size_t>(fired[bank] % v.cylinders % 16)];
        pulse += strength * (0.6f + 0.6f * work);
        ++fired[bank];
      }
    }
    const float decay = std::exp(-1.0f / (v.pulse_decay * kRate));
    pulse *= decay;
    const float excitation = pulse * (1 - v.noise + v.noise * noise.Next());
    float ringing = 0;
    for (size_t n = 0; n < rings.size(); ++n) ringing += v.gain[n] * rings[n].Process(excitation);
    float s = body.Process(ringing * 4) + 0.8f * thump.Process(pulse);
    // A roar that grows with the work the engine does.
    s += 0.05f * v.noise * work * noise.Next() * (0.3f + pulse);
    if (v.whine > 0) {
      whine_phase += f * v.whine_per_firing / kRate;
      s += v.whine * (0.4f + r) * std::sin(2 * kPi * whine_phase);
    }
    out[static_cast<size_t>(k)] = dc.Process(s);
  }
  return out;
}

}  // namespace

const EngineVoice& VoiceOf(int engine_type) {
  // clang-format off
  static const std::array<EngineVoice, 6> kVoices = {{
      // A small-block V8 on a pickup or an old tractor: even and throaty, its voice in the middle.
      {8, 1, 40, 150, 0.22f, 0.03f, 0.004f, {120, 380, 1800}, {3, 4, 5}, {1, 0.6f, 0.7f}, 5500, 0.15f, 0, 0, 1},
      // A diesel six: sharp knocks and a bright clatter.
      {6, 1, 33, 110, 0.12f, 0.02f, 0.0015f, {160, 900, 3000}, {2.5f, 3, 4}, {0.6f, 0.8f, 0.9f}, 7000, 0.45f, 0, 0, 2},
      // A blown big-block with a lumpy cam: deep and uneven, its blower whining.
      {8, 1, 30, 170, 0.55f, 0.05f, 0.005f, {80, 240, 700}, {3, 4, 4}, {1, 0.8f, 0.2f}, 1400, 0.2f, 14, 0.1f, 3},
      // A big turbo diesel: the deepest, with the turbo's whistle on top.
      {6, 1, 26, 95, 0.1f, 0.02f, 0.004f, {55, 200, 1200}, {2.5f, 3, 3}, {1, 0.5f, 0.15f}, 1500, 0.3f, 123, 0.05f, 4},
      // Three blown engines side by side, beating against each other: loud and crackling.
      {8, 3, 45, 200, 0.4f, 0.04f, 0.0025f, {150, 600, 2200}, {3, 4, 4}, {0.7f, 0.9f, 0.7f}, 6000, 0.25f, 5, 0.04f, 5},
      // A gas turbine: a steady rumbling roar under a high whine that rises with its speed.
      {4, 1, 60, 110, 0.15f, 0.1f, 0.02f, {60, 180, 500}, {1.5f, 2, 2}, {1, 0.5f, 0.3f}, 900, 0.85f, 75, 0.2f, 6},
  }};
  // clang-format on
  return kVoices[static_cast<size_t>(std::clamp(engine_type, 1, 6) - 1)];
}

Samples RunEngine(const EngineVoice& voice, float seconds, const Course& revs, const Course& load) {
  return Render(voice, SampleCount(seconds), revs, load, 1, kPatternLength);
}

Samples SteadyLoop(const EngineVoice& voice, float seconds, float revs, float load, float repeat) {
  if (repeat <= 0) repeat = seconds;
  // Whole firing cycles in each repeat: the rate is nudged so that a multiple of the cylinders fits exactly.
  const float natural = Firing(voice, revs) * repeat;
  const float cycles = std::max(1.0f, std::round(natural / static_cast<float>(voice.cylinders)));
  const int per_repeat = static_cast<int>(cycles) * voice.cylinders;
  const float scale = static_cast<float>(per_repeat) / natural;
  const int firings = per_repeat * static_cast<int>(std::lround(seconds / repeat));
  const int count = SampleCount(seconds);
  const int warm = static_cast<int>(std::ceil(kWarmUp / seconds)) * count;
  EngineVoice steady = voice;
  steady.banks = 1;  // more banks would drift out of step with the loop
  steady.noise = voice.noise * 0.5f;
  const int seam = SampleCount(kSeamBlend);
  // Cut half-way between two firings, where the exhaust is quietest, rather than on one.
  const int start = warm + SampleCount(0.5f * seconds / static_cast<float>(firings));
  const Samples run = Render(
      steady, start + count + seam, [revs](float) { return revs; }, [load](float) { return load; }, scale, per_repeat);
  Samples loop(run.begin() + start, run.begin() + start + count);
  // The loop's start is blended from what would have followed its end, so that end and start meet exactly.
  for (int k = 0; k < seam; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(seam);
    const size_t at = static_cast<size_t>(k);
    loop[at] = run[static_cast<size_t>(start) + static_cast<size_t>(count) + at] * (1 - t) + loop[at] * t;
  }
  return loop;
}

}  // namespace content::sounds
