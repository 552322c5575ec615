// A hay run played by input alone: the farm truck driven into the hay field's zone, the loader's buttons tapped, the
// run left and the game restarted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "play/play_session.h"

namespace {

using nlohmann::json;
using testing_support::PlaySession;

// The hay zone of field 0, and where its run puts the fork tractor.
constexpr double kHayZoneX = 97.6, kHayZoneZ = 32.1;
constexpr double kTractorX = 100.2, kTractorZ = 33.2;

// Drives the farm truck into field 0's zone until the farming panel comes up.
void StartHayRun(PlaySession& game) {
  game.DriveTo(kHayZoneX, kHayZoneZ, "STATE_MAIN", 1.5, 150);
  ASSERT_TRUE(game.StepUntil([&] { return game.Shown("ui_farming_go"); }, 200, 10)) << game.Truck().dump();
}

double Clock(PlaySession& game) {
  const json value = game.Saved("haybale_timer[0]");
  return value.is_null() ? 0 : value.get<double>();
}

// The loader's buttons work the loader alone: a finger held on one, with no finger on the pad, leaves the fork
// tractor where it stands. Leaving the run brings back the farm truck; the clock and the count go on after a restart.
TEST(HayPlaythrough, TheLoaderButtonsLeaveTheTractorStandingAndTheClockIsKept) {
  PlaySession game;
  StartHayRun(game);
  EXPECT_EQ(game.Text("ui_farming_count_text"), "0 / 9");
  game.Step(100);  // the tractor settles where the run put it
  const json standing = game.Truck();
  ASSERT_FALSE(standing.is_null());
  EXPECT_NEAR(standing["x"].get<double>(), kTractorX, 1);
  EXPECT_NEAR(standing["z"].get<double>(), kTractorZ, 1);
  for (const char* button : {"ui_fork_armdn_b", "ui_fork_forkdn_b", "ui_fork_armup_b", "ui_fork_forkup_b"}) {
    const json at = game.Look(button);
    ASSERT_TRUE(at["interactable"]) << button;
    game.AskOk("touch 0 " + std::to_string(at["x"].get<double>()) + " " + std::to_string(at["y"].get<double>()));
    game.Step(30);
    game.AskOk("lift 0");
    const json after = game.Truck("step 30");
    EXPECT_LT(std::hypot(after["x"].get<double>() - standing["x"].get<double>(),
                         after["z"].get<double>() - standing["z"].get<double>()),
              0.2)
        << button << " drove the tractor: " << after.dump();
  }
  game.Shot("playthrough-hay-loader.png");

  const double clock = Clock(game);
  EXPECT_GT(clock, 4) << "the field clock runs during the run";
  game.Click("ui_farming_done_b");
  game.Step(20);
  EXPECT_FALSE(game.Shown("ui_farming_go"));
  EXPECT_EQ(game.Truck()["i"], 1) << "the farm truck is back";
  game.Step(100);
  EXPECT_NEAR(Clock(game), clock, 0.05) << "the clock stands while no run is on";
  game.Stop();

  game.Start();
  EXPECT_NEAR(Clock(game), clock, 0.05);
  StartHayRun(game);
  EXPECT_EQ(game.Text("ui_farming_count_text"), "0 / 9");
  game.Step(50);
  EXPECT_GT(Clock(game), clock + 0.9) << "the clock goes on from where it was left";
}

}  // namespace
