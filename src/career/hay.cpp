#include "career/hay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/farm.h"
#include "career/menucollider.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "controller/screen_refs.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "events/hud.h"
#include "truck/vehicle.h"

namespace game {

namespace {

// The bale's body.
constexpr float kBaleMass = 600;  // kg
constexpr float kBaleDrag = 0.5f;
constexpr Vec3 kBaleScale{0.4f};
constexpr float kBaleRadius = 1.7f;  // the main capsule, along z, in the bale's own units
constexpr float kBaleLength = 5;
constexpr float kInnerRadius = 0.2f;
constexpr float kCoreReach = 3.5f;  // m from a bale's middle to the fork within which its inner capsules are out

struct InnerCapsule {
  Vec3 center;
  float height;
  Axis axis;
};
// The capsules inside a bale that the tines catch on once they have passed its skin.
constexpr std::array<InnerCapsule, Hay::kInnerCapsules> kInner = {{
    {{0, 0, 0}, 0.1f, Axis::kZ},
    {{-1, 0, 0}, 4, Axis::kZ},
    {{1, 0, 0}, 4, Axis::kZ},
    {{0, -1, 0}, 4, Axis::kZ},
    {{0, 1, 0}, 4, Axis::kZ},
    {{-1.2f, 0, -2}, 3.6f, Axis::kY},
    {{1.2f, 0, -2}, 3.6f, Axis::kY},
    {{-1.2f, 0, 2}, 3.6f, Axis::kY},
    {{1.2f, 0, 2}, 3.6f, Axis::kY},
    {{0, 1.2f, 2}, 3.6f, Axis::kX},
    {{0, 1.2f, -2}, 3.6f, Axis::kX},
    {{0, -1.2f, -2}, 3.6f, Axis::kX},
    {{0, -1.2f, 2}, 3.6f, Axis::kX},
    {{0, 0, -0.5f}, 3.6f, Axis::kX},
    {{0, 0, 0.5f}, 3.6f, Axis::kX},
    {{0, 0, -0.5f}, 3.6f, Axis::kY},
    {{0, 0, 0.5f}, 3.6f, Axis::kY},
}};

// The rest check: a bale slower than this is at rest, and one faster than the other has moved.
constexpr float kRestSpeed = 0.02f;  // m/s
constexpr float kMovedSpeed = 1;     // m/s

// A bale sits on a flat that its own weight presses into it, so that it does not roll on a gentle slope nor far once
// pushed: a rolling resistance against its turning, of this share of its weight at its radius.
constexpr float kRollingResistance = 0.05f;
constexpr float kGravity = 9.81f;                                               // m/s²
constexpr float kWorldRadius = kBaleRadius * kBaleScale.x;                      // m
constexpr float kRollInertia = 0.5f * kBaleMass * kWorldRadius * kWorldRadius;  // kg m², a solid round about its axis

// The trailers.
constexpr Vec3 kFlatbedOneAt{109, -0.39f, 29};
constexpr Vec3 kFlatbedTwoAt{93, -0.39f, 100};
constexpr Vec3 kFlatbedScale{1.3f, 1, 1.3f};
constexpr Vec3 kFlatbedTwoTurn{0, 90, 0};
struct Box {
  Vec3 center, size;
};
constexpr std::array<Box, 3> kFlatbedBoxes = {{
    {{0, 0.694f, 0}, {7.239f, 0.111f, 2.12f}},            // the deck
    {{0.099f, 0.94f, -1.139f}, {7.078f, 0.07f, 0.086f}},  // the rails
    {{0.099f, 0.94f, 1.13f}, {7.078f, 0.07f, 0.07f}},
}};
constexpr std::array<std::array<Vec3, 2>, 2> kFlatbedWheels = {{
    {{{1.88f, 0.319f, -0.531f}, {1.88f, 0.319f, 0.875f}}},
    {{{1.07f, 0.319f, -0.531f}, {1.07f, 0.319f, 0.875f}}},
}};
constexpr Vec3 kDualOffset{0, 0, -0.67f};
constexpr Vec3 kWheelTurn{0, 90, 0};
constexpr Vec3 kRimScale{0.5f, 0.8f, 0.8f};

// The loader.
constexpr Vec3 kForkScale{1.4f, 1, 1};
constexpr Vec3 kFrameScale{1.4f};
constexpr float kTineRadius = 0.03f;
constexpr float kTineLength = 0.6f;
constexpr std::array<Vec3, 2> kTines = {{{-0.463f, -0.0766f, 0.287f}, {-0.463f, -0.0766f, -0.287f}}};
constexpr Box kBackPlate{{-0.1f, 0.06f, -0.005f}, {0.097f, 0.351f, 0.775f}};
constexpr float kArmStart = -4;  // degrees
constexpr float kArmLowest = 20;
constexpr float kArmHighest = -60;
constexpr float kArmRate = 0.45f;  // degrees a step
constexpr float kTiltLowest = 120;
constexpr float kTiltHighest = -90;
constexpr float kTiltRate = 0.7f;
constexpr float kLoaderSoundGap = 0.18f;  // s between running clips

// The run.
constexpr float kLoadedAfter = 3;  // s on a trailer untouched
constexpr int kPayStep = 500;      // $ per bale already loaded, plus one
constexpr int kPayRate = 25;       // $ a step
constexpr float kGasScale = 0.33f;
constexpr float kBonusMinutes = 10;  // the bonus runs out over these
constexpr int kBonusPerMinute = 5000;
constexpr int kLeastBonus = 5000;
constexpr int kBonusSteps = 20;  // the bonus is paid over this many steps

std::string Bale(int f, int n) {
  return saved::Index(f) + saved::Index(n);
}
saved::FloatKey PosKey(int f, int n, char axis, float fallback) {
  return {"haybale_pos" + Bale(f, n) + "." + axis, fallback};
}
saved::FloatKey RotKey(int f, int n, char axis) {
  return {"haybale_rot" + Bale(f, n) + "." + axis, 0};
}
saved::IntKey OnKey(int f, int n) {
  return {"haybale_on" + Bale(f, n), 0, 0, 1};
}
// What a loaded bale paid, so that one knocked off after a restart is charged back in full. The most is the ninth
// bale's pay.
saved::IntKey PaidKey(int f, int n) {
  return {"haybale_paid" + Bale(f, n), 0, 0, kPayStep * Hay::kBales};
}
constexpr std::array<char, 3> kAxes{'x', 'y', 'z'};

void SetTwin(const Handle<Label>& label, const Handle<Label>& twin, const std::string& text) {
  SetText(label, text);
  SetText(twin, text);
}

}  // namespace

// ---- The bale script ----

void haycollider::OnCollisionEnter(const Collision& collision) {
  const Object& other = collision.other;
  if (other.NameContains("chassis")) {
    fork_collided = true;
  } else if (other.NameContains("flatbed")) {
    flatbed_collided = true;
    ground_collided = false;
  } else if (other.NameContains("haybale[")) {
    const Handle<haycollider> under = other.Get<haycollider>();
    if (under && under->loaded) flatbed_collided = true;
  } else if (other.NameContains("dirt") || other.NameContains("colliders")) {
    ground_collided = true;
    flatbed_collided = false;
  }
}

void haycollider::OnCollisionExit(const Collision& collision) {
  const Object& other = collision.other;
  if (other.NameContains("chassis")) {
    fork_collided = false;
  } else if (!other.NameContains("flatbed") && other.NameContains("dirt")) {
    ground_collided = false;
  }
}

// The pose is saved as the bale first slows to rest, and again once it has settled for good and sleeps, so that a
// bale that still rocks or creeps after the first is found where it came to lie.
void haycollider::Step() {
  if (!rb || !haybale) return;
  if (rb->IsSleeping()) {
    if (settling) WritePose();
    settling = false;
    return;
  }
  const float speed = rb->Speed();
  if (write_position && speed < kRestSpeed) {
    WritePose();
    write_position = false;
    settling = true;
  }
  if (speed > kMovedSpeed) write_position = true;
  if ((ground_collided || flatbed_collided) && !fork_collided) ResistRolling();
}

void haycollider::WritePose() const {
  if (prefs == nullptr) return;
  const Vec3 at = haybale->Position();
  const Vec3 turn = haybale->EulerAngles();
  for (int k = 0; k < 3; ++k) {
    PosKey(field, num, kAxes[k], 0).Write(*prefs, at[k]);
    RotKey(field, num, kAxes[k]).Write(*prefs, turn[k]);
  }
}

// Against the turning, and never more than stops it within the step.
void haycollider::ResistRolling() {
  const Vec3 spin = rb->AngularVelocity();
  const float rate = glm::length(spin);
  if (rate <= 0) return;
  const float most = kRollingResistance * kBaleMass * kGravity * kWorldRadius;
  rb->AddTorque(-spin / rate * std::min(most, kRollInertia * rate / kStepTime));
}

// ---- The loader buttons ----

void ForkTouch::OnPointerDown() {
  if (kelm_ref == nullptr) return;
  Hay& h = *kelm_ref;
  switch (type) {
    case ARMUP:
      h.move_fork = true;
      h.move_fork_dir = 1;
      break;
    case ARMDN:
      h.move_fork = true;
      h.move_fork_dir = -1;
      break;
    case FORKUP:
      h.move_fork_front = true;
      h.move_fork_front_dir = 1;
      break;
    case FORKDN:
      h.move_fork_front = true;
      h.move_fork_front_dir = -1;
      break;
    default:
      break;
  }
}

void ForkTouch::OnAttach() {
  const Handle<Button> button = Owner().Get<Button>();
  if (!button) return;
  const Handle<ForkTouch> self = this;
  button->on_press.Add([self] {
    if (self) self->OnPointerDown();
  });
}

// ---- The trailers ----

void Hay::LoadFlatbed_one() {
  flatbed_go = LoadFlatbed(kFlatbedOneAt, false);
}

void Hay::LoadFlatbed_two() {
  flatbed_two_go = LoadFlatbed(kFlatbedTwoAt, true);
}

Handle<Object> Hay::LoadFlatbed(Vec3 at, bool turned) {
  Engine& engine = kelm_.GetEngine();
  const Handle<Object> trailer = engine.resources.Instantiate("flatbed_trailer", at);
  if (!trailer) return nullptr;
  trailer->name = "flatbed";
  const auto ground = engine.resources.physic_materials.Load("Materials/ground");
  for (const Box& box : kFlatbedBoxes) {
    trailer->Add<BoxCollider>(engine.physics, box.center, box.size)->SetMaterial(ground);
  }
  LoadTrailerWheels(*trailer, at);
  trailer->SetLocalScale(kFlatbedScale);
  if (turned) trailer->SetEulerAngles(kFlatbedTwoTurn);
  if (const Handle<Object> terrain = kelm_.scenery.ui.terrain_go[KelmIds::TERRAIN_FARM]) trailer->SetParent(terrain);
  return trailer;
}

// Dual wheels on two axles; the inner pair hangs from the outer so that it follows the trailer as one.
void Hay::LoadTrailerWheels(Object& trailer, Vec3 at) {
  Resources& resources = kelm_.GetEngine().resources;
  const Quat turn = Euler(kWheelTurn);
  for (const auto& axle : kFlatbedWheels) {
    for (const Vec3& offset : axle) {
      const Vec3 outer = at + offset;
      const Handle<Object> rim = resources.Instantiate("rim_0", outer, turn);
      const Handle<Object> tire = resources.Instantiate("tire_1", outer, turn);
      const Handle<Object> inner_rim = resources.Instantiate("rim_0", outer + kDualOffset, turn);
      const Handle<Object> inner_tire = resources.Instantiate("tire_1", outer + kDualOffset, turn);
      if (!rim) continue;
      rim->SetParent(&trailer);
      rim->SetLocalScale(kRimScale);
      if (tire) tire->SetParent(rim);
      if (inner_rim) inner_rim->SetParent(rim);
      if (inner_tire && inner_rim) inner_tire->SetParent(inner_rim);
    }
  }
}

// ---- The bales ----

void Hay::LoadHay() {
  Engine& engine = kelm_.GetEngine();
  haybale_holder = engine.scene.Create("haybales");
  if (const Handle<Object> terrain = kelm_.scenery.ui.terrain_go[KelmIds::TERRAIN_FARM]) {
    haybale_holder->SetParent(terrain);
  }
  for (int f = 0; f < kFields; ++f) {
    haybale_on_timer[f] = {};
    haybale_paid[f] = {};
    haybales_loaded[f] = 0;
    for (int n = 0; n < kBales; ++n) LoadBale(f, n);
  }
}

void Hay::LoadBale(int f, int n) {
  Engine& engine = kelm_.GetEngine();
  Prefs& prefs = engine.prefs;
  Vec3 at{0};
  Vec3 turn{0};
  for (int k = 0; k < 3; ++k) {
    at[k] = PosKey(f, n, kAxes[k], haybale_position[f][n][k]).Read(prefs);
    turn[k] = RotKey(f, n, kAxes[k]).Read(prefs);
  }
  Handle<Object> bale = engine.resources.Instantiate("Prefab/haybale", at, Euler(turn));
  if (!bale) bale = engine.scene.Create("haybale", {at, Euler(turn)});
  bale->name = "haybale" + Bale(f, n);
  bale->SetLocalScale(kBaleScale);
  haybale_go[f][n] = bale;

  const Handle<RigidBody> body = bale->Add<RigidBody>(engine.physics, kBaleMass);
  body->SetDrag(kBaleDrag);
  body->SetAngularDrag(kBaleDrag);
  haybale_rb[f][n] = body;
  haybale_cc[f][n] = bale->Add<CapsuleCollider>(engine.physics, Vec3{0}, kBaleRadius, kBaleLength, Axis::kZ);

  const Handle<haycollider> script = bale->Add<haycollider>();
  script->haybale = bale;
  script->rb = body;
  script->prefs = &prefs;
  script->field = f;
  script->num = n;
  haybale_hc[f][n] = script;
  bale->SetParent(haybale_holder);

  script->loaded = OnKey(f, n).Read(prefs) == 1;
  if (script->loaded) {
    ++haybales_loaded[f];
    haybale_paid[f][n] = PaidKey(f, n).Read(prefs);
  }

  // The inner capsules hang on a core of their own that is only out while the fork is near: seventeen shapes on
  // the ground under every bale would cost each step for nothing.
  const Handle<Object> core = bale->CreateChild("core");
  const auto smooth = engine.resources.physic_materials.Load("Materials/smooth");
  for (const InnerCapsule& inner : kInner) {
    core->Add<CapsuleCollider>(engine.physics, inner.center, kInnerRadius, inner.height, inner.axis)
        ->SetMaterial(smooth);
  }
  core->SetActive(false);
  haybale_core[f][n] = core;
}

// Brings out the inner capsules of the worked field's bales within the fork's reach, and puts the others away.
void Hay::StepCores() {
  const bool fork_out = LoaderBuilt();
  const Vec3 fork_at = fork_out ? fork_go[3]->Position() : Vec3{0};
  for (int f = 0; f < kFields; ++f) {
    for (int n = 0; n < kBales; ++n) {
      const Handle<Object>& core = haybale_core[f][n];
      if (!core) continue;
      const bool near = fork_out && f == field && glm::distance(haybale_go[f][n]->Position(), fork_at) < kCoreReach;
      if (core->IsActive() != near) core->SetActive(near);
    }
  }
}

// ---- The loader ----

Handle<Object> Hay::LoadFork() {
  Engine& engine = kelm_.GetEngine();
  for (int k = 0; k < 4; ++k) {
    Handle<Object> part = engine.resources.Instantiate("fork_" + std::to_string(k));
    if (!part) part = engine.scene.Create("fork_" + std::to_string(k));
    if (k > 0) part->SetParent(fork_go[k - 1]);
    part->SetLocalPosition(fork_position[k]);
    fork_go[k] = part;
  }
  Object& fork = *fork_go[3];
  fork.SetLocalScale(kForkScale);
  const auto smooth = engine.resources.physic_materials.Load("Materials/smooth");
  for (int t = 0; t < 2; ++t) {
    f_bc[t] = fork.Add<CapsuleCollider>(engine.physics, kTines[t], kTineRadius, kTineLength, Axis::kX);
    f_bc[t]->SetMaterial(smooth);
    for (const Handle<CapsuleCollider>& skin : haybale_cc[field]) {
      if (skin) engine.physics.IgnoreCollision(*f_bc[t], *skin);
    }
  }
  f_bk = fork.Add<BoxCollider>(engine.physics, kBackPlate.center, kBackPlate.size);
  fork_go[0]->SetLocalScale(kFrameScale);
  fork_angle = kArmStart;
  fork_go[1]->SetLocalRotation(Euler(Vec3{0, 0, kArmStart}));
  fork_front_angle = 0;
  return fork_go[0];
}

bool Hay::LoaderBuilt() const {
  return std::all_of(fork_go.begin(), fork_go.end(), [](const Handle<Object>& part) { return bool(part); });
}

void Hay::PlayLoader(const Clip& clip) {
  const Handle<Object> truck = kelm_.main_tractor_go;
  if (!truck || !clip) return;
  if (const Handle<AudioSource> audio = truck->Get<AudioSource>()) {
    audio->volume = Wallet::audio_vol;
    audio->PlayOneShot(clip);
  }
}

void Hay::StepLoaderSound(bool moving, bool& start_play, float& wait, const Clip& start, const Clip& go,
                          const Clip& stop) {
  if (moving) {
    if (start_play) {
      start_play = false;
      PlayLoader(start);
      wait = kLoaderSoundGap;
    } else {
      wait -= kStepTime;
      if (wait < 0) {
        PlayLoader(go);
        wait = kLoaderSoundGap;
      }
    }
  } else if (!start_play) {
    start_play = true;
    PlayLoader(stop);
  }
}

void Hay::StepLoader() {
  StepCores();
  if (!LoaderBuilt()) {
    // Its tractor is gone: a motion ends with it, and nothing turns a part that is no more.
    move_fork = false;
    move_fork_front = false;
    return;
  }
  StepLoaderSound(move_fork, fork_start_play, fork_play_wait, fork_audio_start, fork_audio_go, fork_audio_stop);
  if (move_fork) {
    float step = 0;
    if (move_fork_dir == -1 && fork_angle < kArmLowest) {
      step = kArmRate;
    } else if (move_fork_dir == 1 && fork_angle > kArmHighest) {
      step = -kArmRate;
    } else {
      move_fork = false;
    }
    fork_angle += step;
    if (step != 0) fork_go[1]->Rotate({0, 0, step});
  }
  StepLoaderSound(move_fork_front, fork_front_start_play, fork_front_play_wait, hydro_start, hydro_go, hydro_stop);
  if (move_fork_front) {
    float step = 0;
    if (move_fork_front_dir == -1 && fork_front_angle < kTiltLowest) {
      step = kTiltRate;
    } else if (move_fork_front_dir == 1 && fork_front_angle > kTiltHighest) {
      step = -kTiltRate;
    } else {
      move_fork_front = false;
    }
    fork_front_angle += step;
    if (step != 0) fork_go[3]->Rotate({0, 0, step});
  }
}

// ---- The run ----

namespace {

void ShowQualityButton(Farm& farm, bool shown) {
  if (const Handle<Button> button = farm.ui.ui_main_quality_b) button->Owner().SetActive(shown);
}

}  // namespace

void Hay::hayselect(int f) {
  field = f;
  Farm& farm = *kelm_.farm;
  farm.NavLightOn(false);
  kelm_.controls.GasUp(kelm_.main_tractor);
  loading_hay = true;
  kelm_.controls.gas_adjust = kGasScale;
  kelm_.camera.cam_hay_current = 0;
  kelm_.camera.cam_type = KelmIds::CAM_HAY_2;
  kelm_.main_location = f == 1 ? KelmIds::MAIN_HAY_1_IN : KelmIds::MAIN_HAY_IN;
  kelm_.DestroyVehicle(kelm_.main_tractor_go, kelm_.main_tractor);
  farm.CreateMainVehicle(0, 1, true);
  ShowCount();
  SetTwin(ui.ui_farming_time_text, ui.ui_farming_time_text_bg, kelm_.hud->SetTimeString(haybale_timer[field]));
  Show(ui.ui_farming_go, true);
  Show(ui.ui_main_fork_control_bg_go, true);
  Show(farm.ui.ui_main_sandwich_go, false);
  Show(farm.ui.ui_main_info_go, false);
  Show(kelm_.controls.ui.ui_clutch_pedal_go[KelmIds::STATE_MAIN], false);
  // The farm's menu goes with its menu button: a tap on it would leave the farm with the field half worked.
  Show(farm.ui.ui_main_buttons, false);
  ShowQualityButton(farm, false);
  farm.main_buttons_showing = false;
  farm.main_buttons_resize = false;
}

bool Hay::RunShown() const {
  return ui.ui_farming_go && ui.ui_farming_go->IsActive();
}

void Hay::ShowCount() {
  SetTwin(ui.ui_farming_count_text, ui.ui_farming_count_text_bg,
          std::to_string(haybales_loaded[field]) + " / " + std::to_string(kBales));
}

void Hay::haycameraselect() {
  CameraRig& camera = kelm_.camera;
  if (++camera.cam_hay_current >= static_cast<int>(camera.cam_hay_views.size())) camera.cam_hay_current = 0;
  camera.cam_type = camera.cam_hay_views[camera.cam_hay_current];
}

void Hay::hayleaveselect() {
  // The field's zone fires again at once: the truck is set down outside it.
  for (const Handle<menucollider>& zone : kelm_.farm->main_col) {
    if (zone && zone->type == (field == 1 ? KelmIds::COLLIDER_HAY_1 : KelmIds::COLLIDER_HAY)) zone->did_an_exit = true;
  }
  // A completed field's truck comes back at its in-spot, where the complete panel found it.
  if (!field_complete) kelm_.main_location = field == 1 ? KelmIds::MAIN_HAY_1_OUT : KelmIds::MAIN_HAY_OUT;
  EndRun();
}

void Hay::haydoneselect() {
  hayleaveselect();
}

void Hay::haycompleteselect() {
  EndRun();
}

void Hay::ForgetField(int f) {
  Prefs& prefs = kelm_.GetEngine().prefs;
  for (int n = 0; n < kBales; ++n) {
    prefs.Delete(OnKey(f, n).name);
    prefs.Delete(PaidKey(f, n).name);
    for (char axis : kAxes) {
      prefs.Delete(PosKey(f, n, axis, 0).name);
      prefs.Delete(RotKey(f, n, axis).name);
    }
  }
}

// The completed field's bales go back to their places, unloaded; the other field's are built again from their keys.
void Hay::RebuildBales() {
  ForgetField(field);
  Destroy(haybale_holder);
  LoadHay();
  field_complete = false;
}

// Both ways out of a run and out of the complete panel: the truck back, the panels down, the farm's controls up.
void Hay::EndRun() {
  Farm& farm = *kelm_.farm;
  farm.NavLightOn(true);
  kelm_.controls.GasUp(kelm_.main_tractor);
  Show(ui.ui_farming_warning_go, false);
  Show(farm.ui.ui_main_gauge_go, true);
  loading_hay = false;
  kelm_.controls.gas_adjust = 1;
  kelm_.camera.cam_type = KelmIds::CAM_FARM;
  // Every way out of the complete panel takes the full field away, so that it can't be paid twice.
  if (field_complete) RebuildBales();
  kelm_.DestroyVehicle(kelm_.main_tractor_go, kelm_.main_tractor);
  move_fork = false;
  move_fork_front = false;
  farm.CreateMainVehicle(kelm_.c, kelm_.i, false);
  Show(ui.ui_farming_go, false);
  Show(ui.ui_farming_complete_go, false);
  Show(ui.ui_main_fork_control_bg_go, false);
  Show(farm.ui.ui_main_sandwich_go, true);
  Show(farm.ui.ui_main_info_go, true);
  ShowQualityButton(farm, true);
  Show(kelm_.controls.ui.ui_clutch_pedal_go[KelmIds::STATE_MAIN], true);
}

// ---- The hay block ----

void Hay::StepHay() {
  if (!loading_hay) return;
  Prefs& prefs = kelm_.GetEngine().prefs;
  haybale_timer[field] += kStepTime;
  SetTwin(ui.ui_farming_time_text, ui.ui_farming_time_text_bg, kelm_.hud->SetTimeString(haybale_timer[field]));
  saved::HaybaleTimer(field).Write(prefs, haybale_timer[field]);
  for (int n = 0; n < kBales; ++n) StepBale(n);
}

void Hay::StepBale(int n) {
  const Handle<haycollider> h = haybale_hc[field][n];
  if (!h) return;
  Prefs& prefs = kelm_.GetEngine().prefs;
  if (h->loaded && h->ground_collided) {
    kelm_.wallet.QueuePayOut(haybale_paid[field][n], kPayRate, Wallet::Pending::kAdd);
    haybale_paid[field][n] = 0;
    OnKey(field, n).Write(prefs, 0);
    PaidKey(field, n).Delete(prefs);
    h->loaded = false;
    --haybales_loaded[field];
    ShowCount();
  } else if (!h->loaded && h->flatbed_collided) {
    float& timer = haybale_on_timer[field][n];
    if (h->fork_collided || h->ground_collided) {
      timer = 0;
      return;
    }
    timer += kStepTime;
    if (timer > kLoadedAfter) LoadOne(n);
  }
}

void Hay::LoadOne(int n) {
  Prefs& prefs = kelm_.GetEngine().prefs;
  OnKey(field, n).Write(prefs, 1);
  haybale_hc[field][n]->loaded = true;
  const int pay = kPayStep * haybales_loaded[field] + kPayStep;
  kelm_.wallet.QueuePayIn(pay, kPayRate, Wallet::Pending::kAdd);
  haybale_paid[field][n] = pay;
  PaidKey(field, n).Write(prefs, pay);
  ++haybales_loaded[field];
  ShowCount();
  if (haybales_loaded[field] == kBales) Complete();
}

int Hay::Bonus(float seconds) {
  const int bonus = static_cast<int>(std::floor((kBonusMinutes * 60 - seconds) / 60 * kBonusPerMinute));
  return std::max(bonus, kLeastBonus);
}

void Hay::Complete() {
  loading_hay = false;
  const int bonus = Bonus(haybale_timer[field]);
  kelm_.wallet.QueuePayIn(bonus, bonus / kBonusSteps, Wallet::Pending::kReplace);
  const std::string time =
      ui.ui_farming_time_text ? ui.ui_farming_time_text->text : kelm_.hud->SetTimeString(haybale_timer[field]);
  SetTwin(ui.ui_farming_complete_time, ui.ui_farming_complete_time_bg, time);
  SetTwin(ui.ui_farming_complete_bonus, ui.ui_farming_complete_bonus_bg, "$" + std::to_string(bonus));
  Show(ui.ui_farming_complete_go, true);
  saved::HaybaleTimer(field).Write(kelm_.GetEngine().prefs, 0);
  haybale_timer[field] = 0;
  // The field's keys go with the bonus, so that a game closed on the complete panel starts the field afresh; the old
  // bales save no more poses as they settle.
  ForgetField(field);
  for (const Handle<haycollider>& bale : haybale_hc[field]) {
    if (bale) bale->prefs = nullptr;
  }
  field_complete = true;
}

}  // namespace game
