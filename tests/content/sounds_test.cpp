#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "catalogs/vehicles.h"
#include "content/content.h"
#include "content/sounds/synth.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/engine_sound.h"

namespace content {
namespace {

class SoundsTest : public ::testing::Test {
 protected:
  SoundsTest() { AddSounds(resources); }

  const AudioClip& Clip(std::string_view name) {
    clip_ = resources.clips.Load("Audio/" + std::string{name});
    if (!clip_) throw std::runtime_error("no clip " + std::string{name});
    return *clip_;
  }

  Scene scene;
  Resources resources{scene};

 private:
  std::shared_ptr<const AudioClip> clip_;
};

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (const float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

// How far a sample strays from the line through the two before it, on average: a click strays far more.
float TypicalBend(const std::vector<float>& s) {
  double sum = 0;
  for (size_t k = 2; k < s.size(); ++k) sum += std::abs(s[k] - 2 * s[k - 1] + s[k - 2]);
  return static_cast<float>(sum / static_cast<double>(s.size() - 2));
}

TEST_F(SoundsTest, EveryClipTheTruckLoadsIsThereAndLevelled) {
  std::vector<std::string> names = {"turb",    "overheat", "explode", "crash_0",
                                    "crash_1", "crash_2",  "crash_3", "crash_4"};
  for (size_t m = 1; m < Vehicles::eng_audio_idle.size(); ++m) {
    for (const auto& column :
         {Vehicles::eng_audio_idle, Vehicles::eng_audio_start, Vehicles::eng_audio_fo, Vehicles::eng_audio_stop}) {
      names.emplace_back(column[m]);
    }
  }
  for (const auto& set : Vehicles::sound_string) names.insert(names.end(), set.begin(), set.end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto& samples = Clip(name).Samples();
    ASSERT_FALSE(samples.empty());
    // Played at volumes down to 0.1, every clip is made near full scale, and none clips.
    EXPECT_GT(Peak(samples), 0.5f);
    EXPECT_LE(Peak(samples), 1.0f);
  }
}

TEST_F(SoundsTest, PullClipsHaveTheCatalogsLengthsAndLoopWithoutASeam) {
  for (size_t set = 0; set < Vehicles::sound_string.size(); ++set) {
    for (size_t slot = 0; slot < Vehicles::sound_string[set].size(); ++slot) {
      SCOPED_TRACE(std::string{Vehicles::sound_string[set][slot]});
      const AudioClip& clip = Clip(Vehicles::sound_string[set][slot]);
      EXPECT_NEAR(clip.Length(), Vehicles::sound_times[set][slot], 0.001f);
      // The idle and firing clips follow one another back to back: the end must run on into the start.
      const bool loops = slot != 3 && slot != 6;
      const auto& s = clip.Samples();
      if (loops) {
        const float seam = std::abs(s.front() - 2 * s[s.size() - 1] + s[s.size() - 2]);
        EXPECT_LT(seam, 4 * TypicalBend(s));
      }
    }
  }
}

// The idle and firing clips of each engine type start one interval apart and overlap. A whole number of intervals long
// under a raised cosine, copies one interval apart add up to a steady level; firing in step, they add up to one note;
// and they are long enough to bridge the longest gap that the engine sound can leave between two of them.
TEST_F(SoundsTest, OverlappingEngineClipsMakeASteadyNote) {
  constexpr int kParts = 6;
  for (size_t m = 1; m < Vehicles::eng_audio_idle.size(); ++m) {
    const auto shortest = EngineSound::ShortestUnbrokenClips(static_cast<int>(m));
    EXPECT_GE(Clip(Vehicles::eng_audio_start[m]).Length(), shortest.start);
    for (const auto& [name, interval, least] :
         {std::tuple{Vehicles::eng_audio_idle[m], Vehicles::eng_idle_wait_reset[m], shortest.idle},
          std::tuple{Vehicles::eng_audio_fo[m], Vehicles::eng_fo_wait_reset[m], shortest.firing}}) {
      SCOPED_TRACE(std::string{name});
      const auto& clip = Clip(name).Samples();
      EXPECT_GE(Clip(name).Length(), least);
      const size_t hop = static_cast<size_t>(std::lround(interval * kSampleRate));
      const double intervals = static_cast<double>(clip.size()) / static_cast<double>(hop);
      ASSERT_GE(intervals, 1.99);
      ASSERT_NEAR(intervals, std::round(intervals), 0.01);
      EXPECT_LT(std::abs(clip.front()), 0.01f);
      EXPECT_LT(std::abs(clip.back()), 0.01f);
      // Each sixth's level against the window's: what is left once the window is divided out is the same throughout.
      std::vector<float> unwindowed;
      for (int part = 1; part < kParts - 1; ++part) {
        const size_t from = clip.size() * static_cast<size_t>(part) / kParts;
        const size_t to = clip.size() * static_cast<size_t>(part + 1) / kParts;
        double energy = 0;
        double window = 0;
        for (size_t k = from; k < to; ++k) {
          const double w =
              std::pow(std::sin(3.14159265 * (static_cast<double>(k) + 0.5) / static_cast<double>(clip.size())), 2);
          energy += static_cast<double>(clip[k]) * clip[k];
          window += w * w;
        }
        unwindowed.push_back(static_cast<float>(std::sqrt(energy / window)));
      }
      const auto [low, high] = std::minmax_element(unwindowed.begin(), unwindowed.end());
      EXPECT_LT(*high / *low, 3.0f);  // a lumpy cam beats, but a clip that gaps or swells goes far past this
      // In step: the second half repeats the first, window apart.
      double both = 0, first = 0, second = 0;
      for (size_t k = 0; k < hop; ++k) {
        const double w1 =
            std::pow(std::sin(3.14159265 * (static_cast<double>(k) + 0.5) / static_cast<double>(clip.size())), 2);
        const double w2 = 1 - w1;
        if (w1 < 0.2 || w2 < 0.2) continue;
        const double a = clip[k] / w1;
        const double b = clip[k + hop] / w2;
        both += a * b;
        first += a * a;
        second += b * b;
      }
      EXPECT_GT(both / std::sqrt(first * second), 0.5);
    }
  }
}

// Level in octave bands from 63 Hz to 8 kHz, in dB against the loudest band.
std::vector<float> Spectrum(const std::vector<float>& samples) {
  std::vector<float> bands;
  for (float centre = 63; centre < 9000; centre *= 2) {
    sounds::Resonator band(centre, 1.4f);
    double energy = 0;
    for (const float x : samples) {
      const float y = band.Process(x);
      energy += static_cast<double>(y) * y;
    }
    bands.push_back(static_cast<float>(10 * std::log10(energy + 1e-12)));
  }
  const float loudest = *std::max_element(bands.begin(), bands.end());
  for (float& b : bands) b -= loudest;
  return bands;
}

TEST_F(SoundsTest, TheSixEnginesSoundApart) {
  std::vector<std::vector<float>> spectra;
  for (size_t m = 1; m < Vehicles::eng_audio_idle.size(); ++m)
    spectra.push_back(Spectrum(Clip(Vehicles::eng_audio_idle[m]).Samples()));
  for (size_t a = 0; a < spectra.size(); ++a) {
    for (size_t b = a + 1; b < spectra.size(); ++b) {
      float apart = 0;
      for (size_t band = 0; band < spectra[a].size(); ++band)
        apart = std::max(apart, std::abs(spectra[a][band] - spectra[b][band]));
      EXPECT_GT(apart, 5) << "engine types " << a + 1 << " and " << b + 1;
    }
  }
}

}  // namespace
}  // namespace content
