// The trucks' sounds: each engine type's idle, firing, start and stop clips, the pull sound sets, the turbo, the
// overheat warning, the explosion and the crashes.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "catalogs/vehicles.h"
#include "content/content.h"
#include "content/sounds/effect_sounds.h"
#include "content/sounds/engine_voice.h"
#include "content/sounds/game_sounds.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/resources.h"
#include "truck/engine_sound.h"

namespace content {

namespace {

using namespace sounds;

constexpr float kPeak = 0.9f;        // engines play at a volume of 0.1, so their clips are made loud
constexpr float kEdgeFade = 0.004f;  // s at each end of a clip that is played back to back
constexpr float kIdleLoad = 0.2f;
constexpr float kPullLoad = 1.0f;
constexpr float kStartLength = 1.2f;  // s: the crank, the catch and the settling

// A short clip for overlapping: a whole number of intervals (two at least, and long enough to bridge the longest gap
// that the engine sound can leave) under a raised cosine, so that copies started one interval apart add up to a
// steady note. Whole firings fit in one interval, so the copies also fire in step.
Samples OverlapClip(int engine_type, float interval, float shortest, float revs, float load) {
  const float intervals = std::max(2.0f, std::ceil(shortest / interval));
  Samples clip = SteadyLoop(VoiceOf(engine_type), intervals * interval, revs, load, interval);
  HannWindow(clip);
  Normalize(clip, kPeak);
  return clip;
}

// From a standstill: the starter turns it over, it catches and settles to idle.
Samples Start(int engine_type, float seconds) {
  const float cranking = std::min(0.45f, seconds * 0.4f);
  Samples clip = RunEngine(
      VoiceOf(engine_type), seconds,
      [cranking](float t) { return t < cranking ? -0.75f : 0.25f * std::exp(-(t - cranking) * 4); },
      [cranking](float t) { return t < cranking ? 0.2f : 0.7f * std::exp(-(t - cranking) * 3) + kIdleLoad; });
  Fade(clip, kEdgeFade, kEdgeFade * 6);
  Normalize(clip, kPeak);
  return clip;
}

// The launch of a pull: from idle up to full revs under load.
Samples Launch(int engine_type, float seconds) {
  Samples clip = RunEngine(
      VoiceOf(engine_type), seconds, [seconds](float t) { return std::min(1.0f, 1.4f * t / seconds); },
      [](float) { return kPullLoad; });
  Fade(clip, kEdgeFade, kEdgeFade);
  Normalize(clip, kPeak);
  return clip;
}

// Throttle off: the revs fall away and the engine dies.
Samples Stop(int engine_type, float seconds, float from_revs) {
  Samples clip = RunEngine(
      VoiceOf(engine_type), seconds,
      [seconds, from_revs](float t) { return from_revs * (1 - t / seconds) - 0.6f * t / seconds; },
      [seconds](float t) { return std::max(0.0f, 0.5f - t / seconds); });
  // Quieter as it runs down, to nothing at the end.
  for (size_t k = 0; k < clip.size(); ++k) clip[k] *= 1 - static_cast<float>(k) / static_cast<float>(clip.size());
  Fade(clip, kEdgeFade, kEdgeFade * 10);
  Normalize(clip, kPeak);
  return clip;
}

Samples Loop(int engine_type, float seconds, float revs, float load) {
  Samples clip = SteadyLoop(VoiceOf(engine_type), seconds, revs, load);
  Normalize(clip, kPeak);
  return clip;
}

void AddClip(Resources& resources, const std::string& name, std::function<Samples()> make) {
  const std::string path = "Audio/" + name;
  // Made on the worker from when the game first loads it, long before it is first heard.
  resources.clips.Add(path, [path, make = std::move(make)] {
    auto clip = std::make_shared<const AudioClip>(path, make);
    clip->MakeSoon();
    return clip;
  });
}

void AddEngineTypes(Resources& resources) {
  for (int m = 1; m < static_cast<int>(Vehicles::eng_audio_idle.size()); ++m) {
    const float idle_wait = Vehicles::eng_idle_wait_reset[m];
    const float fo_wait = Vehicles::eng_fo_wait_reset[m];
    const EngineSound::ClipLengths shortest = EngineSound::ShortestUnbrokenClips(m);
    AddClip(resources, std::string{Vehicles::eng_audio_idle[m]},
            [m, idle_wait, shortest] { return OverlapClip(m, idle_wait, shortest.idle, 0, kIdleLoad); });
    AddClip(resources, std::string{Vehicles::eng_audio_fo[m]},
            [m, fo_wait, shortest] { return OverlapClip(m, fo_wait, shortest.firing, 0.45f, kPullLoad); });
    AddClip(resources, std::string{Vehicles::eng_audio_start[m]},
            [m, shortest] { return Start(m, std::max(kStartLength, shortest.start)); });
    AddClip(resources, std::string{Vehicles::eng_audio_stop[m]}, [m] { return Stop(m, 1.0f, 0.3f); });
  }
}

// The pull sound: set k belongs to engine type k + 1; its clips have the catalog's lengths.
void AddPullSets(Resources& resources) {
  std::set<std::string> added;
  for (size_t set = 0; set < Vehicles::sound_string.size(); ++set) {
    const int m = static_cast<int>(set) + 1;
    for (size_t slot = 0; slot < Vehicles::sound_string[set].size(); ++slot) {
      const std::string name{Vehicles::sound_string[set][slot]};
      if (!added.insert(name).second) continue;
      const float seconds = Vehicles::sound_times[set][slot];
      std::function<Samples()> make;
      switch (slot) {
        case 3:
          make = [m, seconds] { return Launch(m, seconds); };
          break;
        case 4:
        case 5:
          make = [m, seconds] { return Loop(m, seconds, 1, kPullLoad); };
          break;
        case 6:
          make = [m, seconds] { return Stop(m, seconds, 1); };
          break;
        default:
          make = [m, seconds] { return Loop(m, seconds, 0, kIdleLoad); };
          break;
      }
      AddClip(resources, name, std::move(make));
    }
  }
}

}  // namespace

void AddSounds(Resources& resources) {
  AddEngineTypes(resources);
  AddPullSets(resources);
  AddClip(resources, "turb", TurboWhistle);
  AddClip(resources, "overheat", OverheatWarning);
  AddClip(resources, "explode", Explosion);
  for (int n = 0; n < 5; ++n) AddClip(resources, "crash_" + std::to_string(n), [n] { return Crash(n); });
  for (NamedClip& clip : GameSounds()) AddClip(resources, clip.name, std::move(clip.make));
}

}  // namespace content
