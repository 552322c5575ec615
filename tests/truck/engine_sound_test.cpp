#include "truck/engine_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "catalogs/vehicles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {
namespace {

// A steady buzz of `seconds`, loud enough to be told from silence in any 20 ms of the mix.
Clip Buzz(std::string name, float seconds) {
  return std::make_shared<AudioClip>(std::move(name), [seconds] {
    std::vector<float> samples(static_cast<size_t>(seconds * kSampleRate));
    // Rectified, so that overlapping copies add up and never cancel.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::abs(std::sin(2 * kPi * 110 * i / kSampleRate));
    return samples;
  });
}

// The level of one of them in 20 ms of the mix at volume 0.1, the quietest that an engine plays: a gap is far below.
constexpr float kOneQuietClip = 0.015f;

struct Played {
  float time;  // s
  std::string clip;
  float pitch;
  float volume;
};

class EngineSoundTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

  EngineSoundTest() {
    audio.on_play = [this](const AudioSource& source, const AudioClip& clip) {
      played.push_back({time, clip.Name(), source.pitch, source.volume});
    };
  }

  // Engine type 1 with clips that are long enough to overlap at every pitch the engine reaches.
  void UseBasicClips() {
    sound.m = 1;
    sound.play_idle_wait_reset = sound.play_idle_wait = Vehicles::eng_idle_wait_reset[1];
    sound.play_fo_wait = Vehicles::eng_fo_wait_reset[1];
    sound.e_start = Buzz("start", 0.6f);
    sound.e_stop = Buzz("stop", 0.6f);
    sound.e_idle = Buzz("idle", 0.3f);
    sound.e_fo = Buzz("fo", 0.75f);
  }

  // Engine sound set 0, as the catalog times it.
  void UsePullClips() {
    sound.m = 1;
    const char* names[] = {"idle", "idle", "rev", "launch", "afo", "afo_alt", "stop"};
    for (int k = 0; k < EngineSound::kSoundSlots; ++k) {
      sound.sound_time[k] = Vehicles::sound_times[0][k];
      sound.sounds[k] = Buzz(names[k], sound.sound_time[k]);
    }
  }

  // One truck step: the sound, then the step's share of the mix.
  std::vector<float> Step(bool pull = false) {
    if (pull) {
      sound.PullSound(in, *source, random);
    } else {
      sound.BasicSound(in, *source, random);
    }
    time += kStepTime;
    audio.Update();
    return audio.Mix(kStepTime);
  }

  static float Rms(const std::vector<float>& mix) {
    double sum = 0;
    for (float sample : mix) sum += double{sample} * sample;
    return mix.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
  }

  std::vector<Played> Of(const std::string& clip) const {
    std::vector<Played> found;
    std::copy_if(played.begin(), played.end(), std::back_inserter(found),
                 [&](const Played& p) { return p.clip == clip; });
    return found;
  }

  Audio audio{AudioOutput::kMemory};
  Scene scene;
  Handle<AudioSource> source = scene.Create("truck[0]")->Add<AudioSource>(audio);
  Random random{7};
  EngineSound sound;
  EngineSoundInput in;
  float time = 0;
  std::vector<Played> played;
};

// Idle, a throttle press on a standing truck, a long rise of the rpm, and back to idle: the clips run into one another
// with no silent moment, and each firing clip's pitch is the engine's pitch at that moment.
TEST_F(EngineSoundTest, BasicClipsMakeOneUnbrokenNoteWhosePitchFollowsTheThrottle) {
  UseBasicClips();
  float quietest = 1;
  const auto listen = [&](const std::vector<float>& mix) {
    if (!played.empty()) quietest = std::min(quietest, Rms(mix));
  };
  for (int i = 0; i < 50; ++i) listen(Step());  // idling
  sound.play_start = true;
  in.drive.switch_gas = true;
  in.drive.gas = 1;
  for (int i = 0; i < 200; ++i) {
    in.drive.rpm = std::min(1.0f, in.drive.rpm * 1.01f);
    const size_t before = played.size();
    listen(Step());
    if (played.size() > before && played.back().clip == "fo") {
      EXPECT_FLOAT_EQ(played.back().pitch, Vehicles::pitch_min[1] + in.drive.rpm * Vehicles::pitch_range[1]);
    }
  }
  EXPECT_GT(quietest, kOneQuietClip / 3);

  ASSERT_EQ(Of("start").size(), 1u);
  const std::vector<Played> firing = Of("fo");
  ASSERT_GT(firing.size(), 10u);
  EXPECT_NEAR(firing.front().time - Of("start").front().time, Vehicles::eng_start_wait[1], kStepTime);
  EXPECT_LT(firing.front().pitch, firing.back().pitch);
  EXPECT_TRUE(std::is_sorted(firing.begin(), firing.end(), [](auto& a, auto& b) { return a.pitch < b.pitch; }));
  // Higher is denser: the last gaps are shorter than the first.
  const float first_gap = firing[1].time - firing[0].time;
  const float last_gap = firing.back().time - firing[firing.size() - 2].time;
  EXPECT_LT(last_gap, first_gap);
}

// For every engine type, clips of the shortest unbroken lengths keep the note going through idling, the crank, and a
// full-throttle run with the wheels spinning and in the air; firing clips much shorter than that leave gaps.
TEST_F(EngineSoundTest, ClipsOfTheShortestUnbrokenLengthsNeverFallSilentOnAnyEngine) {
  struct Case {
    int m;
    float firing_share;  // of the shortest unbroken firing clip
    bool unbroken;
  };
  for (const Case& c : {Case{1, 1, true}, Case{2, 1, true}, Case{3, 1, true}, Case{4, 1, true}, Case{5, 1, true},
                        Case{6, 1, true}, Case{1, 0.6f, false}, Case{5, 0.6f, false}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.m << " firing clips x " << c.firing_share);
    const EngineSound::ClipLengths lengths = EngineSound::ShortestUnbrokenClips(c.m);
    sound = EngineSound{};
    sound.m = c.m;
    sound.play_idle_wait_reset = sound.play_idle_wait = Vehicles::eng_idle_wait_reset[c.m];
    sound.e_idle = Buzz("idle", lengths.idle);
    sound.e_start = Buzz("start", lengths.start);
    sound.e_fo = Buzz("fo", lengths.firing * c.firing_share);
    in = {};
    source->Stop();
    audio.Update();
    audio.Mix(0.5f);
    played.clear();
    float quietest = 1;
    const auto listen = [&](int steps) {
      for (int n = 0; n < steps; ++n) {
        const float rms = Rms(Step());
        if (!played.empty()) quietest = std::min(quietest, rms);
      }
    };
    listen(100);
    sound.play_start = true;
    in.drive = {.gas = 1, .clutch = 1, .switch_gas = true};
    listen(60);
    for (int n = 0; n < 250; ++n) {
      in.drive.rpm = std::min(1.1f, in.drive.rpm * 1.02f);
      in.slip = n > 100 ? 1.5f : 0;
      in.pitch_adjust = n > 180 ? 0.1f : 0;
      listen(1);
    }
    EXPECT_EQ(quietest > kOneQuietClip / 3, c.unbroken) << quietest;
  }
}

TEST_F(EngineSoundTest, BasicIdleRepeatsWithinTheCatalogSpread) {
  UseBasicClips();
  for (int i = 0; i < 500; ++i) Step();
  const std::vector<Played> idle = Of("idle");
  ASSERT_GT(idle.size(), 30u);
  for (size_t k = 1; k < idle.size(); ++k) {
    const float gap = idle[k].time - idle[k - 1].time;
    EXPECT_GE(gap, 0.18f - 0.05f - kStepTime / 2);
    EXPECT_LE(gap, 0.18f + 0.05f + kStepTime * 1.5f);
  }
  EXPECT_TRUE(Of("fo").empty());
}

TEST_F(EngineSoundTest, BasicPressOnARollingTruckSkipsTheCrankAndFiresAtOnce) {
  UseBasicClips();
  in.first_wheel_rpm = 40;
  in.drive.switch_gas = true;
  sound.play_start = true;
  Step();
  Step();
  EXPECT_TRUE(Of("start").empty());
  ASSERT_EQ(Of("fo").size(), 1u);
  EXPECT_NEAR(Of("fo").front().time, kStepTime, 1e-4f);  // the second call
}

TEST_F(EngineSoundTest, BasicFiringPitchRisesInTheAirAndNeverFallsBelowTheEnginesFloor) {
  struct Case {
    int m;
    float rpm, pitch_adjust;
    float expected;
  };
  // Type 2: floor 0.7 and 0.75 per unit of rpm. An rpm below 0 stands for a truck rolling back against its engine.
  for (const Case& c : {Case{2, 0.2f, 0, 0.7f + 0.15f}, Case{2, 0.2f, 0.1f, 0.95f}, Case{2, -0.5f, 0, 0.7f},
                        Case{1, 1, 0.05f, 1.55f}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.m << " rpm " << c.rpm);
    sound = EngineSound{};
    sound.m = c.m;
    sound.play_idle = false;
    sound.e_fo = Buzz("fo", 0.5f);
    in.drive.rpm = c.rpm;
    in.drive.switch_gas = true;
    in.pitch_adjust = c.pitch_adjust;
    played.clear();
    Step();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NEAR(played[0].pitch, c.expected, 1e-5f);
  }
}

// Off the throttle at high rpm the firing goes on, 0.02 quieter with each clip and twice as dense, until the rpm has
// fallen to 0.5; then the stop hands over to idling.
TEST_F(EngineSoundTest, BasicRunDownFadesAndQuickensThenStopsAndIdles) {
  UseBasicClips();
  sound.play_idle = false;
  sound.audio_vol_mult = 5;  // v = 0.5, so the fade has room
  in.drive.switch_gas = true;
  in.drive.rpm = 1;
  for (int i = 0; i < 30; ++i) Step();
  const size_t pressed = Of("fo").size();
  in.drive.switch_gas = false;
  while (in.drive.rpm > 0.5f) {
    in.drive.rpm *= 0.97f;
    Step();
  }
  for (int i = 0; i < 50; ++i) Step();
  const std::vector<Played> firing = Of("fo");
  ASSERT_GT(firing.size(), pressed + 3);
  for (size_t k = pressed + 1; k + 1 < firing.size(); ++k) {
    EXPECT_NEAR(firing[k].volume, firing[k - 1].volume - 0.02f, 1e-5f);
    EXPECT_LT(firing[k].time - firing[k - 1].time, 0.3f / 1.5f * 0.5f + 0.1f + kStepTime);
  }
  EXPECT_FLOAT_EQ(firing.back().volume, 0.2f);
  EXPECT_FALSE(Of("idle").empty());
  EXPECT_TRUE(sound.play_idle);
  EXPECT_TRUE(Of("stop").empty());  // the wheels were nowhere near the stop clip's rpm
}

TEST_F(EngineSoundTest, PullIdleClipsStartSixtyToEightyFivePercentIntoTheLast) {
  UsePullClips();
  in.drive.gas = 0;
  float quietest = 1;
  for (int i = 0; i < 500; ++i) {
    const float rms = Rms(Step(true));
    if (i > 0) quietest = std::min(quietest, rms);
  }
  EXPECT_GT(quietest, kOneQuietClip / 3);
  const std::vector<Played> idle = Of("idle");
  ASSERT_GT(idle.size(), 10u);
  for (size_t k = 1; k < idle.size(); ++k) {
    const float gap = idle[k].time - idle[k - 1].time;
    EXPECT_GE(gap, 0.455f);
    EXPECT_LE(gap, 0.644f + 2 * kStepTime);
  }
  EXPECT_FLOAT_EQ(idle[0].pitch, 0.2f + 0.8f);
}

// A press with the clutch out revs; easing the clutch in sets off the launch once and then the firing, each firing
// clip starting 0.05 to 0.09 s before the last ends; the first step off the throttle idles at once.
TEST_F(EngineSoundTest, PullRevsLaunchesOnceFiresInOverlapAndIdlesAtOnceOnRelease) {
  UsePullClips();
  in.drive.gas = 1;
  for (int i = 0; i < 20; ++i) Step(true);
  ASSERT_FALSE(Of("rev").empty());
  EXPECT_FLOAT_EQ(Of("rev").front().pitch, 1.2f);
  const size_t revs = Of("rev").size();
  in.drive.clutchlast = 0;
  in.drive.clutch = 0.0005f;  // a touch of the pedal replays the rev at once
  Step(true);
  EXPECT_EQ(Of("rev").size(), revs + 1);
  EXPECT_NEAR(Of("rev").back().time, time - kStepTime, 1e-4f);

  in.drive.clutch = in.drive.clutchlast = 0.8f;
  for (int i = 0; i < 100; ++i) Step(true);
  ASSERT_EQ(Of("launch").size(), 1u);
  std::vector<Played> firing;
  for (const Played& p : played) {
    if (p.clip == "afo" || p.clip == "afo_alt") firing.push_back(p);
  }
  ASSERT_GT(firing.size(), 5u);
  EXPECT_NEAR(firing.front().time - Of("launch").front().time, kStepTime, 1e-4f);
  const float length = Vehicles::sound_times[0][EngineSound::SOUND_AFO];
  for (size_t k = 1; k < firing.size(); ++k) {
    const float gap = firing[k].time - firing[k - 1].time;
    EXPECT_GE(gap, length - 0.09f - 1e-4f);
    EXPECT_LE(gap, length - 0.05f + 2 * kStepTime + 1e-4f);
    EXPECT_FLOAT_EQ(firing[k].pitch, 1);
  }

  in.drive.gas = 0.005f;
  const size_t idles = Of("idle").size();
  Step(true);
  EXPECT_EQ(Of("idle").size(), idles + 1);
}

}  // namespace
}  // namespace game
