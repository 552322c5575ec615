/*
 * Turns keyframe tracks into the offsets that the animator blends towards, and measures how long a
 * clip runs.
 */
#include "engine/animation/pose_sampling.h"

#include <algorithm>

namespace engine {

Offset Sample(const AnimationTrack& track, float time) {
  const std::vector<AnimationKey>& keys = track.keys;
  if (keys.empty()) return {};
  if (time <= keys.front().time) return {keys.front().turn, keys.front().move};
  // The first key strictly later than `time`, so the divisor below is above zero. Between keys at
  // 0 s and 2 s, time 0.5 gives 0.25, eased to about 0.16.
  const auto next = std::ranges::upper_bound(keys, time, {}, &AnimationKey::time);
  if (next == keys.end()) return {keys.back().turn, keys.back().move};
  const AnimationKey& from = *(next - 1);
  const float t = Ease((time - from.time) / (next->time - from.time));
  return {glm::mix(from.turn, next->turn, t), glm::mix(from.move, next->move, t)};
}

float LengthOf(const AnimationClip& clip) {
  float length = 0;
  for (const AnimationTrack& track : clip.tracks) {
    if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
  }
  return length;
}

}  // namespace engine
