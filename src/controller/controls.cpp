#include "controller/controls.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "truck/vehicle.h"

namespace game {

namespace {

constexpr float kPadShare = 0.1875f;  // of the screen width: the pad's size
constexpr float kSteerRange = 0.25f;  // of the pad
constexpr float kHayGasRange = 0.5f;  // of the pad
constexpr float kForwardGas = 0.33f;  // of the screen height
constexpr float kPadLeftEdge = 0.8f;  // of the screen width
constexpr float kShutOffDelay = 5;    // s that a gas press keeps the engine from shutting off
constexpr float kReleasedAlcoholTimer = 1000;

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

void Controls::GasDown(const Handle<vehicle>& handle) {
  if (!handle) return;
  vehicle& v = *handle;
  const bool was_running = v.is_running;
  if (!v.is_running && !v.crashed) v.do_start = true;
  v.shutoff_timer = kShutOffDelay;
  if (v.clutch_touched) v.pull_started = true;
  if (!v.gas_touched && was_running) {
    v.clutch_touched = false;
    v.gas_touched = true;
  }
  if (v.has_fork) v.clutch = 1;  // the loader has no clutch to work
  v.gear = 1;
  v.switch_gas = true;
  v.switch_gas_dir = 1;
  v.do_brake = false;
  if (v.fuel_type == vehicle::FUEL_GAS) {
    v.effects->StartEngineEmitters(v);
    v.effects->SetExhaustRate(v);
  }
  v.play_start = true;
}

void Controls::GasUp(const Handle<vehicle>& handle) {
  if (!handle) return;
  vehicle& v = *handle;
  v.alcoholbgTimer = kReleasedAlcoholTimer;
  if (clutch_id == -1) SetClutch({0, 0}, handle);
  v.gear = 0;
  v.switch_gas = true;
  v.switch_gas_dir = 0;
  v.do_brake = true;
  v.stop_tug_progress = true;
  v.play_fo_wait = 0;
  if (v.fuel_type == vehicle::FUEL_GAS) v.effects->SetExhaustRate(v);
}

void Controls::DoKey_Main() {}

void Controls::UpdateMain(std::span<const Touch> touches) {
  ReleaseEnded(touches);
}

void Controls::DoKey_Pull() {}

void Controls::UpdateControl(std::span<const Touch> touches) {
  ReleaseEnded(touches);
}

}  // namespace game
