/*
 * Runs the game as a state machine: the engine's per-frame update and its controller step both
 * switch on `state` and hand the work to the area that owns that state. Start reads the save,
 * hooks the controls up, loads the sounds and then enters the farm through ChangeState. From there
 * a button handler or an area asks for the next state, and ChangeState hides the UI roots, lets
 * the old state clean up, sets the new one up and stores it last. The areas share the selected
 * truck (c, i), the farm truck and the event truck slots through the controller.
 */
#include "controller/kelm.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "career/career.h"
#include "career/farm.h"
#include "career/garage.h"
#include "career/hay.h"
#include "career/season_screen.h"
#include "career/standings.h"
#include "career/store.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "controller/saved_keys.h"
#include "controller/screen_refs.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "events/hill.h"
#include "events/hud.h"
#include "events/practice.h"
#include "events/pull.h"
#include "events/results.h"
#include "events/spawners.h"
#include "events/tug.h"
#include "league/league.h"
#include "truck/truck_keys.h"
#include "truck/vehicle.h"

namespace game {

namespace {

// In pounds or not, one value serves two cases in SledMass: no season in play, and a race whose
// table entry is zero or less.
constexpr float kSledMassOutsideSeason = 700;
constexpr int kTargetFrameRate = 60;

// The farm spot that a truck coming back from a state stands at.
int FarmSpotAfter(int laststate) {
  // States and farm spots are two separate numberings, so the state can't serve as a spot:
  // STATE_STORE is 4, but its spot MAIN_RIDES is 3. A truck leaving the garage gets MAIN_SHOP_OUT,
  // not the MAIN_SHOP_IN that EnterShop used.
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
      // Catches the pull, the bracket, the tug and the hill, and also STATE_MAIN itself, which is
      // the last state at start-up.
      return KelmIds::MAIN_START;
  }
}

// One fixed control and what a tap on it does.
struct Binding {
  Handle<Button> button;
  std::function<void()> handler;
};

// A button that the scene doesn't provide is passed over, so one table can list controls that may
// be absent. The elements of an initializer list are const, so the handler is copied into the
// button, not moved.
void Bind(std::initializer_list<Binding> bindings) {
  for (const Binding& binding : bindings) {
    if (binding.button) binding.button->on_click.Add(binding.handler);
  }
}

void BindChange(const Handle<Slider>& slider, std::function<void()> handler) {
  if (slider) slider->on_change.Add(std::move(handler));
}

}  // namespace

// Members are built in the order of their declaration in kelm.h, not in the order written here.
// Hay must stay declared before scenery, and career before league, because the later one is handed
// a reference to the earlier. `engine_` and `settings_` come after the areas: an area's
// constructor may keep the controller reference but must not call GetEngine() yet, and the league
// options are read from `settings` before it is moved away.
kelm::kelm(Engine& engine, Settings settings)
    : wallet(money, engine.prefs),
      crowd(engine.random),
      hud(std::make_unique<Hud>(*this)),
      hay(std::make_unique<Hay>(*this)),
      scenery(*this, engine.scene, *hay),
      spawners(std::make_unique<Spawners>(*this)),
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
      career(std::make_unique<Career>(engine.prefs)),
      league(std::make_unique<League>(engine.prefs, engine.random, *career, LeagueOptionsFrom(settings))),
      engine_(engine),
      settings_(std::move(settings)) {
  money = 5000;  // replaced by the saved money at start-up
}

// Defined here because the header only forward-declares the area classes, and a unique_ptr needs
// the complete type to delete its object.
kelm::~kelm() = default;

// ---- The two loops ----

void kelm::Update(float frame_time) {
  // The guard makes the flag rise once, on the frame that crosses zero: with 0.01 s left, a 0.016
  // s frame gives -0.006 and passes the test, and later frames skip the block unless the timer is
  // set above zero again. An answer given during this run suppresses the prompt.
  if (interstish_timer > 0) {
    interstish_timer -= frame_time;
    if (interstish_timer <= 0 && saved::DidARating().Read(engine_.prefs) == 0) ok_show_rating = true;
  }
  RunInput();
}

// Runs once a frame, while the area's simulation runs in RunStateStep. The case is picked before
// its calls are made, so if a key call changes the state, the touch call after it still runs for
// the old one. The season screen has no case, and its buttons act through their click handlers.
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
      // Key T does what a tap on the bracket button does; LoadButtons binds that button to the
      // same tugselect.
      if (engine_.input.WasPressed(KeyCode::kT)) tug->tugselect();
      break;
    default:
      break;
  }
}

// The crowd and the wallet run in all states, even in the bracket, which has no step of its own.
// The wallet comes last, so that a payment queued by the state's step is already there for this
// tick.
void kelm::Step() {
  crowd.Step();
  RunStateStep();
  wallet.Tick();
}

// If a step changes the state, the new state's step first runs on the next call, because the
// switch has already chosen its case.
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
  // Taken before EnterState, because EnterMain picks the truck's farm spot from it.
  laststate = state;
  // Hides the target's root as well; an entry that wants its root on the screen must show it again
  // after this. The same goes for the navigation light, which EnterMain switches back on.
  for (const Handle<Object>& root : ui.ui_go) Show(root, false);
  farm->NavLightOn(false);
  // A finger held across the change may never report its end to the new state's handlers.
  controls.FreeFingers();
  // ExitState switches on `state`, so it needs the old value here. Entry code must not call
  // ChangeState itself: the outer call would then overwrite the inner one's state with its own
  // target.
  ExitState();
  EnterState(target);
  // Stored last, so that all that the entry calls still sees the old state.
  state = target;
}

// States without a case leave their objects in place. The farm truck, for one, isn't removed here
// but by RebuildFarmTruck at the next entry to the farm or the garage.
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
    case STATE_SEASON:
      season_screen->Exit();
      break;
    default:
      break;
  }
}

// While this runs, `state` is still the old one, so code called from here that depends on the new
// state must be told it, as ResetPull and ResetPractice are. The target must be one of the state
// ids below STATE_COUNT, each of which has a case.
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
  show_add_weight = false;  // a sled still loading is left behind
  farm->NavLightOn(true);
  // The two flags keep the farm's loading and its set-up from being repeated on later visits. The
  // set-up comes after both the load and the terrain change.
  if (!scenery.farm_loaded) scenery.LoadFarm();
  scenery.SetTerrain(TERRAIN_FARM);
  if (!scenery.farm_texturemapped) scenery.SetupFarm();
  // Must come before RebuildFarmTruck, since the new truck is placed at main_location. A spot set
  // earlier is overwritten: coming from the garage gives MAIN_SHOP_OUT, coming from a tug gives
  // MAIN_START.
  main_location = FarmSpotAfter(laststate);
  RebuildFarmTruck();
  // The call is skipped while the flag is set, so that info which is already showing stays.
  if (!farm->showing_main_show_info) farm->SetShowMainInfo(false);
  farm->main_buttons_resize = true;
  farm->main_buttons_resize_dir = 1;
  Show(farm->ui.ui_main2season_skip, false);
  Show(farm->ui.ui_main_buttons, true);
  Show(ui.ui_go[STATE_MAIN], true);
  Show(farm->ui.ui_main_gauge_go, true);
  camera.cam_type = CAM_FARM;
  // Comes after RebuildFarmTruck; earlier, the clutch would be given the truck that is about to be
  // destroyed.
  controls.SetClutch({0, 0}, main_tractor);
}

// The old truck goes first, so that its damage is saved before the next one is created. Building
// anew also picks up a change of the selected truck (c, i). At start-up there is no old truck and
// the first line does nothing.
void kelm::RebuildFarmTruck() {
  if (main_tractor_go) DestroyVehicle(main_tractor_go, main_tractor);
  farm->CreateMainVehicle(c, i, false);
}

void kelm::EnterPull() {
  Show(light_go, true);
  // The venue is at once the terrain to set and the row of the start tables; outside a season it
  // is the farm, row 0.
  const int v = RaceVenue();
  scenery.SetTerrain(v);
  pull->ResetPull(Terrains::start_pos[v][Terrains::kPullStart], Terrains::start_rot[v][Terrains::kPullStart],
                  STATE_PULL);
  pull->step_pull_run_first = true;
  Show(ui.ui_go[STATE_PULL], true);
  controls.SetClutch({0, 0}, tractor[me]);
  // The pull is the entry that turns this on; the farm, the tug and the hill turn it off, so that
  // it isn't carried over from an earlier pull.
  show_add_weight = true;
  // The pull and the practice return to the camera kind remembered from before, while the tug and
  // the hill set a fixed one.
  camera.cam_type = camera.last_cam_type;
}

void kelm::EnterShop() {
  constexpr Vec3 kGarageCamera{-29, 2.1f, 67.4f};
  scenery.SetTerrain(TERRAIN_FARM);
  camera.MakePerspective();
  // The controller sits on the camera object, so moving its owner moves the view.
  Owner().SetPosition(kGarageCamera);
  Owner().SkipSmoothing();  // a cut, not a move
  // Set before the rebuild, so that the new truck stands inside the garage; garage->Enter then
  // runs with that truck in place.
  main_location = MAIN_SHOP_IN;
  RebuildFarmTruck();
  garage->Enter();
  Show(ui.ui_go[STATE_SHOP], true);
}

// Practice takes its start spot from the farm's row of the tables, whatever season is in play. No
// terrain is set here, so the farm's must already be in place.
void kelm::EnterPracticePull() {
  practice->ShowLastResults(c, i);
  camera.MakePerspective();
  practice->ResetPractice(Terrains::start_pos[TERRAIN_FARM][Terrains::kPullStart],
                          Terrains::start_rot[TERRAIN_FARM][Terrains::kPullStart], STATE_PRACTICE_PULL);
  controls.SetClutch({0, 0}, tractor[me]);
  camera.cam_type = camera.last_cam_type;
}

void kelm::EnterBracket() {
  // With start_tug set, the bracket begins again at tug 0 with fresh start positions; otherwise
  // this_tug is kept and the bracket goes on where it stood.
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
  Show(light_go, true);
  pull->do_grow_pullrank = true;
  show_add_weight = false;
  const int v = RaceVenue();
  scenery.SetTerrain(v);
  hill->ResetHill(Terrains::start_pos[v][Terrains::kHillStart], Terrains::start_rot[v][Terrains::kHillStart]);
  Show(ui.ui_go[STATE_HILL], true);
  // Venue 9 gets CAM_GIZA; the other venues share CAM_HILL.
  camera.cam_type = v == GIZA_VENUE ? CAM_GIZA : CAM_HILL;
  controls.SetClutch({0, 0}, tractor[me]);
}

// Goes by the stored state, so during ChangeState it still answers for the old one. The handle may
// be empty even in a driving state, if no truck has been built.
Handle<vehicle> kelm::PlayerTruck() const {
  switch (state) {
    case STATE_MAIN:
    case STATE_SHOP:
      return main_tractor;
    case STATE_PULL:
    case STATE_PRACTICE_PULL:
    case STATE_TUG:
    case STATE_HILL:
      return tractor[me];
    default:  // the season screen, the store and the bracket drive none
      return nullptr;
  }
}

// The season's league and race number index the table directly, so both must lie within it.
// Without a season the answer is the farm, which is also a valid row of the start tables.
int kelm::RaceVenue() const {
  const Season* season = season_screen->season.get();
  if (season == nullptr) return TERRAIN_FARM;
  return SLib::race_venue[season->league][season->this_race];
}

// TruckDestroy has to run while the truck still exists, hence before both Destroy calls. The
// controller has a single sled handle, not one for each truck, so removing either truck takes the
// sled along. The junk object is replaced by a new one, so that junk_go names a live object
// afterwards.
void kelm::DestroyVehicle(Handle<Object> g, Handle<vehicle> v) {
  effects.StopExplosion();
  if (v) {
    if (v->created) v->TruckDestroy();  // saves its damage; a truck never built has none to save
    Destroy(v);
    Destroy(g);
    Destroy(sled_go);
  }
  Destroy(junk_go);
  junk_go = engine_.scene.Create("junk");
}

void kelm::mainselect() {
  // EnterMain sets the same kind, but setting it here as well means that the old state's exit code
  // already sees the farm camera.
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
  // A race whose schedule holds no sled weight pulls the everyday sled.
  const float mass = SLib::sled_mass[season->league][season->this_race];
  return mass > 0 ? mass : kSledMassOutsideSeason;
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

// The offer is kept in two places, the event display and the garage; both are told, so that they
// agree.
void kelm::SetRepair(int repair, int sell, bool show) {
  hud->SetRepair(repair, sell, show);
  garage->SetRepairOffer(repair, sell, show);
}

// Practice has a weight display of its own. The choice goes by the stored state, which changes
// only at the end of ChangeState.
void kelm::SetSledWeight(int added) {
  if (state == STATE_PRACTICE_PULL) {
    practice->SetPracticeSledWeight(added);
  } else {
    hud->SetSledWeight(added);
  }
}

void kelm::DoExplosion(Object& chassis) {
  effects.DoExplosion(chassis);
}

// Nothing is taken at once: the amount is queued, and the wallet works on it in its tick at the
// end of the controller step.
void kelm::ChargeMoney(int amount, int rate) {
  wallet.QueuePayOut(amount, rate, Wallet::Pending::kReplace);
}

// ---- The start-up ----

// In this order: later steps rely on what the earlier ones read and built.
void kelm::Start() {
  // A stored level outside 0 to 5 reads as 5, the default.
  farm->quality = saved::Quality().Read(engine_.prefs);
  engine_.quality = farm->quality;
  analytics_.Start(settings_.analytics_key);
  engine_.target_frame_rate = kTargetFrameRate;
  effects = Explosion(engine_.scene.Find("explosion_ps"), engine_.scene.Find("burn_ps"));
  effects.StopExplosion();
  // Cleared at every start, so an answer holds for one run and the prompt can come up again in the
  // next.
  saved::DidARating().Write(engine_.prefs, 0);
  // Sets the truck (c, i) that the damage bar and the first farm truck below depend on.
  LoadTrucks();
  garage->SetCarouselSizes(engine_.screen);
  controls.SetScreenMetrics(engine_.screen);
  wallet.Load();
  LoadProfile();
  farm->NavLights();
  LoadButtons();
  GiveRigItsTrigger();
  light_go = engine_.scene.Find("light");
  light = light_go ? light_go->GetInHierarchy<Light>() : nullptr;
  LoadAudio();
  // Set by hand so that the ChangeState below has an old state to leave: STATE_MAIN has no exit
  // work, and as the last state it puts the truck at MAIN_START.
  state = STATE_MAIN;
  show_add_weight = false;
  show_add_weight_wait = 0.1f;
  practice->PlaceBonusSign();
  Bind({{farm->ui.ui_main_quality_b, [this] { farm->qualityselect(); }}});
  // The cast comes before the division, so an odd width is rounded down: 1335 gives 667, and the
  // slide stops at 367.
  const int half_width = static_cast<int>(engine_.screen.x) / 2;  // whole pixels
  standings->standings_slide_stop = static_cast<float>(half_width - 300);
  // The damage bars and the repair offer start hidden.
  SetDamage(truck_keys::ReadDamage(engine_.prefs, c, i), false);
  SetRepair(0, 0, false);
  garage->SetCarouselSizes(engine_.screen);
  garage->SetCarouselCentre(engine_.screen);
  // Comes after the references, buttons and sounds are in place, since entering the farm builds
  // the truck and shows the UI.
  ChangeState(STATE_MAIN);
  controls.SetPadMetrics(engine_.screen);
  // EnterMain made the same call before the pad metrics were set; this one follows them.
  controls.SetClutch({0, 0}, main_tractor);
  // The first RebuildFarmTruck had no old truck to destroy and so made no junk object. The first
  // one is made here, and DestroyVehicle replaces it from then on.
  junk_go = engine_.scene.Create("junk");
  for (int k = 0; k < 2; ++k) hay->haybale_timer[k] = saved::HaybaleTimer(k).Read(engine_.prefs);
}

// Each key falls back by itself: a save with c = 7 and i = 2 gives truck (0, 2), not the default
// pair (0, 1).
void kelm::LoadTrucks() {
  const Prefs& prefs = engine_.prefs;
  c = saved::SelectedClass().Read(prefs);
  i = saved::SelectedIndex().Read(prefs);
  for (int k = 0; k < saved::kTruckClasses; ++k) {
    for (int j = 0; j < saved::kTrucksPerClass; ++j) store->vehicle_owned[k][j] = saved::Owned(k, j).Read(prefs);
  }
  store->vehicle_owned[0][0] = 1;  // the first truck is always owned, in memory only
}

void kelm::LoadProfile() {
  const Prefs& prefs = engine_.prefs;
  League& profile = *league;
  profile.Load();
  career->Load();
  pull->fullpull_streak = saved::FullPullStreak().Read(prefs);
  // Needs both loads above: the id comes from the league, the points from the career. With an id
  // of 12 and no points, no rank is asked for, yet the join prompt is still turned off below.
  if (profile.my_id > 0 && career->total_points > 0) profile.Net_Do_Rank(career->total_points);
  season_screen->show_season_truck_leave_once = saved::SeasonTruckLeaveOnce().Read(prefs);
  log::Debug("my id {}", profile.my_id);
  // An id of 0 counts as a profile here, though it asked for no rank above.
  if (profile.my_id >= 0) season_screen->show_season_join = false;
}

void kelm::GiveRigItsTrigger() {
  camera.Attach(Owner(), engine_.physics);
}

// The handlers run long after this function has returned. They capture references to the areas,
// which live as long as the controller, and must not capture a local variable by reference.
void kelm::LoadButtons() {
  Farm& f = *farm;
  Garage& g = *garage;
  SeasonScreen& s = *season_screen;
  Store& st = *store;
  Hay& h = *hay;
  Bind({
      {f.ui.ui_main_button[0], [&g] { g.garageselect(); }},
      {f.ui.ui_main_button[1], [&st] { st.ridesselect(); }},
      {f.ui.ui_main_button[2], [&s] { s.seasonselect(); }},
      {f.ui.ui_main_button[3], [this] { practice->practiceselect(); }},
      {f.ui.ui_main_info_b, [&f] { f.maininfoselect(); }},
      {h.ui.ui_farming_camera_b, [&h] { h.haycameraselect(); }},
  });
  Show(controls.ui.ui_clutch_pedal_go[0], false);  // the farm hub has no clutch pedal
  Bind({
      {f.ui.ui_main_sandwich_b, [&f] { f.sandwichselect(); }},
      {f.ui.ui_main2season_skip_b, [&s] { s.main2seasonskipselect(); }},
      {h.ui.ui_farming_warning_b, [&h] { h.hayleaveselect(); }},
      {h.ui.ui_farming_complete_b, [&h] { h.haycompleteselect(); }},
      {h.ui.ui_farming_done_b, [&h] { h.haydoneselect(); }},
      {g.ui.ui_garage_buy, [&g] { g.partbuyselect(); }},
      {g.ui.garage_button_bar[0], [this] { mainselect(); }},
      {g.ui.garage_button_bar[2], [&s] { s.seasonselect(); }},
      {g.ui.ui_garage_repair_b, [&g] { g.garagerepairselect(); }},
      {g.ui.weight_rear_less_b, [&g] { g.weightremoverearselect(); }},
      {g.ui.weight_rear_more_b, [&g] { g.weightaddrearselect(); }},
      {g.ui.weight_front_less_b, [&g] { g.weightremovefrontselect(); }},
      {g.ui.weight_front_more_b, [&g] { g.weightaddfrontselect(); }},
      {g.ui.ui_garage_setup_b, [&g] { g.setuppanelcloseselect(); }},
  });
  BindChange(g.ui.rear_suspension, [&g] { g.rearsuspensionvaluechanged(); });
  BindChange(g.ui.front_suspension, [&g] { g.frontsuspensionvaluechanged(); });
  // The garage, season and store bars are laid out alike: slot 0 leads back to the farm, slot 2 to
  // another screen. Slot 1 gets no handler here.
  Bind({
      {pull->ui.ui_season_go_b, [this] { pull->pullselect(); }},
      {s.ui.season_button_bar[0], [this] { mainselect(); }},
      {s.ui.season_button_bar[2], [&g] { g.garageselect(); }},
      {standings->ui.ui_season_rank_b, [this] { standings->rankselect(); }},
      {standings->ui.ui_season_resign_b, [this] { standings->seasonquitselect(); }},
      {standings->ui.ui_season_cut_b, [this] { standings->cutselect(); }},
  });
  for (int league_number = 0; league_number < static_cast<int>(s.ui.ui_season_league_b.size()); ++league_number) {
    // The number is captured by value, so each button keeps its own; a reference would refer to a
    // loop variable that no longer exists at the tap.
    Bind({{s.ui.ui_season_league_b[league_number], [&s, league_number] { s.leagueselect(league_number); }}});
  }
  Bind({
      {camera.ui.ui_pull_camera_icon, [this] { camera.camselect(); }},
      {tug->ui.ui_tug_finish_b, [this] { tug->tugleaveselect(); }},
      {pull->ui.ui_pulloff_b, [this] { pull->pulloffselect(); }},
      {results->ui.ui_result_skip_b, [this] { results->resultskipselect(); }},
      {pull->ui.ui_final_b, [this] { pull->leavepullselect(); }},
      {results->ui.ui_hill_result_skip_b, [this] { results->hillresultskipselect(); }},
      {hill->ui.ui_hill_final_b, [this] { hill->leavehillselect(); }},
      {tug->ui.ui_bracket_b, [this] { tug->tugselect(); }},
  });
  // This local name hides the controller's `hud` member for the rest of the function.
  const Pull::Ui& hud = pull->ui;
  for (size_t k = 0; k < hud.ui_damage_repair_b.size(); ++k) {
    // The two lists may differ in length, so the size is tested before the element is read. With
    // three repair buttons and two fix objects, button 2 gets no handler.
    if (k < hud.ui_damage_fix_go.size() && hud.ui_damage_fix_go[k]) {
      Bind({{hud.ui_damage_repair_b[k], [&g] { g.repairselect(); }}});
    }
  }
  // The salvage buttons all call one handler, which isn't told which of them was tapped.
  for (const Handle<Button>& salvage : g.ui.ui_damage_salvage_b) Bind({{salvage, [&g] { g.salvageselect(); }}});
  Bind({
      {st.ui.store_button_bar[0], [this] { mainselect(); }},
      {st.ui.store_button_bar[2], [&g] { g.garageselect(); }},
      {st.ui.ui_store_vehicle_next_b, [&st] { st.vehiclenextselect(); }},
      {st.ui.ui_store_vehicle_last_b, [&st] { st.vehiclelastselect(); }},
      {st.ui.ui_store_back_b, [&st] { st.storebackselect(); }},
      {practice->ui.ui_practice_pull, [this] { practice->practiceresetselect(); }},
      {practice->ui.ui_practice_quit, [this] { practice->practicequitselect(); }},
      {standings->ui.ui_season_rate_ok_b, [this] { standings->rateselect(); }},
      {standings->ui.ui_season_rate_no_b, [this] { standings->norateselect(); }},
  });
}

namespace {

// A numbered family of clips: "<stem>0", "<stem>1", ...
template <size_t N>
void LoadNumbered(Resources& resources, std::array<Clip, N>& clips, const std::string& stem) {
  // The array's size decides how many clips are loaded: three slots with the stem
  // "Audio/laugh/laugh_" ask for laugh_0 to laugh_2. Enlarging an array therefore calls for more
  // numbered files.
  for (size_t k = 0; k < N; ++k) clips[k] = resources.clips.Load(stem + std::to_string(k));
}

// Adds a new source to the named object. If the scene has no such object the result is empty, so
// users of the handle must allow for that.
Handle<AudioSource> AddSourceTo(Scene& scene, Audio& audio, std::string_view name) {
  const Handle<Object> holder = scene.Find(name);
  return holder ? holder->Add<AudioSource>(audio) : nullptr;
}

}  // namespace

void kelm::LoadAudio() {
  Resources& resources = engine_.resources;
  // This source is already on the camera object and is looked up, while the three below are added.
  crowd.audio = Owner().Get<AudioSource>();
  wallet.ui.money_audio = AddSourceTo(engine_.scene, engine_.audio, "audio_0");
  crowd.crowd_audio = AddSourceTo(engine_.scene, engine_.audio, "audio_1");
  pull->riff_audio = AddSourceTo(engine_.scene, engine_.audio, "audio_2");

  // The path is a view, valid during the call only; the strings joined in the loops below are gone
  // once their statement ends.
  const auto load = [&resources](Clip& clip, std::string_view path) { clip = resources.clips.Load(path); };
  load(pull->wood, "Audio/wood");
  constexpr std::array<std::string_view, 10> kRiffs = {"riffone", "rifftwo",   "riffthree", "rifffour", "rifffive",
                                                       "riffsix", "riffseven", "riffeight", "riffnine", "rifften"};
  // The files are named in words, so LoadNumbered can't serve them. The riff array needs at least
  // ten slots, with riffone in slot 0.
  for (size_t k = 0; k < kRiffs.size(); ++k) load(pull->riff[k], "Audio/riff/" + std::string(kRiffs[k]));
  LoadNumbered(resources, crowd.e_laugh, "Audio/laugh/laugh_");
  load(farm->bridge, "Audio/bridge");
  load(garage->light_buzz, "Audio/light_buzz");
  load(wallet.ui.money_add_audio, "Audio/countlife");
  load(wallet.ui.money_rm_audio, "Audio/removelife");
  load(garage->partbuy_audio, "Audio/partbuy");
  SeasonScreen& departure = *season_screen;
  load(departure.semi_fo, "Audio/diesel/modified_fo");
  load(departure.semi_stop, "Audio/diesel/modified_stop");
  load(departure.semi_idle, "Audio/diesel/modified_idle");
  load(departure.semi_start, "Audio/diesel/modified_start");
  load(hay->hydro_start, "Audio/hydro_start");
  load(hay->hydro_go, "Audio/hydro_go");
  load(hay->hydro_stop, "Audio/hydro_stop");
  load(hay->fork_audio_start, "Audio/fork_audio_start");
  load(hay->fork_audio_go, "Audio/fork_audio_go");
  load(hay->fork_audio_stop, "Audio/fork_audio_stop");
  load(farm->e_cricket, "Audio/crickets");
  load(controls.e_stall, "Audio/stall");
  load(e_startengine, "Audio/startengine");
  load(controls.e_clutchtutorial, "Audio/clutchtutorial_0");
  load(practice->e_temptutorial, "Audio/temptutorial");
  LoadNumbered(resources, crowd.crowd_announcer, "Audio/crowd/announcer_");
  // The slots don't match the file numbers: slot 0 holds cheer_4, slot 1 holds cheer_0 and slot 4
  // holds cheer_3. Code that picks a cheer must go by the slot.
  constexpr std::array<int, 5> kCheerOrder = {4, 0, 1, 2, 3};
  for (size_t k = 0; k < kCheerOrder.size(); ++k) {
    load(crowd.crowd_cheer[k], "Audio/crowd/cheer_" + std::to_string(kCheerOrder[k]));
  }
  LoadNumbered(resources, store->footfall, "Audio/footfall_");
}

}  // namespace game
