#include "truck/engine_sound.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogs/levels.h"
#include "catalogs/vehicles.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/scene/resources.h"

namespace game {

namespace {

constexpr float kPullVolume = 0.2f;
constexpr float kThrottleReleased = 0.01f;  // gas below this is no throttle
constexpr float kClutchOut = 0.001f;        // clutch below this is disengaged
constexpr float kLaunchAbove = 0.33f;       // clutch and gas above this set off the launch clip
constexpr float kForceNext = 1000;          // a timer this high plays its clip at the next chance
constexpr float kStandingWheelRpm = 10;     // below this the truck stands, and a throttle press cranks the engine
constexpr float kStopClipShare = 0.9999f;   // of max_rpm
constexpr float kSlipMax = 1.5f;
constexpr float kRunDownRpm = 0.5f;    // the firing fades until the rpm falls to this
constexpr float kRunDownFade = 0.02f;  // volume lost with each firing clip of the run-down
constexpr float kStoppingVolume = 0.2f;

Clip LoadClip(Resources& resources, std::string_view name) {
  return resources.clips.Load("Audio/" + std::string(name));
}

// The catalog's spread: a random value of 0..seed, less half the seed, in hundredths of a second.
float Spread(Random& random, float seed) {
  return (random.Float(0, seed) - seed / 2) / 100;
}

}  // namespace

void EngineSound::Load(Resources& resources, int engine_type, bool chain_sled) {
  m = engine_type;
  if (chain_sled) {
    for (int k = 0; k < kSoundSlots; ++k) {
      sounds[k] = LoadClip(resources, Vehicles::sound_string[m - 1][k]);
      sound_time[k] = Vehicles::sound_times[m - 1][k];
    }
  }
  e_fo = LoadClip(resources, Vehicles::eng_audio_fo[m]);
  e_start = LoadClip(resources, Vehicles::eng_audio_start[m]);
  e_idle = LoadClip(resources, Vehicles::eng_audio_idle[m]);
  e_stop = LoadClip(resources, Vehicles::eng_audio_stop[m]);
  play_idle_wait_reset = play_idle_wait = Vehicles::eng_idle_wait_reset[m];
  play_fo_wait = Vehicles::eng_fo_wait_reset[m];
  max_rpm = Levels::max_rpm[0];
}

float EngineSound::Volume() const {
  return Vehicles::eng_vol[m] * audio_vol_mult;
}

EngineSound::ClipLengths EngineSound::ShortestUnbrokenClips(int m) {
  // A clip is timed in whole steps, so the next one may come up to two steps after its interval has run out.
  constexpr float kLate = 2 * kStepTime;
  constexpr float kAirborneMax = 0.1f;  // the wheel visuals' pitch offset at its most
  constexpr float kHighestRpm = 1.1f;   // the rpm overshoots the full throttle by one step's rise
  const float highest_pitch = kAirborneMax + kSlipMax + Vehicles::pitch_min[m] + kHighestRpm * Vehicles::pitch_range[m];
  const float firing_spread = Vehicles::eng_fo_wait_random_seed[m] / 200;
  return {
      .idle = Vehicles::eng_idle_wait_reset[m] + Vehicles::eng_idle_wait_random_seed[m] / 200 + kLate,
      .start = Vehicles::eng_start_wait[m] + kLate,
      .firing = Vehicles::eng_fo_wait_reset[m] + highest_pitch * (firing_spread + kLate),
  };
}

void EngineSound::PullSound(const EngineSoundInput& in, AudioSource& motor_audio, Random& random) {
  if (in.drive.gas < kThrottleReleased) {
    PullIdle(in, motor_audio, random);
  } else if (in.drive.clutch < kClutchOut) {
    PullRev(in, motor_audio, random);
  } else {
    PullFiring(in, motor_audio, random);
  }
}

// Each idle clip starts 60% to 85% of the way into the one before.
void EngineSound::PullIdle(const EngineSoundInput& in, AudioSource& motor_audio, Random& random) {
  if (alcoholbgTimer <= alcoholbg) {
    alcoholbgTimer += kStepTime;
    return;
  }
  const float length = sound_time[SOUND_IDLE];
  motor_audio.volume = kPullVolume;
  motor_audio.pitch = in.drive.rpm + 0.8f;
  motor_audio.PlayOneShot(sounds[SOUND_IDLE]);
  alcoholbgTimer = 0;
  alcoholbg = 0.95f * length - random.Float(0.1f * length, 0.35f * length);
}

// Revving in neutral: the idle clip played higher, again at once whenever the clutch moves.
void EngineSound::PullRev(const EngineSoundInput& in, AudioSource& motor_audio, Random& random) {
  if (engSndHld < tractorEngineSoundRate && in.drive.clutch == in.drive.clutchlast) {
    engSndHld += kStepTime;
    return;
  }
  const float pitch = in.drive.rpm + 1;
  motor_audio.volume = kPullVolume;
  motor_audio.pitch = pitch;
  motor_audio.PlayOneShot(sounds[SOUND_REV]);
  engSndHld = 0;
  tractorEngineSoundRate = sound_time[SOUND_REV] * (2 - pitch) - random.Float(0.05f, 0.1f);
}

// Under load: the launch once a press, then firing clips that each start 0.05 to 0.09 s before the last one ends.
void EngineSound::PullFiring(const EngineSoundInput& in, AudioSource& motor_audio, Random& random) {
  alcoholbgTimer = std::max(alcoholbgTimer, kForceNext);
  const float gas = std::abs(in.drive.gas);
  if (!didafostart && in.drive.clutch > kLaunchAbove && in.drive.gas > kLaunchAbove) {
    didafostart = true;
    motor_audio.volume = kPullVolume;
    motor_audio.PlayOneShot(sounds[SOUND_START]);
    afoTimer = kForceNext;
  } else if (afoTimer > afoT) {
    motor_audio.pitch = (1.5f - gas) * gas + 0.5f;
    const int clip = random.Int(0, 2) == 0 ? SOUND_AFO : SOUND_AFO_ALT;
    motor_audio.volume = kPullVolume;
    motor_audio.PlayOneShot(sounds[clip]);
    afoTimer = 0;
    afoT = sound_time[clip] - (static_cast<float>(random.Int(0, 5)) / 100 + 0.05f);
  } else {
    afoTimer += kStepTime;
  }
}

void EngineSound::BasicSound(const EngineSoundInput& in, AudioSource& motor_audio, Random& random) {
  if (play_start) {
    BasicStart(in, motor_audio);
  } else if (play_stop) {
    BasicStop(in, motor_audio);
  } else if (play_idle) {
    BasicIdle(motor_audio, random);
  } else {
    BasicFiring(in, motor_audio, random);
  }
}

// A press on a standing truck cranks the engine first; on a rolling one it goes straight to firing. A wheel rolling
// backwards counts as rolling.
void EngineSound::BasicStart(const EngineSoundInput& in, AudioSource& motor_audio) {
  play_start = play_stop = play_idle = false;
  motor_audio.Stop();
  motor_audio.pitch = 1;
  motor_audio.volume = Volume();
  if (std::abs(in.first_wheel_rpm) < kStandingWheelRpm) {
    motor_audio.PlayOneShot(e_start);
    play_fo_wait = Vehicles::eng_start_wait[m];
  } else {
    play_fo_wait = 0;
  }
}

void EngineSound::BasicStop(const EngineSoundInput& in, AudioSource& motor_audio) {
  play_start = play_stop = false;
  play_idle = true;
  motor_audio.pitch = 1;
  motor_audio.volume = Volume();
  if (in.first_wheel_rpm > max_rpm * kStopClipShare) {
    motor_audio.PlayOneShot(e_stop);
    play_idle_wait = Vehicles::eng_stop_wait[m];
  } else {
    play_idle_wait = 0;
  }
}

void EngineSound::BasicIdle(AudioSource& motor_audio, Random& random) {
  motor_audio.volume = Volume();
  play_idle_wait -= kStepTime;
  if (play_idle_wait > 0) return;
  play_idle_wait = play_idle_wait_reset + Spread(random, Vehicles::eng_idle_wait_random_seed[m]);
  motor_audio.pitch = 1;
  motor_audio.PlayOneShot(e_idle);
}

// The higher the pitch, the denser the firing. Off the throttle it fades and quickens until the rpm has fallen, and
// then hands over to the stop.
void EngineSound::BasicFiring(const EngineSoundInput& in, AudioSource& motor_audio, Random& random) {
  play_fo_wait -= kStepTime;
  if (play_fo_wait > 0) return;
  const float slip = std::min(in.slip, kSlipMax);
  float pitch = in.pitch_adjust + slip + Vehicles::pitch_min[m] + in.drive.rpm * Vehicles::pitch_range[m];
  play_fo_wait = Vehicles::eng_fo_wait_reset[m] / pitch + Spread(random, Vehicles::eng_fo_wait_random_seed[m]);
  if (in.drive.switch_gas) {
    motor_audio.volume = Volume();
  } else if (in.drive.rpm > kRunDownRpm) {
    motor_audio.volume = std::max(0.0f, motor_audio.volume - kRunDownFade);  // a long run-down fades out, no further
    play_fo_wait *= 0.5f;
  } else {
    motor_audio.volume = kStoppingVolume;
    play_start = false;
    play_stop = true;
  }
  pitch = std::max(pitch, Vehicles::pitch_min[m]);
  motor_audio.pitch = pitch;
  motor_audio.PlayOneShot(e_fo);
}

}  // namespace game
