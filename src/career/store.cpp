#include "career/store.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/farm.h"
#include "career/garage.h"
#include "career/menucollider.h"
#include "catalogs/plib.h"
#include "catalogs/vehicles.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "controller/screen_refs.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "events/spawners.h"
#include "truck/sensors.h"
#include "truck/truck_keys.h"

namespace game {

namespace {

// Where the walker comes in: just inside the showroom's open east end, in its corner by the glass, looking across the
// row rather than down it, so that no truck of any class hides another.
constexpr Vec3 kDoor{33.5f, 3.75f, 5.5f};
constexpr Vec3 kDoorTurn{0, 240, 0};  // level: the walker's head stays level
constexpr float kWayOutX = 35;        // past this the walker is back outside

constexpr float kTapBandLeft = 0.25f;  // of the screen width: a touch between these is a tap on a truck
constexpr float kTapBandRight = 0.75f;
constexpr float kEyeHeight = 1.4f;    // above the floor
constexpr float kGroundReach = 10;    // the ground ray's length
constexpr float kBobPerSpeed = 270;   // degrees of head bob per unit walked
constexpr float kBobLift = 0.5f;      // of the speed
constexpr float kWallBackOff = 0.1f;  // units back from a wall, against the heading
constexpr float kFootstepVolume = 0.2f;
constexpr int kFootstepClip = 2;
constexpr int kFirstChirpWait = 10;  // s, whole: the crickets chirp again after 10 to 14 s
constexpr int kLastChirpWait = 14;
constexpr int kFirstTruck = 0;  // truck (0, 0) is never sold
constexpr float kResale = 0.5f;
constexpr int kTransferSteps = 20;  // a transfer runs over this many physics steps
constexpr int kResaleGroups = 2;    // engine part groups whose parts add to the resale value

constexpr int Classes() {
  return static_cast<int>(Vehicles::truck_object_string.size());
}
constexpr int PerClass() {
  return static_cast<int>(Vehicles::truck_object_string[0].size());
}

void Show(const Handle<Button>& button, bool shown) {
  if (button) button->Owner().SetActive(shown);
}

// A stick image, drawn at a point in px.
void PlaceKnob(const Handle<Object>& knob, Vec2 at) {
  if (knob) knob->SetPosition({at.x, at.y, 1});
}

std::string Dollars(int amount) {
  return "$" + std::to_string(amount);
}

}  // namespace

// ---- Entering and leaving ----

void Store::ridesselect() {
  kelm_.DestroyVehicle(kelm_.main_tractor_go, kelm_.main_tractor);
  kelm_.main_tractor_go = nullptr;
  kelm_.main_tractor = nullptr;
  // The farm truck comes back beside this zone: it must leave it once before it opens the store again.
  const auto& zones = kelm_.farm->main_col;
  if (KelmIds::COLLIDER_STORE < static_cast<int>(zones.size()) && zones[KelmIds::COLLIDER_STORE]) {
    zones[KelmIds::COLLIDER_STORE]->did_an_exit = false;
  }
  SetStoreVehicleInfo(false);
  kelm_.ChangeState(KelmIds::STATE_STORE);
}

// Every way in (the farm's zones, the farm's menu, the garage's way out of a wreck) puts the walker at the door.
void Store::ChangeState_Store() {
  PlaceWalkerAtDoor();
  store_vehicle_class = kelm_.c;
  kelm_.camera.cam_type = KelmIds::CAM_STORE;
  // The row of the current class stands ready to be tapped from the first frame.
  DestroyStoreVehicles(true);
}

void Store::PlaceWalkerAtDoor() {
  Object& rig = kelm_.Owner();
  kelm_.camera.MakePerspective();
  rig.SetPosition(kDoor);
  rig.SetEulerAngles(kDoorTurn);
  walker_angle = kDoorTurn.y;  // the walker's first step keeps the view from the door, whatever the last visit left
  rig.SkipSmoothing();         // a cut, not a move
  if (const Handle<camcollider> trigger = rig.Get<camcollider>()) trigger->collided = false;
  last_walker_pos = walker_last_position = rig.Position();
  walker_travel = rig.Forward();
  walker_ground = kDoor.y - kEyeHeight;
  // Until a finger steers, the stick stands at rest.
  walker_touch = kelm_.controls.move_steer_center;
  walker_finger = tap_finger = -1;
  do_move_walker = did_touch_store = false;
}

void Store::Exit() {
  Show(ui.ui_store_back_b_go, false);
  DestroyStoreVehicles(false);
}

void Store::DestroyStoreVehicles(bool next) {
  Spawners& spawners = *kelm_.spawners;
  for (size_t n = 0; n < spawners.store_ride.size(); ++n) {
    if (spawners.store_ride_go[n] || spawners.store_ride[n]) {
      kelm_.DestroyVehicle(spawners.store_ride_go[n], spawners.store_ride[n]);
    }
    spawners.store_ride_go[n] = nullptr;
    spawners.store_ride[n] = nullptr;
  }
  if (!next) return;
  spawners.CreateStoreVehicles(store_vehicle_class);
  for (int n = 0; n < static_cast<int>(spawners.store_ride_go.size()); ++n) {
    if (!spawners.store_ride_go[n]) continue;
    const Handle<storecollider> marker = spawners.store_ride_go[n]->Add<storecollider>();
    marker->c = store_vehicle_class;
    marker->i = n;
  }
  ShowClass();
}

void Store::ShowClass() {
  static constexpr std::array<const char*, 5> kClassNames = {"FARM TRACTORS", "PICKUPS", "SUPER MODS", "SPECIALS",
                                                             "SEMIS"};
  SetText(ui.ui_store_class_t, kClassNames[store_vehicle_class]);
}

// ---- The info panel ----

bool Store::Owned(int c, int i) const {
  return vehicle_owned[c][i] == 1;
}

void Store::SetStoreVehicleInfo(bool d) {
  if (!d) {
    Show(ui.ui_store_back_b_go, false);
    Show(ui.ui_store_info_go, false);
    Show(ui.ui_store_buy_b, false);
    Show(ui.ui_store_sell_b, false);
    store_vehicle_selected = -1;
    return;
  }
  const int k = store_vehicle_class;
  const int s = store_vehicle_selected;
  Show(ui.ui_store_back_b_go, true);
  Show(ui.ui_store_info_go, true);
  SetText(ui.ui_store_name_t, std::string(Vehicles::truck_name[k][s]));
  SetText(ui.ui_store_price_t, Dollars(Vehicles::truck_cost[k][s]));
  Show(ui.ui_store_buy_b, true);
  Show(ui.ui_store_sell_b, false);
  if (Owned(k, s) && k == kelm_.c && s == kelm_.i) {
    OfferBuyButton(kCurrentCaption, nullptr);
  } else if (Owned(k, s) && k == kFirstTruck && s == kFirstTruck) {
    OfferBuyButton(kLoadCaption, &Store::vehicleloadselect);
  } else if (Owned(k, s)) {
    OfferBuyButton(kLoadCaption, &Store::vehicleloadselect);
    sell_value = GetTruckValue(k, s);
    SetText(ui.ui_store_price_t, Dollars(sell_value));
    Show(ui.ui_store_sell_b, true);
    if (ui.ui_store_sell_b) ui.ui_store_sell_b->on_click.Set([this] { vehiclesellselect(); });
  } else {
    const bool affordable = kelm_.money >= Vehicles::truck_cost[k][s];
    OfferBuyButton(kBuyCaption, affordable ? &Store::vehiclebuyselect : nullptr);
  }
}

// A button without a handler is shown but can't be pressed.
void Store::OfferBuyButton(const char* caption, void (Store::*handler)()) {
  SetText(ui.ui_store_buy_t, caption);
  if (!ui.ui_store_buy_b) return;
  Button& buy = *ui.ui_store_buy_b;
  buy.on_click.Clear();
  buy.interactable = handler != nullptr;
  if (handler) buy.on_click.Add([this, handler] { (this->*handler)(); });
}

int Store::GetTruckValue(int c, int i) const {
  const Prefs& prefs = kelm_.GetEngine().prefs;
  int value = static_cast<int>(static_cast<float>(Vehicles::truck_cost[c][i]) * kResale);
  for (int g = 0; g < kResaleGroups; ++g) {
    for (int p = 0; p < static_cast<int>(PLib::parts_cost[g].size()); ++p) {
      if (truck_keys::ReadPartBought(prefs, c, i, g, p)) {
        value += static_cast<int>(static_cast<float>(PLib::parts_cost[g][p]) * kResale);
      }
    }
  }
  return value;
}

void Store::PickTruck(int ci, int ii) {
  if (ci != kelm_.c || ii != kelm_.i) kelm_.garage->WithdrawRepairOffer();
  kelm_.c = ci;
  kelm_.i = ii;
  Prefs& prefs = kelm_.GetEngine().prefs;
  saved::SelectedClass().Write(prefs, ci);
  saved::SelectedIndex().Write(prefs, ii);
}

// The truck's damage, ballast, springs and results stay saved; only its engine parts go with it.
void Store::SellTruck(int c, int i) {
  kelm_.wallet.QueuePayIn(sell_value, sell_value / kTransferSteps, Wallet::Pending::kReplace);
  Prefs& prefs = kelm_.GetEngine().prefs;
  saved::Owned(c, i).Delete(prefs);
  vehicle_owned[c][i] = -1;
  for (int g = 0; g < kResaleGroups; ++g) {
    for (int p = 0; p < static_cast<int>(PLib::parts_cost[g].size()); ++p) {
      prefs.Delete(truck_keys::PartBought(c, i, g, p));
    }
  }
}

// ---- The handlers ----

void Store::vehiclebuyselect() {
  const int k = store_vehicle_class;
  const int s = store_vehicle_selected;
  const int cost = Vehicles::truck_cost[k][s];
  // Charged and owned in the same frame, so a game closed now still pays for what it bought.
  kelm_.wallet.QueuePayOut(cost, cost / kTransferSteps, Wallet::Pending::kAdd);
  saved::Owned(k, s).Write(kelm_.GetEngine().prefs, 1);
  vehicle_owned[k][s] = 1;
  PickTruck(k, s);
  SetStoreVehicleInfo(false);
}

void Store::vehicleloadselect() {
  PickTruck(store_vehicle_class, store_vehicle_selected);
  SetStoreVehicleInfo(false);
}

void Store::vehiclesellselect() {
  SellTruck(store_vehicle_class, store_vehicle_selected);
  SetStoreVehicleInfo(false);
}

void Store::storebackselect() {
  SetStoreVehicleInfo(false);
}

void Store::vehiclenextselect() {
  Page(1);
}

void Store::vehiclelastselect() {
  Page(-1);
}

void Store::Page(int d) {
  if (store_vehicle_selected < 0) {
    store_vehicle_class = (store_vehicle_class + d + Classes()) % Classes();
    DestroyStoreVehicles(true);
    SetStoreVehicleInfo(false);
    return;
  }
  store_vehicle_selected = (store_vehicle_selected + d + PerClass()) % PerClass();
  SetStoreVehicleInfo(true);
}

void Store::DoKey_Store() {
  if (!kelm_.GetEngine().input.WasPressed(KeyCode::kN)) return;
  store_vehicle_selected = -1;
  Page(1);
}

// ---- Touches and the walker ----

void Store::UpdateStore() {
  for (const Touch& touch : kelm_.GetEngine().input.Touches()) {
    if (kelm_.state != KelmIds::STATE_STORE) return;  // walked out during this frame
    switch (touch.phase) {
      case TouchPhase::kBegan:
        TouchBegan(touch);
        break;
      case TouchPhase::kMoved:
      case TouchPhase::kStationary:
        if (touch.finger_id == walker_finger) walker_touch = touch.position;
        PlaceKnob(kelm_.controls.ui.ui_state_control_go[KelmIds::STATE_STORE], kelm_.controls.move_steer_control);
        break;
      case TouchPhase::kEnded:
      case TouchPhase::kCancelled:
        TouchEnded(touch);
        break;
    }
  }
  if (do_move_walker && kelm_.state == KelmIds::STATE_STORE) UpdateWalker();
}

// A touch on a button belongs to the button: it neither taps a truck nor steers.
void Store::TouchBegan(const Touch& touch) {
  Engine& engine = kelm_.GetEngine();
  if (engine.canvas.TapTargetAt(touch.position)) return;
  const float share = touch.position.x / engine.screen.x;
  if (share > kTapBandLeft && share < kTapBandRight) {
    did_touch_store = true;
    tap_finger = touch.finger_id;
    return;
  }
  do_move_walker = true;
  walker_finger = touch.finger_id;
  walker_touch = touch.position;
  UpdateWalker();
}

// Each finger ends only what it began: a tap lifted while another finger walks leaves the walker going.
void Store::TouchEnded(const Touch& touch) {
  if (touch.finger_id == tap_finger) {
    if (did_touch_store && touch.phase == TouchPhase::kEnded) TapTruck(touch.position);
    did_touch_store = false;
    tap_finger = -1;
  }
  if (touch.finger_id != walker_finger) return;
  do_move_walker = false;
  walker_finger = -1;
  walker_touch = kelm_.controls.move_steer_center;
  Controls& controls = kelm_.controls;
  PlaceKnob(controls.ui.ui_main_control_go, controls.move_steer_center);
  PlaceKnob(controls.ui.ui_state_control_go[KelmIds::STATE_STORE], controls.move_steer_center);
}

// A tap that hits nothing, or something that is not a store truck, changes nothing.
void Store::TapTruck(Vec2 at) {
  Engine& engine = kelm_.GetEngine();
  const Handle<Camera>& camera = kelm_.camera.cam;
  if (!camera) return;
  const auto hit = engine.physics.Raycast(camera->ScreenRay(at, engine.screen));
  if (!hit || !hit->collider) return;
  const Handle<storecollider> marker = hit->collider->Owner().GetInParents<storecollider>();
  if (!marker || marker->c < 0 || marker->i < 0) return;
  store_vehicle_class = marker->c;
  store_vehicle_selected = marker->i;
  SetStoreVehicleInfo(true);
}

void Store::UpdateWalker() {
  Object& rig = kelm_.Owner();
  Deflect(walker_touch);
  const Vec2 pct = kelm_.controls.move_steer_pct;
  walker_up_down_last = walker_up_down;
  walker_angle += pct.x;  // degrees an update at full deflection
  walker_speed = walker_speed_max * pct.y;
  Bob();

  last_walker_pos = rig.Position();
  rig.SetEulerAngles({0, walker_angle, 0});
  const float a = walker_angle * kDegToRad;
  const float floor = GroundBelow(last_walker_pos);
  Vec3 next = last_walker_pos;
  next.x += std::sin(a) * walker_speed;
  next.z += std::cos(a) * walker_speed;
  next.y = floor + kEyeHeight + std::sin(walker_up_down * kDegToRad) * walker_speed * kBobLift;
  rig.SetPosition(next);

  // The trigger tells of the last physics step, where the rig stood before this move. It backs off along the way
  // that it came in, which is its forward when it walked into the wall: a walker that has turned round meanwhile
  // would otherwise be held against the wall for good.
  const Handle<camcollider> trigger = rig.Get<camcollider>();
  if (trigger && trigger->collided) {
    rig.SetPosition(walker_last_position - walker_travel * kWallBackOff);
  } else {
    walker_last_position = last_walker_pos;
    const Vec3 moved{next.x - last_walker_pos.x, 0, next.z - last_walker_pos.z};
    if (glm::length(moved) > 0) walker_travel = glm::normalize(moved);
  }
  if (rig.Position().x > kWayOutX) kelm_.mainselect();
}

// The stick's deflection from the touch, each way clamped to -1..1, and the knob held within its reach.
void Store::Deflect(Vec2 at) {
  Controls& controls = kelm_.controls;
  const Vec2 centre = controls.move_steer_center;
  const Vec2 reach{controls.move_steer_max.x, controls.move_steer_max.y};
  for (int axis = 0; axis < 2; ++axis) {
    const float pct = reach[axis] > 0 ? (at[axis] - centre[axis]) / reach[axis] : 0;
    controls.move_steer_pct[axis] = std::clamp(pct, -1.0f, 1.0f);
    controls.move_steer_control[axis] = std::clamp(at[axis], centre[axis] - reach[axis], centre[axis] + reach[axis]);
  }
}

void Store::Bob() {
  constexpr float kTurn = 360;
  walker_up_down += std::abs(walker_speed) * kBobPerSpeed;
  if (walker_up_down > kTurn) walker_up_down -= kTurn;
  if (walker_up_down < walker_up_down_last) {
    walker_up_down_last = 0;
    PlayOnRig(footfall[kFootstepClip], kFootstepVolume);
  }
}

// The floor under a point; where the ray finds nothing, the last floor found.
float Store::GroundBelow(Vec3 at) {
  const auto hit = kelm_.GetEngine().physics.Raycast({at, Vec3{0, -1, 0}}, kGroundReach);
  if (hit) walker_ground = hit->point.y;
  return walker_ground;
}

void Store::PlayOnRig(const Clip& clip, float volume) {
  const Handle<AudioSource> source = kelm_.Owner().Get<AudioSource>();
  if (!source || !clip) return;
  source->volume = volume;
  source->pitch = 1;
  source->PlayOneShot(clip);
}

void Store::Step_Store() {
  if (cricket_timer < 0) {
    const Handle<AudioSource> source = kelm_.Owner().Get<AudioSource>();
    PlayOnRig(kelm_.farm->e_cricket, source ? source->volume : 1);
    cricket_timer = static_cast<float>(kelm_.GetEngine().random.Int(kFirstChirpWait, kLastChirpWait + 1));
  } else {
    cricket_timer -= kStepTime;
  }
}

}  // namespace game
