#pragma once

#include <array>

#include "catalogs/vocabulary.h"
#include "truck/drive_state.h"

namespace game {

// What the engine sound hears of the rest of the truck at one step.
struct EngineSoundInput {
  DriveState drive;
  float first_wheel_rpm = 0;  // the wheel on axle 0, side 0
  float slip = 0;             // the wheel-slip pitch term that the truck step keeps
  float pitch_adjust = 0;     // the airborne pitch term that the wheel visuals keep
};

// A running truck's engine note, made of short clips played one over the other on the truck's motor source: each clip
// is played once and left to ring out while the next one is timed from its length or from the engine's interval, so
// the clips run together into one steady note.
class EngineSound {
 public:
  // The clip slots of an engine sound set, in the catalog's order.
  static constexpr int SOUND_IDLE = 0;
  static constexpr int SOUND_IDLE_ALT = 1;  // loaded, never played
  static constexpr int SOUND_REV = 2;
  static constexpr int SOUND_START = 3;  // the launch at the start of a pull
  static constexpr int SOUND_AFO = 4;
  static constexpr int SOUND_AFO_ALT = 5;
  static constexpr int SOUND_STOP = 6;  // played by the throttle release of a pull truck
  static constexpr int kSoundSlots = 7;

  // Loads the clips of engine type `m` (1..6): the basic clips always, the pull set only for a truck that pulls a sled.
  void Load(Resources& resources, int m, bool chain_sled);

  // One call per truck step of a running pull truck whose catalog entry allows it.
  void PullSound(const EngineSoundInput& in, AudioSource& motor_audio, Random& random);
  // One call per truck step of any other running truck.
  void BasicSound(const EngineSoundInput& in, AudioSource& motor_audio, Random& random);

  // The engine volume, v = eng_vol x audio_vol_mult.
  float Volume() const;

  // The shortest basic clips, in seconds at pitch 1, that run into one another without a gap for engine type `m`: the
  // idle clip outlasts the longest idle interval, the start clip the wait after it, and the firing clip the longest
  // firing interval at the highest pitch that slip and air time can give.
  struct ClipLengths {
    float idle, start, firing;
  };
  static ClipLengths ShortestUnbrokenClips(int m);

  int m = 1;  // engine type

  // Pull clips and their lengths in seconds.
  std::array<Clip, kSoundSlots> sounds;
  std::array<float, kSoundSlots> sound_time{};
  // Basic clips.
  Clip e_start, e_stop, e_idle, e_fo;

  // Pull state; times in seconds.
  float alcoholbgTimer = 0;  // since the last idle clip; 1000 forces the next one at once
  float alcoholbg = 0;       // to the next idle clip
  float engSndHld = 0;       // since the last rev clip
  float tractorEngineSoundRate = 0;
  bool didafostart = false;  // the launch of this throttle press has played; the throttle release clears it
  float afoTimer = 0;        // since the last firing clip
  float afoT = 0;            // to the next firing clip

  // Basic state; times in seconds.
  bool play_start = false;  // the throttle press sets it
  bool play_stop = false;
  bool play_idle = true;  // the idle clips are playing; the wheel visuals rumble the chassis while they do
  float play_idle_wait = 0;
  float play_idle_wait_reset = 0;
  float play_fo_wait = 0;  // the throttle release sets 0
  float audio_vol_mult = 1;
  float max_rpm = 10000;  // wheel rpm above which stopping plays the stop clip

 private:
  void PullIdle(const EngineSoundInput& in, AudioSource& motor_audio, Random& random);
  void PullRev(const EngineSoundInput& in, AudioSource& motor_audio, Random& random);
  void PullFiring(const EngineSoundInput& in, AudioSource& motor_audio, Random& random);
  void BasicStart(const EngineSoundInput& in, AudioSource& motor_audio);
  void BasicStop(const EngineSoundInput& in, AudioSource& motor_audio);
  void BasicIdle(AudioSource& motor_audio, Random& random);
  void BasicFiring(const EngineSoundInput& in, AudioSource& motor_audio, Random& random);
};

}  // namespace game
