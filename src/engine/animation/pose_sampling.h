#pragma once

#include "engine/animation/animator.h"

namespace engine {

// A part's offset from its rest pose.
struct Offset {
  Vec3 turn{0};  // degrees, as Euler angles
  Vec3 move{0};

  Quat Turn() const { return Euler(turn); }
};

// The offset of a track `time` seconds into it: eased from key to key, held before the first and after the last.
Offset Sample(const AnimationTrack& track, float time);

// The time of a clip's last key, s.
float LengthOf(const AnimationClip& clip);

// Eases 0..1 into 0..1, slow at both ends.
inline float Ease(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace engine
