// The farm hub on a plain farm field: its menu zones and their latches, the farm truck at its spots, the farm step,
// the main menu's folding, the info panel, the rank hand-off and the quality button.

#include "career/farm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "career/career.h"
#include "career/garage.h"
#include "career/hay.h"
#include "career/menucollider.h"
#include "career/season_screen.h"
#include "content/content.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "league/league.h"
#include "support/farm_driver.h"
#include "truck/sensors.h"
#include "truck/vehicle.h"

namespace game {
namespace {

constexpr int kFieldTop = 0;  // the plain farm field's height

// A game on a farm that is one flat field, with the farm's screens stood in for by bare objects and labels.
class FarmTest : public ::testing::Test {
 protected:
  // The world is prepared here but the game is not started, so a test can still save prefs or add
  // objects before it calls Start.
  FarmTest() {
    content::AddModels(engine_.resources);
    const Handle<Object> field = engine_.scene.Create("farm_terrain");
    const Handle<Object> dirt = field->CreateChild("field");
    // The box is 1 high and centred half a unit below kFieldTop, which puts its upper face exactly
    // at kFieldTop.
    dirt->SetPosition({60, kFieldTop - 0.5f, 50});
    dirt->Add<BoxCollider>(engine_.physics, Vec3{0}, Vec3{400, 1, 400});
    game().scenery.ui.terrain_go[KelmIds::TERRAIN_FARM] = field;
    rig_->Add<AudioSource>(engine_.audio);
    // Notes clips by name as they start, which lets a test count sounds without looking at any
    // samples.
    engine_.audio.on_play = [this](const AudioSource&, const AudioClip& clip) { played.push_back(clip.Name()); };
    MakeScreens();
  }

  // Fills the handles that the farm draws its menu and panels through. The label loop runs over
  // the addresses of the fields, so each assignment lands in the farm's own Ui and not in a copy.
  void MakeScreens() {
    Farm::Ui& ui = farm().ui;
    ui.ui_main_buttons = Make("ui_main_buttons");
    ui.ui_main_sandwich_go = Make("ui_main_sandwich_go");
    ui.ui_main_info_go = Make("ui_main_info_go");
    ui.ui_main_show_info_go = Make("ui_main_show_info_go");
    for (auto* label :
         {&ui.ui_main_info_handle, &ui.ui_main_info_rank, &ui.ui_main_info_points, &ui.ui_main_show_info_handle,
          &ui.ui_main_show_info_rank, &ui.ui_main_show_info_level_t, &ui.ui_main_show_info_points,
          &ui.ui_main_show_info_card_t, &ui.ui_main_show_info_card_bonus_t, &ui.ui_main_quality_t}) {
      *label = Make("label")->Add<Label>();
    }
    for (int k = 0; k < 3; ++k) {
      ui.ui_main_card[k] = Make("card");
      ui.ui_main_show_info_card[k] = Make("card")->Add<Picture>();
    }
    clutch_strip = Make("ui_clutch_pedal_go");
    // The game and the test hold the same object, so the test can see the strip hide while the
    // menu is open.
    game().controls.ui.ui_clutch_pedal_go[KelmIds::STATE_MAIN] = clutch_strip;
  }

  Handle<Object> Make(const std::string& name) { return engine_.scene.Create(name); }
  kelm& game() { return *game_; }
  Farm& farm() { return *game_->farm; }
  vehicle& truck() { return *game_->main_tractor; }
  menucollider& Zone(int k) { return *farm().main_col[k]; }
  void Steps(int n) {
    for (int k = 0; k < n; ++k) engine_.Step();
  }
  // A kinematic box named as a truck's body is, for walking a zone's sensor through entries and exits.
  Handle<Object> TruckBody(Vec3 at) {
    const Handle<Object> body = engine_.scene.Create("truck[0]", {at});
    // A kinematic body stays where the test puts it: gravity does not drop it and contacts do not
    // push it out of a zone.
    body->Add<RigidBody>(engine_.physics)->SetKinematic(true);
    body->Add<BoxCollider>(engine_.physics, Vec3{0}, Vec3{1});
    return body;
  }

  // The order of these members matters, as they are built from top to bottom: the rig needs the
  // engine's scene, and the game needs both the rig and the engine.
  Engine engine_;
  Handle<Object> rig_ = engine_.scene.Create("camera");
  Handle<kelm> game_ = rig_->Add<kelm>(engine_, Settings{});
  Handle<Object> clutch_strip;
  std::vector<std::string> played;  // the clips' names, as they start
};

Clip ClipNamed(std::string name) {
  // The samples are silence, since the tests look at a clip's name and not at its sound.
  return std::make_shared<AudioClip>(std::move(name), [] { return std::vector<float>(100, 0.0f); });
}

int Count(const std::vector<std::string>& played, const std::string& name) {
  return static_cast<int>(std::count(played.begin(), played.end(), name));
}

// ---- The zones ----

TEST_F(FarmTest, TheNineZonesStandUnderTheFarmAtTheirPlacesWithTheirTypes) {
  game().Start();
  ASSERT_EQ(farm().main_colliders.size(), 9u);
  for (int k = 0; k < Farm::kZoneCount; ++k) {
    SCOPED_TRACE(k);
    const Object& zone = *farm().main_colliders[k];
    EXPECT_EQ(zone.name, "menu_collider" + std::to_string(k));
    EXPECT_EQ(zone.Parent().Get(), game().scenery.ui.terrain_go[0].Get());
    EXPECT_LT(glm::distance(zone.Position(), Farm::farm_location_lights[k]), 1e-4f);
    EXPECT_TRUE(farm().main_sc[k]->IsTrigger());
    EXPECT_EQ(Zone(k).type, Farm::farm_location_type[k]);
    EXPECT_TRUE(Zone(k).did_an_exit);
  }
}

TEST_F(FarmTest, AZoneFiresOnAnEntryThatFollowsAnExitAndTheBonusZoneOnlyTakesTheGasOff) {
  game().Start();
  const Vec3 centre = Farm::farm_location_lights[0];
  // Zones start armed, so the body begins 30 units off and the first move to the centre is a real
  // entry.
  const Vec3 outside = centre + Vec3{0, 0, 30};
  const Handle<Object> body = TruckBody(outside);
  Steps(2);
  EXPECT_FALSE(Zone(0).collided);

  int fired = 0;
  const auto count_firing = [&] {
    Steps(1);
    // The farm step dispatches in the step after the entry: the latch is closed by then.
    if (!Zone(0).did_an_exit) ++fired;
  };
  body->SetPosition(centre);
  // Two things happen in these steps: the entry closes the latch and raises collided, then the
  // farm step acts on collided and clears it.
  Steps(3);
  EXPECT_FALSE(Zone(0).did_an_exit) << "the entry closed the latch";
  EXPECT_FALSE(Zone(0).collided) << "the farm step dispatched it";
  EXPECT_EQ(game().state, KelmIds::STATE_MAIN) << "a bonus zone leaves the farm up";

  body->SetPosition(centre + Vec3{3, 0, 0});  // driving on inside: no exit, no entry
  Steps(5);
  EXPECT_FALSE(Zone(0).did_an_exit);

  body->SetPosition(outside);
  Steps(2);
  EXPECT_TRUE(Zone(0).did_an_exit) << "the exit re-armed it";
  body->SetPosition(centre);
  // The body has left and come back, so one step is enough for the new entry to close the latch
  // again.
  count_firing();
  EXPECT_EQ(fired, 1);
}

TEST_F(FarmTest, AZoneThatFiresTakesTheGasOffTheFarmTruck) {
  game().Start();
  truck().switch_gas_dir = 1;
  truck().do_brake = false;
  // Raising the flag by hand stands in for an entry, so the test covers the farm step's answer
  // alone, with no body to move.
  Zone(1).collided = true;  // the far bonus zone
  Steps(1);
  EXPECT_EQ(truck().switch_gas_dir, 0);
  EXPECT_TRUE(truck().do_brake);
  EXPECT_EQ(game().state, KelmIds::STATE_MAIN);
}

TEST_F(FarmTest, PlanksKnockUnderATruckRollingOverTheBridgeAndCricketsSingWhileItsEngineIsOff) {
  game().Start();
  farm().bridge = ClipNamed("bridge");
  farm().e_cricket = ClipNamed("crickets");
  const Handle<bridgecollider> bridge = Make("bridge")->Add<bridgecollider>();
  game().scenery.bc = bridge;
  truck().is_running = true;
  // Contact and speed are renewed before each step, because the farm step takes the contact and
  // the physics may change the speed. The list is cleared first, so the count belongs to this roll
  // alone.
  const auto roll = [&](float speed, int steps) {
    played.clear();
    for (int k = 0; k < steps; ++k) {
      bridge->collided = true;
      truck().chassis_rb->SetVelocity({0, 0, speed});
      Steps(1);
    }
    return Count(played, "bridge");
  };
  const int knocks = roll(3, 50);
  EXPECT_GE(knocks, 4) << "one every 0.12 to 0.21 s";
  EXPECT_LE(knocks, 9);
  EXPECT_FALSE(bridge->collided) << "the step took the contact";
  EXPECT_EQ(Count(played, "crickets"), 0) << "not over a running engine";

  truck().is_running = false;
  played.clear();
  // From the moment the engine is off, the first song comes at 3 s, the second between 13 and 17 s
  // and a third no sooner than 23 s. So 20 s should hold two, and the upper limit leaves one to
  // spare.
  Steps(static_cast<int>(20 / kStepTime));
  EXPECT_GE(Count(played, "crickets"), 2) << "the first after 3 s, then every 10 to 14 s";
  EXPECT_LE(Count(played, "crickets"), 3);
}

TEST_F(FarmTest, OnlyATrucksBodyWorksAZone) {
  game().Start();
  // This body is built like the one from TruckBody and makes the same move into the zone. Just its
  // name differs, so the name is what must keep the latch open.
  const Handle<Object> stranger = engine_.scene.Create("sled", {Farm::farm_location_lights[1] + Vec3{0, 0, 30}});
  stranger->Add<RigidBody>(engine_.physics)->SetKinematic(true);
  stranger->Add<BoxCollider>(engine_.physics, Vec3{0}, Vec3{1});
  Steps(1);
  stranger->SetPosition(Farm::farm_location_lights[1]);
  Steps(3);
  EXPECT_TRUE(Zone(1).did_an_exit);
}

// The season button disarms the season zone, so the truck that comes back standing in it stays on the farm.
TEST_F(FarmTest, BackFromTheSeasonScreenTheTruckStandsInItsZoneWithoutReopeningIt) {
  game().Start();
  Steps(2);
  // The zone must be armed at this point, or the closed latch at the end would not show that the
  // season button closed it.
  ASSERT_TRUE(Zone(3).did_an_exit) << "the truck starts far from the season zone";
  game().season_screen->seasonselect();
  ASSERT_EQ(game().state, KelmIds::STATE_SEASON);
  game().mainselect();
  // The truck has to stand inside the radius, or the zone would stay quiet simply because nothing
  // touched it.
  ASSERT_LT(glm::distance(truck().Owner().Position(), Farm::farm_location_lights[3]), Farm::farm_location_radius[3]);
  // Several steps give the physics time to report the truck in the zone. An armed zone would open
  // the season screen again here.
  Steps(10);
  EXPECT_EQ(game().state, KelmIds::STATE_MAIN);
  EXPECT_FALSE(Zone(3).did_an_exit);
}

// The garage button does the same for the garage zone, inside which the truck comes back from the garage.
TEST_F(FarmTest, BackFromTheGarageTheTruckStandsInItsZoneWithoutReopeningIt) {
  game().Start();
  Steps(2);
  ASSERT_TRUE(Zone(2).did_an_exit) << "the truck starts far from the garage zone";
  // Called directly, as the button would do, so the truck never drives in and the zone's latch is
  // closed by this call and not by an entry.
  game().garage->garageselect();
  ASSERT_EQ(game().state, KelmIds::STATE_SHOP);
  game().mainselect();
  // As with the season zone, the check below means something only if the truck really is inside.
  ASSERT_LT(glm::distance(truck().Owner().Position(), Farm::farm_location_lights[2]), Farm::farm_location_radius[2]);
  Steps(10);
  EXPECT_EQ(game().state, KelmIds::STATE_MAIN);
  EXPECT_FALSE(Zone(2).did_an_exit);
}

TEST_F(FarmTest, ADisarmedZoneStaysQuietForATruckThatComesBackInsideItUntilItHasLeft) {
  game().Start();
  const Vec3 centre = Farm::farm_location_lights[2];  // the garage zone
  const Vec3 outside = centre - Vec3{30, 0, 0};       // away from the other zones, on the way there too
  const Handle<Object> body = TruckBody(outside);
  Steps(1);
  // Off to the garage: the zones go, the zone is disarmed, and the truck comes back standing in it.
  farm().NavLightOn(false);
  // The argument is a zone type and not an index: zone 2 has the garage type and is disarmed,
  // while zone 7 has another and stays armed.
  farm().NavLightDisable(KelmIds::COLLIDER_GARAGE);
  body->SetPosition(Farm::main_pos[KelmIds::MAIN_SHOP_OUT]);
  Steps(2);
  // The zones return with the body already inside one of them. The closed latch keeps that contact
  // from counting as a new entry.
  farm().NavLightOn(true);
  Steps(3);
  EXPECT_FALSE(Zone(2).collided);
  EXPECT_FALSE(Zone(2).did_an_exit);

  // Leaving is what arms the zone again, so the next drive into the garage works as usual.
  body->SetPosition(outside);
  Steps(2);
  EXPECT_TRUE(Zone(2).did_an_exit);
  EXPECT_TRUE(Zone(7).did_an_exit) << "only zones of that type were disarmed";
}

TEST_F(FarmTest, ZonesThatFireInOneStepRunInIndexOrder) {
  game().Start();
  // The flags are raised in the opposite order to the indices, so field 1 at the end cannot come
  // from the order in which they were set.
  Zone(8).collided = true;  // hay field 1
  Zone(4).collided = true;  // hay field 0
  Steps(1);
  EXPECT_EQ(game().hay->field, 1) << "field 0's zone ran first, field 1's last";
  EXPECT_FALSE(Zone(4).collided);
  EXPECT_FALSE(Zone(8).collided);
}

TEST_F(FarmTest, TheFarmStepRunsWholeAfterAZoneHasTakenTheTruckAway) {
  game().Start();
  // With the farm truck gone before the zone is dispatched, the rest of the farm step has to run
  // without one.
  game().DestroyVehicle(game().main_tractor_go, game().main_tractor);
  Zone(7).collided = true;
  game().controls.main_steer_id = 0;  // a finger on the pad as the truck rolls in
  Steps(2);
  EXPECT_EQ(game().state, KelmIds::STATE_PRACTICE_PULL);
  EXPECT_EQ(game().controls.main_steer_id, -1) << "the first touch in the new state is a new one";
  EXPECT_FALSE(Zone(7).did_an_exit) << "the practice zone waits for the truck to leave it on return";
}

// From the start spot, the farm truck is driven along the farm to the practice zone, and the practice begins.
TEST_F(FarmTest, ATruckDrivenFromTheStartIntoThePracticeZoneStartsThePractice) {
  game().Start();
  ASSERT_EQ(game().main_location, KelmIds::MAIN_START);
  const Vec3 target = Farm::farm_location_lights[7];
  int steps = 0;
  // A limit of 60 s of game time, so a truck that gets stuck fails the test instead of looping for
  // ever.
  constexpr int kMostSteps = 60 / kStepTime;
  // The state is tested before the counter goes up, so when the practice begins, steps is exactly
  // the number of steps driven.
  while (game().state == KelmIds::STATE_MAIN && steps++ < kMostSteps) {
    // The steering is worked out afresh before each step from where the truck is now. The target
    // is a point on the ground, so the zone's height is left out.
    testing_support::DriveToward(truck(), {target.x, target.z});
    Steps(1);
  }
  EXPECT_EQ(game().state, KelmIds::STATE_PRACTICE_PULL) << "after " << steps * kStepTime << " s";
}

// ---- The farm truck ----

TEST_F(FarmTest, TheFarmTruckIsBuiltAtItsSpotTurnedAsTheSpotSaysWithItsSledBesideThePracticeLane) {
  game().Start();
  for (int spot = 0; spot < Farm::kSpotCount; ++spot) {
    SCOPED_TRACE(spot);
    game().main_location = spot;
    // The old truck goes first, as the new one takes over the same two handles.
    game().DestroyVehicle(game().main_tractor_go, game().main_tractor);
    farm().CreateMainVehicle(game().c, game().i, false);
    const Object& root = *game().main_tractor_go;
    EXPECT_EQ(root.name, "main_tractor");
    EXPECT_LT(glm::distance(root.Position(), Farm::main_pos[spot]), 1e-4f);
    EXPECT_NEAR(truck().base_rotation.y, Farm::main_rot[spot].y, 1e-3f);
    EXPECT_TRUE(truck().is_main);
    EXPECT_EQ(game().sled_go->name, "sled_go");
    EXPECT_LT(glm::distance(game().sled_go->Position(), Vec3{-7.3f, 0.066f, 84}), 1e-4f);
  }
  // After a repair the truck stands where the wreck stood, turned as it was.
  game().main_tractor_pos = {20, 1, 30};
  game().main_tractor_rot = {0, 33, 0};
  // For this location the pose comes from main_tractor_pos and main_tractor_rot and not from the
  // spot tables, so both are set before the truck is built.
  game().main_location = KelmIds::MAIN_SAVED;
  game().DestroyVehicle(game().main_tractor_go, game().main_tractor);
  farm().CreateMainVehicle(game().c, game().i, false);
  EXPECT_LT(glm::distance(game().main_tractor_go->Position(), Vec3{20, 1, 30}), 1e-4f);
  EXPECT_NEAR(truck().base_rotation.y, 33, 1e-3f);
}

TEST_F(FarmTest, TheGaragesPartLightsShowWhatTheNewTruckHasBought) {
  auto& lights = game().garage->ui.ui_garage_ppi;
  for (auto& category : lights) {
    // The lights are held by reference, so this fills the garage's own table, and the later checks
    // find a picture behind every light they read.
    for (auto& light : category) light = Make("ppi")->Add<Picture>();
  }
  // The indices are the truck's class, its number in the class, the part's category and the part.
  // This key therefore belongs to truck (1, 2) and should light part 3 of category 0.
  engine_.prefs.Set("partbought[1][2][0][3]", 1);
  engine_.prefs.Set("partbought[1][2][2][0]", 1);
  engine_.prefs.Set("partbought[0][1][1][1]", 1);  // another truck's
  game().Start();
  farm().CreateMainVehicle(1, 2, false);
  for (int category = 0; category < 3; ++category) {
    for (int part = 0; part < 5; ++part) {
      // Two of the fifteen lights are green. Part 1 of category 1 must stay grey although truck
      // (0, 1) has it, which shows that the lights follow the truck being built.
      const bool bought = (category == 0 && part == 3) || (category == 2 && part == 0);
      EXPECT_EQ(lights[category][part]->color, bought ? kGreen : kGrey) << category << " " << part;
    }
  }
}

TEST_F(FarmTest, ATruckThatFallsOffTheFarmComesBackAtTheStart) {
  game().Start();
  // The truck is first moved to another spot, so that finding MAIN_START at the end must be the
  // work of the fall.
  game().main_location = KelmIds::MAIN_SEASON;
  game().DestroyVehicle(game().main_tractor_go, game().main_tractor);
  farm().CreateMainVehicle(game().c, game().i, false);
  // A second handle to the old truck: it reads as empty once that truck is destroyed, whereas
  // game().main_tractor has moved on to the new one.
  const Handle<vehicle> fallen = game().main_tractor;
  game().main_tractor_go->SetPosition({0, -30, 0});
  Steps(1);
  EXPECT_FALSE(fallen) << "the fallen truck is gone";
  ASSERT_TRUE(game().main_tractor);
  EXPECT_EQ(game().main_location, KelmIds::MAIN_START);
  // The tolerance is wide, as the new truck may have settled a little on its wheels by now.
  EXPECT_LT(glm::distance(game().main_tractor_go->Position(), Farm::main_pos[KelmIds::MAIN_START]), 1);
  EXPECT_EQ(saved::SelectedClass().Read(engine_.prefs), game().c);
  EXPECT_EQ(saved::SelectedIndex().Read(engine_.prefs), game().i);
}

// ---- The main menu ----

TEST_F(FarmTest, TheMenuFoldsIntoTheMenuButtonAndOpensAgainStepByStep) {
  game().Start();
  // Opening takes about ten steps, so twelve let the menu finish before the folding is tested.
  Steps(12);
  ASSERT_TRUE(farm().main_buttons_showing) << "the farm entry opened it";
  truck().is_running = true;  // driving: the menu is left as it is
  farm().main_buttons_resize = true;
  // A direction of -1 folds the menu and 1 opens it; main_buttons_resize is what sets the change
  // going.
  farm().main_buttons_resize_dir = -1;
  // At a tenth a step the scale goes from 1 to about 0.2 here, so the buttons are still up. The
  // next two steps take it under the limit and hide them.
  Steps(8);
  EXPECT_TRUE(farm().ui.ui_main_buttons->IsActive());
  Steps(2);  // a tenth a step, down to below a tenth
  EXPECT_FALSE(farm().main_buttons_showing);
  EXPECT_FALSE(farm().ui.ui_main_buttons->IsActive());
  EXPECT_TRUE(farm().ui.ui_main_sandwich_go->IsActive());
  EXPECT_TRUE(clutch_strip->IsActive());
  Steps(5);
  EXPECT_FALSE(farm().main_buttons_resize) << "a running truck opens nothing by itself";

  farm().sandwichselect();
  Steps(1);
  EXPECT_FALSE(farm().ui.ui_main_sandwich_go->IsActive());
  EXPECT_TRUE(farm().ui.ui_main_buttons->IsActive());
  EXPECT_FALSE(clutch_strip->IsActive());
  // Opening begins at a tenth, so one step gives 0.1 + 0.1 = 0.2.
  EXPECT_NEAR(farm().ui.ui_main_buttons->LocalScale().z, 0.2f, 1e-5f);
  Steps(8);
  // Eight more tenths make 1.0, but repeated sums of 0.1 round in floating point. The exact
  // comparison holds only if the last step sets the scale to 1 itself.
  EXPECT_EQ(farm().ui.ui_main_buttons->LocalScale().z, 1) << "exactly full size";
  EXPECT_TRUE(farm().main_buttons_showing);
}

TEST_F(FarmTest, AStoppedEngineOpensTheMenuAndAStartingOneClosesIt) {
  game().Start();
  farm().main_buttons_showing = false;
  // No resize may be under way, or the direction checked below could be left over from the farm
  // entry.
  farm().main_buttons_resize = false;
  truck().is_running = false;
  truck().do_start = false;
  Steps(1);
  EXPECT_EQ(farm().main_buttons_resize_dir, 1);
  farm().main_buttons_showing = true;
  // The start request alone folds the menu: is_running is still false here.
  truck().do_start = true;
  Steps(1);
  EXPECT_TRUE(farm().main_buttons_resize);
  EXPECT_EQ(farm().main_buttons_resize_dir, -1);
}

// ---- The info panel and the rank ----

TEST_F(FarmTest, TheBigPanelShowsTheRankChangeAsColourAndSuffix) {
  game().Start();
  struct Case {
    int last_rank, my_rank;
    std::string text;
    Color twin;
  };
  // The change is the last rank minus the new one, since a smaller number is better: 125 - 120 =
  // +5 is a gain and green, 125 - 130 = -5 a loss and red. A last rank of 0 or -1 means there is
  // none to compare with, so no suffix is shown.
  const Case cases[] = {
      {125, 120, "rank: 120 (+5)", kGreen},
      {125, 130, "rank: 130 (-5)", kRed},
      {125, 125, "rank: 125 ", kWhite},
      {0, -1, "rank: ---", kWhite},  // no world rank yet
      {-1, -1, "rank: ---", kWhite},
      {0, 57, "rank: 57 ", kWhite},  // the first rank: no earlier one to compare
                                     // with
      {-1, 57, "rank: 57 ", kWhite},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    game().league->last_rank = test.last_rank;
    game().league->my_rank = test.my_rank;
    farm().SetShowMainInfo(true);
    EXPECT_EQ(farm().ui.ui_main_show_info_rank->text, test.text);
    EXPECT_EQ(farm().ui.ui_main_show_info_rank->style.shadow_color, test.twin) << "the colour is on the twin";
  }
  // The small panel shows the same dashes for a missing rank. Drawing it also swaps the two
  // panels, so exactly one of them is up.
  game().league->my_rank = -1;
  farm().SetShowMainInfo(false);
  EXPECT_EQ(farm().ui.ui_main_info_rank->text, "rank: ---");
  EXPECT_FALSE(farm().showing_main_show_info);
  EXPECT_TRUE(farm().ui.ui_main_info_go->IsActive());
  EXPECT_FALSE(farm().ui.ui_main_show_info_go->IsActive());
}

TEST_F(FarmTest, ThePanelsShowTheCareer) {
  game().Start();
  Career& career = *game().career;
  game().league->my_handle = "dirt devils";
  career.total_points = 180;
  career.my_rank_level = 3;
  career.my_card = 0;
  farm().SetShowMainInfo(true);
  EXPECT_EQ(farm().ui.ui_main_show_info_handle->text, "team: dirt devils");
  EXPECT_EQ(farm().ui.ui_main_show_info_level_t->text, "amateur");
  // The second number is the points goal at this level; 180 is still short of 500.
  EXPECT_EQ(farm().ui.ui_main_show_info_points->text, "180 / 500");
  // An earned card keeps its full colour and one not yet earned is darkened. With my_card at 0,
  // just the first counts as earned.
  EXPECT_EQ(farm().ui.ui_main_show_info_card[0]->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(farm().ui.ui_main_show_info_card[1]->color, (Color{0.2f, 0.2f, 0.2f, 1}));
  EXPECT_EQ(farm().ui.ui_main_show_info_card_t->text, "");

  career.my_rank_level = 6;
  farm().SetShowMainInfo(true);
  EXPECT_EQ(farm().ui.ui_main_show_info_points->text, "180") << "the last level has no next goal";

  farm().SetShowMainInfo(false);
  EXPECT_EQ(farm().ui.ui_main_info_handle->text, "dirt devils");
  EXPECT_EQ(farm().ui.ui_main_info_points->text, "points: 180");
  EXPECT_TRUE(farm().ui.ui_main_card[0]->IsActive());
  EXPECT_FALSE(farm().ui.ui_main_card[1]->IsActive());
}

TEST_F(FarmTest, ANewCardIsShownOnceAndPaysItsBonus) {
  game().Start();
  Career& career = *game().career;
  career.my_card = 1;
  // Set by hand, as if a race had just earned the card; the farm step has to notice it without any
  // button.
  career.do_next_card = true;
  Steps(1);  // the farm step shows the big panel for it
  EXPECT_TRUE(farm().showing_main_show_info);
  EXPECT_EQ(farm().ui.ui_main_show_info_card_t->text, "got a\r\npro card");
  EXPECT_EQ(farm().ui.ui_main_show_info_card_bonus_t->text, "+ 25000");
  EXPECT_FALSE(career.do_next_card);
  EXPECT_TRUE(game().wallet.add_money);
  // The wallet adds the bonus bit by bit: the rate is a twentieth of it, 25000 / 20 = 1250.
  EXPECT_EQ(game().wallet.add_money_rate, 25000 / 20);
  // Drawing the panel again must neither name the card nor owe its bonus a second time.
  farm().SetShowMainInfo(true);
  EXPECT_EQ(farm().ui.ui_main_show_info_card_t->text, "") << "paid once";
}

TEST_F(FarmTest, ARankHandedOverIsSavedAndBothRaisedFlagsDrawTheSmallThenTheBigPanel) {
  game().Start();
  League& league = *game().league;
  league.my_rank = 42;
  league.last_rank = 50;
  // One step takes both flags. The small panel must be drawn before the big one, because drawing
  // either hides the other and the rank change should be what the player sees.
  league.GO_SET_RANK = true;
  league.GO_SHOW_RANK = true;
  Steps(1);
  EXPECT_FALSE(league.GO_SET_RANK);
  EXPECT_FALSE(league.GO_SHOW_RANK);
  EXPECT_EQ(saved::MyRank().Read(engine_.prefs), 42);
  EXPECT_EQ(farm().ui.ui_main_info_rank->text, "rank: 42") << "the small panel was drawn first";
  EXPECT_TRUE(farm().showing_main_show_info) << "and the big one last";

  league.my_rank = 41;
  // Away from the farm the flag stays raised however many steps pass, so a rank that arrives
  // during a season is not lost.
  game().ChangeState(KelmIds::STATE_SEASON);
  league.GO_SET_RANK = true;
  Steps(3);
  EXPECT_TRUE(league.GO_SET_RANK) << "a rank that arrives elsewhere waits for the farm";
  game().ChangeState(KelmIds::STATE_MAIN);
  Steps(1);
  EXPECT_FALSE(league.GO_SET_RANK);
  EXPECT_EQ(saved::MyRank().Read(engine_.prefs), 41);
}

// ---- Quality ----

TEST_F(FarmTest, TheQualityButtonStepsRoundAndSavesAtOnce) {
  game().Start();
  // The highest quality is 5, so the first press wraps round to 0 and the second goes to 1.
  ASSERT_EQ(farm().quality, 5);
  farm().qualityselect();
  EXPECT_EQ(farm().quality, 0);
  EXPECT_EQ(engine_.quality, 0);
  EXPECT_EQ(engine_.prefs.GetInt("quality"), 0);
  EXPECT_EQ(farm().ui.ui_main_quality_t->text, "quality 0");
  farm().qualityselect();
  EXPECT_EQ(engine_.prefs.GetInt("quality"), 1);
}

TEST(FarmQuality, ASavedQualityOutOfItsRangeReadsAsTheHighest) {
  // The range is 0 to 5, so -1 and 6 lie just outside its two ends.
  for (const int stored : {-1, 6, 99}) {
    SCOPED_TRACE(stored);
    Engine engine;
    content::AddModels(engine.resources);
    // Saved before the game object is made, which the fixture could not do, as it builds its game
    // among its members.
    engine.prefs.Set("quality", stored);
    // The scene owns the game, so the reference is good while this pass's engine lives.
    kelm& game = *engine.scene.Create("camera")->Add<kelm>(engine, Settings{});
    game.Start();
    EXPECT_EQ(game.farm->quality, 5);
    EXPECT_EQ(engine.quality, 5);
  }
}

}  // namespace
}  // namespace game
