// Hay loading on the farm as the game builds it, by the tractor's controls and fingers on the loader's buttons alone:
// the farm truck driven into field 0's zone, a bale speared, carried round to the trailer's side and left on its deck,
// the field found as it was left after a restart, the bale knocked off again; and the whole field loaded, nine bales on
// trailer one in two rows of four along the deck and one on top, the ninth completing the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "career/hay.h"
#include "content/content.h"
#include "content/scenes/farm_layout.h"
#include "content/scenes/game_scene.h"
#include "controller/kelm.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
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

constexpr int kBale = 6;                      // a bale of the field's north edge, across the way from the west
constexpr float kIntoTheBale = 0.9f;          // m: tines level between the bale's inner capsules
constexpr float kCarry = 2.5f;                // m, the tines' height on the way: the bale clears the deck's rails
constexpr float kOverTheRows = 3;             // m, the same over a row of bales already on the deck
constexpr float kCarryTipUp = 0.3f;           // m of the tines' rise to their tips, so that the bale rides on them
constexpr float kDeckTop = 0.36f;             // world y of trailer one's deck
constexpr float kSetDown = kDeckTop + 0.55f;  // the tines' height as they bring a bale down onto the deck
constexpr float kStuckStep = 0.002f;          // m a step: a tractor backing slower than this is held
constexpr int kStuckSteps = 40;               // steps so held before the tines are worked up and down
constexpr float kWiggle = 0.12f;              // m up or down from where the tines should come out clear
constexpr float kOnTheTines = 1.3f;           // m: a bale's middle at least this high is held up on the tines
constexpr float kFree = 0.16f;  // m above a bale's middle: the tines clear of its inner capsules, above and below
// Trailer one lies along x. From its south side the tines reach across its deck, which takes two rows of bales along
// it, four to a row, and a third row on top.
constexpr std::array<float, 4> kSlots{104.9f, 107.3f, 109.7f, 112.1f};  // x of the bales' middles
constexpr float kNearRow = 28.28f;  // z of the nearest middle that the near rail leaves room for
constexpr float kRowGap = 1.4f;     // m between the middles of the two rows: a bale's width and a little
constexpr float kFarReach = 30.5f;  // farther than the tines can go: on until the tractor stops at the deck
constexpr float kTipAhead = 0.48f;  // m past a lying bale's middle that the tines reach to hook it
constexpr float kHookRise = 0.9f;   // m that the tines rise inside a bale on the deck to drag it off
constexpr float kTurnLine = 14;     // z of the row of turns north: clear of the bales of the field's east end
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

  // With KELM_RENDER_SHOTS naming a folder, the farm as it stands is drawn there, to be looked at.
  void Shot(const std::string& what) {
    const char* keep = std::getenv("KELM_RENDER_SHOTS");
    if (keep == nullptr) return;
    OffscreenContext context;
    Renderer renderer{static_cast<int>(engine_->screen.x), static_cast<int>(engine_->screen.y), FindAssets()};
    const Overlay overlay = engine_->canvas.Draw();
    renderer.Draw({engine_->scene, overlay, 5, 1});
    WritePng(renderer.ReadPicture(), std::string(keep) + "/hay_" + what + ".png");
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

  // Round to the west of bale n, along its line to it, the tines in and tipped up, a lift, and backed out. A bale that
  // slides off the tines as they hold it up is speared again, as a player would, from where it now lies.
  void Spear(HayDriver& driver, int n) {
    constexpr int kTries = 3;
    const Object& bale = *hay().haybale_go[0][n];
    for (int attempt = 1;; ++attempt) {
      ASSERT_NO_FATAL_FAILURE(SpearOnce(driver, n));
      const bool held = bale.Position().y > kOnTheTines;
      const float speared = driver.At().x;
      ASSERT_TRUE(Run(
          1200, [&] { return driver.At().x < speared - 10; },
          [&] {
            driver.Reverse();
            driver.HoldTines(held ? kCarry : kIntoTheBale, held ? kCarryTipUp : 0);
          }));
      if (held && bale.Position().y > kOnTheTines) return;
      ASSERT_LT(attempt, kTries) << "bale " << n << " slid off the tines every time";
    }
  }

  // One try at bale n, ending with it held up on the tines a while, or slid off them.
  void SpearOnce(HayDriver& driver, int n) {
    const Object& bale = *hay().haybale_go[0][n];
    const float line = bale.Position().z;
    const float bale_x = bale.Position().x;
    const std::array<Vec2, 2> approach{
        {{bale_x - 30, driver.At().z < line ? line - 5 : line + 5}, {bale_x - 18, line}}};
    size_t leg = 0;
    ASSERT_TRUE(Run(
        4000, [&] { return leg == approach.size(); },
        [&] {
          driver.Toward(approach[leg], 4);
          driver.HoldTines(kIntoTheBale, 0);
          if (glm::distance(Vec2{driver.At().x, driver.At().z}, approach[leg]) < 3.5f) ++leg;
        }))
        << "round to bale " << n << ": " << driver.At().x << " " << driver.At().z;
    const auto along = [&](float pace) { driver.Toward({driver.At().x + 5, line}, pace); };
    ASSERT_TRUE(Run(
        1500, [&] { return driver.At().x > bale_x - 10; },
        [&] {
          along(2);
          driver.HoldTines(kIntoTheBale, 0);
        }));
    ASSERT_TRUE(Run(
        1500, [&] { return driver.TineTip().x > bale.Position().x + 0.5f; },
        [&] {
          along(1);
          driver.HoldTines(kIntoTheBale, 0);
        }))
        << "into bale " << n << " at " << bale.Position().x << " " << bale.Position().z;
    ASSERT_TRUE(Run(
        300, [&] { return driver.TineSlope() > kCarryTipUp; },
        [&] {
          along(0.5f);
          driver.HoldTines(kIntoTheBale, kCarryTipUp + 0.05f);
        }))
        << "tines tipped up";
    ASSERT_TRUE(Run(
        300, [&] { return bale.Position().y > kOnTheTines; },
        [&] {
          driver.Stop();
          driver.HoldTines(kCarry, kCarryTipUp);
        }))
        << "bale " << n << " lifted on the tines";
    Run(
        100, [] { return false; },
        [&] {
          driver.Stop();
          driver.HoldTines(kCarry, kCarryTipUp);
        });
  }

  // Round to head north at `slot_x`, and on to the trailer's side until `carried` (the bale on the tines; without one,
  // the tines' tip) is at `to_z` or the tractor is stopped by the deck; the tines held at `height` and `tip_up`. A
  // carried bale is steered onto the slot by where it rides on the tines.
  void ToTheTrailer(HayDriver& driver, float slot_x, float to_z, float height, float tip_up,
                    const Object* carried = nullptr) {
    const auto lead = [&] { return carried != nullptr ? carried->Position() : driver.TineTip(); };
    const auto aside = [&] { return carried != nullptr ? driver.At().x - carried->Position().x : 0.0f; };
    const std::array<Vec2, 2> turn{{{slot_x - 5, kTurnLine}, {slot_x, kTurnLine + 6}}};
    size_t leg = 0;
    ASSERT_TRUE(Run(
        3000, [&] { return leg == turn.size(); },
        [&] {
          driver.Toward(turn[leg], 1);
          driver.HoldTines(height, tip_up);
          if (glm::distance(Vec2{driver.At().x, driver.At().z}, turn[leg]) < 2.5f) ++leg;
        }))
        << "round to the turn for " << slot_x;
    Vec2 last{0};
    int still = 0;
    Run(
        3000, [&] { return lead().z > to_z || still > 100; },
        [&] {
          driver.Toward({slot_x + aside(), driver.At().z + 8}, 0.7f);
          driver.HoldTines(height, tip_up);
          const Vec2 at{driver.At().x, driver.At().z};
          still = glm::distance(at, last) < 0.002f ? still + 1 : 0;
          last = at;
        });
  }

  // The tines down until the bale sits, come down and no longer sinking with them; then drawn out backwards clear of
  // its inside.
  void SetDown(HayDriver& driver, const Object& bale) {
    const float carried = bale.Position().y;
    float last_y = carried;
    int sat = 0;
    Run(
        400, [&] { return sat > 2; },
        [&] {
          driver.Stop();
          driver.HoldTines(kSetDown, 0);
          sat = bale.Position().y > last_y - 0.001f && bale.Position().y < carried - 0.1f ? sat + 1 : 0;
          last_y = bale.Position().y;
        });
    const float free = bale.Position().y + kFree;
    const float set_down = driver.At().z;
    // Where the tines catch in its hollow and hold the tractor, they are raised and lowered about `free` until they
    // come out, as a player would.
    float last = set_down;
    int stuck = 0;
    Run(
        1200, [&] { return driver.At().z < set_down - 4; },
        [&] {
          driver.Reverse();
          stuck = std::abs(driver.At().z - last) < kStuckStep ? stuck + 1 : 0;
          last = driver.At().z;
          const float wiggle = stuck > kStuckSteps ? ((stuck / kStuckSteps) % 2 == 0 ? kWiggle : -kWiggle) : 0;
          driver.HoldTines(free + wiggle, 0);
        });
    Run(
        250, [] { return false; },
        [&] {
          driver.Stop();
          driver.HoldTines(kIntoTheBale, 0);
        });
  }

  testing_support::TempDir folder_;
  std::unique_ptr<Engine> engine_;
  Handle<kelm> game_;
  std::array<int, 2> loader_fingers_{-1, -1};  // the finger down on the arm's buttons and on the fork's
};

TEST_F(HayFarm, ABaleIsSpearedCarriedToTheTrailerPaidKnockedOffChargedBackAndTheFieldIsKeptOverARestart) {
  ASSERT_NO_FATAL_FAILURE(DriveIntoTheField());
  EXPECT_EQ(Count(), "0 / 9");
  int money = game_->money;
  HayDriver driver(hay(), *game_->main_tractor, Fingers(), kPressLead);
  ASSERT_NEAR(Bale().Position().z, Hay::haybale_position[0][kBale].z, 0.3f) << "the bale lies where the field puts it";
  ASSERT_NO_FATAL_FAILURE(Spear(driver, kBale));
  ASSERT_NO_FATAL_FAILURE(ToTheTrailer(driver, kSlots[0], kFarReach, kCarry, kCarryTipUp, &Bale()));
  ASSERT_GT(Bale().Position().y, kOnTheTines) << "carried all the way";
  ASSERT_NO_FATAL_FAILURE(SetDown(driver, Bale()));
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
  ASSERT_NO_FATAL_FAILURE(DriveIntoTheField());
  EXPECT_EQ(Count(), "1 / 9") << "the count is kept";
  EXPECT_TRUE(hay().haybale_hc[0][kBale]->loaded);
  EXPECT_EQ(hay().haybale_paid[0][kBale], 500);
  Frame();
  EXPECT_GT(hay().haybale_timer[0], clock) << "the clock goes on from where it was left";

  // Knock it off again: in from the trailer's side with the tines clear of its inside, raised to lift it by its top,
  // and backed out, dragging it over the near rail.
  HayDriver again(hay(), *game_->main_tractor, Fingers(), kPressLead);
  const float free = Bale().Position().y + kFree;
  ASSERT_NO_FATAL_FAILURE(ToTheTrailer(again, Bale().Position().x, Bale().Position().z + kTipAhead, free, 0));
  const float hook = free + kHookRise;
  Run(
      100, [] { return false; },
      [&] {
        again.Stop();
        again.HoldTines(hook, 0);
      });
  ASSERT_TRUE(Run(
      1000, [&] { return !hay().haybale_hc[0][kBale]->loaded; },
      [&] {
        again.Reverse();
        again.HoldTines(hook, 0);
      }))
      << "still counted as loaded at " << Bale().Position().x << " " << Bale().Position().y << " "
      << Bale().Position().z;
  EXPECT_EQ(Count(), "0 / 9");
  EXPECT_EQ(hay().haybale_paid[0][kBale], 0);
  Run(
      100, [] { return false; }, [&] { again.Stop(); });
  EXPECT_EQ(game_->money, money - 500) << "what it was paid is charged back";
}

// The field in an order that keeps the way to each bale and back clear of those still lying: each pair of the order
// fills one place along the deck, the far row first, and the ninth lies on top of the second pair, in the groove
// between them as they lie.
TEST_F(HayFarm, NineBalesOfTheFieldFitOnTrailerOneAndTheNinthCompletesTheField) {
  ASSERT_NO_FATAL_FAILURE(DriveIntoTheField());
  const int money = game_->money;
  HayDriver driver(hay(), *game_->main_tractor, Fingers(), kPressLead);
  constexpr std::array<int, Hay::kBales> kOrder{6, 2, 7, 5, 1, 3, 0, 8, 4};
  const auto z_of = [&](int k) { return hay().haybale_go[0][kOrder[k]]->Position().z; };
  const auto x_of = [&](int k) { return hay().haybale_go[0][kOrder[k]]->Position().x; };
  float clock = 0;  // the field's, as the ninth comes down
  for (int k = 0; k < Hay::kBales; ++k) {
    const int n = kOrder[k];
    const bool top = k == Hay::kBales - 1;
    ASSERT_NO_FATAL_FAILURE(Spear(driver, n));
    // The far row as far as the tines go; the near row against the far, and the top in the groove of the second pair,
    // away from the deck's ends.
    const float to_z = top          ? (z_of(2) + z_of(3)) / 2
                       : k % 2 == 0 ? kFarReach
                                    : std::max(kNearRow, z_of(k - 1) - kRowGap);
    const Object& bale = *hay().haybale_go[0][n];
    ASSERT_NO_FATAL_FAILURE(ToTheTrailer(driver, top ? (x_of(2) + x_of(3)) / 2 : kSlots[k / 2], to_z,
                                         top ? kOverTheRows : kCarry, kCarryTipUp, &bale));
    if (top) clock = hay().haybale_timer[0];
    ASSERT_NO_FATAL_FAILURE(SetDown(driver, *hay().haybale_go[0][n]));
    if (top) break;
    ASSERT_TRUE(hay().haybale_hc[0][n]->loaded) << "bale " << n;
    ASSERT_EQ(Count(), std::to_string(k + 1) + " / 9") << "bale " << n << " knocked another off";
  }
  EXPECT_EQ(hay().haybales_loaded[0], Hay::kBales);
  EXPECT_FALSE(hay().loading_hay) << "the ninth ends the run";
  EXPECT_TRUE(hay().ui.ui_farming_complete_go->IsActive());
  Shot("nine_loaded");
  const int bonus = std::stoi(hay().ui.ui_farming_complete_bonus->text.substr(1));
  EXPECT_LE(bonus, Hay::Bonus(clock)) << "at the field's time";
  EXPECT_GE(bonus, Hay::Bonus(clock + 20));
  Run(
      2000, [] { return false; }, [] {});
  EXPECT_GE(game_->money, money + bonus) << "the bonus is paid";
}

// Bales lie still where the field puts them: the field's ground slopes, and round bales must not roll away on it.
TEST_F(HayFarm, TheFieldsBalesLieStillWhereTheyAreLeft) {
  Run(
      250, [] { return false; }, [] {});  // they drop onto the ground and settle
  std::array<Vec3, Hay::kBales> settled{};
  for (int n = 0; n < Hay::kBales; ++n) settled[n] = hay().haybale_go[0][n]->Position();
  Run(
      3000, [] { return false; }, [] {});
  for (int n = 0; n < Hay::kBales; ++n) {
    EXPECT_LT(glm::distance(hay().haybale_go[0][n]->Position(), settled[n]), 0.02f) << "bale " << n;
  }
}

}  // namespace
}  // namespace content
