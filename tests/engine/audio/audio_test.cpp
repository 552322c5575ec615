/*
 * Plays short synthesized tones through sources in a scene and measures the mixed sound that comes
 * back. With memory output, Mix(seconds) renders the next stretch and returns interleaved stereo
 * samples, while Update carries changes of sources and listener to the voices already playing. The
 * helpers above the fixture reduce a mix to a peak, an average level or a length, and the tests
 * compare these with what clip, volume and pitch should give. Clips are also tested alone, for
 * lazy making across threads and for 16-bit storage.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float kTone = 440;  // Hz

std::shared_ptr<const AudioClip> Tone(float seconds, float amplitude = 1) {
  return std::make_shared<AudioClip>("tone", [=] {
    std::vector<float> samples(static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i) {
      samples[i] = amplitude * std::sin(2 * kPi * kTone * static_cast<float>(i) / kSampleRate);
    }
    return samples;
  });
}

struct Channels {
  std::vector<float> left, right;
};

Channels Split(const std::vector<float>& mix) {
  Channels channels;
  // Left and right alternate. Testing i + 1 rather than size() - 1 keeps an empty mix from
  // wrapping round below zero, and drops an odd last sample.
  for (size_t i = 0; i + 1 < mix.size(); i += 2) {
    channels.left.push_back(mix[i]);
    channels.right.push_back(mix[i + 1]);
  }
  return channels;
}

// Loudest sample of either channel between two times in seconds. The factor 2 is for the two
// channels of a frame; a window past the end of the mix gives 0.
float Peak(const std::vector<float>& mix, float from = 0, float to = kInfinity) {
  const auto begin = std::min(mix.size(), static_cast<size_t>(from * kSampleRate * 2));
  // The cap comes before the cast because infinity cannot be converted to an integer; the mix's
  // own size then limits the end.
  const auto end = std::min(mix.size(), static_cast<size_t>(std::min(to, 1e4f) * kSampleRate * 2));
  float peak = 0;
  for (size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(mix[i]));
  return peak;
}

float Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float sample : samples) sum += double{sample} * sample;
  return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// Seconds from the start of the mix to its last audible sample.
float Heard(const std::vector<float>& mix) {
  constexpr float kAudible = 1e-3f;
  // Searching from the back, rend() - last counts the samples up to and including the audible one,
  // so a silent mix gives 0. If the last audible sample of ten has index 5, the count is 6, or 3
  // frames.
  const auto last = std::find_if(mix.rbegin(), mix.rend(), [](float sample) { return std::abs(sample) > kAudible; });
  return static_cast<float>(mix.rend() - last) / 2 / kSampleRate;
}

class AudioTest : public testing::Test {
 protected:
  // OpenAL Soft reads this variable when it starts, so it must be set before the first Audio is
  // made. The null driver needs no sound card.
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

  // Declared before the scene, so that it outlives the sources in it.
  Audio audio{AudioOutput::kMemory};
  Scene scene;
  Handle<Object> truck = scene.Create("truck");
  Handle<AudioSource> source = truck->Add<AudioSource>(audio);
};

TEST_F(AudioTest, OneShotLastsItsClipAtThePitch) {
  struct Case {
    float pitch;
    float heard;  // s
  };
  for (const Case& c : {Case{1, 0.5f}, Case{2, 0.25f}, Case{0.5f, 1}}) {
    SCOPED_TRACE(c.pitch);
    source->pitch = c.pitch;
    source->PlayOneShot(Tone(0.5f));
    EXPECT_NEAR(Heard(audio.Mix(2)), c.heard, 0.01f);
    audio.Update();
  }
}

TEST_F(AudioTest, OneShotsOverlapAndAddUp) {
  // The low amplitude and volume keep the sum well under full scale, where limiting would spoil
  // the ratio of 2. The clips run from 0 to 0.5 s and from 0.25 to 0.75 s, so one window holds a
  // single voice and the other both.
  const auto clip = Tone(0.5f, 0.5f);
  source->volume = 0.5f;
  source->PlayOneShot(clip);
  std::vector<float> mix = audio.Mix(0.25f);
  source->PlayOneShot(clip);
  const std::vector<float> rest = audio.Mix(1.75f);
  mix.insert(mix.end(), rest.begin(), rest.end());

  EXPECT_NEAR(Heard(mix), 0.75f, 0.01f);
  const float alone = Peak(mix, 0.05f, 0.2f);
  EXPECT_GT(alone, 0.05f);
  // The two are in phase, a whole number of periods apart, so they add to twice the level.
  EXPECT_NEAR(Peak(mix, 0.3f, 0.45f) / alone, 2, 0.1f);
}

TEST_F(AudioTest, ManyLoudVoicesNeverClip) {
  std::vector<Handle<AudioSource>> sources;
  for (int i = 0; i < 8; ++i) {
    Handle<AudioSource> loud = scene.Create("loud")->Add<AudioSource>(audio);
    loud->volume = 2;
    sources.push_back(loud);
  }
  const auto clip = Tone(1);
  std::vector<float> mix;
  for (int round = 0; round < 10; ++round) {
    // Each clip lasts 1 s and a new round starts every 0.1 s, so none has ended when the last
    // round brings the total to 80 overlapping tones.
    for (const auto& loud : sources) loud->PlayOneShot(clip);
    const std::vector<float> part = audio.Mix(0.1f);
    mix.insert(mix.end(), part.begin(), part.end());
  }
  EXPECT_LE(Peak(mix), 1.0f);
  // Limited, not silenced.
  EXPECT_GT(Rms(mix), 0.3f);
}

TEST_F(AudioTest, LoudestSingleClipReachesFullScaleQuietOnesScale) {
  const auto clip = Tone(0.5f);
  // A mix of 0.6 s lets the 0.5 s clip finish, so the loud voice does not leak into the quiet
  // measurement.
  source->volume = 2;
  source->PlayOneShot(clip);
  const float loud = Peak(audio.Mix(0.6f), 0.1f, 0.4f);
  source->volume = 0.2f;
  source->PlayOneShot(clip);
  const float quiet = Peak(audio.Mix(0.6f), 0.1f, 0.4f);
  EXPECT_GT(loud, 0.8f);
  EXPECT_LE(loud, 1.0f);
  EXPECT_NEAR(quiet / loud, 0.1f, 0.02f);
}

TEST_F(AudioTest, EndedVoicesAreFreedSoLongOnesAreNeverCutShort) {
  Handle<AudioSource> drone = scene.Create("drone")->Add<AudioSource>(audio);
  drone->PlayOneShot(Tone(30, 0.5f));
  const auto tick = Tone(0.01f, 0.01f);
  for (int i = 0; i < 200; ++i) {
    source->PlayOneShot(tick);
    audio.Mix(0.02f);
    audio.Update();
  }
  // Only the drone can be this loud, as the ticks peak at 0.01. It has 26 s left after 200 mixes
  // of 0.02 s, so silence would mean that a tick had taken its voice.
  EXPECT_GT(Peak(audio.Mix(0.2f)), 0.1f);
}

TEST_F(AudioTest, StoppingHidingAndDestroyingSilenceEveryVoice) {
  const auto clip = Tone(2);
  // The lambdas read truck and source when called, so each acts on the pair made in its own round
  // of the loop.
  const std::vector<std::function<void()>> silencers{
      [&] { source->Stop(); },
      [&] { truck->SetActive(false); },
      [&] { Destroy(source); },
      [&] { Destroy(truck); },
  };
  for (size_t i = 0; i < silencers.size(); ++i) {
    SCOPED_TRACE(i);
    truck = scene.Create("truck");
    source = truck->Add<AudioSource>(audio);
    source->PlayOneShot(clip);
    source->PlayOneShot(clip);
    EXPECT_GT(Peak(audio.Mix(0.2f)), 0.1f);
    silencers[i]();
    scene.Update(0);
    // The first 0.05 s is not measured, which leaves room for a short fade instead of an abrupt
    // cut.
    EXPECT_LT(Peak(audio.Mix(0.5f), 0.05f), 1e-4f);
  }
}

TEST_F(AudioTest, AHiddenSourcePlaysNothing) {
  int told = 0;
  audio.on_play = [&](const AudioSource&, const AudioClip&) { ++told; };
  truck->SetActive(false);
  source->PlayOneShot(Tone(0.5f));
  EXPECT_EQ(told, 0);
  EXPECT_EQ(Peak(audio.Mix(0.5f)), 0);
}

TEST_F(AudioTest, PitchAndVolumeFollowPlayingVoicesAtUpdate) {
  source->PlayOneShot(Tone(1));
  const float before = Peak(audio.Mix(0.3f), 0.05f);
  source->volume = 0.5f;
  source->pitch = 2;
  audio.Update();
  const std::vector<float> after = audio.Mix(1);
  EXPECT_NEAR(Peak(after, 0.05f) / before, 0.5f, 0.05f);
  // 0.7 s of clip was left, heard at twice the speed.
  EXPECT_NEAR(Heard(after), 0.35f, 0.02f);
}

TEST_F(AudioTest, PositionalSourceIsHeardFromItsSideOfTheListener) {
  Handle<Object> camera = scene.Create("camera");
  camera->Add<AudioListener>(audio);
  truck->SetPosition({5, 0, 0});
  source->positional = true;
  const auto clip = Tone(2);
  source->PlayOneShot(clip);
  audio.Update();
  Channels facing = Split(audio.Mix(0.5f));
  EXPECT_GT(Rms(facing.right), 2 * Rms(facing.left));

  // The truck stays at x = 5; turning the listener half round moves it from the right ear to the
  // left.
  camera->SetEulerAngles({0, 180, 0});
  audio.Update();
  Channels turned = Split(audio.Mix(0.5f));
  EXPECT_GT(Rms(turned.left), 2 * Rms(turned.right));

  // Far away it fades.
  truck->SetPosition({0, 0, 200});
  audio.Update();
  // Thrown away, so that the change of distance has settled before the level is measured.
  audio.Mix(0.1f);
  const float far = Peak(audio.Mix(0.3f));
  EXPECT_LT(far, 0.1f * Peak(turned.left));
  EXPECT_GT(far, 0);
}

TEST_F(AudioTest, PlainSourceIsHeardEquallyOnBothSides) {
  scene.Create("camera")->Add<AudioListener>(audio);
  truck->SetPosition({50, 0, 0});
  source->PlayOneShot(Tone(1));
  audio.Update();
  Channels channels = Split(audio.Mix(0.5f));
  EXPECT_GT(Rms(channels.left), 0.05f);
  EXPECT_NEAR(Rms(channels.left), Rms(channels.right), 1e-3f);
}

TEST(AudioOutputTest, EveryOutputTellsOfEveryClipPlayed) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  for (AudioOutput output : {AudioOutput::kDevice, AudioOutput::kSilent, AudioOutput::kMemory}) {
    Audio audio{output};
    Scene scene;
    Handle<AudioSource> source = scene.Create("horn")->Add<AudioSource>(audio);
    std::vector<std::string> told;
    audio.on_play = [&](const AudioSource& from, const AudioClip& clip) {
      EXPECT_EQ(&from, source.Get());
      told.push_back(clip.Name());
    };
    source->PlayOneShot(std::make_shared<AudioClip>("honk", [] { return std::vector<float>(100, 0.5f); }));
    // A null clip is ignored without a call to on_play, so only two names are told.
    source->PlayOneShot(nullptr);
    source->PlayOneShot(std::make_shared<AudioClip>("beep", [] { return std::vector<float>(100, 0.5f); }));
    audio.Update();
    EXPECT_EQ(told, (std::vector<std::string>{"honk", "beep"}));
  }
}

TEST(AudioClipTest, SynthesizesOnceWhenFirstNeededFromAnyThread) {
  std::atomic<int> made = 0;
  AudioClip clip("hum", [&] {
    ++made;
    return std::vector<float>(kSampleRate / 2, 0.1f);
  });
  EXPECT_EQ(clip.Name(), "hum");
  EXPECT_EQ(made, 0);
  std::vector<std::thread> threads;
  // Four threads ask at once. One makes the samples, and the others must get those rather than
  // make their own.
  for (int i = 0; i < 4; ++i) threads.emplace_back([&] { EXPECT_FLOAT_EQ(clip.Length(), 0.5f); });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(clip.Samples().size(), size_t{kSampleRate / 2});
}

TEST(AudioClipTest, KeptTo16BitsAndClippedPastFullScale) {
  const std::vector<float> made{0, 0.5f, -0.25f, 1e-3f, 1, -1, 1.5f, -3};
  const std::vector<float> kept{0, 0.5f, -0.25f, 1e-3f, 1, -1, 1, -1};
  const AudioClip clip("steps", [&] { return made; });
  const std::vector<float> samples = clip.Samples();
  ASSERT_EQ(samples.size(), kept.size());
  for (size_t k = 0; k < kept.size(); ++k) EXPECT_NEAR(samples[k], kept[k], 0.5f / 32767) << k;
  EXPECT_EQ(clip.Pcm()[4], 32767);
  // The scale is symmetric, so -3 stops at -32767 and not at -32768.
  EXPECT_EQ(clip.Pcm()[7], -32767);
}

TEST(AudioClipTest, MadeAheadOnTheWorkerOnceEvenIfAskedForOrDroppedMeanwhile) {
  std::atomic<int> made = 0;
  // The worker runs this with a reference to the local counter, so the test must not return before
  // WaitForClipsMadeSoon has.
  const auto make = [&] {
    ++made;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::vector<float>(kSampleRate / 4, 0.1f);
  };
  {
    // Dropped before its turn: the worker still makes it, harmlessly.
    const auto dropped = std::make_shared<AudioClip>("dropped", make);
    dropped->MakeSoon();
  }
  const auto asked = std::make_shared<AudioClip>("asked", make);
  const auto waited = std::make_shared<AudioClip>("waited", make);
  asked->MakeSoon();
  waited->MakeSoon();
  EXPECT_FLOAT_EQ(asked->Length(), 0.25f);  // made here or there, whole either way
  AudioClip::WaitForClipsMadeSoon();
  EXPECT_EQ(made, 3) << "the worker never made the clips nobody asked for";
  EXPECT_FLOAT_EQ(waited->Length(), 0.25f);
  EXPECT_EQ(made, 3);
}

}  // namespace
}  // namespace engine
