#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/sounds/synth.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"

namespace content {
namespace {

class GameSoundsTest : public ::testing::Test {
 protected:
  GameSoundsTest() { AddSounds(resources); }

  std::shared_ptr<const AudioClip> Clip(const std::string& path) {
    auto clip = resources.clips.Load(path);
    if (!clip) throw std::runtime_error("no clip " + path);
    return clip;
  }

  Scene scene;
  Resources resources{scene};
};

struct Expected {
  std::string path;
  float volume;             // the loudest that the game plays it at
  float shortest, longest;  // s
};

std::vector<Expected> GameClips() {
  std::vector<Expected> clips = {
      {"Audio/bridge", 0.5f, 0.05f, 0.3f},    {"Audio/wood", 0.5f, 0.2f, 1.5f},
      {"Audio/countlife", 0.5f, 0.03f, 0.3f}, {"Audio/removelife", 0.5f, 0.03f, 0.3f},
      {"Audio/partbuy", 0.5f, 0.3f, 2},       {"Audio/crickets", 1, 1, 8},
      {"Audio/light_buzz", 1, 0.1f, 1},       {"Audio/stall", 0.2f, 0.4f, 2.5f},
      {"Audio/startengine", 0.2f, 0.8f, 3},   {"Audio/clutchtutorial_0", 1, 4, 20},
      {"Audio/temptutorial", 2, 4, 20},
  };
  for (const std::string part : {"fork_audio", "hydro"}) {
    clips.push_back({"Audio/" + part + "_start", 1, 0.1f, 0.8f});
    clips.push_back({"Audio/" + part + "_go", 1, 0.18f, 0.4f});  // replayed every 0.18 s: it must bridge the gap
    clips.push_back({"Audio/" + part + "_stop", 1, 0.1f, 1});
  }
  for (int n = 0; n < 7; ++n) clips.push_back({"Audio/crowd/announcer_" + std::to_string(n), 0.2f, 1.2f, 8});
  for (int n = 0; n < 5; ++n) clips.push_back({"Audio/crowd/cheer_" + std::to_string(n), 1, 1.5f, 6});
  for (int n = 0; n < 4; ++n) clips.push_back({"Audio/footfall_" + std::to_string(n), 0.2f, 0.08f, 0.5f});
  for (int n = 0; n < 4; ++n) clips.push_back({"Audio/laugh/laugh_" + std::to_string(n), 0.2f, 0.6f, 4});
  for (const char* riff : {"riffone", "rifftwo", "riffthree", "rifffour", "rifffive", "riffsix", "riffseven",
                           "riffeight", "riffnine", "rifften"}) {
    clips.push_back({std::string{"Audio/riff/"} + riff, 1, 1, 6});
  }
  return clips;
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (const float x : s) peak = std::max(peak, std::abs(x));
  return peak;
}

// Levels of `frame`-second slices.
std::vector<float> Envelope(const std::vector<float>& s, float frame) {
  const size_t n = static_cast<size_t>(frame * kSampleRate);
  std::vector<float> levels;
  for (size_t from = 0; from + n <= s.size(); from += n) {
    levels.push_back(
        sounds::Rms(std::vector<float>(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(from + n))));
  }
  return levels;
}

TEST_F(GameSoundsTest, EveryClipTheGameNamesIsItsOwnSensiblyLongLevelledAndQuietAtItsEnds) {
  std::set<std::vector<float>> seen;
  for (const Expected& e : GameClips()) {
    SCOPED_TRACE(e.path);
    const auto clip = Clip(e.path);
    const auto& s = clip->Samples();
    ASSERT_FALSE(s.empty());
    EXPECT_TRUE(seen.insert(s).second) << "the same sound as another clip";
    EXPECT_GE(clip->Length(), e.shortest);
    EXPECT_LE(clip->Length(), e.longest);
    // At the volume it is played at it neither clips nor vanishes.
    EXPECT_LE(Peak(s) * e.volume, 1.0f);
    EXPECT_GT(Peak(s) * e.volume, 0.15f);
    EXPECT_LT(std::abs(s.front()), 0.01f);
    EXPECT_LT(std::abs(s.back()), 0.01f);
  }
  EXPECT_TRUE(resources.missing.All().empty());
}

// Speech has its energy in the voice's band and comes in syllables, with pauses between the words.
TEST_F(GameSoundsTest, TheAnnouncerAndTheLessonsSpeak) {
  std::vector<std::string> speech = {"Audio/clutchtutorial_0", "Audio/temptutorial"};
  for (int n = 0; n < 7; ++n) speech.push_back("Audio/crowd/announcer_" + std::to_string(n));
  for (const std::string& path : speech) {
    SCOPED_TRACE(path);
    const auto& s = Clip(path)->Samples();
    // Share of the energy between 100 Hz and 5 kHz.
    sounds::LowPass below(100), above(5000);
    double voice = 0, all = 0;
    for (const float x : s) {
      const float band = above.Process(x) - below.Process(x);
      voice += static_cast<double>(band) * band;
      all += static_cast<double>(x) * x;
    }
    EXPECT_GT(voice / all, 0.7);
    // Syllables: the level in 20 ms slices rises out of a dip again and again.
    const std::vector<float> levels = Envelope(s, 0.02f);
    const float loudest = *std::max_element(levels.begin(), levels.end());
    int syllables = 0;
    bool dipped = true;
    for (const float level : levels) {
      if (dipped && level > 0.5f * loudest) ++syllables, dipped = false;
      if (level < 0.25f * loudest) dipped = true;
    }
    EXPECT_GE(syllables, static_cast<int>(Clip(path)->Length() * 1.5f));
  }
}

// The loader's running sound is started again every 0.18 s over the last: the copies make one steady sound.
TEST_F(GameSoundsTest, HydraulicsRunSteadilyWhileHeld) {
  for (const std::string path : {"Audio/fork_audio_go", "Audio/hydro_go"}) {
    SCOPED_TRACE(path);
    const auto& go = Clip(path)->Samples();
    const size_t hop = static_cast<size_t>(0.18f * kSampleRate);
    std::vector<float> held(hop * 10 + go.size());
    for (size_t copy = 0; copy <= 10; ++copy) {
      for (size_t k = 0; k < go.size() && copy * hop + k < held.size(); ++k) held[copy * hop + k] += go[k];
    }
    // In 25 ms slices, a few pump strokes each; the first and last copies stand alone and are left out.
    const std::vector<float> all = Envelope(held, 0.025f);
    const std::vector<float> middle(all.begin() + 12, all.begin() + 60);
    const auto [low, high] = std::minmax_element(middle.begin(), middle.end());
    EXPECT_LT(*high / *low, 2.0f);
  }
}

}  // namespace
}  // namespace content
