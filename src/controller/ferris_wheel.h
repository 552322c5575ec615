#pragma once

#include "engine/scene/component.h"

namespace game {

// The fairground's Ferris wheel: it runs, slows to a stop, stands, rocks back and runs again, turning per frame.
class Ferriswheel final : public engine::Behaviour {
 public:
  static constexpr float kFullRate = 0.2f;      // degrees a frame
  static constexpr float kRateChange = 0.005f;  // degrees a frame, each frame

  float rate = kFullRate;  // degrees a frame
  float run_time = 4;      // s of running left
  float hold_time = 1;     // s of standing left

  void Update(float frame_time) override;

 private:
  void Turn();
};

}  // namespace game
