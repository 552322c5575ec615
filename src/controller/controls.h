#pragma once

#include <array>
#include <span>

#include "catalogs/vocabulary.h"
#include "controller/kelm_ids.h"
#include "engine/input/desktop_fingers.h"
#include "engine/input/input.h"

namespace game {

class kelm;
class vehicle;

// The driving controls: the steering pad, the clutch strip and the keys, for the truck that the player drives. They
// only write the truck's controls; the truck's step turns them into motion.
class Controls {
 public:
  static constexpr int kPedalSprites = 15;

  struct Ui {
    Handle<Object> ui_main_control_bg_go;  // the farm pad's background: the pad's rest position
    Handle<Object> ui_main_control_go;     // the farm pad's knob
    std::array<Handle<Object>, KelmIds::STATE_COUNT> ui_state_control_go;  // each state's pad knob, or none
    std::array<Handle<Object>, kPedalSprites> ui_clutch_pedal_go;          // a slot may be empty
    std::array<Handle<Object>, kPedalSprites> ui_gas_pedal_go;
  };

  explicit Controls(kelm& k) : kelm_(k) {}

  Ui ui;
  Clip e_stall, e_clutchtutorial;

  // Fingers holding a zone, or -1. A zone is held by the finger that went down in it until that finger lifts.
  int move_steer_id = -1;   // steering pad, events
  int clutch_id = -1;       // clutch strip, events
  int main_steer_id = -1;   // steering pad, farm
  int main_clutch_id = -1;  // clutch strip, farm
  int fork_id = -1;         // loader zone, farm

  // Measures of the pad, px.
  Vec3 move_steer_max{0};        // x: steering range either side; y: reverse gas range
  float move_steer_max_fwd = 0;  // forward gas range
  float move_steer_max_fwd_hay = 0;
  Vec2 move_steer_center{0};  // the gas reference height, and where the knobs rest
  float gas_steer_left = 0;   // the pad's left edge
  float gas_adjust = 1;       // scales the gas; the hay load eases it

  Touch tch;                   // the touch being handled
  float move_sg_center_x = 0;  // px: the steering reference, dragged along past the range
  Vec2 move_steer_pct{0};      // x: steering -1..1; y: gas -1..1
  Vec2 move_steer_control{0};  // px: the pad touch clamped to the ranges
  std::array<float, 6> update_clutch_parts{0, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f};  // keyboard clutch steps, of H
  int update_pull_clutch_part = 0;
  bool play_temp_tutorial = false;  // the practice pull's temperature lesson is due

  // The measures that follow the screen size alone, and those that need the farm's pad to be in place.
  void SetScreenMetrics(Vec2 screen);
  void SetPadMetrics(Vec2 screen);
  // Where the desktop's stand-in fingers should go down.
  SteeringPad PadPlace() const;
  ClutchStrip StripPlace(Vec2 screen) const;

  // Every zone free, as after a change of state: a finger held across it may never report its end here.
  void FreeFingers();
  // Frees the zones of the fingers that ended in this frame.
  void ReleaseEndedFingers(std::span<const Touch> touches);

  // The operations that other areas call on any truck. An absent truck is left alone.
  void GasDown(const Handle<vehicle>& v);
  void GasUp(const Handle<vehicle>& v);
  void RevDown(const Handle<vehicle>& v);
  // Sets a truck's clutch from a touch height in px; (0, 0) lets the clutch strip go.
  void SetClutch(Vec2 t, const Handle<vehicle>& v);
  // Every gas pedal sprite to that height in px.
  void SetGasPedal(float p);
  // Gas and gear from the height of `tch` against the pad's centre.
  void UpdateGas(vehicle& v);
  // The steering fraction from the touch's x against the steering reference.
  void UpdateSteeringVariableCenter(Vec3 touch);
  // The next (1) or the last (-1) truck of the catalog becomes the selected one, and is saved.
  void NextTruck(int d);

  // Once a frame: keys first, then touches.
  void DoKey_Main();
  void UpdateMain(std::span<const Touch> touches);
  void DoKey_Pull();
  void UpdateControl(std::span<const Touch> touches);

 private:
  void PadBegan(const Handle<vehicle>& v, int& slot, const Handle<Object>& knob);
  void PadHeld(vehicle& v, const Handle<Object>& knob, bool farm);
  void PadEnded(const Handle<vehicle>& v, int& slot, const Handle<Object>& knob, bool farm);
  void PadFinger(const Handle<vehicle>& v, int& slot, const Handle<Object>& knob, bool farm);
  void ClutchFinger(const Handle<vehicle>& v, int& slot);
  void LoaderBegan();
  void LoaderEnded();
  bool OnUi() const;
  void EndTouchFrame(vehicle& v, bool farm);
  void StallCheck(vehicle& v);
  void MoveClutchPedals(float y, float clutch);
  void HideMainButtons();
  void StopSound(vehicle& v);
  void Cheer(vehicle& v);
  void SteeringKeys(vehicle& v);
  void LoaderKeys();
  void SwitchTruckOnFarm();
  void KeyClutchStep(const Handle<vehicle>& v);
  void KeyCameraStep();
  Vec2 Screen() const;
  bool Pressed(KeyCode key) const;
  bool Released(KeyCode key) const;

  kelm& kelm_;
};

}  // namespace game
