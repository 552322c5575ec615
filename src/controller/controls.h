#pragma once

#include <array>
#include <span>

#include "catalogs/vocabulary.h"

namespace game {

class vehicle;

// The driving controls: the steering pad, the clutch strip and the keys, for the truck that the player drives.
class Controls {
 public:
  struct Ui {
    Handle<Object> ui_main_control_bg_go;  // the farm pad's background: the pad's rest position
    std::array<Handle<Object>, 15> ui_clutch_pedal_go, ui_gas_pedal_go;  // pedal sprites; a slot may be empty
  };

  Ui ui;

  // Fingers holding a zone, or -1. A zone is held by the finger that went down in it until that finger lifts.
  int move_steer_id = -1;   // steering pad, events
  int clutch_id = -1;       // clutch strip, events
  int main_steer_id = -1;   // steering pad, farm
  int main_clutch_id = -1;  // clutch strip, farm
  int fork_id = -1;         // loader zone, farm

  // Measures of the pad, px.
  Vec3 move_steer_max{0};  // x: steering range either side; y: reverse gas range
  float move_steer_max_fwd = 0;
  float move_steer_max_fwd_hay = 0;
  Vec2 move_steer_center{0};
  float gas_steer_left = 0;
  float gas_adjust = 1;
  Clip e_stall, e_clutchtutorial;

  // The measures that follow the screen size alone, and those that need the farm's pad to be in place.
  void SetScreenMetrics(Vec2 screen);
  void SetPadMetrics(Vec2 screen);

  // A finger that lifts or is cancelled gives up its zone.
  void ReleaseEnded(std::span<const Touch> touches);
  // Every zone free, as after a change of state: a finger held across it may never report its end here.
  void FreeFingers();

  // Sets a truck's clutch from a touch height; (0, 0) lets the clutch strip go.
  void SetClutch(Vec2 t, const Handle<vehicle>& v);
  // Press and release the gas of any truck. An absent truck is left alone.
  void GasDown(const Handle<vehicle>& v);
  void GasUp(const Handle<vehicle>& v);

  void DoKey_Main();
  void UpdateMain(std::span<const Touch> touches);
  void DoKey_Pull();
  void UpdateControl(std::span<const Touch> touches);
};

}  // namespace game
