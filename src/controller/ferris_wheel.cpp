#include "controller/ferris_wheel.h"

#include "engine/scene/object.h"

namespace game {

namespace {

constexpr float kRunTime = 10;  // s, after the first run
constexpr float kHoldTime = 3;  // s

}  // namespace

void Ferriswheel::Update(float frame_time) {
  if (run_time > 0) {
    Turn();
    run_time -= frame_time;
  } else if (hold_time > 0) {
    // The rate keeps falling while it stands, so the wheel rocks back when the stand is over.
    rate -= kRateChange;
    if (rate > 0) {
      Turn();
    } else {
      hold_time -= frame_time;
    }
  } else if (rate < kFullRate) {
    rate += kRateChange;
    Turn();
  } else {
    run_time = kRunTime;
    hold_time = kHoldTime;
  }
}

void Ferriswheel::Turn() {
  Owner().Rotate({0, 0, rate});
}

}  // namespace game
