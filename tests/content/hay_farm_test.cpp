// Hay loading on the farm as the game builds it: the farm truck driven into field 0's zone, a bale speared, carried
// and left on the trailer by the tractor's controls and fingers on the loader's buttons alone, the field found as it
// was left after a restart, and the bale knocked off again.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "career/hay.h"
#include "content/content.h"
#include "content/scenes/farm_layout.h"
#include "content/scenes/game_scene.h"
#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "support/hay_driver.h"
#include "support/temp_dir.h"
#include "truck/vehicle.h"

namespace content {
namespace {

using testing_support::HayDriver;

constexpr int kBale = 6;                      // the bale nearest the trailer's open end, lying across the way in
constexpr float kIntoTheBale = 0.9f;          // m: tines level between the bale's inner capsules
constexpr float kCarry = 2.5f;                // m, the tines' height on the way: the bale clears the deck's rails
constexpr float kCarryTipUp = 0.3f;           // m of the tines' rise to their tips, so that the bale rides on them
constexpr float kDeckTop = 0.36f;             // world y of trailer one's deck
constexpr float kSetDown = kDeckTop + 0.55f;  // the tines' height as they leave a bale on the deck
constexpr float kTrailerLine = 29;            // z of trailer one's long axis
constexpr float kTrailerWestEnd = 104;
// Steps that the driver looks ahead by: a finger's press reaches the loader at the frame's next step.
constexpr int kPressLead = 2;

class HayFarm : public ::testing::Test {
 protected:
  HayFarm() { Launch(); }

  // A fresh session on the same save file, as a restart is.
  void Launch() {
    game_ = {};
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineOptions{.save_file = folder_.Path() / "progress.db"});
    AddSurfaces(engine_->resources);
    AddModels(engine_->resources);
    AddSounds(engine_->resources);
    AddGameSceneResources(engine_->resources);
    game_ = BuildGame(*engine_, Settings{});
    loader_fingers_ = {-1, -1};
  }
  Hay& hay() { return *game_->hay; }
  Prefs& prefs() { return engine_->prefs; }
  const Object& Bale() { return *hay().haybale_go[0][kBale]; }
  std::string Count() { return hay().ui.ui_farming_count_text->text; }
  void Frame() { engine_->RunFrame(kStepTime); }
  // Runs `drive` before each step until `done`, for at most `most` steps.
  bool Run(int most, const std::function<bool()>& done, const std::function<void()>& drive) {
    for (int k = 0; k < most && !done(); ++k) {
      drive();
      Frame();
    }
    return done();
  }
  void Tap(const Handle<Button>& button) {
    const Object& object = button->Owner();
    ASSERT_TRUE(engine_->canvas.IsTappable(object)) << object.name;
    engine_->input.FingerDown(0, engine_->canvas.Look(object).center);
    Frame();
    engine_->input.FingerUp(0);
    Frame();
  }

  // The loader's buttons as a player presses them: a finger put down at the button's place on the screen, through the
  // input that the screen's touches come by. Each press is a fresh finger, and the one that last pressed a button of
  // the same column is lifted in that frame, so that a button can be pressed at every frame.
  testing_support::LoaderPress Fingers() {
    return [this](int type) {
      static constexpr int kFirstFinger = 10;
      const bool arm = type == ForkTouch::ARMUP || type == ForkTouch::ARMDN;
      const char* name = type == ForkTouch::ARMUP    ? "ui_fork_armup_b"
                         : type == ForkTouch::ARMDN  ? "ui_fork_armdn_b"
                         : type == ForkTouch::FORKUP ? "ui_fork_forkup_b"
                                                     : "ui_fork_forkdn_b";
      const Handle<Object> button = engine_->canvas.FindAny(name);
      ASSERT_TRUE(button && engine_->canvas.IsTappable(*button)) << name;
      int& finger = loader_fingers_[arm ? 0 : 1];
      const int first = kFirstFinger + (arm ? 0 : 2);
      if (finger >= 0) engine_->input.FingerUp(finger);
      finger = finger == first ? first + 1 : first;
      engine_->input.FingerDown(finger, engine_->canvas.Look(*button).center);
    };
  }

  // From the farm's start down the road and the hay branch, until the field's run begins.
  void DriveIntoTheField() {
    size_t leg = 0;
    const std::array<Vec2, 2> road{{scenes::kMainRoad[1], scenes::kHayRoad[1]}};
    ASSERT_TRUE(Run(
        3000, [&] { return hay().loading_hay; },
        [&] {
          vehicle& truck = *game_->main_tractor;
          testing_support::DriveToward(truck, road[leg]);
          const Vec3 at = truck.chassis->Position();
          if (leg + 1 < road.size() && std::hypot(at.x - road[leg].x, at.z - road[leg].y) < 4) ++leg;
        }))
        << "the hay zone was never entered";
    EXPECT_EQ(hay().field, 0);
    EXPECT_TRUE(game_->main_tractor->has_fork);
  }

  // Out of the zone and round, to come along the trailer's line from the west with the tines at the deck.
  void ApproachTrailer(HayDriver& driver) {
    const std::array<Vec2, 3> approach{{{100.2f, 18}, {76, 18}, {68, 27}}};
    size_t leg = 0;
    ASSERT_TRUE(Run(
        4000, [&] { return leg == approach.size(); },
        [&] {
          driver.Toward(approach[leg], 4);
          const Vec3 at = driver.At();
          if (glm::distance(Vec2{at.x, at.z}, approach[leg]) < 2.5f) ++leg;
        }))
        << "round to the trailer: " << driver.At().x << " " << driver.At().z;
    ASSERT_TRUE(Run(
        2000, [&] { return driver.At().x > kTrailerWestEnd - 14; },
        [&] {
          driver.Toward({driver.At().x + 5, kTrailerLine}, 2);
          driver.HoldTines(kSetDown, 0);
        }));
  }

  testing_support::TempDir folder_;
  std::unique_ptr<Engine> engine_;
  Handle<kelm> game_;
  std::array<int, 2> loader_fingers_{-1, -1};  // the finger down on the arm's buttons and on the fork's
};

TEST_F(HayFarm, ABaleIsSpearedCarriedToTheTrailerPaidKnockedOffChargedBackAndTheFieldIsKeptOverARestart) {
  DriveIntoTheField();
  EXPECT_EQ(Count(), "0 / 9");
  int money = game_->money;
  HayDriver driver(hay(), *game_->main_tractor, Fingers(), kPressLead);
  const float line = Bale().Position().z;
  ASSERT_NEAR(line, Hay::haybale_position[0][kBale].z, 0.3f) << "the bale lies where the field puts it";
  // Out of the zone and round, to come at the bale from the west along its line.
  const std::array<Vec2, 3> approach{{{100.2f, 26}, {76, 27}, {68, line + 2}}};
  size_t leg = 0;
  ASSERT_TRUE(Run(
      4000, [&] { return leg == approach.size(); },
      [&] {
        driver.Toward(approach[leg], 4);
        const Vec3 at = driver.At();
        if (glm::distance(Vec2{at.x, at.z}, approach[leg]) < 2.5f) ++leg;
      }))
      << "round to the bale: " << driver.At().x << " " << driver.At().z;
  const auto along = [&](float z, float pace) { driver.Toward({driver.At().x + 5, z}, pace); };
  const float bale_x = Bale().Position().x;
  ASSERT_TRUE(Run(
      1500, [&] { return driver.At().x > bale_x - 10; },
      [&] {
        along(line, 2);
        driver.HoldTines(kIntoTheBale, 0);
      }));
  ASSERT_TRUE(Run(
      1500, [&] { return driver.TineTip().x > Bale().Position().x + 0.5f; },
      [&] {
        along(line, 1);
        driver.HoldTines(kIntoTheBale, 0);
      }))
      << driver.At().x << " " << Bale().Position().x;
  ASSERT_TRUE(Run(
      300, [&] { return driver.TineSlope() > kCarryTipUp; },
      [&] {
        along(line, 0.5f);
        driver.HoldTines(kIntoTheBale, kCarryTipUp + 0.05f);
      }))
      << "tines tipped up";
  ASSERT_TRUE(Run(
      300, [&] { return Bale().Position().y > 1.3f; },
      [&] {
        driver.Stop();
        driver.HoldTines(kCarry, kCarryTipUp);
      }))
      << "lifted on the tines";
  Run(
      100, [] { return false; },
      [&] {
        driver.Stop();
        driver.HoldTines(kCarry, kCarryTipUp);
      });
  // Back out, and round onto the trailer's line.
  const float speared = driver.At().x;
  ASSERT_TRUE(Run(
      800, [&] { return driver.At().x < speared - 12; },
      [&] {
        driver.Reverse();
        driver.HoldTines(kCarry, kCarryTipUp);
      }));
  ASSERT_TRUE(Run(
      2500, [&] { return driver.At().x > kTrailerWestEnd - 4.5f; },
      [&] {
        along(kTrailerLine, 0.5f);
        driver.HoldTines(kCarry, kCarryTipUp);
      }))
      << driver.At().x << " " << driver.At().z;
  ASSERT_GT(Bale().Position().y, 1.3f) << "carried all the way";
  // Set it down, and draw the tines out backwards.
  Run(
      150, [] { return false; },
      [&] {
        driver.Stop();
        driver.HoldTines(kSetDown, 0);
      });
  const float set_down = driver.At().x;
  Run(
      400, [&] { return driver.At().x < set_down - 4; },
      [&] {
        driver.Reverse();
        driver.HoldTines(kSetDown, 0);
      });
  Run(
      250, [] { return false; }, [&] { driver.Stop(); });
  const haycollider& bale = *hay().haybale_hc[0][kBale];
  EXPECT_GT(Bale().Position().y, kDeckTop + 0.5f) << "on the deck";
  ASSERT_TRUE(bale.loaded) << Bale().Position().x << " " << Bale().Position().y << " " << Bale().Position().z;
  EXPECT_EQ(hay().haybale_paid[0][kBale], 500);
  EXPECT_EQ(Count(), "1 / 9");

  Run(
      100, [] { return false; }, [&] { driver.Stop(); });
  EXPECT_EQ(game_->money, money + 500) << "paid in full";

  // Leave the field by its button, and start the game again.
  Tap(hay().ui.ui_farming_done_b);
  ASSERT_FALSE(hay().loading_hay);
  const float clock = hay().haybale_timer[0];
  EXPECT_GT(clock, 10);
  const Vec3 left_at = Bale().Position();
  Launch();
  EXPECT_NEAR(hay().haybale_timer[0], clock, 0.05f) << "the clock is kept";
  EXPECT_LT(glm::distance(Bale().Position(), left_at), 0.05f) << "the bale is found where it was left";
  money = game_->money;
  DriveIntoTheField();
  EXPECT_EQ(Count(), "1 / 9") << "the count is kept";
  EXPECT_TRUE(hay().haybale_hc[0][kBale]->loaded);
  EXPECT_EQ(hay().haybale_paid[0][kBale], 500);
  Frame();
  EXPECT_GT(hay().haybale_timer[0], clock) << "the clock goes on from where it was left";

  // Knock it off again: the tines back into it at the height they left it, a lift, and a tip onto the ground.
  HayDriver again(hay(), *game_->main_tractor, Fingers(), kPressLead);
  ApproachTrailer(again);
  ASSERT_TRUE(Run(
      1500, [&] { return again.TineTip().x > Bale().Position().x - 0.3f; },
      [&] {
        again.Toward({again.At().x + 5, kTrailerLine}, 1);
        again.HoldTines(kSetDown, 0);
      }))
      << again.At().x << " " << Bale().Position().x << " left at " << left_at.x;
  Run(
      300, [&] { return again.TineSlope() > kCarryTipUp; },
      [&] {
        again.Stop();
        again.HoldTines(kSetDown, kCarryTipUp + 0.05f);
      });
  ASSERT_TRUE(Run(
      300, [&] { return Bale().Position().y > kDeckTop + 1.5f; },
      [&] {
        again.Stop();
        again.HoldTines(kCarry, kCarryTipUp);
      }))
      << "lifted off the deck: tines at " << again.TineTip().x << ", the bale at " << Bale().Position().x;
  const float lifted = again.At().x;
  Run(
      800, [&] { return again.At().x < lifted - 8; },
      [&] {
        again.Reverse();
        again.HoldTines(kCarry, kCarryTipUp);
      });
  Run(
      300, [&] { return !hay().haybale_hc[0][kBale]->loaded; },
      [&] {
        again.Stop();
        again.HoldTines(0.3f, -0.8f);
      });
  ASSERT_TRUE(Run(
      600, [&] { return !hay().haybale_hc[0][kBale]->loaded; },
      [&] {
        again.Reverse();
        again.HoldTines(0.3f, -0.8f);
      }))
      << "still counted as loaded at " << Bale().Position().x << " " << Bale().Position().y;
  EXPECT_EQ(Count(), "0 / 9");
  EXPECT_EQ(hay().haybale_paid[0][kBale], 0);
  Run(
      100, [] { return false; }, [&] { again.Stop(); });
  EXPECT_EQ(game_->money, money - 500) << "what it was paid is charged back";
}

}  // namespace
}  // namespace content
