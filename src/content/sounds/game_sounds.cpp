#include "content/sounds/game_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>

#include "content/sounds/engine_voice.h"
#include "content/sounds/speech.h"
#include "engine/audio/audio_clip.h"

namespace content::sounds {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(engine::kSampleRate);

// Peaks by the volume that the game plays a clip at, so that quiet cues still carry and loud ones leave the mix room.
constexpr float kQuietPeak = 0.9f;   // played at 0.2 to 0.5
constexpr float kFullPeak = 0.6f;    // played at 1
constexpr float kDoublePeak = 0.4f;  // played at 2

Samples Silence(float seconds) {
  return Samples(static_cast<size_t>(SampleCount(seconds)));
}

float Time(size_t k) {
  return SecondsOf(static_cast<int>(k));
}

void Finish(Samples& s, float peak, float fade_in = 0.002f, float fade_out = 0.02f) {
  DcBlock dc;
  for (float& x : s) x = dc.Process(x);
  Fade(s, fade_in, fade_out);
  Normalize(s, peak);
}

// Keeps `low` to `high` Hz, falling away at 12 dB an octave on each side.
void BandLimit(Samples& s, float low, float high) {
  LowPass lows[2] = {LowPass(low), LowPass(low)};
  LowPass highs[2] = {LowPass(high), LowPass(high)};
  for (float& x : s) {
    float y = x - lows[0].Process(x);
    y -= lows[1].Process(y);
    x = highs[1].Process(highs[0].Process(y));
  }
}

void Mix(Samples& into, const Samples& from, float at, float gain = 1) {
  const size_t start = static_cast<size_t>(SampleCount(at));
  if (into.size() < start + from.size()) into.resize(start + from.size());
  for (size_t k = 0; k < from.size(); ++k) into[start + k] += gain * from[k];
}

// --- Struck things: a noise burst at each hit, rung through a body's modes ------------------------------------------

struct Hit {
  float at;  // s
  float strength;
};

struct Mode {
  float frequency;  // Hz
  float q;          // the ring lasts about q / (pi f) seconds
  float gain;
};

Samples Strike(float length, const std::vector<Hit>& hits, const std::vector<Mode>& modes, float burst, uint32_t seed) {
  Samples excitation = Silence(length);
  Noise noise(seed);
  for (size_t k = 0; k < excitation.size(); ++k) {
    const float t = Time(k);
    for (const Hit& hit : hits) {
      if (t >= hit.at) excitation[k] += hit.strength * noise.Next() * std::exp(-(t - hit.at) / burst);
    }
  }
  Samples out = Silence(length);
  for (const Mode& mode : modes) {
    Resonator ring(mode.frequency, mode.q);
    for (size_t k = 0; k < out.size(); ++k) out[k] += mode.gain * ring.Process(excitation[k]);
  }
  return out;
}

// A plank of the farm bridge knocking under a wheel, with a loose board answering.
Samples Bridge() {
  Samples out = Strike(0.18f, {{0, 1}, {0.045f, 0.45f}},
                       {{170, 7, 1.2f}, {395, 9, 1}, {720, 10, 0.6f}, {1350, 8, 0.3f}, {2600, 3, 0.15f}}, 0.003f, 61);
  Finish(out, kQuietPeak, 0.001f, 0.03f);
  return out;
}

// The wooden sign falling flat: a heavy slap and two bounces.
Samples Wood() {
  Samples out = Strike(0.75f, {{0, 1}, {0.19f, 0.4f}, {0.31f, 0.15f}},
                       {{95, 5, 2}, {210, 8, 1.3f}, {460, 10, 0.8f}, {980, 9, 0.4f}, {2200, 3, 0.2f}}, 0.006f, 71);
  Finish(out, kQuietPeak, 0.001f, 0.15f);
  return out;
}

// Coins landing on coins; each tick of a pay-in or pay-out.
Samples Coins(bool in) {
  const std::vector<Mode> bright = {{2450, 380, 1}, {3380, 340, 0.8f}, {5150, 300, 0.6f}, {6900, 250, 0.4f}};
  const std::vector<Mode> dull = {{1720, 260, 1}, {2480, 240, 0.8f}, {3920, 200, 0.5f}, {5400, 150, 0.3f}};
  Samples out = Strike(in ? 0.14f : 0.16f,
                       in ? std::vector<Hit>{{0, 1}, {0.035f, 0.6f}} : std::vector<Hit>{{0, 0.6f}, {0.05f, 1}},
                       in ? bright : dull, 0.0015f, in ? 81u : 83u);
  Finish(out, kQuietPeak, 0.001f, 0.03f);
  return out;
}

// The till: the drawer clunks out and the bell rings.
Samples PartBuy() {
  Samples out = Strike(1.0f, {{0, 1}}, {{140, 4, 1.5f}, {420, 6, 1}, {900, 5, 0.5f}}, 0.01f, 91);
  const Samples bell = Strike(
      0.92f, {{0, 1}}, {{1318, 1800, 1}, {2650, 1500, 0.6f}, {3960, 1200, 0.35f}, {5280, 900, 0.2f}}, 0.001f, 93);
  Mix(out, bell, 0.08f, 2.5f);
  out.resize(static_cast<size_t>(SampleCount(1.0f)));
  Finish(out, kQuietPeak, 0.001f, 0.2f);
  return out;
}

// A boot on dirt: the heel's thump and a crunch of grit.
Samples Footfall(int variant) {
  const float v = static_cast<float>(variant);
  Samples out = Strike(0.24f, {{0, 1}, {0.03f + 0.006f * v, 0.5f}}, {{85 + 8 * v, 2, 2.5f}, {210 + 15 * v, 3, 1}},
                       0.012f, 101 + static_cast<uint32_t>(variant));
  Noise grit(111 + static_cast<uint32_t>(variant));
  Resonator crunch(2800 + 400 * v, 1.5f);
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = Time(k);
    const float grain = grit.Next() > 0.93f ? grit.Next() : 0;
    out[k] += 1.8f * crunch.Process(grain) * std::exp(-t / 0.05f);
  }
  Finish(out, kQuietPeak, 0.001f, 0.06f);
  return out;
}

// --- Night and the workshop ----------------------------------------------------------------------------------------

// Two crickets, one chirping in fours and one trilling, over a faint breeze.
Samples Crickets() {
  constexpr float kLength = 3.2f;
  Samples out = Silence(kLength);
  Noise breeze(121);
  LowPass soft(350);
  struct Cricket {
    float carrier, pulse_rate, pulses, chirp_period, offset, gain;
  };
  const std::array<Cricket, 2> crickets = {{{4700, 32, 4, 0.55f, 0.1f, 1}, {4150, 55, 14, 1.3f, 0.4f, 0.45f}}};
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = Time(k);
    float s = 0.25f * soft.Process(breeze.Next());
    for (const Cricket& c : crickets) {
      const float in_chirp = std::fmod(t + c.chirp_period - c.offset, c.chirp_period);
      const float pulse = in_chirp * c.pulse_rate;
      if (pulse >= c.pulses) continue;
      const float shape = std::pow(std::sin(kPi * std::fmod(pulse, 1.0f)), 2.0f);
      s += c.gain * shape * std::sin(2 * kPi * c.carrier * t);
    }
    out[k] = s;
  }
  Finish(out, kFullPeak, 0.05f, 0.1f);
  return out;
}

// A fluorescent tube striking: a tick, then the mains buzz, flickering.
Samples LightBuzz() {
  constexpr float kLength = 0.4f;
  Samples out = Strike(kLength, {{0, 0.8f}}, {{3200, 4, 1}, {900, 5, 0.5f}}, 0.0015f, 131);
  LowPass warm(2400);
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = Time(k);
    const float flicker = 0.7f + 0.3f * std::sin(2 * kPi * 11 * t);
    const float hum = std::tanh(5 * std::sin(2 * kPi * 120 * t)) + 0.3f * std::sin(2 * kPi * 240 * t);
    out[k] += 0.5f * warm.Process(hum) * flicker * std::min(1.0f, t / 0.02f);
  }
  Finish(out, kFullPeak * 0.6f, 0.001f, 0.05f);  // a steady buzz sounds louder than its peak
  return out;
}

// --- The loader's hydraulics ----------------------------------------------------------------------------------------

enum class Stroke { kStart, kGo, kStop };

// A gear pump under load: its buzz and whine follow its speed; oil hisses through the valve, which clacks at the ends.
Samples Hydraulic(float pump_hz, float whine_hz, uint32_t seed, Stroke stroke) {
  constexpr float kGoRepeat = 0.18f;  // s between the game's replays of the running clip
  constexpr float kGoOverlap = 0.06f;
  const float length = stroke == Stroke::kStart ? 0.3f : stroke == Stroke::kGo ? kGoRepeat + kGoOverlap : 0.42f;
  Samples out = Silence(length);
  Noise noise(seed);
  Resonator oil(3100, 1.2f);
  LowPass body(1400);
  float pump_phase = 0, whine_phase = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = Time(k);
    float speed = 1;
    if (stroke == Stroke::kStart) speed = 0.35f + 0.65f * std::min(1.0f, t / 0.22f);
    if (stroke == Stroke::kStop) speed = std::max(0.0f, 1 - t / 0.3f);
    pump_phase += pump_hz * (0.6f + 0.4f * speed) / kRate;
    whine_phase += whine_hz * (0.5f + 0.5f * speed) / kRate;
    const float buzz = 2 * (pump_phase - std::floor(pump_phase)) - 1;
    const float whine = std::sin(2 * kPi * whine_phase) + 0.3f * std::sin(4 * kPi * whine_phase);
    const float hiss = oil.Process(noise.Next()) * (stroke == Stroke::kStop ? 0.6f + 2 * std::exp(-t / 0.12f) : 0.6f);
    out[k] = speed * (0.8f * body.Process(buzz) + 0.22f * whine) + 0.9f * hiss;
  }
  if (stroke != Stroke::kGo) {
    const Samples clack = Strike(0.06f, {{0, 1}}, {{620, 6, 1}, {1900, 5, 0.5f}}, 0.002f, seed + 7);
    Mix(out, clack, stroke == Stroke::kStart ? 0 : 0.3f, 1.5f);
    out.resize(static_cast<size_t>(SampleCount(length)));
  }
  BandLimit(out, 40, 6000);  // heard from the cab, through the steel
  // The running clip is played every 0.18 s and overlaps the next: long soft ends blend the copies.
  if (stroke == Stroke::kGo) {
    Fade(out, kGoOverlap, kGoOverlap);
    Normalize(out, kFullPeak);
  } else {
    Finish(out, kFullPeak, stroke == Stroke::kStart ? 0.001f : 0.04f, 0.06f);
  }
  return out;
}

// --- The engine stalling and starting
// ---------------------------------------------------------------------------------

// Clutch out too fast: the engine lugs, shudders and dies with a clunk through the driveline.
Samples Stall() {
  constexpr float kLength = 1.1f;
  Samples out = RunEngine(
      VoiceOf(1), kLength,
      [](float t) { return -0.2f - 0.8f * std::pow(t / kLength, 0.6f) + 0.12f * std::sin(2 * kPi * 7 * t); },
      [](float t) { return std::max(0.0f, 1 - t / 0.8f); });
  for (size_t k = 0; k < out.size(); ++k) out[k] *= 1 - std::pow(Time(k) / kLength, 1.5f);
  const Samples clunk = Strike(0.3f, {{0, 1}}, {{75, 3, 2}, {240, 5, 1}}, 0.01f, 141);
  Mix(out, clunk, 0.72f, 0.6f * (*std::max_element(out.begin(), out.end())));
  out.resize(static_cast<size_t>(SampleCount(kLength)));
  Finish(out, kQuietPeak, 0.003f, 0.1f);
  return out;
}

// The starter motor whirs and the engine turns over, catches, and settles.
Samples StartEngine() {
  constexpr float kLength = 1.6f;
  constexpr float kCranking = 0.55f;  // s
  Samples out = RunEngine(
      VoiceOf(1), kLength, [](float t) { return t < kCranking ? -0.8f : 0.3f * std::exp(-(t - kCranking) * 4); },
      [](float t) { return t < kCranking ? 0.15f : 0.7f * std::exp(-(t - kCranking) * 3) + 0.2f; });
  float loudest = 0;
  for (const float s : out) loudest = std::max(loudest, std::abs(s));
  LowPass motor_tone(1800);
  float phase = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = Time(k);
    if (t > kCranking + 0.08f) break;
    phase += (170 + 90 * std::min(1.0f, t / 0.3f)) / kRate;
    const float whir = 2 * (phase - std::floor(phase)) - 1;
    const float gate = std::min(1.0f, (kCranking + 0.08f - t) / 0.08f);
    out[k] += 0.35f * loudest * motor_tone.Process(whir) * gate;
  }
  Finish(out, kQuietPeak, 0.003f, 0.1f);
  return out;
}

// --- Voices in the crowd -------------------------------------------------------------------------------------------

// One voice: a buzz at `pitch` through the three formants of a vowel.
class Voice {
 public:
  Voice(float f1, float f2, float f3) : formants_{Resonator(f1, 6), Resonator(f2, 8), Resonator(f3, 10)} {}
  float Next(float pitch) {
    phase_ += pitch / kRate;
    phase_ -= std::floor(phase_);
    const float glottis = soften_.Process(phase_ < 0.6f ? phase_ / 0.6f : 1 - (phase_ - 0.6f) / 0.4f) - 0.5f;
    return formants_[0].Process(glottis) + 0.6f * formants_[1].Process(glottis) + 0.3f * formants_[2].Process(glottis);
  }

 private:
  std::array<Resonator, 3> formants_;
  LowPass soften_{2500};
  float phase_ = 0;
};

struct Vowel {
  float f1, f2, f3;
};
constexpr std::array<Vowel, 5> kVowels = {
    {{730, 1090, 2440}, {530, 1840, 2480}, {570, 840, 2410}, {660, 1720, 2410}, {300, 870, 2240}}};

// A stand full of people: many voices shouting on their own swells, a wash of breath, and (when excited) clapping
// and whistles. `excitement` 0 is a murmur between events, 1 a roar.
Samples Crowd(float length, float excitement, uint32_t seed) {
  Samples out = Silence(length);
  Noise noise(seed);
  constexpr int kVoices = 20;
  struct Shouter {
    Voice voice;
    float pitch, rate, phase;
  };
  std::vector<Shouter> shouters;
  for (int v = 0; v < kVoices; ++v) {
    const Vowel& vowel = kVowels[static_cast<size_t>(v) % kVowels.size()];
    const float spread = 1 + 0.08f * noise.Next();
    shouters.push_back({Voice(vowel.f1 * spread, vowel.f2 * spread, vowel.f3 * spread),
                        (v % 3 == 0 ? 230.0f : 130.0f) * (1 + 0.25f * noise.Next()) * (1 + 0.3f * excitement),
                        0.8f + 0.7f * (noise.Next() + 1), 3 * (noise.Next() + 1)});
  }
  Resonator breath(1100, 0.8f);
  Resonator clap(1500, 1.5f);
  float whistle_phase = 0;
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = Time(k);
    float s = 0;
    for (Shouter& shouter : shouters) {
      const float swell = std::max(0.0f, std::sin(2 * kPi * shouter.rate * t + shouter.phase));
      s += swell * swell * shouter.voice.Next(shouter.pitch * (1 + 0.04f * std::sin(2 * kPi * 5 * t + shouter.phase)));
    }
    s *= 0.12f;
    s += 0.3f * breath.Process(noise.Next());
    if (excitement > 0) {
      const bool clapped = noise.Next() > 1 - 0.0012f * excitement;
      s += 6 * excitement * clap.Process(clapped ? 1.0f : 0.0f);
      const float whistling = std::fmod(t + static_cast<float>(seed % 7) * 0.3f, 1.9f);
      if (excitement > 0.5f && whistling < 0.45f) {
        whistle_phase += (2600 + 700 * std::sin(kPi * whistling / 0.45f)) / kRate;
        s += 0.15f * excitement * std::sin(2 * kPi * whistle_phase) * std::sin(kPi * whistling / 0.45f);
      }
    }
    out[k] = s;
  }
  // Heard from the lane, across the stands: the top is gone.
  BandLimit(out, 90, 3800);
  return out;
}

Samples Cheer(int variant) {
  const float length = 2.4f + 0.3f * static_cast<float>(variant);
  Samples out = Crowd(length, 0.7f + 0.075f * static_cast<float>(variant), 151 + static_cast<uint32_t>(variant));
  // The roar rises at once and dies away over the last second.
  for (size_t k = 0; k < out.size(); ++k) {
    const float t = Time(k);
    out[k] *= std::min(1.0f, t / 0.25f) * std::min(1.0f, (length - t) / 1.0f + 0.05f);
  }
  Finish(out, kFullPeak * 1.2f, 0.01f, 0.3f);
  return out;
}

// People laughing: a few voices each going "ha-ha-ha", falling in pitch and strength.
Samples Laugh(int variant) {
  const float length = 1.5f + 0.15f * static_cast<float>(variant);
  Samples out = Silence(length);
  Noise noise(161 + static_cast<uint32_t>(variant));
  Resonator aspiration(1400, 1.5f);
  const int laughers = 3 + variant % 2;
  for (int who = 0; who < laughers; ++who) {
    Voice voice(750 * (1 + 0.05f * noise.Next()), 1250 * (1 + 0.06f * noise.Next()), 2500);
    const float pitch = (who % 2 ? 240.0f : 140.0f) * (1 + 0.15f * noise.Next());
    const float rate = 5 + 1.2f * (noise.Next() + 1) / 2;  // syllables a second
    const float start = 0.12f * static_cast<float>(who) + 0.05f * (noise.Next() + 1);
    const float syllables = 4 + static_cast<float>((variant + who) % 4);
    for (size_t k = static_cast<size_t>(SampleCount(start)); k < out.size(); ++k) {
      const float into = (Time(k) - start) * rate;
      if (into >= syllables) break;
      const float within = into - std::floor(into);
      const float fall = 1 - 0.35f * into / syllables;
      const float shape = std::pow(std::sin(kPi * within), 2.0f) * fall;
      // Breath first ("h"), running smoothly into the vowel.
      const float voicing = std::clamp((within - 0.1f) / 0.25f, 0.0f, 1.0f);
      const float h = aspiration.Process(noise.Next()) * 0.6f * (1 - voicing);
      out[k] += shape * (h + voicing * voice.Next(pitch * (0.8f + 0.2f * fall)));
    }
  }
  BandLimit(out, 100, 5000);  // breath is shaped by the mouth, not white
  Samples murmur = Crowd(length, 0, 171 + static_cast<uint32_t>(variant));
  Normalize(murmur, 0.1f);
  Normalize(out, 1);
  Mix(out, murmur, 0);
  Finish(out, kQuietPeak, 0.01f, 0.15f);
  return out;
}

// --- Speech --------------------------------------------------------------------------------------------------------

// The announcer over the fairground's loudspeakers: the horn's narrow band and a slight overdrive, the echo off the
// stands, and the crowd murmuring beneath.
Samples Announcer(int call) {
  static constexpr std::array<const char*, 7> kCalls = {
      "Ladies and gentlemen, welcome to the county fair truck pull!",
      "What a hook! Listen to that engine, folks!",
      "Look at the smoke roll! Give it up for this driver!",
      "Past two hundred feet and still digging!",
      "That's a full pull! Let's hear it for him!",
      "Next puller, back it in and get hooked to the sled.",
      "The track crew is working the dirt. Grab a lemonade and stay in your seats.",
  };
  Samples words = Speak(kCalls[static_cast<size_t>(call)]);
  BandLimit(words, 380, 3400);
  Normalize(words, 1);
  for (float& s : words) s = std::tanh(2.5f * s);
  BandLimit(words, 300, 4200);
  words.resize(words.size() + static_cast<size_t>(SampleCount(0.45f)));
  Samples out = words;
  Mix(out, words, 0.11f, 0.35f);
  Mix(out, words, 0.24f, 0.15f);
  out.resize(words.size());
  Normalize(out, 1);
  Samples murmur = Crowd(SecondsOf(static_cast<int>(out.size())), 0, 181 + static_cast<uint32_t>(call));
  Normalize(murmur, 0.12f);
  Mix(out, murmur, 0);
  Finish(out, kQuietPeak, 0.02f, 0.2f);
  return out;
}

// A coach's plain voice, close up.
Samples Lesson(const char* text, float peak) {
  Samples out = Speak(text);
  BandLimit(out, 120, 7000);  // small speakers give nothing below; what is there only takes headroom
  Finish(out, peak, 0.01f, 0.05f);
  return out;
}

// --- Guitar riffs --------------------------------------------------------------------------------------------------

// A plucked string (a delay line that loses its highs each pass), `seconds` long, muted at the end.
Samples Pluck(float frequency, float seconds, float sustain, Noise& noise) {
  const size_t period = static_cast<size_t>(std::max(2.0f, kRate / frequency));
  std::vector<float> line(period);
  LowPass pick(3000);  // a pick, not a click: the string starts without its very top
  for (float& x : line) x = pick.Process(noise.Next());
  Samples out = Silence(seconds);
  for (size_t k = 0; k < out.size(); ++k) {
    const size_t i = k % period;
    const float next = sustain * 0.5f * (line[i] + line[(i + 1) % period]);
    out[k] = line[i];
    line[i] = next;
  }
  Fade(out, 0.001f, 0.015f);
  return out;
}

// Notes as "semitones-above-low-E[flags][:eighths]": p a power chord (root, fifth, octave), m palm-muted, "-" a rest.
Samples Riff(const std::string& tab, float tempo, uint32_t seed) {
  constexpr float kLowE = 82.41f;  // Hz
  const float eighth = 30 / tempo;
  Noise noise(seed);
  Samples clean;
  float at = 0;
  std::istringstream notes(tab);
  for (std::string note; notes >> note;) {
    const size_t colon = note.find(':');
    const float eighths = colon == std::string::npos ? 1 : std::stof(note.substr(colon + 1));
    const float seconds = eighths * eighth;
    if (note[0] != '-') {
      const int semitone = std::stoi(note);
      const bool power = note.find('p') != std::string::npos;
      const bool muted = note.find('m') != std::string::npos;
      const float sustain = muted ? 0.985f : 0.9985f;
      const float root = kLowE * std::pow(2.0f, static_cast<float>(semitone) / 12);
      Mix(clean, Pluck(root, seconds, sustain, noise), at);
      if (power) {
        Mix(clean, Pluck(root * 1.4983f, seconds, sustain, noise), at, 0.8f);
        Mix(clean, Pluck(root * 2, seconds, sustain, noise), at, 0.6f);
      }
    }
    at += seconds;
  }
  clean.resize(static_cast<size_t>(SampleCount(at + 0.05f)));
  // Overdrive, then a speaker cabinet's rolled-off top and its low thump.
  Resonator thump(110, 1.2f);
  for (float& s : clean) {
    const float driven = std::tanh(6 * s);
    s = driven + 0.3f * thump.Process(driven);
  }
  BandLimit(clean, 70, 3200);
  BandLimit(clean, 70, 4200);
  Finish(clean, kFullPeak * 0.85f, 0.002f, 0.04f);  // overdriven and dense: loud for its peak
  return clean;
}

struct RiffTab {
  const char* name;
  const char* tab;
  float tempo;  // beats a minute
};

constexpr std::array<RiffTab, 10> kRiffs = {{
    {"riffone", "0m 0m 3p:2 0m 0m 5p:2 3p 5p 7p:4", 140},
    {"rifftwo", "0p:2 0m 0m 10p:2 7p:2 5p 3p 5p:4", 128},
    {"riffthree", "0m 0m 0m 0m 3p 0m 5p 0m 7p:2 5p:2 0p:4", 150},
    {"rifffour", "7p:2 7p 5p 3p:2 0p:2 3 5 7 10 12p:4", 120},
    {"rifffive", "0m 12 0m 10 0m 7 0m 5 3p:2 5p:4", 136},
    {"riffsix", "5p:3 3p:3 0p:2 - 0m 0m 3p 5p:4", 112},
    {"riffseven", "0m 0m 7p 0m 0m 8p 0m 7p 5p:2 3p:2 0p:4", 146},
    {"riffeight", "12p:2 10p 12p - 10p 7p:2 5p 7p:2 0p:4", 132},
    {"riffnine", "0 3 5 3 0 3 5 7 10:2 7:2 0p:4", 124},
    {"rifften", "0p:2 - 0p 3p:2 - 3p 5p 7p 5p 3p 0p:6", 118},
}};

}  // namespace

std::vector<NamedClip> GameSounds() {
  std::vector<NamedClip> clips = {
      {"bridge", Bridge},
      {"wood", Wood},
      {"countlife", [] { return Coins(true); }},
      {"removelife", [] { return Coins(false); }},
      {"partbuy", PartBuy},
      {"crickets", Crickets},
      {"light_buzz", LightBuzz},
      {"stall", Stall},
      {"startengine", StartEngine},
      {"clutchtutorial_0",
       [] {
         return Lesson(
             "Hold the clutch strip down before you give it gas. As the engine comes up, ease the clutch out slowly. "
             "Let it out too fast and the engine will stall.",
             kQuietPeak);
       }},
      {"temptutorial",
       [] {
         return Lesson(
             "Watch the temperature gauge. A cold engine makes less power, so let it warm up before you pull. "
             "Run it too hot and it will blow. Ease off the gas and let it idle to cool it down.",
             kDoublePeak);
       }},
  };
  for (const auto& [name, pump, whine, seed] :
       {std::tuple{"fork_audio", 62.0f, 880.0f, 191u}, std::tuple{"hydro", 78.0f, 1240.0f, 197u}}) {
    const std::string base = name;
    const auto stroke = [pump = pump, whine = whine, seed = seed](Stroke part) {
      return [=] { return Hydraulic(pump, whine, seed, part); };
    };
    clips.push_back({base + "_start", stroke(Stroke::kStart)});
    clips.push_back({base + "_go", stroke(Stroke::kGo)});
    clips.push_back({base + "_stop", stroke(Stroke::kStop)});
  }
  for (int n = 0; n < 7; ++n) clips.push_back({"crowd/announcer_" + std::to_string(n), [n] { return Announcer(n); }});
  for (int n = 0; n < 5; ++n) clips.push_back({"crowd/cheer_" + std::to_string(n), [n] { return Cheer(n); }});
  for (int n = 0; n < 4; ++n) clips.push_back({"footfall_" + std::to_string(n), [n] { return Footfall(n); }});
  for (int n = 0; n < 4; ++n) clips.push_back({"laugh/laugh_" + std::to_string(n), [n] { return Laugh(n); }});
  for (size_t n = 0; n < kRiffs.size(); ++n) {
    const RiffTab riff = kRiffs[n];
    clips.push_back({std::string{"riff/"} + riff.name,
                     [riff, n] { return Riff(riff.tab, riff.tempo, 201 + static_cast<uint32_t>(n)); }});
  }
  return clips;
}

}  // namespace content::sounds
