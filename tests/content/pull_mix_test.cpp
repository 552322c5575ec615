// The mix of a whole practice pull in the game's own scene, as the player hears it: the engine idling, a free rev,
// the clutch let in and the sled pulled, and the gas let go. With KELM_SOUND_OUT set, the mix is written there as a
// WAV, to be looked at as a spectrogram.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/scenes/game_scene.h"
#include "controller/kelm.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/engine.h"
#include "events/practice.h"
#include "truck/vehicle.h"

namespace content {
namespace {

// One stretch of the pull: the gas and clutch held for so long.
struct Stretch {
  float seconds;
  float gas;
  float clutch;
};

constexpr std::array kPull{
    Stretch{3, 0.1f, 0},     // idle
    Stretch{3, 1, 0},        // a free rev
    Stretch{1.5f, 0.1f, 0},  // back to idle
    Stretch{8, 1, 1},        // the pull
    Stretch{4, 0.1f, 0},     // the gas let go
};
constexpr float kSettle = 2;  // s of the stretch left out of the checks while the engine follows the gas

// A click is a jump between neighbouring samples far beyond the note's own steepness.
constexpr float kMostJump = 0.25f;
constexpr float kFullScale = 1;
constexpr float kGapLevel = 0.01f;  // RMS of 20 ms, far below the quietest engine

void WriteWav(const std::vector<float>& stereo, const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(stereo.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(kSampleRate);
  u32(kSampleRate * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (const float sample : stereo) u16(static_cast<uint16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767)));
}

// Left and right added, one value a frame.
std::vector<float> Mono(const std::vector<float>& stereo) {
  std::vector<float> mono(stereo.size() / 2);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
  return mono;
}

float Rms(const std::vector<float>& samples, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += double{samples[i]} * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

// The note's fundamental in Hz, from the strongest repeat of the waveform between 15 and 400 Hz.
float Pitch(const std::vector<float>& samples, size_t from, size_t count) {
  const int shortest = kSampleRate / 400;
  const int longest = kSampleRate / 15;
  float best = -1;
  int best_lag = shortest;
  for (int lag = shortest; lag <= longest; ++lag) {
    double sum = 0;
    double energy = 0;
    for (size_t i = from; i + lag < from + count; ++i) {
      sum += double{samples[i]} * samples[i + lag];
      energy += double{samples[i + lag]} * samples[i + lag];
    }
    const float score = energy > 0 ? static_cast<float>(sum / std::sqrt(energy)) : 0;
    if (score > best) {
      best = score;
      best_lag = lag;
    }
  }
  return static_cast<float>(kSampleRate) / static_cast<float>(best_lag);
}

class PullMix : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

  PullMix() {
    AddSurfaces(engine_.resources);
    AddModels(engine_.resources);
    AddSounds(engine_.resources);
    AddGameSceneResources(engine_.resources);
    game_ = BuildGame(engine_, Settings{});
  }

  Engine engine_{{.audio_output = AudioOutput::kMemory}};
  Handle<kelm> game_;
};

// A practice pull rendered to memory, from idle to full revs and a run on the sled, and back to idle.
TEST_F(PullMix, APullsMixNeverClipsAndItsEngineNoteIsUnbrokenUnclickedAndRisesWithTheGas) {
  game_->practice->practiceselect();
  for (int k = 0; k < 200 && !(game_->state == KelmIds::STATE_PRACTICE_PULL && game_->tractor[game_->me]); ++k) {
    engine_.RunFrame(kStepTime);
  }
  ASSERT_EQ(game_->state, KelmIds::STATE_PRACTICE_PULL);
  game_->controls.GasDown(game_->tractor[game_->me]);  // the key turns
  engine_.audio.Mix(1);                                // what was heard on the way in

  std::vector<float> stereo;
  std::vector<size_t> starts;
  for (const Stretch& stretch : kPull) {
    starts.push_back(stereo.size() / 2);
    for (int step = 0; step < static_cast<int>(stretch.seconds / kStepTime); ++step) {
      vehicle* truck = game_->tractor[game_->me].Get();
      ASSERT_NE(truck, nullptr);
      truck->shutoff_timer = 5;
      truck->switch_gas = true;
      truck->switch_gas_dir = 1;
      truck->gas = stretch.gas;
      truck->clutch = stretch.clutch;
      engine_.RunFrame(kStepTime);
      const std::vector<float> mixed = engine_.audio.Mix(kStepTime);
      stereo.insert(stereo.end(), mixed.begin(), mixed.end());
    }
  }
  starts.push_back(stereo.size() / 2);
  if (const char* file = std::getenv("KELM_SOUND_OUT")) WriteWav(stereo, file);

  float peak = 0;
  for (const float sample : stereo) peak = std::max(peak, std::abs(sample));
  EXPECT_LT(peak, kFullScale) << "the mix clips";
  EXPECT_GT(peak, 0.1f) << "the pull is heard";

  const std::vector<float> mono = Mono(stereo);
  const size_t window = kSampleRate / 50;
  for (size_t from = 0; from + window <= mono.size(); from += window) {
    EXPECT_GT(Rms(mono, from, window), kGapLevel) << "a gap at " << static_cast<float>(from) / kSampleRate << " s";
  }
  float jump = 0;
  size_t jump_at = 0;
  for (size_t i = 1; i < mono.size(); ++i) {
    if (std::abs(mono[i] - mono[i - 1]) > jump) {
      jump = std::abs(mono[i] - mono[i - 1]);
      jump_at = i;
    }
  }
  EXPECT_LT(jump, kMostJump) << "a click at " << static_cast<float>(jump_at) / kSampleRate << " s";

  // The settled end of each stretch: the idle, the free rev at full gas, and the idle after it.
  const auto pitch_of = [&](int stretch) {
    const size_t settle = static_cast<size_t>(kSettle * kSampleRate);
    const size_t from = std::min(starts[stretch] + settle, starts[stretch + 1] - window * 10);
    return Pitch(mono, from, starts[stretch + 1] - from);
  };
  const float idle = pitch_of(0);
  const float rev = pitch_of(1);
  const float idle_again = pitch_of(2);
  std::cout << "pitch: idle " << idle << " Hz, full gas " << rev << " Hz, idle " << idle_again << " Hz; peak " << peak
            << ", largest jump " << jump << "\n";
  EXPECT_GT(rev, 1.3f * idle) << "the note rises with the gas";
  EXPECT_GT(rev, 1.3f * idle_again) << "and falls when it is let go";
}

}  // namespace
}  // namespace content
