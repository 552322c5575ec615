#include "controller/kelm.h"

#include <string>
#include <utility>

#include "career/farm.h"
#include "career/garage.h"
#include "career/hay.h"
#include "career/season_screen.h"
#include "career/standings.h"
#include "career/store.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "controller/saved_keys.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "events/hill.h"
#include "events/hud.h"
#include "events/practice.h"
#include "events/pull.h"
#include "events/results.h"
#include "events/tug.h"
#include "league/league_client.h"

namespace game {

namespace {

constexpr float kSledMassOutsideSeason = 700;
constexpr Vec3 kExplosionPush{0, 100, 0};
constexpr int kTargetFrameRate = 60;

void Show(const Handle<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The farm spot that a truck coming back from a state stands at.
int FarmSpotAfter(int laststate) {
  switch (laststate) {
    case KelmIds::STATE_SHOP:
      return KelmIds::MAIN_SHOP_OUT;
    case KelmIds::STATE_STORE:
      return KelmIds::MAIN_RIDES;
    case KelmIds::STATE_SEASON:
      return KelmIds::MAIN_SEASON;
    case KelmIds::STATE_PRACTICE_PULL:
      return KelmIds::MAIN_PRACTICE;
    default:
      return KelmIds::MAIN_START;
  }
}

}  // namespace

kelm::kelm(Engine& engine, Settings settings)
    : wallet(money, engine.prefs),
      crowd(engine.random),
      hud(std::make_unique<Hud>(*this)),
      hay(std::make_unique<Hay>(*this)),
      scenery(*this, engine.scene, *hay),
      pull(std::make_unique<Pull>(*this)),
      results(std::make_unique<Results>(*this)),
      practice(std::make_unique<Practice>(*this)),
      tug(std::make_unique<Tug>(*this)),
      hill(std::make_unique<Hill>(*this)),
      season_screen(std::make_unique<SeasonScreen>(*this)),
      standings(std::make_unique<Standings>(*this)),
      farm(std::make_unique<Farm>(*this)),
      store(std::make_unique<Store>(*this)),
      garage(std::make_unique<Garage>(*this)),
      league(std::make_unique<League>(*this)),
      engine_(engine),
      settings_(std::move(settings)) {
  money = 5000;  // replaced by the saved money at start-up
}

kelm::~kelm() = default;

// ---- The two loops ----

void kelm::Update(float frame_time) {
  if (interstish_timer > 0) {
    interstish_timer -= frame_time;
    if (interstish_timer <= 0 && saved::DidARating().Read(engine_.prefs) == 0) ok_show_rating = true;
  }
  RunInput();
}

void kelm::RunInput() {
  const auto touches = engine_.input.Touches();
  switch (state) {
    case STATE_MAIN:
      controls.DoKey_Main();
      controls.UpdateMain(touches);
      break;
    case STATE_PULL:
    case STATE_PRACTICE_PULL:
    case STATE_TUG:
    case STATE_HILL:
      controls.DoKey_Pull();
      controls.UpdateControl(touches);
      break;
    case STATE_SHOP:
      garage->UpdateGarage();
      break;
    case STATE_STORE:
      store->DoKey_Store();
      store->UpdateStore();
      break;
    case STATE_BRACKET:
      if (engine_.input.WasPressed(KeyCode::kT)) tug->tugselect();
      break;
    default:
      break;
  }
}

void kelm::Step() {
  crowd.Step();
  RunStateStep();
  wallet.Tick();
}

void kelm::RunStateStep() {
  switch (state) {
    case STATE_MAIN:
      farm->Step_Main();
      break;
    case STATE_PULL:
      pull->Step_Pull();
      break;
    case STATE_SHOP:
      garage->Step_Shop();
      break;
    case STATE_SEASON:
      season_screen->Step_Season();
      break;
    case STATE_STORE:
      store->Step_Store();
      break;
    case STATE_PRACTICE_PULL:
      practice->Step_PracticePull();
      break;
    case STATE_TUG:
      tug->Step_Tug();
      break;
    case STATE_HILL:
      hill->Step_Hill();
      break;
    default:  // the bracket waits for a tap
      break;
  }
}

// ---- The state machine ----

void kelm::ChangeState(int target, int /*source*/) {
  done = false;
  laststate = state;
  for (const Handle<Object>& root : ui.ui_go) Show(root, false);
  farm->NavLightOn(false);
  // A finger held across the change may never report its end to the new state's handlers.
  controls.FreeFingers();
  ExitState();
  EnterState(target);
  // Stored last, so that all that the entry calls still sees the old state.
  state = target;
}

void kelm::ExitState() {
  switch (state) {
    case STATE_SHOP:
      garage->Exit();
      break;
    case STATE_STORE:
      store->Exit();
      break;
    case STATE_PULL:
      pull->Exit();
      break;
    default:
      break;
  }
}

void kelm::EnterState(int target) {
  switch (target) {
    case STATE_MAIN:
      EnterMain();
      break;
    case STATE_PULL:
      EnterPull();
      break;
    case STATE_SHOP:
      EnterShop();
      break;
    case STATE_SEASON:
      season_screen->ChangeState_Season();
      break;
    case STATE_STORE:
      store->ChangeState_Store();
      Show(ui.ui_go[STATE_STORE], true);
      store->SetStoreVehicleInfo(false);
      store->UpdateWalker();
      break;
    case STATE_PRACTICE_PULL:
      EnterPracticePull();
      break;
    case STATE_BRACKET:
      EnterBracket();
      break;
    case STATE_TUG:
      EnterTug();
      break;
    case STATE_HILL:
      EnterHill();
      break;
    default:
      break;
  }
}

void kelm::EnterMain() {
  crowd.Hush();
  farm->NavLightOn(true);
  if (!scenery.farm_loaded) scenery.LoadFarm();
  scenery.SetTerrain(TERRAIN_FARM);
  if (!scenery.farm_texturemapped) scenery.SetupFarm();
  main_location = FarmSpotAfter(laststate);
  RebuildFarmTruck();
  if (!farm->showing_main_show_info) farm->SetShowMainInfo(false);
  farm->main_buttons_resize = true;
  farm->main_buttons_resize_dir = 1;
  Show(farm->ui.ui_main2season_skip, false);
  Show(farm->ui.ui_main_buttons, true);
  Show(ui.ui_go[STATE_MAIN], true);
  Show(farm->ui.ui_main_gauge_go, true);
  camera.cam_type = CAM_FARM;
  controls.SetClutch({0, 0}, main_tractor);
}

void kelm::RebuildFarmTruck() {
  if (main_tractor_go) DestroyVehicle(main_tractor_go, main_tractor);
  farm->CreateMainVehicle(c, i, false);
}

void kelm::EnterPull() {
  Show(light_go, true);
  const int v = RaceVenue();
  scenery.SetTerrain(v);
  pull->ResetPull(Terrains::start_pos[v][0], Terrains::start_rot[v][0], STATE_PULL);
  pull->step_pull_run_first = true;
  Show(ui.ui_go[STATE_PULL], true);
  controls.SetClutch({0, 0}, tractor[me]);
  show_add_weight = true;
  camera.cam_type = camera.last_cam_type;
}

void kelm::EnterShop() {
  constexpr Vec3 kGarageCamera{-29, 2.1f, 67.4f};
  scenery.SetTerrain(TERRAIN_FARM);
  camera.MakePerspective();
  Owner().SetPosition(kGarageCamera);
  main_location = MAIN_SHOP_IN;
  RebuildFarmTruck();
  garage->Enter();
  Show(ui.ui_go[STATE_SHOP], true);
}

void kelm::EnterPracticePull() {
  practice->ShowLastResults(c, i);
  camera.MakePerspective();
  practice->ResetPractice(Terrains::start_pos[TERRAIN_FARM][0], Terrains::start_rot[TERRAIN_FARM][0],
                          STATE_PRACTICE_PULL);
  controls.SetClutch({0, 0}, tractor[me]);
  camera.cam_type = camera.last_cam_type;
}

void kelm::EnterBracket() {
  if (tug->start_tug) {
    tug->this_tug = 0;
    tug->SetTugStartPosition();
  }
  Show(ui.ui_go[STATE_BRACKET], true);
}

void kelm::EnterTug() {
  Show(light_go, true);
  show_add_weight = false;
  scenery.SetTerrain(RaceVenue());
  tug->ResetTug();
  Show(ui.ui_go[STATE_TUG], true);
  controls.SetClutch({0, 0}, tractor[me]);
  camera.cam_type = CAM_TUG;
}

void kelm::EnterHill() {
  constexpr int kHillSlot = 2;
  Show(light_go, true);
  pull->do_grow_pullrank = true;
  show_add_weight = false;
  const int v = RaceVenue();
  scenery.SetTerrain(v);
  hill->ResetHill(Terrains::start_pos[v][kHillSlot], Terrains::start_rot[v][kHillSlot]);
  Show(ui.ui_go[STATE_HILL], true);
  camera.cam_type = v == GIZA_VENUE ? CAM_GIZA : CAM_HILL;
  controls.SetClutch({0, 0}, tractor[me]);
}

int kelm::RaceVenue() const {
  const Season* season = season_screen->season.get();
  if (season == nullptr) return TERRAIN_FARM;
  return SLib::race_venue[season->league][season->this_race];
}

void kelm::DestroyVehicle(Handle<Object> g, Handle<vehicle> v) {
  for (const Handle<Object>& effect : {explosion_ps, burn_ps}) {
    if (!effect) continue;
    effect->SetParent(nullptr);
    effect->SetActive(false);
  }
  if (v) {
    // The truck's own removal, which saves its damage, joins here when the truck is in the game.
    Destroy(g);
    Destroy(sled_go);
  }
  Destroy(junk_go);
  junk_go = engine_.scene.Create("junk");
}

void kelm::mainselect() {
  camera.cam_type = CAM_FARM;
  ChangeState(STATE_MAIN);
}

// ---- What a truck asks of the controller ----

TruckServices kelm::Services() {
  return {engine_.scene, engine_.physics, engine_.resources, engine_.prefs, engine_.audio, engine_.random};
}

float kelm::SledMass() const {
  const Season* season = season_screen->season.get();
  if (season == nullptr) return kSledMassOutsideSeason;
  return SLib::sled_mass[season->league][season->this_race];
}

Clip kelm::EngineStartClip() {
  return e_startengine;
}

void kelm::SetDamageBg(float damage) {
  hud->SetDamageBg(damage);
}

void kelm::SetDamage(float fill, bool show) {
  hud->SetDamage(fill, show);
}

void kelm::SetRepair(int repair, int sell, bool show) {
  hud->SetRepair(repair, sell, show);
}

void kelm::SetSledWeight(int added) {
  hud->SetSledWeight(added);
}

void kelm::DoExplosion(Object& chassis) {
  for (const Handle<Object>& effect : {explosion_ps, burn_ps}) {
    if (!effect) continue;
    effect->SetActive(true);
    effect->SetPosition(chassis.Position());
    effect->SetParent(&chassis);
    if (const Handle<ParticleSystem> particles = effect->GetInHierarchy<ParticleSystem>()) particles->Play();
  }
  if (const Handle<RigidBody> body = chassis.GetInHierarchy<RigidBody>()) body->AddForce(kExplosionPush);
}

void kelm::ChargeMoney(int amount, int rate) {
  wallet.QueuePayOut(amount, rate, Wallet::Pending::kReplace);
}

// ---- The start-up ----

void kelm::Start() {
  farm->quality = saved::Quality().Read(engine_.prefs);
  engine_.quality = farm->quality;
  analytics_.Start(settings_.analytics_key);
  engine_.target_frame_rate = kTargetFrameRate;
  explosion_ps = engine_.scene.Find("explosion_ps");
  burn_ps = engine_.scene.Find("burn_ps");
  Show(explosion_ps, false);
  Show(burn_ps, false);
  saved::DidARating().Write(engine_.prefs, 0);
  LoadProgress();
  farm->NavLights();
  LoadButtons();
  GiveRigItsTrigger();
  light_go = engine_.scene.Find("light");
  light = light_go ? light_go->GetInHierarchy<Light>() : nullptr;
  LoadAudio();
  state = STATE_MAIN;
  show_add_weight = false;
  show_add_weight_wait = 0.1f;
  standings->standings_slide_stop = static_cast<float>(static_cast<int>(engine_.screen.x) / 2 - 300);
  // The damage bars and the repair offer start hidden.
  SetDamage(0, false);
  SetRepair(0, 0, false);
  garage->SetCarouselMetrics(engine_.screen);
  ChangeState(STATE_MAIN);
  controls.SetPadMetrics(engine_.screen);
  controls.SetClutch({0, 0}, main_tractor);
  junk_go = engine_.scene.Create("junk");
  for (int k = 0; k < 2; ++k) hay->haybale_timer[k] = saved::HaybaleTimer(k).Read(engine_.prefs);
}

void kelm::LoadProgress() {
  const Prefs& prefs = engine_.prefs;
  c = saved::SelectedClass().Read(prefs);
  i = saved::SelectedIndex().Read(prefs);
  for (int k = 0; k < saved::kTruckClasses; ++k) {
    for (int j = 0; j < saved::kTrucksPerClass; ++j) store->vehicle_owned[k][j] = saved::Owned(k, j).Read(prefs);
  }
  store->vehicle_owned[0][0] = 1;  // the first truck is always owned
  controls.SetScreenMetrics(engine_.screen);
  wallet.Load();

  League& profile = *league;
  profile.my_id = saved::MyId().Read(prefs);
  profile.my_handle = saved::MyHandle().Read(prefs);
  profile.my_logo = saved::MyLogo().Read(prefs);
  profile.my_season = saved::MySeason().Read(prefs);
  profile.my_rank = saved::MyRank().Read(prefs);
  standings->my_rank_level = saved::MyRankLevel().Read(prefs);
  pull->fullpull_streak = saved::FullPullStreak().Read(prefs);
  standings->total_points = saved::CareerPoints().Read(prefs);
  standings->my_card = saved::MyCard().Read(prefs);
  if (profile.my_id > 0 && standings->total_points > 0) profile.Net_Do_Rank(standings->total_points);
  season_screen->show_season_truck_leave_once = saved::SeasonTruckLeaveOnce().Read(prefs);
  log::Debug("my id {}", profile.my_id);
  if (profile.my_id >= 0) season_screen->show_season_join = false;
}

void kelm::GiveRigItsTrigger() {
  camera.Attach(Owner(), engine_.physics);
}

void kelm::LoadButtons() {}

void kelm::LoadAudio() {}

}  // namespace game
