#include "controller/controls.h"

#include <cmath>

#include "career/farm.h"
#include "career/hay.h"
#include "career/season_screen.h"
#include "catalogs/vehicles.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "events/pull.h"
#include "events/tug.h"
#include "truck/vehicle.h"

namespace game {

namespace {

constexpr float kPadShare = 0.1875f;       // of the screen width: the pad's size
constexpr float kSteerRange = 0.25f;       // of the pad
constexpr float kHayGasRange = 0.5f;       // of the pad
constexpr float kForwardGas = 0.33f;       // of the screen height
constexpr float kPadLeftEdge = 0.8f;       // of the screen width
constexpr float kEventStripEdge = 0.25f;   // of the screen width: the clutch strip's right edge in the events
constexpr float kFarmStripEdge = 0.23f;    // and on the farm
constexpr float kHideButtonsEdge = 0.75f;  // of the screen width: a touch right of it puts the farm's buttons away
constexpr float kLoaderRight = 0.5f;       // of the screen width: the loader zone
constexpr float kLoaderTop = 0.42f;        // of the screen height
constexpr float kLoaderMiddle = 0.21f;     // of the screen height: raise above, lower below
constexpr float kTiltRaiseLeft = 0.2f;     // of the screen width: the fork tilt rather than the arm, to the right
constexpr float kTiltLowerLeft = 0.15f;

constexpr float kFullLock = 45;       // degrees of steer at the pad's edge, reached by a square law
constexpr float kShutOffDelay = 5;    // s that the engine idles untouched before it stops
constexpr float kClutchFloor = 150;   // px: a touch below lets the clutch out fully
constexpr float kClutchBand = 0.75f;  // of the screen height: above, the clutch is fully in
constexpr float kStallRpmLoss = 0.97f;
constexpr float kStallLead = 0.5f;  // clutch ahead of the gas that stalls the engine
constexpr float kPracticeColdTemp = 0.2f;
constexpr float kInterfaceSoundVolume = 0.2f;
constexpr float kPedalX = 80;       // px
constexpr float kPedalLow = 0.25f;  // of the screen height: the pedal's travel
constexpr float kPedalTravel = 0.5f;
constexpr float kSilentFeet = 30;  // a pull shorter than this, let go, draws laughs
constexpr int kLaughsForShortPull = 10;
constexpr int kLaughsForStallInEvent = 5;
constexpr float kFullPullFeet = 300;
constexpr float kReleasedAlcoholTimer = 1000;
constexpr float kKeyGasStep = 0.2f;
constexpr float kKeyClutchStep = 0.2f;
constexpr float kStripStandInLeft = 0.12f;  // of the screen width: where the desktop's clutch finger runs
constexpr float kStripStandInBottom = 100;  // px, below the floor: the clutch out
constexpr float kStripStandInTop = 0.8f;    // of the screen height, above the band: the clutch in

bool IsEnd(TouchPhase phase) {
  // A cancelled finger is gone as surely as a lifted one; holding on to it would leave the gas pressed.
  return phase == TouchPhase::kEnded || phase == TouchPhase::kCancelled;
}

void MoveTo(const Handle<Object>& object, Vec2 where) {
  if (object) object->SetPosition({where.x, where.y, 1});
}

bool IsEventState(int state) {
  return state == KelmIds::STATE_PULL || state == KelmIds::STATE_PRACTICE_PULL || state == KelmIds::STATE_TUG ||
         state == KelmIds::STATE_HILL;
}

void SetExhaust(vehicle& v) {
  if (v.fuel_type == vehicle::FUEL_GAS) v.exhaust.SetExhaustRate(v.Drive());
}

}  // namespace

// ---- Measures ----

void Controls::SetScreenMetrics(Vec2 screen) {
  const float steer = screen.x * kPadShare * kSteerRange;
  move_steer_max = {steer, steer, 0};
  move_steer_max_fwd = screen.y * kForwardGas;
  move_steer_max_fwd_hay = screen.x * kPadShare * kHayGasRange;
}

void Controls::SetPadMetrics(Vec2 screen) {
  if (ui.ui_main_control_bg_go) move_steer_center = Vec2{ui.ui_main_control_bg_go->Position()};
  gas_steer_left = screen.x * kPadLeftEdge;
}

SteeringPad Controls::PadPlace() const {
  return {move_steer_center, move_steer_max.x, move_steer_max_fwd, move_steer_max.y};
}

ClutchStrip Controls::StripPlace(Vec2 screen) const {
  // The farm's strip shows only once its menu has folded away; a finger on it before then is not a clutch.
  const int state = kelm_.state;
  const bool has_strip = state >= 0 && state < kPedalSprites && ui.ui_clutch_pedal_go[state];
  const bool shown = !has_strip || ui.ui_clutch_pedal_go[state]->IsShown();
  return {{screen.x * kStripStandInLeft, kStripStandInBottom}, screen.y * kStripStandInTop, shown};
}

void Controls::FreeFingers() {
  move_steer_id = clutch_id = main_steer_id = main_clutch_id = fork_id = -1;
}

void Controls::ReleaseEndedFingers(std::span<const Touch> touches) {
  for (const Touch& touch : touches) {
    if (!IsEnd(touch.phase)) continue;
    for (int* slot : {&move_steer_id, &clutch_id, &main_steer_id, &main_clutch_id, &fork_id}) {
      if (*slot == touch.finger_id) *slot = -1;
    }
  }
}

Vec2 Controls::Screen() const {
  return kelm_.GetEngine().screen;
}

// ---- What every truck's driver does ----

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
    v.exhaust.RestartSmoke();
    v.exhaust.SetExhaustRate(v.Drive());
  }
  v.engine_sound.play_start = true;
}

void Controls::GasUp(const Handle<vehicle>& handle) {
  if (!handle) return;
  vehicle& v = *handle;
  kelm_.SetDamage(0, false);
  v.engine_sound.alcoholbgTimer = kReleasedAlcoholTimer;
  if (v.chain_sled && v.engine_sound.didafostart && !v.crashed) StopSound(v);
  if (clutch_id == -1) SetClutch({0, 0}, handle);
  v.gear = 0;
  v.switch_gas = true;
  v.switch_gas_dir = 0;
  v.do_brake = true;
  v.stop_tug_progress = true;
  v.engine_sound.play_fo_wait = 0;
  if (kelm_.state != KelmIds::STATE_SHOP) SetExhaust(v);
  Cheer(v);
}

// The engine dies away on the chain, and the stands laugh at a pull that barely began.
void Controls::StopSound(vehicle& v) {
  if (const Handle<AudioSource>& audio = kelm_.crowd.audio) {
    audio->volume = kInterfaceSoundVolume;
    audio->pitch = 1;
    audio->PlayOneShot(v.engine_sound.sounds[EngineSound::SOUND_STOP]);
  }
  if (const Handle<vehicle>& mine = kelm_.tractor[kelm_.me]; mine && mine->chassis_total < kSilentFeet) {
    kelm_.crowd.laughs_to_add = kLaughsForShortPull - static_cast<int>(mine->chassis_total);
  }
  v.engine_sound.didafostart = false;
}

void Controls::Cheer(vehicle& v) {
  Crowd& crowd = kelm_.crowd;
  const int a = kelm_.GetEngine().random.Int(0, static_cast<int>(crowd.crowd_cheer.size()));
  if (kelm_.state != KelmIds::STATE_PULL || v.chassis_total <= kFullPullFeet || !crowd.crowd_audio) return;
  crowd.crowd_audio->volume = 1;
  crowd.crowd_audio->pitch = 1;
  crowd.crowd_audio->PlayOneShot(crowd.crowd_cheer[a]);
}

void Controls::RevDown(const Handle<vehicle>& handle) {
  if (!handle) return;
  vehicle& v = *handle;
  v.clutch = 1;
  v.clutch_touched = true;
  v.gear = -1;
  v.switch_gas = true;
  v.switch_gas_dir = -1;
  v.do_brake = false;
  v.stop_tug_progress = true;
  SetExhaust(v);
  v.engine_sound.play_start = true;
}

void Controls::SetClutch(Vec2 t, const Handle<vehicle>& handle) {
  if (!handle) return;
  vehicle& v = *handle;
  const float y = t.y;
  const float h = Screen().y;
  v.shutoff_timer = kShutOffDelay;
  if (y < kClutchFloor) {
    v.clutch = 0;
    update_pull_clutch_part = 0;
  } else {
    if (v.gas_touched && v.is_running) v.pull_started = true;
    if (y > kClutchBand * h) {
      v.clutch = 1;
    } else {
      StallCheck(v);
      if (kelm_.state == KelmIds::STATE_PRACTICE_PULL && v.temp < kPracticeColdTemp) play_temp_tutorial = true;
      v.clutch = y / h;
    }
  }
  MoveClutchPedals(y, v.clutch);
}

// Letting the clutch out well ahead of the gas drags the engine down, and far enough ahead kills it.
void Controls::StallCheck(vehicle& v) {
  if (!(v.gas < v.clutch) || !v.is_running) return;
  v.rpm *= kStallRpmLoss;
  if (v.clutch - v.gas <= kStallLead) return;
  v.is_running = false;
  Crowd& crowd = kelm_.crowd;
  if (crowd.audio) {
    crowd.audio->volume = kInterfaceSoundVolume;
    crowd.audio->pitch = 1;
    crowd.audio->PlayOneShot(e_stall);
  }
  crowd.laughs_to_add = 1;
  v.clutch_touched = false;
  v.gas_touched = false;
  if (kelm_.state == KelmIds::STATE_MAIN || kelm_.state == KelmIds::STATE_PRACTICE_PULL) {
    if (crowd.audio) {
      crowd.audio->volume = 1;
      crowd.audio->PlayOneShot(e_clutchtutorial);
    }
  } else {
    crowd.laughs_to_add = kLaughsForStallInEvent;
  }
}

void Controls::MoveClutchPedals(float y, float clutch) {
  const float h = Screen().y;
  float pedal_y = kPedalLow * h + clutch * kPedalTravel * h;
  if (y < kPedalLow * h) pedal_y = kPedalLow * h;
  if (y > kClutchBand * h) pedal_y = kClutchBand * h;
  for (const Handle<Object>& pedal : ui.ui_clutch_pedal_go) MoveTo(pedal, {kPedalX, pedal_y});
}

void Controls::SetGasPedal(float p) {
  for (const Handle<Object>& pedal : ui.ui_gas_pedal_go) {
    if (pedal) MoveTo(pedal, {pedal->Position().x, p});
  }
}

void Controls::UpdateGas(vehicle& v) {
  const float y = tch.position.y;
  const Vec2 c = move_steer_center;
  float r = move_steer_max.y;
  if (y > c.y) r = kelm_.hay->loading_hay ? move_steer_max_fwd_hay : move_steer_max_fwd;
  float pct = (y - c.y) / r;
  if (pct > -1 && pct < 1) {
    move_steer_control.y = y;
  } else if (pct < -1) {
    move_steer_control.y = c.y - move_steer_max.y;
    pct = -1;
  } else if (pct > 1) {
    move_steer_control.y = c.y + r;
    pct = 1;
  }
  move_steer_pct.y = pct;
  v.switch_gas = true;
  if (pct > 0) {
    v.gear = 1;
    v.gas = pct * gas_adjust;
  } else {
    // Below the centre the truck backs up, the gas growing downwards.
    v.gear = -1;
    v.gas = -(pct * gas_adjust);
  }
}

void Controls::UpdateSteeringVariableCenter(Vec3 touch) {
  const float x = touch.x;
  const float m = move_steer_max.x;
  move_steer_control.x = x;
  float f = (x - move_sg_center_x) / m;
  // Past the range the reference comes along, so that turning the finger back steers back at once.
  if (f <= -1) {
    move_sg_center_x = x + m;
    f = -1;
    move_steer_control.x = move_steer_center.x - m;
  } else if (f >= 1) {
    move_sg_center_x = x - m;
    f = 1;
    move_steer_control.x = move_steer_center.x + m;
  }
  move_steer_pct.x = f;
}

void Controls::NextTruck(int d) {
  const int classes = static_cast<int>(Vehicles::truck_object_string.size());
  const int per_class = static_cast<int>(Vehicles::truck_object_string[0].size());
  int& c = kelm_.c;
  int& i = kelm_.i;
  if (d == 1) {
    if (++i >= per_class) {
      i = 0;
      c = (c + 1) % classes;
    }
  } else if (d < 0) {
    if (--i < 0) {
      i = per_class - 1;
      c = (c + classes - 1) % classes;
    }
  } else {
    return;
  }
  Prefs& prefs = kelm_.GetEngine().prefs;
  saved::SelectedClass().Write(prefs, c);
  saved::SelectedIndex().Write(prefs, i);
}

// ---- Touches ----

void Controls::HideMainButtons() {
  Farm& farm = *kelm_.farm;
  if (!farm.main_buttons_showing) return;
  farm.main_buttons_resize = true;
  farm.main_buttons_resize_dir = -1;
}

void Controls::PadBegan(const Handle<vehicle>& v, int& slot, const Handle<Object>& knob) {
  // The gas press comes last, so in the first frame the truck always drives forward, whatever the height.
  UpdateGas(*v);
  GasDown(v);
  move_sg_center_x = tch.position.x;
  slot = tch.finger_id;
  MoveTo(knob, tch.position);
}

void Controls::PadHeld(vehicle& v, const Handle<Object>& knob, bool farm) {
  UpdateGas(v);
  UpdateSteeringVariableCenter({tch.position, 0});
  v.switch_steer = false;
  const float f = move_steer_pct.x;
  v.steer = kFullLock * std::abs(f) * f;
  // The farm's driver figure faces the other way, so its animations swap sides.
  if (v.is_dude && f != 0) v.DoAnimation(1, (f > 0) != farm ? "steer_right" : "steer_left");
  MoveTo(knob, tch.position);
}

void Controls::PadEnded(const Handle<vehicle>& v, int& slot, const Handle<Object>& knob, bool farm) {
  slot = -1;
  GasUp(v);
  v->switch_steer = true;
  v->switch_steer_dir = 0;
  v->steer = 0;
  if (farm && v->is_dude) v->DoAnimation(1, "no_steer");
  MoveTo(knob, move_steer_center);
}

// A held pad finger steers and gives gas, wherever it has moved to; lifted, it lets both go.
void Controls::PadFinger(const Handle<vehicle>& v, int& slot, const Handle<Object>& knob, bool farm) {
  if (IsEnd(tch.phase)) {
    PadEnded(v, slot, knob, farm);
  } else {
    PadHeld(*v, knob, farm);
  }
}

void Controls::ClutchFinger(const Handle<vehicle>& v, int& slot) {
  if (IsEnd(tch.phase)) {
    slot = -1;
    // While the throttle logic holds the clutch, lifting the finger leaves it where it is.
    if (v && !v->switch_gas) SetClutch({0, 0}, v);
  } else if (tch.phase == TouchPhase::kMoved) {
    SetClutch(tch.position, v);
  }
}

// A finger that comes down on a button or a panel belongs to it: it neither steers, nor gives gas, nor works the
// clutch.
bool Controls::OnUi() const {
  return static_cast<bool>(kelm_.GetEngine().canvas.TapTargetAt(tch.position));
}

void Controls::EndTouchFrame(vehicle& v, bool farm) {
  v.clutchlast = v.clutch;
  if (farm && !v.clutch_touched && v.clutch > 0) v.clutch_touched = true;
}

void Controls::UpdateControl(std::span<const Touch> touches) {
  const int state = kelm_.state;
  if (!IsEventState(state)) return;  // a key of this frame has left the event
  const Handle<vehicle> handle = kelm_.tractor[kelm_.me];
  if (state == KelmIds::STATE_PULL && handle) kelm_.pull->SetDistance(handle->chassis_total);
  const Vec2 screen = Screen();
  const Handle<Object>& knob = ui.ui_state_control_go[state];
  if (!handle) return ReleaseEndedFingers(touches);
  vehicle& v = *handle;
  for (const Touch& touch : touches) {
    tch = touch;
    const Vec2 p = tch.position;
    if (tch.phase == TouchPhase::kBegan) {
      kelm_.camera.do_intro_cam = false;
      if (OnUi()) continue;
      if (p.x > gas_steer_left && move_steer_id == -1) {
        HideMainButtons();
        PadBegan(handle, move_steer_id, knob);
      } else if (p.x < kEventStripEdge * screen.x && clutch_id == -1) {
        // The first touch sets the clutch as it lies, with no stall: only sliding it can stall.
        clutch_id = tch.finger_id;
        v.clutch_touched = true;
        v.clutch = p.y / screen.y;
      }
    } else if (tch.finger_id == clutch_id) {
      ClutchFinger(handle, clutch_id);
    } else if (tch.finger_id == move_steer_id) {
      PadFinger(handle, move_steer_id, knob, false);
    }
  }
  EndTouchFrame(v, false);
}

void Controls::LoaderBegan() {
  Hay& hay = *kelm_.hay;
  const Vec2 screen = Screen();
  const Vec2 p = tch.position;
  if (!hay.loading_hay || p.x >= kLoaderRight * screen.x || p.y >= kLoaderTop * screen.y) return;
  fork_id = tch.finger_id;
  const bool raise = p.y > kLoaderMiddle * screen.y;
  const bool tilt = p.x > (raise ? kTiltRaiseLeft : kTiltLowerLeft) * screen.x;
  bool& moving = tilt ? hay.move_fork_front : hay.move_fork;
  int& dir = tilt ? hay.move_fork_front_dir : hay.move_fork_dir;
  moving = true;
  dir = raise ? 1 : -1;
}

void Controls::LoaderEnded() {
  Hay& hay = *kelm_.hay;
  fork_id = -1;
  hay.move_fork = hay.move_fork_front = false;
  hay.move_fork_dir = hay.move_fork_front_dir = 0;
}

void Controls::UpdateMain(std::span<const Touch> touches) {
  if (kelm_.state != KelmIds::STATE_MAIN) return;  // a key of this frame has left the farm
  const Handle<vehicle> handle = kelm_.main_tractor;
  Farm& farm = *kelm_.farm;
  const Vec2 screen = Screen();
  if (!handle) return ReleaseEndedFingers(touches);
  vehicle& v = *handle;
  for (const Touch& touch : touches) {
    tch = touch;
    const Vec2 p = tch.position;
    if (tch.phase == TouchPhase::kBegan) {
      // Any touch puts the big info panel away; one on the panel itself goes no further.
      const bool on_ui = OnUi();
      if (farm.showing_main_show_info) farm.SetShowMainInfo(false);
      if (on_ui) continue;
      if (p.x > gas_steer_left && main_steer_id == -1) {
        PadBegan(handle, main_steer_id, ui.ui_main_control_go);
      } else if (p.x < kFarmStripEdge * screen.x && main_clutch_id == -1 && !kelm_.hay->loading_hay &&
                 !farm.main_buttons_showing) {
        v.clutch_touched = true;
        main_clutch_id = tch.finger_id;
        SetClutch(p, handle);
      }
      if (p.x > kHideButtonsEdge * screen.x) HideMainButtons();
      LoaderBegan();
    } else if (tch.finger_id == fork_id) {
      if (IsEnd(tch.phase)) LoaderEnded();
    } else if (tch.finger_id == main_clutch_id) {
      ClutchFinger(handle, main_clutch_id);
    } else if (tch.finger_id == main_steer_id) {
      PadFinger(handle, main_steer_id, ui.ui_main_control_go, true);
    }
  }
  EndTouchFrame(v, true);
}

// ---- Keys ----

bool Controls::Pressed(KeyCode key) const {
  return kelm_.GetEngine().input.WasPressed(key);
}

bool Controls::Released(KeyCode key) const {
  return kelm_.GetEngine().input.WasReleased(key);
}

void Controls::SteeringKeys(vehicle& v) {
  constexpr std::array<std::pair<KeyCode, float>, 2> kSteerKeys{{{KeyCode::kA, -1}, {KeyCode::kS, 1}}};
  for (const auto& [key, dir] : kSteerKeys) {
    if (Pressed(key)) {
      v.switch_steer = true;
      v.switch_steer_dir = dir;
    }
    if (Released(key)) {
      v.switch_steer = true;
      v.switch_steer_dir = 0;
    }
  }
}

void Controls::SwitchTruckOnFarm() {
  NextTruck(1);
  kelm_.main_location = KelmIds::MAIN_START;
  kelm_.DestroyVehicle(kelm_.main_tractor_go, kelm_.main_tractor);
  kelm_.farm->CreateMainVehicle(kelm_.c, kelm_.i, false);
}

// The loader's keys work only while there is a loader to move.
void Controls::LoaderKeys() {
  const Handle<vehicle>& v = kelm_.main_tractor;
  if (!v || !v->has_fork) return;
  Hay& hay = *kelm_.hay;
  const auto work = [this](KeyCode up, KeyCode down, bool& moving, int& dir) {
    if (Pressed(up) || Pressed(down)) {
      moving = true;
      dir = Pressed(up) ? 1 : -1;
    }
    if (Released(up) || Released(down)) {
      moving = true;
      dir = 0;
    }
  };
  work(KeyCode::kF, KeyCode::kV, hay.move_fork, hay.move_fork_dir);
  work(KeyCode::kG, KeyCode::kB, hay.move_fork_front, hay.move_fork_front_dir);
}

void Controls::DoKey_Main() {
  // Each key asks for the farm truck afresh: the one before may have replaced it, or left the farm.
  const auto truck = [this] { return kelm_.state == KelmIds::STATE_MAIN ? kelm_.main_tractor : nullptr; };
  if (Pressed(KeyCode::kM)) GasDown(truck());
  if (Pressed(KeyCode::kK)) RevDown(truck());
  if (Released(KeyCode::kM) || Released(KeyCode::kN) || Released(KeyCode::kK)) GasUp(truck());
  if (const Handle<vehicle> v = truck()) SteeringKeys(*v);
  if (Pressed(KeyCode::kY) && kelm_.state == KelmIds::STATE_MAIN) SwitchTruckOnFarm();
  // As the season button does: the zones are disarmed and the farm truck goes before the season screen opens. Not
  // during a hay run, which puts that button away: it would leave the run's panels standing over the season.
  if (Pressed(KeyCode::kQ) && kelm_.state == KelmIds::STATE_MAIN && !kelm_.hay->loading_hay) {
    kelm_.season_screen->seasonselect();
  }
  if (kelm_.state == KelmIds::STATE_MAIN) LoaderKeys();
  // Field 0's key starts a run as its zone does: never over a run, whose zones are hidden, nor over the complete
  // panel, where it would open the full field for a second bonus or leave the panel's button to forget field 0.
  if (Released(KeyCode::kI) && kelm_.state == KelmIds::STATE_MAIN && !kelm_.hay->loading_hay &&
      !kelm_.hay->field_complete) {
    kelm_.hay->hayselect(0);
  }
  if (const Handle<vehicle> v = truck(); v && Pressed(KeyCode::kE) && v->clutch < 1) {
    v->clutchlast = v->clutch;
    v->clutch += kKeyClutchStep;
    v->clutchdiff += v->clutch - v->clutchlast;
  }
}

void Controls::KeyClutchStep(const Handle<vehicle>& v) {
  if (!v || v->clutch >= 1) return;
  ++update_pull_clutch_part;
  if (update_pull_clutch_part < static_cast<int>(update_clutch_parts.size())) {
    SetClutch({0, update_clutch_parts[update_pull_clutch_part] * Screen().y}, v);
  }
}

void Controls::KeyCameraStep() {
  CameraRig& rig = kelm_.camera;
  const int kind = rig.cam_type;
  const bool stepping = kind == KelmIds::CAM_UP || kind == KelmIds::CAM_SIDE || kind == KelmIds::CAM_ANGLE;
  rig.cam_current = stepping ? (rig.cam_current + 1) % static_cast<int>(rig.cam_views.size()) : 0;
  rig.cam_type = rig.cam_views[rig.cam_current];
}

void Controls::DoKey_Pull() {
  const Handle<vehicle> v = kelm_.tractor[kelm_.me];
  if (Pressed(KeyCode::kM)) GasDown(v);
  if (Pressed(KeyCode::kK)) RevDown(v);
  // Only the saved choice changes: the event's truck stays until the event is left.
  if (Pressed(KeyCode::kY)) NextTruck(1);
  if (Released(KeyCode::kM) || Released(KeyCode::kN) || Released(KeyCode::kK)) GasUp(v);
  if (v) SteeringKeys(*v);
  if (Pressed(KeyCode::kZ)) kelm_.tug->BoostTap();
  if (Released(KeyCode::kC)) KeyCameraStep();
  if (v && Released(KeyCode::kL) && v->gas < 1) v->gas += kKeyGasStep;
  if (Pressed(KeyCode::kE)) KeyClutchStep(v);
}

}  // namespace game
