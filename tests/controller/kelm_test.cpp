/*
 * Drives the whole controller through start-up, changes of state and single frames, and checks
 * what each leaves behind: state numbers, the farm truck, the camera, saved progress, touch zones
 * and the garage's furniture. A test that needs saved values sets them before Start, which is when
 * they are read. Scene objects reach the controller through its UI slots or by their names. After
 * that the test calls ChangeState, Step, Update or a button's click. Handles copied beforehand
 * turn false when their object is destroyed, which is how removals are seen.
 */
#include "controller/kelm.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "career/career.h"
#include "career/farm.h"
#include "career/garage.h"
#include "career/season_screen.h"
#include "career/standings.h"
#include "career/store.h"
#include "catalogs/slib.h"
#include "controller_fixture.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "events/practice.h"
#include "events/pull.h"
#include "events/tug.h"
#include "league/league.h"

namespace game {
namespace {

using testing::ControllerTest;

// Tells of each time its object is shown or hidden.
class ShownProbe final : public Component {
 public:
  explicit ShownProbe(std::function<void(bool)> heard) : heard_(std::move(heard)) {}

 private:
  // Runs inside the call that shows or hides the object, so the callback sees the controller
  // halfway through a change of state.
  void OnShownChanged(bool shown) override { heard_(shown); }
  std::function<void(bool)> heard_;
};

class KelmTest : public ControllerTest {
 protected:
  // Opens a season whose race `race` of league `league` is next.
  void OpenSeason(int league, int race) {
    game().season_screen->season = std::make_unique<Season>(prefs(), *game().career, *game().league);
    // Written after construction, so that they override whatever league and race the new season
    // starts with.
    game().season_screen->season->league = league;
    game().season_screen->season->this_race = race;
  }
};

TEST_F(KelmTest, ChangeStateLeavesTheOldStateBeforeEnteringTheNewAndStoresTheNumberLast) {
  game().Start();
  game().ChangeState(kelm::STATE_PULL);
  // Set so that the probes can tell that the change clears it before the old state is left, and
  // not merely by the end.
  game().done = true;

  struct Heard {
    std::string what;
    int state, laststate;
    bool done;
  };
  std::vector<Heard> heard;
  const auto listen = [&](const std::string& what) {
    // The three values are copied at the moment of the call. Reading them after ChangeState would
    // show only the final ones.
    return [&, what](bool) { heard.push_back({what, game().state, game().laststate, game().done}); };
  };
  const Handle<Object> out_of_course = MakeObject("ui_season_oob_go");
  out_of_course->Add<ShownProbe>(listen("exit"));
  game().pull->ui.ui_season_oob_go = out_of_course;
  const Handle<Object> farm_root = MakeObject("ui_main");
  // Hidden before the probe is added, so this hiding is not recorded and the later showing is a
  // real change that the probe hears.
  farm_root->SetActive(false);
  farm_root->Add<ShownProbe>(listen("entry"));
  game().ui.ui_go[kelm::STATE_MAIN] = farm_root;

  game().ChangeState(kelm::STATE_MAIN);

  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].what, "exit");
  EXPECT_EQ(heard[1].what, "entry");
  // During both exit and entry, laststate and state both hold the state being left: laststate is
  // written first and state last. Code that runs on entry and reads state therefore still sees the
  // old number.
  for (const Heard& each : heard) {
    SCOPED_TRACE(each.what);
    EXPECT_EQ(each.state, kelm::STATE_PULL);
    EXPECT_EQ(each.laststate, kelm::STATE_PULL);
    EXPECT_FALSE(each.done);
  }
  EXPECT_EQ(game().state, kelm::STATE_MAIN);
  EXPECT_EQ(game().laststate, kelm::STATE_PULL);
  EXPECT_TRUE(farm_root->IsActive());
}

TEST_F(KelmTest, ChangeStateHidesEveryStateRootThatIsThere) {
  game().Start();
  std::vector<Handle<Object>> roots;
  for (int s = 0; s < kelm::STATE_COUNT; ++s) {
    if (s == kelm::STATE_SEASON) continue;  // an empty slot is skipped
    roots.push_back(MakeObject("root"));
    game().ui.ui_go[s] = roots.back();
  }
  // Not the departure, which plays on the farm and so shows the farm's root.
  game().season_screen->show_season_truck_leave = false;
  game().ChangeState(kelm::STATE_SEASON);
  for (const Handle<Object>& root : roots) EXPECT_FALSE(root->IsActive());
}

TEST_F(KelmTest, TheFarmTruckComesBackAtTheSpotOfTheStateItLeft) {
  game().Start();
  EXPECT_EQ(game().main_location, kelm::MAIN_START);  // the first farm entry, at start-up
  OpenSeason(0, 0);
  struct Case {
    int from;
    int spot;
  };
  // Four states have a spot of their own on the farm. The others, including a change from the farm
  // to itself, put the truck at MAIN_START.
  const Case cases[] = {
      {kelm::STATE_SHOP, kelm::MAIN_SHOP_OUT}, {kelm::STATE_STORE, kelm::MAIN_RIDES},
      {kelm::STATE_SEASON, kelm::MAIN_SEASON}, {kelm::STATE_PRACTICE_PULL, kelm::MAIN_PRACTICE},
      {kelm::STATE_PULL, kelm::MAIN_START},    {kelm::STATE_TUG, kelm::MAIN_START},
      {kelm::STATE_BRACKET, kelm::MAIN_START}, {kelm::STATE_MAIN, kelm::MAIN_START},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.from);
    game().ChangeState(test.from);
    // The shop is entered through one spot and left through another: MAIN_SHOP_IN is set on the
    // way in and replaced by MAIN_SHOP_OUT on the return.
    if (test.from == kelm::STATE_SHOP) {
      EXPECT_EQ(game().main_location, kelm::MAIN_SHOP_IN);
    }
    // Copied before the return, because main_tractor_go will name the new truck afterwards. The
    // copy still refers to the old one and turns false once that is destroyed.
    const Handle<Object> left_behind = game().main_tractor_go;
    // The practice has already put its own truck and sled in the farm truck's place.
    const bool farm_truck_there = static_cast<bool>(left_behind);
    const Handle<Object> its_sled = game().sled_go;
    game().ChangeState(kelm::STATE_MAIN);
    EXPECT_EQ(game().main_location, test.spot);
    EXPECT_FALSE(left_behind) << "the truck is built anew";
    if (farm_truck_there) {
      EXPECT_FALSE(its_sled) << "its sled goes with it";
    }
    ASSERT_TRUE(game().main_tractor_go);
    EXPECT_EQ(game().main_tractor_go->Position(), Farm::main_pos[test.spot]);
    EXPECT_NEAR(game().main_tractor_go->EulerAngles().y, Farm::main_rot[test.spot].y, 0.01f);
  }
}

TEST_F(KelmTest, EachEntrySetsItsCameraKind) {
  game().Start();
  EXPECT_EQ(game().camera.cam_type, kelm::CAM_FARM);
  // The pull takes its camera from last_cam_type, so the view that was last chosen comes back.
  // CAM_SIDE is set here to make that visible.
  game().camera.last_cam_type = kelm::CAM_SIDE;
  OpenSeason(0, 0);
  game().ChangeState(kelm::STATE_PULL);
  EXPECT_EQ(game().camera.cam_type, kelm::CAM_SIDE);
  EXPECT_TRUE(game().show_add_weight);
  game().ChangeState(kelm::STATE_TUG);
  EXPECT_EQ(game().camera.cam_type, kelm::CAM_TUG);
  EXPECT_FALSE(game().show_add_weight);

  // A hill climb at the pyramid has its own camera.
  for (int league = 0; league < 6; ++league) {
    // Walks the whole table instead of naming one race, so both outcomes are checked wherever the
    // table puts its hill climbs. The season has to be opened before each entry, because the venue
    // comes from its league and race.
    for (int race = 0; race < 9; ++race) {
      if (SLib::race_type[league][race] != SLib::RACE_TYPE_HILL) continue;
      OpenSeason(league, race);
      game().ChangeState(kelm::STATE_HILL);
      const int venue = SLib::race_venue[league][race];
      EXPECT_EQ(game().venue, venue);
      EXPECT_EQ(game().camera.cam_type, venue == kelm::GIZA_VENUE ? kelm::CAM_GIZA : kelm::CAM_HILL) << venue;
    }
  }
  // Goes back to the farm by the other route, which must restore the camera and the venue just as
  // a change of state does.
  game().mainselect();
  EXPECT_EQ(game().camera.cam_type, kelm::CAM_FARM);
  EXPECT_EQ(game().venue, kelm::TERRAIN_FARM);
}

TEST_F(KelmTest, ANewTugRaceDrawsANewBracketAndAReturnFromAMatchKeepsIt) {
  game().Start();
  game().tug->this_tug = 2;
  // The flag alone decides. When it is false, the bracket keeps the match it had reached, here 2;
  // when it is true, the count goes back to 0.
  game().tug->start_tug = false;
  game().ChangeState(kelm::STATE_BRACKET);
  EXPECT_EQ(game().tug->this_tug, 2);
  game().tug->start_tug = true;
  game().ChangeState(kelm::STATE_BRACKET);
  EXPECT_EQ(game().tug->this_tug, 0);
}

TEST_F(KelmTest, AFirstStartGivesTheNewGame) {
  game().Start();
  EXPECT_EQ(game().money, 33000);
  EXPECT_EQ(game().c, 0);
  EXPECT_EQ(game().i, 1);
  EXPECT_EQ(game().store->vehicle_owned[0][0], 1);
  EXPECT_EQ(game().store->vehicle_owned[0][1], 0);
  EXPECT_EQ(prefs().Get("owned[0][0]"), std::nullopt);  // owned in memory only
  EXPECT_EQ(game().farm->quality, 5);
  EXPECT_EQ(game().league->my_id, -1);
  EXPECT_TRUE(game().season_screen->show_season_join);
  EXPECT_EQ(game().state, kelm::STATE_MAIN);
  EXPECT_TRUE(game().junk_go);
}

// Each value is checked by itself and falls back to its own default, so one damaged entry does not
// spoil the others. The last one has the wrong type, text in place of a number, and money then
// starts at 33000.
TEST_F(KelmTest, AStartReadsDamagedProgressAsTheDefaults) {
  prefs().Set("c", 9);
  prefs().Set("i", -2);
  prefs().Set("quality", 11);
  prefs().Set("my_logo", 99);
  prefs().Set("my_card", 7);
  prefs().Set("my_rank_level", 40);
  prefs().Set("fullpull_streak", 12);
  prefs().Set("ld", std::string("a lot"));
  game().Start();
  EXPECT_EQ(game().c, 0);
  EXPECT_EQ(game().i, 1);
  EXPECT_EQ(game().farm->quality, 5);
  // The engine receives the checked quality, not the 11 that was stored.
  EXPECT_EQ(engine_.quality, 5);
  EXPECT_EQ(game().league->my_logo, -1);
  EXPECT_EQ(game().career->my_card, -1);
  EXPECT_EQ(game().career->my_rank_level, 0);
  EXPECT_EQ(game().pull->fullpull_streak, 0);
  EXPECT_EQ(game().money, 33000);
}

TEST_F(KelmTest, AStartClearsTheRatingFlagAndResumesAnInterruptedCharge) {
  prefs().Set("did_a_rating", 1);
  // A charge that was still running when progress was saved. Start takes it up again and each Step
  // removes rm_money_rate: the first takes 10 of the 150, leaving 32990.
  prefs().Set("rm_ld_amt", 150);
  prefs().Set("my_id", 0);
  game().Start();
  // The fallback of -1 tells a 0 that was really written from a key that is missing.
  EXPECT_EQ(prefs().GetInt("did_a_rating", -1), 0);
  EXPECT_FALSE(game().season_screen->show_season_join);  // a profile of id 0 counts as registered
  EXPECT_TRUE(game().wallet.rm_money);
  EXPECT_EQ(game().wallet.rm_money_rate, 10);
  game().Step();
  EXPECT_EQ(game().money, 33000 - 10);
}

TEST_F(KelmTest, TheRatingPromptFallsDueOnceAfterTwoMinutesOfFrames) {
  game().Start();
  // 119 frames of one second stay just short of the limit, and the next one reaches 120. The 500
  // seconds added later show that the prompt does not fall due a second time.
  for (int frame = 0; frame < 119; ++frame) game().Update(1);
  EXPECT_FALSE(game().ok_show_rating);
  game().Update(1);
  EXPECT_TRUE(game().ok_show_rating);
  game().ok_show_rating = false;  // the prompt takes it
  game().Update(500);
  EXPECT_FALSE(game().ok_show_rating);
}

TEST_F(KelmTest, RemovingNoTruckPutsTheEffectsAwayAndRenewsTheDebrisHolder) {
  // Neither effect is put into a slot, so the controller has to find both by name.
  const Handle<Object> explosion = MakeObject("explosion_ps");
  const Handle<Object> burn = MakeObject("burn_ps");
  game().Start();
  const Handle<Object> wreck = MakeObject("chassis");
  explosion->SetActive(true);
  game().DoExplosion(*wreck);
  EXPECT_EQ(explosion->Parent(), wreck);
  EXPECT_TRUE(burn->IsActive());

  const Handle<Object> sled = MakeObject("sled");
  game().sled_go = sled;
  const Handle<Object> old_junk = game().junk_go;
  // Even with no truck to remove, the call takes the explosion off the wreck, hides both effects
  // and swaps the debris holder for a new one of the same name.
  game().DestroyVehicle(nullptr, nullptr);
  EXPECT_FALSE(explosion->Parent());
  EXPECT_FALSE(explosion->IsActive());
  EXPECT_FALSE(burn->IsActive());
  EXPECT_FALSE(old_junk);
  ASSERT_TRUE(game().junk_go);
  EXPECT_EQ(game().junk_go->name, "junk");
  EXPECT_TRUE(sled);  // the sled goes only with a truck
}

TEST_F(KelmTest, AFingerLiftedOrCancelledGivesUpItsZoneAndAChangeOfStateFreesThemAll) {
  game().Start();
  Controls& controls = game().controls;
  controls.main_steer_id = 0;
  controls.main_clutch_id = 1;
  // An id of -1 marks a free zone. Finger 0 is cancelled and gives up the steering, while finger 1
  // only rests on the glass and keeps the clutch.
  const Touch touches[] = {{0, TouchPhase::kCancelled, {900, 100}}, {1, TouchPhase::kStationary, {50, 100}}};
  controls.UpdateMain(touches);
  EXPECT_EQ(controls.main_steer_id, -1);
  EXPECT_EQ(controls.main_clutch_id, 1);
  const Touch lifted[] = {{1, TouchPhase::kEnded, {50, 100}}};
  controls.UpdateMain(lifted);
  EXPECT_EQ(controls.main_clutch_id, -1);

  controls.move_steer_id = 0;
  controls.clutch_id = 1;
  controls.fork_id = 2;
  // The controller is already in STATE_MAIN, so this also shows that entering the same state again
  // frees the zones.
  game().ChangeState(kelm::STATE_MAIN);
  EXPECT_EQ(controls.move_steer_id, -1);
  EXPECT_EQ(controls.clutch_id, -1);
  EXPECT_EQ(controls.fork_id, -1);
}

TEST_F(KelmTest, TheButtonBarsLeadBackToTheFarmOnceEach) {
  const Handle<Button> back = MakeObject("garage_button_bar[0]")->Add<Button>();
  // In its slot before Start, so that start-up can bind the click to it.
  game().garage->ui.garage_button_bar[0] = back;
  int farm_entries = 0;
  const Handle<Object> farm_root = MakeObject("ui_main");
  farm_root->Add<ShownProbe>([&](bool shown) { farm_entries += shown ? 1 : 0; });
  game().ui.ui_go[kelm::STATE_MAIN] = farm_root;
  game().Start();
  game().ChangeState(kelm::STATE_SHOP);
  game().camera.cam_type = kelm::CAM_STORE;
  // Start has already entered the farm and shown its root, so the count is cleared just before the
  // click.
  farm_entries = 0;
  back->on_click.Notify();
  EXPECT_EQ(game().state, kelm::STATE_MAIN);
  EXPECT_EQ(game().camera.cam_type, kelm::CAM_FARM);
  EXPECT_EQ(farm_entries, 1);  // bound once: one tap is one change
}

TEST_F(KelmTest, ThePracticeEntryShowsTheTrucksLastThreeRuns) {
  // A first start gives c = 0 and i = 1, so the keys read here begin with [0][1]. The 300 saved
  // under [0][0] must not turn up, and runs without a saved value show dashes. Distances are kept
  // as text, which preserves the leading zero of "087".
  prefs().Set("practice_last_feet[0][1][0]", std::string("087"));
  prefs().Set("practice_last_inch[0][1][0]", std::string("04"));
  prefs().Set("practice_last_feet[0][0][1]", std::string("300"));  // another truck's
  Practice::Ui& board = game().practice->ui;
  for (size_t k = 0; k < 3; ++k) {
    board.ui_practice_last_feet_t[k] = MakeObject("feet")->Add<Label>();
    board.ui_practice_last_inch_t[k] = MakeObject("inch")->Add<Label>();
  }
  game().Start();
  game().ChangeState(kelm::STATE_PRACTICE_PULL);
  EXPECT_EQ(board.ui_practice_last_feet_t[0]->text, "087");
  EXPECT_EQ(board.ui_practice_last_inch_t[0]->text, "04");
  EXPECT_EQ(board.ui_practice_last_feet_t[1]->text, "---");
  EXPECT_EQ(board.ui_practice_last_inch_t[2]->text, "--");
}

TEST_F(KelmTest, TheGarageDimsItsLightsOnEntryAndPutsItsDoorAndButtonsBackOnLeaving) {
  Garage::Ui& shop = game().garage->ui;
  for (size_t k = 0; k < shop.ui_garage_button_go.size(); ++k) {
    shop.ui_garage_button_go[k] = MakeObject("ui_garage_button_go");
    shop.ui_garage_button_go[k]->SetPosition({400, 100 + 50 * static_cast<float>(k), 0});
    shop.ui_garage_button_go[k]->SetActive(false);
  }
  shop.shop_door_go = MakeObject("shop_door");
  shop.shop_door_go->SetPosition({-7.7f, 3.6f, 64.3f});
  for (Handle<Light>& lamp : shop.shop_light) lamp = MakeObject("lamp")->Add<Light>(LightKind::kSpot);
  const Handle<Object> sun = MakeObject("light");
  sun->Add<Light>(LightKind::kSun)->intensity = 1.58f;
  game().Start();

  game().ChangeState(kelm::STATE_SHOP);
  EXPECT_EQ(game().Owner().Position(), (Vec3{-29, 2.1f, 67.4f}));
  EXPECT_EQ(game().main_location, kelm::MAIN_SHOP_IN);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_FALSE(shop.shop_light[k]->enabled);
    // The flicker counts and timers are checked as ranges, not exact values: a count from 1 to 3,
    // and a wait from 0.5 up to but not including 1.
    EXPECT_GE(game().garage->shop_light_flicker[k], 1);
    EXPECT_LE(game().garage->shop_light_flicker[k], 3);
    EXPECT_GE(game().garage->shop_light_flicker_timer[k], 0.5f);
    EXPECT_LT(game().garage->shop_light_flicker_timer[k], 1.0f);
  }
  game().garage->part_carousel_go = MakeObject("part_carousel");
  // A second handle, so the carousel's destruction can be checked whatever happens to the garage's
  // own field.
  const Handle<Object> carousel = game().garage->part_carousel_go;

  game().ChangeState(kelm::STATE_MAIN);
  EXPECT_FALSE(carousel);
  // These three buttons are shown again but wait off the left edge, at -160 on a screen 800 wide.
  // Only x changes: button 4 keeps its y of 100 + 4 * 50 = 300.
  for (const size_t k : {0u, 1u, 4u}) {
    EXPECT_FLOAT_EQ(shop.ui_garage_button_go[k]->Position().x, -0.2f * engine_.screen.x) << k;
    EXPECT_FLOAT_EQ(shop.ui_garage_button_go[k]->Position().y, 100 + 50 * static_cast<float>(k)) << k;
    EXPECT_TRUE(shop.ui_garage_button_go[k]->IsActive()) << k;
  }
  EXPECT_FLOAT_EQ(shop.ui_garage_button_go[2]->Position().x, 400);
  // Only the door's height changes, from 3.6 to 0.19.
  EXPECT_EQ(shop.shop_door_go->Position(), (Vec3{-7.7f, 0.19f, 64.3f}));
  // The light ends at 2, not at the 1.58 it was made with.
  EXPECT_FLOAT_EQ(game().light->intensity, 2);
  EXPECT_EQ(game().garage->shop_menu_slide_dir, 1);
}

// Stands apart from ControllerTest because each figure depends on the screen size, so the test
// builds an engine with a size of its own.
class ScreenMetricsTest : public ::testing::Test {};

TEST_F(ScreenMetricsTest, FollowTheScreenSize) {
  EngineOptions options;
  options.screen_width = 800;
  options.screen_height = 600;
  Engine engine(options);
  // Start builds the farm truck, so the truck's resources have to be there first.
  testing::AddTruckResources(engine);
  kelm& game = *engine.scene.Create("camera")->Add<kelm>(engine, Settings{});
  game.Start();
  EXPECT_FLOAT_EQ(game.garage->CAROUSEL_SIZE, 1.65f);
  EXPECT_FLOAT_EQ(game.garage->CAROUSEL_CENTER, 336);
  EXPECT_FLOAT_EQ(game.garage->CAROUSEL_IN, 240);
  EXPECT_FLOAT_EQ(game.controls.move_steer_max.x, 37.5f);
  EXPECT_FLOAT_EQ(game.controls.move_steer_max_fwd, 198);
  // The gas zone begins at 0.8 of the width: 0.8 * 800 = 640.
  EXPECT_FLOAT_EQ(game.controls.gas_steer_left, 640);
  EXPECT_FLOAT_EQ(game.standings->standings_slide_stop, 100);
}

}  // namespace
}  // namespace game
