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
  float turbine_phase = 0;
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
    if (v.turbine > 0) {
      turbine_phase += v.turbine * (1 + 0.5f * r) * firing_scale / kRate;
      s += v.turbine_level * (0.6f + 0.4f * r) *
           (std::sin(2 * kPi * turbine_phase) + 0.3f * std::sin(4 * kPi * turbine_phase));
    }
    out[static_cast<size_t>(k)] = dc.Process(s);
  }
  return out;
}

}  // namespace

const EngineVoice& VoiceOf(int engine_type) {
  static const std::array<EngineVoice, 6> kVoices = {{
      // A small-block V8 on a pickup or an old tractor: even, throaty.
      {8, 1, 40, 150, 0.22f, 0.03f, 0.004f, {120, 380, 1100}, {3, 4, 5}, {1, 0.6f, 0.25f}, 2600, 0.15f, 0, 0, 0, 0, 1},
      // A diesel six: sharp knocks and clatter.
      {6,
       1,
       33,
       110,
       0.12f,
       0.02f,
       0.0025f,
       {160, 700, 2400},
       {2.5f, 3, 4},
       {1, 0.5f, 0.35f},
       5200,
       0.35f,
       0,
       0,
       0,
       0,
       2},
      // A blown big-block with a lumpy cam, its blower whining.
      {8, 1, 30, 170, 0.55f, 0.05f, 0.005f, {95, 300, 900}, {3, 4, 4}, {1, 0.7f, 0.3f}, 3000, 0.2f, 6, 0.05f, 0, 0, 3},
      // A big turbo diesel: deep, with the turbo's whistle on top.
      {6,
       1,
       26,
       95,
       0.1f,
       0.02f,
       0.004f,
       {70, 260, 1500},
       {2.5f, 3, 3},
       {1, 0.6f, 0.3f},
       2500,
       0.3f,
       0,
       0,
       3200,
       0.02f,
       4},
      // Three blown engines side by side, beating against each other.
      {8,
       3,
       45,
       200,
       0.4f,
       0.04f,
       0.0035f,
       {130, 450, 1500},
       {3, 4, 4},
       {1, 0.7f, 0.4f},
       4500,
       0.25f,
       5,
       0.04f,
       0,
       0,
       5},
      // A gas turbine: a rumbling roar and a high steady whine.
      {4,
       1,
       18,
       40,
       0.3f,
       0.2f,
       0.02f,
       {60, 180, 500},
       {1.5f, 2, 2},
       {1, 0.5f, 0.3f},
       1200,
       0.85f,
       0,
       0,
       2900,
       0.1f,
       6},
  }};
  return kVoices[static_cast<size_t>(std::clamp(engine_type, 1, 6) - 1)];
}

Samples RunEngine(const EngineVoice& voice, float seconds, const Course& revs, const Course& load) {
  return Render(voice, SampleCount(seconds), revs, load, 1, kPatternLength);
}

Samples SteadyLoop(const EngineVoice& voice, float seconds, float revs, float load) {
  // Whole firing cycles in the clip: the rate is nudged so that a multiple of the cylinders fits exactly.
  const float natural = Firing(voice, revs) * seconds;
  const float cycles = std::max(1.0f, std::round(natural / static_cast<float>(voice.cylinders)));
  const int firings = static_cast<int>(cycles) * voice.cylinders;
  const float scale = static_cast<float>(firings) / natural;
  const int count = SampleCount(seconds);
  const int warm = static_cast<int>(std::ceil(kWarmUp / seconds)) * count;
  EngineVoice steady = voice;
  steady.banks = 1;  // more banks would drift out of step with the loop
  steady.noise = voice.noise * 0.5f;
  const Samples run = Render(
      steady, warm + count, [revs](float) { return revs; }, [load](float) { return load; }, scale, firings);
  return Samples(run.end() - count, run.end());
}

}  // namespace content::sounds
