#include "career/farm.h"

#include <algorithm>
#include <string>

#include "career/career.h"
#include "career/garage.h"
#include "career/hay.h"
#include "career/menucollider.h"
#include "career/season_screen.h"
#include "career/store.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "controller/screen_refs.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "events/practice.h"
#include "events/spawners.h"
#include "league/league.h"
#include "truck/sensors.h"
#include "truck/truck_keys.h"
#include "truck/vehicle.h"

namespace game {

namespace {

// The weight sled that the farm truck carries stands, unchained, beside the practice lane.
constexpr Vec3 kSledHolderAt{-7.3f, 0.066f, 84};
constexpr Vec3 kSledHolderTurn{0, 90, 0};
// The loader's frame on the fork tractor's chassis; its parts reach along their -x, turned here to the tractor's front.
constexpr Vec3 kLoaderOnChassis{0, 0.8f, 0.5f};
constexpr Vec3 kLoaderTurn{0, 90, 0};

constexpr float kFallenBelow = -20;     // world y under which the farm truck has left the farm
constexpr int kShortestChirpWait = 10;  // s
constexpr int kLongestChirpWait = 14;   // s
constexpr float kResizeRate = 0.1f;     // of the menu's full size, a step
constexpr float kResizeSmallest = 0.1f;
constexpr float kBridgeKnockWait = 0.12f;  // s, plus up to 0.09
constexpr int kBridgeKnockSpread = 9;      // hundredths of a second
constexpr float kDimmedCard = 0.2f;        // brightness of a card not yet earned
constexpr int kCardPayInSteps = 20;        // a card bonus counts in over this many steps

bool Shown(const Handle<Object>& object) {
  return object && object->IsActive();
}

}  // namespace

Farm::Farm(kelm& k) : kelm_(k) {}

Farm::~Farm() = default;

// ---- The menu zones ----

void Farm::NavLights() {
  Engine& engine = kelm_.GetEngine();
  const Handle<Object> farm = kelm_.scenery.ui.terrain_go[KelmIds::TERRAIN_FARM];
  main_colliders.assign(kZoneCount, nullptr);
  main_sc.assign(kZoneCount, nullptr);
  main_col.assign(kZoneCount, nullptr);
  for (int k = 0; k < kZoneCount; ++k) {
    const std::string name = "menu_collider" + std::to_string(k);
    Handle<Object> zone = engine.scene.Create(name, {farm_location_lights[k]});
    zone->SetParent(farm);
    main_sc[k] = zone->Add<SphereCollider>(engine.physics, Vec3{0}, farm_location_radius[k]);
    main_sc[k]->SetTrigger(true);
    main_col[k] = zone->Add<menucollider>();
    main_col[k]->type = farm_location_type[k];
    main_colliders[k] = zone;
  }
}

void Farm::NavLightOn(bool d) {
  // A zone's sensor works exactly while its object is shown, so showing the object is what arms its collider.
  for (const Handle<Object>& zone : main_colliders) Show(zone, d);
  Show(zone_rings, d);
}

void Farm::NavLightDisable(int c) {
  for (const Handle<menucollider>& zone : main_col) {
    if (zone && zone->type == c) zone->did_an_exit = false;
  }
}

// ---- The farm truck ----

Pose Farm::SpotPose(int location) const {
  if (location < 0 || location >= kSpotCount) return {kelm_.main_tractor_pos, Euler(kelm_.main_tractor_rot)};
  return {main_pos[location], Euler(main_rot[location])};
}

void Farm::CreateMainVehicle(int cee, int iye, bool fork) {
  // Without the truck's models the farm goes on with no truck, as an event leaves its slot empty.
  if (!kelm_.spawners->CanBuild(cee, iye)) return;
  Engine& engine = kelm_.GetEngine();
  const Handle<Object> root = engine.scene.Create("main_tractor");
  kelm_.main_tractor_go = root;
  kelm_.sled_go = engine.scene.Create("sled_go");
  root->Add<AudioSource>(engine.audio);
  const Handle<vehicle> truck = root->Add<vehicle>();
  kelm_.main_tractor = truck;
  truck->kelm_ref = &kelm_;
  truck->is_main = true;
  if (fork) {
    kelm_.main_location = kelm_.hay->field == 1 ? KelmIds::MAIN_HAY_1_IN : KelmIds::MAIN_HAY_IN;
    truck->has_fork = true;
  }

  // Built at the origin with its sled, unchained, then set down at its spot as a whole.
  truck->TruckCreate(0, 0, root, cee, iye, 0, 0, kelm_.venue, Vec3{0}, Vec3{0}, true, false, 0);
  kelm_.sled_go->SetPosition(kSledHolderAt);
  kelm_.sled_go->SetEulerAngles(kSledHolderTurn);
  LightBoughtParts(cee, iye);
  if (fork) {
    truck->clutch = 1;
    MountLoader(*truck);
  }

  const Pose spot = SpotPose(kelm_.main_location);
  root->SetPosition(spot.position);
  root->SetRotation(spot.rotation);
  root->SkipSmoothing();  // it is drawn at its spot from the first frame, not swept there from the origin
  truck->base_rotation = root->EulerAngles();
  kelm_.controls.SetClutch({0, 0}, truck);
}

// The loader's frame rides on the tractor's chassis, its fork ahead of the front wheels.
void Farm::MountLoader(vehicle& truck) {
  const Handle<Object> frame = kelm_.hay->LoadFork();
  if (!frame || !truck.chassis) return;
  frame->SetParent(truck.chassis);
  frame->SetLocalPosition(kLoaderOnChassis);
  frame->SetLocalRotation(Euler(kLoaderTurn));
}

// The garage's part lights show what this truck has bought: green, else grey.
void Farm::LightBoughtParts(int cee, int iye) {
  const Prefs& prefs = kelm_.GetEngine().prefs;
  auto& lights = kelm_.garage->ui.ui_garage_ppi;
  for (int category = 0; category < static_cast<int>(lights.size()); ++category) {
    for (int part = 0; part < static_cast<int>(lights[category].size()); ++part) {
      if (const Handle<Picture> light = lights[category][part]) {
        light->color = truck_keys::ReadPartBought(prefs, cee, iye, category, part) ? kGreen : kGrey;
      }
    }
  }
}

// ---- The farm step ----

void Farm::Step_Main() {
  kelm_.camera.UpdateCamera(kelm_.main_tractor);
  Crickets();
  if (main_buttons_resize) ResizeMainButtons();
  DispatchZones();
  // From here on the farm truck may be gone: a zone's action can leave the farm and remove it.
  BridgeSound();
  kelm_.hay->StepLoader();
  kelm_.hay->StepHay();
  kelm_.gauges.Step_Needles(kelm_.main_tractor);
  Respawn();
  TakeRankHandOff();
  AutoOpenMainButtons();
}

void Farm::Crickets() {
  const Handle<vehicle> truck = kelm_.main_tractor;
  if (!truck || truck->is_running) return;
  if (cricket_timer >= 0) {
    cricket_timer -= kStepTime;
    return;
  }
  if (const Handle<AudioSource> audio = kelm_.crowd.audio) {
    audio->pitch = 1;
    audio->volume = Wallet::audio_vol;
    audio->PlayOneShot(e_cricket);
  }
  cricket_timer = static_cast<float>(kelm_.GetEngine().random.Int(kShortestChirpWait, kLongestChirpWait + 1));
}

void Farm::ResizeMainButtons() {
  Object* menu = ui.ui_main_buttons.Get();
  if (menu == nullptr) {
    main_buttons_resize = false;
    return;
  }
  const Handle<Object> clutch_strip = kelm_.controls.ui.ui_clutch_pedal_go[KelmIds::STATE_MAIN];
  if (main_buttons_resize_dir == -1) {
    const float scale = menu->LocalScale().z - kResizeRate;
    menu->SetLocalScale(Vec3{scale});
    if (scale >= kResizeSmallest) return;
    main_buttons_showing = false;
    Show(ui.ui_main_buttons, false);
    main_buttons_resize = false;
    // A hay run keeps the menu button and the clutch strip away: its own panel stands there.
    if (kelm_.hay->loading_hay) return;
    Show(ui.ui_main_sandwich_go, true);
    Show(clutch_strip, true);
  } else if (main_buttons_resize_dir == 1) {
    if (Shown(ui.ui_main_sandwich_go)) {
      Show(ui.ui_main_sandwich_go, false);
      menu->SetLocalScale(Vec3{kResizeSmallest});
      Show(ui.ui_main_buttons, true);
      Show(clutch_strip, false);
    }
    const float scale = menu->LocalScale().z + kResizeRate;
    menu->SetLocalScale(Vec3{scale});
    if (scale <= 1) return;
    main_buttons_showing = true;
    main_buttons_resize = false;
    menu->SetLocalScale(Vec3{1});
    Show(clutch_strip, false);
  }
}

void Farm::DispatchZones() {
  for (const Handle<menucollider>& zone : main_col) {
    if (!zone || !zone->collided) continue;
    kelm_.controls.GasUp(kelm_.main_tractor);
    RunZone(zone->type);
    if (zone) zone->collided = false;
  }
}

void Farm::RunZone(int type) {
  switch (type) {
    case KelmIds::COLLIDER_GARAGE:
      kelm_.garage->garageselect();
      break;
    case KelmIds::COLLIDER_SEASON:
      kelm_.season_screen->seasonselect();
      break;
    case KelmIds::COLLIDER_HAY:
      kelm_.hay->hayselect(0);
      break;
    case KelmIds::COLLIDER_HAY_1:
      kelm_.hay->hayselect(1);
      break;
    case KelmIds::COLLIDER_STORE:
      kelm_.store->ridesselect();
      break;
    case KelmIds::COLLIDER_PRACTICE:
      kelm_.practice->practiceselect();
      break;
    default:  // a bonus zone only takes the gas off
      break;
  }
}

// Planks knock under a truck that rolls over the bridge, a little unevenly.
void Farm::BridgeSound() {
  bridgecollider* sensor = kelm_.scenery.bc.Get();
  if (sensor == nullptr || !sensor->collided) return;
  sensor->collided = false;
  const Handle<vehicle> truck = kelm_.main_tractor;
  if (!truck || !truck->chassis_rb || truck->chassis_rb->Speed() <= 0 || truck->crashed) return;
  bridge_play_timer -= kStepTime;
  if (bridge_play_timer > 0) return;
  if (const Handle<AudioSource> audio = kelm_.crowd.audio) {
    audio->volume = Wallet::audio_vol;
    audio->PlayOneShot(bridge);
  }
  bridge_play_timer =
      kBridgeKnockWait + static_cast<float>(kelm_.GetEngine().random.Int(0, kBridgeKnockSpread + 1)) / 100;
}

void Farm::Respawn() {
  const Handle<vehicle> truck = kelm_.main_tractor;
  if (!truck || !truck->chassis || truck->chassis->Position().y >= kFallenBelow) return;
  Prefs& prefs = kelm_.GetEngine().prefs;
  saved::SelectedClass().Write(prefs, kelm_.c);
  saved::SelectedIndex().Write(prefs, kelm_.i);
  kelm_.main_location = KelmIds::MAIN_START;
  kelm_.DestroyVehicle(kelm_.main_tractor_go, kelm_.main_tractor);
  CreateMainVehicle(kelm_.c, kelm_.i, false);
}

// The league's request threads write the ranks before they raise a flag, and the league brings them over to the main
// thread; a rank that arrives while another state is up waits here for the next farm step.
void Farm::TakeRankHandOff() {
  League& league = *kelm_.league;
  Prefs& prefs = kelm_.GetEngine().prefs;
  league.TakeRank();
  if (league.GO_SET_RANK) {
    saved::MyRank().Write(prefs, league.my_rank);
    league.GO_SET_RANK = false;
    SetShowMainInfo(false);
  }
  if (league.GO_SHOW_RANK || kelm_.career->do_next_card) {
    saved::MyRank().Write(prefs, league.my_rank);
    league.GO_SHOW_RANK = false;
    SetShowMainInfo(true);
  }
}

void Farm::AutoOpenMainButtons() {
  if (kelm_.hay->RunShown()) return;  // the run has its own panels where the menu would stand
  const Handle<vehicle> truck = kelm_.main_tractor;
  if (truck && truck->is_running && !truck->crashed) return;
  if (!main_buttons_showing) {
    main_buttons_resize = true;
    main_buttons_resize_dir = 1;
  } else if (truck && !truck->is_running && truck->do_start) {
    main_buttons_resize = true;
    main_buttons_resize_dir = -1;
  }
}

// ---- The info panel ----

void Farm::SetShowMainInfo(bool d) {
  if (d) {
    ShowBigInfo();
  } else {
    ShowSmallInfo();
  }
  ShowQuality();
}

void Farm::ShowBigInfo() {
  const League& league = *kelm_.league;
  Career& career = *kelm_.career;
  showing_main_show_info = true;
  Show(ui.ui_main_info_go, false);
  Show(ui.ui_main_show_info_go, true);
  SetText(ui.ui_main_show_info_handle, "team: " + league.my_handle);

  // A lower rank is better, so a fall in the number is a climb. Ranks count from 1: without a rank there is nothing
  // to show, and without an earlier one no change.
  const bool ranked = league.my_rank > 0;
  const int change = ranked && league.last_rank > 0 ? league.last_rank - league.my_rank : 0;
  Color twin = kWhite;
  std::string suffix;
  if (change < 0) {
    twin = kRed;
    suffix = "(" + std::to_string(change) + ")";
  } else if (change > 0) {
    twin = kGreen;
    suffix = "(+" + std::to_string(change) + ")";
  }
  SetText(ui.ui_main_show_info_rank, ranked ? "rank: " + std::to_string(league.my_rank) + " " + suffix : "rank: ---");
  // The twin is the label's shadow; the letters take its colour too, so that the two read as one bold line in the
  // colour of the change rather than a cream line with a second one offset under it.
  if (ui.ui_main_show_info_rank) {
    ui.ui_main_show_info_rank->style.shadow_color = twin;
    ui.ui_main_show_info_rank->style.color = twin;
  }

  const int level = std::clamp(career.my_rank_level, 0, static_cast<int>(Career::rank_names.size()) - 1);
  SetText(ui.ui_main_show_info_level_t, std::string{Career::rank_names[level]});
  const int last_level = static_cast<int>(Career::rank_points.size()) - 1;
  std::string points = std::to_string(career.total_points);
  if (level < last_level) points += " / " + std::to_string(Career::rank_points[level + 1]);
  SetText(ui.ui_main_show_info_points, points);

  Resources& resources = kelm_.GetEngine().resources;
  for (int k = 0; k < static_cast<int>(ui.ui_main_show_info_card.size()); ++k) {
    const Handle<Picture> card = ui.ui_main_show_info_card[k];
    if (!card) continue;
    card->texture = resources.textures.Load("Textures/" + std::string{Career::card_texture[k]});
    const float a = k > career.my_card ? kDimmedCard : 1;
    card->color = {a, a, a, 1};
  }

  if (const auto card = career.TakeCardBonus()) {
    SetText(ui.ui_main_show_info_card_t, "got a\r\n" + std::string{Career::card_string[card->card]} + " card");
    SetText(ui.ui_main_show_info_card_bonus_t, "+ " + std::to_string(card->bonus));
    kelm_.wallet.QueuePayIn(card->bonus, card->bonus / kCardPayInSteps, Wallet::Pending::kReplace);
  } else {
    SetText(ui.ui_main_show_info_card_t, "");
    SetText(ui.ui_main_show_info_card_bonus_t, "");
  }
}

void Farm::ShowSmallInfo() {
  const League& league = *kelm_.league;
  const Career& career = *kelm_.career;
  showing_main_show_info = false;
  Show(ui.ui_main_info_go, true);
  Show(ui.ui_main_show_info_go, false);
  SetText(ui.ui_main_info_handle, league.my_handle);
  SetText(ui.ui_main_info_rank, league.my_rank < 0 ? "rank: ---" : "rank: " + std::to_string(league.my_rank));
  for (int k = 0; k < static_cast<int>(ui.ui_main_card.size()); ++k) Show(ui.ui_main_card[k], career.my_card >= k);
  SetText(ui.ui_main_info_points, "points: " + std::to_string(career.total_points));
}

// ---- The buttons ----

void Farm::qualityselect() {
  quality = quality >= saved::kHighestQuality ? 0 : quality + 1;
  kelm_.GetEngine().quality = quality;
  saved::Quality().Write(kelm_.GetEngine().prefs, quality);
  ShowQuality();
}

void Farm::ShowQuality() {
  SetText(ui.ui_main_quality_t, "quality " + std::to_string(quality));
}

void Farm::maininfoselect() {
  SetShowMainInfo(true);
}

void Farm::sandwichselect() {
  main_buttons_resize = true;
  main_buttons_resize_dir = 1;
}

}  // namespace game
