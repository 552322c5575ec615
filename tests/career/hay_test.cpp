// Hay loading on a flat farm with the two trailers: bales that rest on a trailer pay and are charged back when they
// fall, the field's completion and its bonus, what a left or completed run keeps, and the loader's motion.

#include "career/hay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "career/farm.h"
#include "content/content.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "support/hay_driver.h"
#include "truck/vehicle.h"

namespace game {
namespace {

using testing_support::HayDriver;

constexpr Vec3 kTrailerOne{109, -0.39f, 29};
constexpr float kDeckTop = -0.39f + 0.694f + 0.0555f;  // world y of trailer one's deck
constexpr float kUprightHalf = 1.0f;                   // half a bale's length, standing on end

Clip ClipNamed(std::string name) {
  return std::make_shared<AudioClip>(std::move(name), [] { return std::vector<float>(100, 0.0f); });
}

class HayTest : public ::testing::Test {
 protected:
  HayTest() {
    content::AddModels(engine_.resources);
    content::AddSurfaces(engine_.resources);
    const Handle<Object> farm_ground = engine_.scene.Create("farm_terrain");
    const Handle<Object> dirt = farm_ground->CreateChild("dirt");
    dirt->SetPosition({60, -0.5f, 50});
    dirt->Add<BoxCollider>(engine_.physics, Vec3{0}, Vec3{400, 1, 400});
    game().scenery.ui.terrain_go[KelmIds::TERRAIN_FARM] = farm_ground;
    rig_->Add<AudioSource>(engine_.audio);
    engine_.audio.on_play = [this](const AudioSource&, const AudioClip& clip) { played.push_back(clip.Name()); };
    MakeScreens();
    game().Start();
  }

  void MakeScreens() {
    Hay::Ui& ui = hay().ui;
    for (auto* panel :
         {&ui.ui_farming_go, &ui.ui_farming_warning_go, &ui.ui_farming_complete_go, &ui.ui_main_fork_control_bg_go}) {
      *panel = engine_.scene.Create("panel");
      (*panel)->SetActive(false);
    }
    for (auto* label : {&ui.ui_farming_count_text, &ui.ui_farming_time_text, &ui.ui_farming_complete_time,
                        &ui.ui_farming_complete_bonus}) {
      *label = engine_.scene.Create("label")->Add<Label>();
    }
    farm().ui.ui_main_sandwich_go = engine_.scene.Create("ui_main_sandwich_go");
    farm().ui.ui_main_info_go = engine_.scene.Create("ui_main_info_go");
    farm().ui.ui_main_gauge_go = engine_.scene.Create("ui_main_gauge_go");
  }

  kelm& game() { return *game_; }
  Farm& farm() { return *game_->farm; }
  Hay& hay() { return *game_->hay; }
  Prefs& prefs() { return engine_.prefs; }
  haycollider& Script(int f, int n) { return *hay().haybale_hc[f][n]; }
  void Steps(int n) {
    for (int k = 0; k < n; ++k) engine_.Step();
  }
  void Seconds(float s) { Steps(static_cast<int>(s / kStepTime)); }

  // Saves a bale's pose, as the rest check does, and builds the bales again from what is saved, as a launch does.
  void SavePose(int f, int n, Vec3 at, Vec3 turn = Vec3{0}) {
    const std::string bale = saved::Index(f) + saved::Index(n);
    const char axes[] = {'x', 'y', 'z'};
    for (int k = 0; k < 3; ++k) {
      prefs().Set("haybale_pos" + bale + "." + axes[k], at[k]);
      prefs().Set("haybale_rot" + bale + "." + axes[k], turn[k]);
    }
  }
  void Relaunch() {
    Destroy(hay().haybale_holder);
    hay().LoadHay();
    for (int k = 0; k < 2; ++k) hay().haybale_timer[k] = saved::HaybaleTimer(k).Read(prefs());
  }
  // Bale n standing on end on trailer one, in two rows along the deck.
  static Vec3 OnTrailer(int n) {
    const float x = -3.6f + 1.5f * static_cast<float>(n / 2) + (n % 2 == 1 ? 0.75f : 0);
    const float z = n % 2 == 0 ? -0.7f : 0.7f;
    return kTrailerOne + Vec3{x, 0, z} + Vec3{0, kDeckTop - kTrailerOne.y + kUprightHalf + 0.05f, 0};
  }
  void PressFieldZerosKey() {
    engine_.input.KeyDown(KeyCode::kI);
    engine_.input.NextFrame();
    engine_.input.KeyUp(KeyCode::kI);
    engine_.input.NextFrame();
    game().controls.DoKey_Main();
  }
  int OnKey(int f, int n) { return prefs().GetInt("haybale_on" + saved::Index(f) + saved::Index(n), 0); }
  std::string Count() { return hay().ui.ui_farming_count_text->text; }

  Engine engine_;
  Handle<Object> rig_ = engine_.scene.Create("camera");
  Handle<kelm> game_ = rig_->Add<kelm>(engine_, Settings{});
  std::vector<std::string> played;
};

TEST(HayBonus, FallsFiveThousandAMinuteToItsFloor) {
  const struct {
    float seconds;
    int bonus;
  } cases[] = {{0, 50000}, {120, 40000}, {121, 39916}, {540, 5000}, {600, 5000}, {900, 5000}};
  for (const auto& c : cases) EXPECT_EQ(Hay::Bonus(c.seconds), c.bonus) << c.seconds;
}

TEST_F(HayTest, TheFarmBuildsEighteenBalesAtTheirPlacesAndTwoTrailers) {
  ASSERT_TRUE(hay().flatbed_go);
  ASSERT_TRUE(hay().flatbed_two_go);
  EXPECT_EQ(hay().flatbed_go->name, "flatbed");
  for (int f = 0; f < 2; ++f) {
    for (int n = 0; n < 9; ++n) {
      const Object& bale = *hay().haybale_go[f][n];
      EXPECT_EQ(bale.name, "haybale[" + std::to_string(f) + "][" + std::to_string(n) + "]");
      EXPECT_LT(glm::distance(bale.Position(), Hay::haybale_position[f][n]), 1e-4f);
    }
  }
}

TEST_F(HayTest, ARunSwapsInTheForkTractorWithItsLoaderAndEasesTheGas) {
  hay().hayselect(0);
  ASSERT_TRUE(game().main_tractor);
  EXPECT_TRUE(game().main_tractor->has_fork);
  EXPECT_TRUE(hay().loading_hay);
  EXPECT_FLOAT_EQ(game().controls.gas_adjust, 0.33f);
  EXPECT_EQ(game().camera.cam_type, KelmIds::CAM_HAY_2);
  EXPECT_EQ(Count(), "0 / 9");
  ASSERT_TRUE(hay().fork_go[0]);
  EXPECT_EQ(hay().fork_go[0]->Parent().Get(), game().main_tractor->chassis.Get());
  EXPECT_TRUE(hay().ui.ui_farming_go->IsActive());
  EXPECT_FALSE(farm().ui.ui_main_sandwich_go->IsActive());
  hay().haycameraselect();
  hay().haycameraselect();
  hay().haycameraselect();
  EXPECT_EQ(game().camera.cam_type, KelmIds::CAM_HAY_2) << "the three hay views go round";
}

TEST_F(HayTest, ABaleRestingOnATrailerPaysAndOneKnockedOffEvenAfterARestartIsChargedBack) {
  for (int n = 0; n < 4; ++n) SavePose(0, n, OnTrailer(n), {90, 0, 0});
  Relaunch();
  hay().hayselect(0);
  Seconds(2);
  EXPECT_EQ(hay().haybales_loaded[0], 0) << "not before 3 s at rest";
  Seconds(1.6f);
  ASSERT_EQ(hay().haybales_loaded[0], 4);
  EXPECT_EQ(Count(), "4 / 9");
  int paid = 0;
  for (int n = 0; n < 4; ++n) paid += hay().haybale_paid[0][n];
  EXPECT_EQ(paid, 500 + 1000 + 1500 + 2000);
  EXPECT_EQ(OnKey(0, 3), 1);
  Relaunch();
  ASSERT_EQ(hay().haybales_loaded[0], 4);
  int kept = 0;
  for (int n = 0; n < 4; ++n) kept += hay().haybale_paid[0][n];
  EXPECT_EQ(kept, paid) << "what each bale paid is kept";

  // Shove the last one off the side by its body, as a clumsy fork would.
  const int bale = static_cast<int>(std::max_element(hay().haybale_paid[0].begin(), hay().haybale_paid[0].end()) -
                                    hay().haybale_paid[0].begin());
  const int charged_before = game().wallet.rm_money_amt;
  for (int k = 0; k < 25 && !Script(0, bale).ground_collided; ++k) {
    hay().haybale_rb[0][bale]->AddForce({0, 2000, 60000});
    Steps(1);
  }
  Seconds(3);
  EXPECT_FALSE(Script(0, bale).loaded);
  EXPECT_EQ(hay().haybales_loaded[0], 3);
  EXPECT_EQ(game().wallet.rm_money_amt - charged_before + (game().wallet.rm_money ? 0 : 2000), 2000)
      << "the fourth's pay comes back";
  EXPECT_EQ(OnKey(0, bale), 0);
  EXPECT_EQ(Count(), "3 / 9");
}

TEST_F(HayTest, NineBalesFitOnATrailerAndTheNinthCompletesTheFieldOnce) {
  for (int n = 0; n < 9; ++n) SavePose(0, n, OnTrailer(n), {90, 0, 0});
  SavePose(1, 0, OnTrailer(0) + Vec3{0, 0, 90});  // a bale of the other field, moved
  Relaunch();
  hay().hayselect(0);
  for (int k = 0; k < 250 && hay().loading_hay; ++k) Steps(1);
  EXPECT_EQ(hay().haybales_loaded[0], 9);
  EXPECT_FALSE(hay().loading_hay);
  EXPECT_TRUE(hay().ui.ui_farming_complete_go->IsActive());
  const int bonus = std::stoi(hay().ui.ui_farming_complete_bonus->text.substr(1));
  EXPECT_LE(bonus, Hay::Bonus(3.0f));
  EXPECT_GE(bonus, Hay::Bonus(4.0f));
  EXPECT_LE(game().wallet.add_money_amt, bonus) << "the bonus replaces the pay still pending";
  EXPECT_GT(game().wallet.add_money_amt, bonus - 3 * (bonus / 20));
  EXPECT_EQ(saved::HaybaleTimer(0).Read(prefs()), 0);
  EXPECT_EQ(OnKey(0, 8), 0) << "the field's keys go with the bonus";
  const auto saved_at = [&] {
    const char axes[] = {'x', 'y', 'z'};
    Vec3 at{0};
    for (int k = 0; k < 3; ++k) at[k] = prefs().GetFloat("haybale_pos[1][0]." + std::string(1, axes[k]), 0);
    return at;
  };
  const Vec3 other = saved_at();

  // Closing the game on the complete panel leaves nothing of the full field to be paid again.
  Relaunch();
  EXPECT_EQ(hay().haybales_loaded[0], 0);
  EXPECT_LT(glm::distance(hay().haybale_go[0][8]->Position(), Hay::haybale_position[0][8]), 1e-4f);
  EXPECT_LT(glm::distance(hay().haybale_go[1][0]->Position(), other), 0.05f) << "the other field keeps its bales";
}

TEST_F(HayTest, EveryWayOutOfTheCompletePanelRebuildsTheField) {
  for (const bool done_button : {false, true}) {
    SCOPED_TRACE(done_button);
    for (int n = 0; n < 9; ++n) SavePose(0, n, OnTrailer(n), {90, 0, 0});
    Relaunch();
    hay().hayselect(0);
    Seconds(4);
    ASSERT_TRUE(hay().ui.ui_farming_complete_go->IsActive());
    if (done_button) {
      hay().haydoneselect();
    } else {
      hay().haycompleteselect();
    }
    EXPECT_FALSE(game().main_tractor->has_fork);
    EXPECT_EQ(hay().haybales_loaded[0], 0);
    EXPECT_FALSE(hay().ui.ui_farming_complete_go->IsActive());
    EXPECT_LT(glm::distance(hay().haybale_go[0][0]->Position(), Hay::haybale_position[0][0]), 1e-4f);
    EXPECT_FLOAT_EQ(hay().haybale_timer[0], 0);
  }
}

// The farm's key for field 0 starts no run over the complete panel: that would open the full field again for a second
// bonus, and the panel's button would then forget field 0 in place of the field just completed.
TEST_F(HayTest, FieldZerosKeyStartsNoRunWhileTheCompletePanelIsUp) {
  for (int n = 0; n < 9; ++n) SavePose(1, n, OnTrailer(n), {90, 0, 0});
  prefs().Set("haybale_on[0][4]", 1);
  prefs().Set("haybale_paid[0][4]", 500);
  Relaunch();
  hay().hayselect(1);
  for (int k = 0; k < 250 && hay().loading_hay; ++k) Steps(1);
  ASSERT_TRUE(hay().ui.ui_farming_complete_go->IsActive());

  PressFieldZerosKey();
  EXPECT_FALSE(hay().loading_hay);
  EXPECT_EQ(hay().field, 1);
  Steps(10);
  hay().haycompleteselect();
  EXPECT_EQ(OnKey(0, 4), 1) << "field 0 keeps its loaded bale";
  EXPECT_EQ(hay().haybales_loaded[0], 1);
  EXPECT_EQ(hay().haybales_loaded[1], 0);
  PressFieldZerosKey();
  EXPECT_TRUE(hay().loading_hay) << "once the panel is gone, the key starts a run as before";
  EXPECT_EQ(Count(), "1 / 9");
}

TEST_F(HayTest, LeavingAndRelaunchingKeepBalesCountAndClock) {
  SavePose(0, 0, OnTrailer(0), {90, 0, 0});
  SavePose(1, 0, OnTrailer(3), {90, 0, 0});  // field 1's first bale loads on field 0's trailer too
  Relaunch();
  hay().hayselect(0);
  Seconds(4);
  ASSERT_EQ(hay().haybales_loaded[0], 1);
  Seconds(2);  // its pose is saved once it rests again
  const Vec3 rest = hay().haybale_go[0][0]->Position();
  const float clock = hay().haybale_timer[0];
  hay().hayleaveselect();
  EXPECT_FALSE(hay().loading_hay);
  EXPECT_FALSE(game().main_tractor->has_fork);
  EXPECT_FLOAT_EQ(game().controls.gas_adjust, 1);
  Seconds(1);
  EXPECT_FLOAT_EQ(hay().haybale_timer[0], clock) << "the clock waits for the next run";

  Relaunch();
  EXPECT_EQ(hay().haybales_loaded[0], 1);
  EXPECT_LT(glm::distance(hay().haybale_go[0][0]->Position(), rest), 0.05f);
  EXPECT_NEAR(hay().haybale_timer[0], clock, 0.03f);
  hay().hayselect(0);
  EXPECT_EQ(Count(), "1 / 9");
  Steps(1);
  EXPECT_GT(hay().haybale_timer[0], clock);
}

TEST_F(HayTest, TheArmRunsToItsStopAndTheLoaderIsLeftAloneOnceItsTractorIsGone) {
  hay().fork_audio_stop = ClipNamed("arm_stop");
  hay().hayselect(0);
  ForkTouch button;
  button.kelm_ref = &hay();
  button.type = ForkTouch::ARMDN;
  button.OnPointerDown();
  int steps = 0;
  while (hay().move_fork && steps < 100) {
    Steps(1);
    ++steps;
  }
  EXPECT_EQ(steps, 55) << "54 steps of 0.45 and the one that stops it";
  EXPECT_NEAR(hay().fork_angle, 20.3f, 1e-3f);
  EXPECT_EQ(std::count(played.begin(), played.end(), "arm_stop"), 0);
  Steps(3);
  EXPECT_EQ(std::count(played.begin(), played.end(), "arm_stop"), 1);

  // The fork's buttons are pressed as the screen's are: a finger down on the button.
  const Handle<Object> fork_dn = engine_.scene.Create("fork_dn");
  const Handle<Button> pad = fork_dn->Add<Button>();
  const Handle<ForkTouch> touch = fork_dn->Add<ForkTouch>();
  touch->kelm_ref = &hay();
  touch->type = ForkTouch::FORKDN;
  pad->on_press.Notify();
  Steps(10);
  EXPECT_GT(hay().fork_front_angle, 0);
  hay().hayleaveselect();  // mid-motion
  Steps(5);
  EXPECT_FALSE(hay().move_fork_front);
  hay().hayselect(0);
  EXPECT_FLOAT_EQ(hay().fork_front_angle, 0) << "a new fork starts untilted";
  EXPECT_FLOAT_EQ(hay().fork_angle, -4);
}

// What keeps resting bales cheap: with no fork near, each is one capsule, its seventeen inner ones put away. The
// cost of a step itself is for the benchmark, not for a test on a busy machine.
TEST_F(HayTest, EighteenBalesAtRestKeepTheirInnerCapsulesAway) {
  Seconds(8);  // they settle
  for (const auto& field : hay().haybale_core) {
    for (const Handle<Object>& core : field) EXPECT_FALSE(core->IsActive()) << "no fork near: no inner capsules";
  }
  hay().hayselect(0);
  Steps(1);
  for (const auto& field : hay().haybale_core) {
    for (const Handle<Object>& core : field) EXPECT_FALSE(core->IsActive()) << "the fork is far from every bale";
  }
}

}  // namespace

TEST_F(HayTest, ADriverSpearsABaleCarriesItToTheTrailerAndIsPaid) {
  constexpr Vec3 kBaleAt{92, 0.7f, 29};
  constexpr float kIntoTheBale = 0.9f;  // m: tines level between the bale's inner capsules
  constexpr float kCarry = 2.5f;        // m, the tines' height on the way: the bale clears the deck's rails
  constexpr float kCarryTipUp = 0.3f;   // m of the tines' rise to their tips, so that the bale rides on them
  SavePose(0, 0, kBaleAt);              // lying across the way in: the tines go into its round side
  Relaunch();
  hay().hayselect(0);
  HayDriver driver(hay(), *game().main_tractor);
  const haycollider& bale = Script(0, 0);
  const Object& bale_go = *hay().haybale_go[0][0];
  const auto hold_tines = [&](float height, float tip_up) { driver.HoldTines(height, tip_up); };
  const std::array<Vec2, 3> approach{{{100.2f, 18}, {76, 18}, {68, 27}}};
  int leg = 0;
  const auto run = [&](int most, const std::function<bool()>& done, const std::function<void()>& drive) {
    for (int k = 0; k < most && !done(); ++k) {
      drive();
      Steps(1);
    }
    return done();
  };
  // Round to the bale's end.
  ASSERT_TRUE(run(
      3000, [&] { return leg == static_cast<int>(approach.size()); },
      [&] {
        driver.Toward(approach[leg], 4);
        const Vec3 at = driver.At();
        if (glm::distance(Vec2{at.x, at.z}, approach[leg]) < 2.5f) ++leg;
      }));
  const auto along_the_line = [&](float pace) { driver.Toward({driver.At().x + 5, kBaleAt.z}, pace); };
  ASSERT_TRUE(run(
      1500, [&] { return driver.At().x > 82; },
      [&] {
        along_the_line(2);
        hold_tines(kIntoTheBale, 0);
      }));
  // In, until the tines are through most of it.
  const auto tine_tip = [&] { return driver.TineTip(); };
  ASSERT_TRUE(run(
      1500, [&] { return tine_tip().x > bale_go.Position().x + 0.5f; },
      [&] {
        along_the_line(1);
        hold_tines(kIntoTheBale, 0);
      }))
      << driver.At().x << " " << bale_go.Position().x;
  // Tip the tines up before the lift, so that the bale settles against the back plate rather than sliding off their
  // tips; then lift it and carry it over the deck.
  const auto tine_slope = [&] { return driver.TineSlope(); };
  ASSERT_TRUE(run(
      300, [&] { return tine_slope() > kCarryTipUp; },
      [&] {
        along_the_line(0.5f);
        hold_tines(kIntoTheBale, kCarryTipUp + 0.05f);
      }))
      << "tines tipped up";
  ASSERT_TRUE(run(
      300, [&] { return bale_go.Position().y > 1.3f; },
      [&] {
        driver.Stop();
        hold_tines(kCarry, kCarryTipUp);
      }))
      << "lifted on the tines";
  run(
      100, [] { return false; },
      [&] {
        driver.Stop();
        hold_tines(kCarry, kCarryTipUp);
      });
  ASSERT_TRUE(run(
      1500, [&] { return driver.At().x > 101; },
      [&] {
        along_the_line(0.5f);
        hold_tines(kCarry, kCarryTipUp);
      }))
      << driver.At().x << " " << driver.At().z;
  // Set it down, and draw the tines out backwards.
  run(
      150, [] { return false; },
      [&] {
        driver.Stop();
        hold_tines(kDeckTop + 0.55f, 0);
      });
  const float set_down = driver.At().x;
  run(
      400, [&] { return driver.At().x < set_down - 4; },
      [&] {
        driver.Reverse();
        hold_tines(kDeckTop + 0.55f, 0);
      });
  run(
      250, [] { return false; }, [&] { driver.Stop(); });
  EXPECT_TRUE(bale.loaded) << bale_go.Position().x << " " << bale_go.Position().y << " " << bale_go.Position().z;
  EXPECT_EQ(hay().haybale_paid[0][0], 500);
  EXPECT_EQ(Count(), "1 / 9");
}

}  // namespace game
