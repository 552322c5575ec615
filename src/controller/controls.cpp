#include "controller/controls.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"

namespace game {

namespace {

constexpr float kPadShare = 0.1875f;  // of the screen width: the pad's size
constexpr float kSteerRange = 0.25f;  // of the pad
constexpr float kHayGasRange = 0.5f;  // of the pad
constexpr float kForwardGas = 0.33f;  // of the screen height
constexpr float kPadLeftEdge = 0.8f;  // of the screen width

}  // namespace

void Controls::SetScreenMetrics(Vec2 screen) {
  const float steer = screen.x * kPadShare * kSteerRange;
  move_steer_max = {steer, steer, 0};
  move_steer_max_fwd_hay = screen.x * kPadShare * kHayGasRange;
  move_steer_max_fwd = screen.y * kForwardGas;
}

void Controls::SetPadMetrics(Vec2 screen) {
  if (ui.ui_main_control_bg_go) move_steer_center = Vec2{ui.ui_main_control_bg_go->Position()};
  gas_steer_left = screen.x * kPadLeftEdge;
}

void Controls::ReleaseEnded(std::span<const Touch> touches) {
  for (const Touch& touch : touches) {
    if (!touch.IsOver()) continue;
    for (int* slot : {&move_steer_id, &clutch_id, &main_steer_id, &main_clutch_id, &fork_id}) {
      if (*slot == touch.finger_id) *slot = -1;
    }
  }
}

void Controls::FreeFingers() {
  move_steer_id = clutch_id = main_steer_id = main_clutch_id = fork_id = -1;
}

void Controls::SetClutch(Vec2 /*t*/, const Handle<vehicle>& /*v*/) {}

void Controls::DoKey_Main() {}

void Controls::UpdateMain(std::span<const Touch> touches) {
  ReleaseEnded(touches);
}

void Controls::DoKey_Pull() {}

void Controls::UpdateControl(std::span<const Touch> touches) {
  ReleaseEnded(touches);
}

}  // namespace game
