#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

// How far a part is turned and moved from the pose that it had when the animator was added.
struct AnimationKey {
  float time;  // s
  Vec3 turn{0};
  Vec3 move{0};
};

struct AnimationTrack {
  std::string part;                // the name of an object below the animator's
  std::vector<AnimationKey> keys;  // in order of time; eased from one to the next
};

struct AnimationClip {
  std::vector<AnimationTrack> tracks;
  bool loops = false;  // otherwise it holds its last pose
};

// Poses the parts of a figure. Each trigger fades over to the clip of that name; a part with no track goes to rest.
class Animator final : public Behaviour {
 public:
  using Clips = std::map<std::string, AnimationClip, std::less<>>;

  explicit Animator(Clips clips);
  ~Animator() override;

  float speed = 1;

  // Does nothing for the clip that is already playing, and for an unknown name.
  void SetTrigger(std::string_view trigger);
  // The last trigger that took effect; empty at first.
  const std::string& Playing() const;

 private:
  void Step() override;

  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
