// The garage played by input alone: each truck drives itself in, and the parts, ballast, springs and repair that the
// player buys there are kept and change the next pull.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "play/play_session.h"

namespace {

using nlohmann::json;
using testing_support::PlaySession;

// The camera's place in the garage, and how far from it a truck may stand and still fill the view.
constexpr double kCameraX = -29, kCameraZ = 67.4;
constexpr double kInView = 12;
constexpr double kDoorX = -22;  // the drive-in ends past it

// Into the garage from the farm's menu, until the category buttons have slid in.
void EnterGarage(PlaySession& game) {
  game.Click("ui_main_button[0]");
  ASSERT_EQ(game.State(), "STATE_SHOP");
  ASSERT_TRUE(game.StepUntil([&] { return game.Look("ui_garage_button[0]")["x"].get<double>() > 0; }, 1500, 20))
      << "the category buttons never came in";
}

std::string Truck(int c, int i) {
  return "[" + std::to_string(c) + "][" + std::to_string(i) + "]";
}

class EveryTruckDrivesIn : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(EveryTruckDrivesIn, AndStopsInViewOfTheCamera) {
  const auto [c, i] = GetParam();
  PlaySession game;
  game.Start({"c=int:" + std::to_string(c), "i=int:" + std::to_string(i), "owned" + Truck(c, i) + "=int:1"});
  EnterGarage(game);
  game.Step(100);  // the engine has stopped; let it stand
  const json truck = game.Truck();
  ASSERT_FALSE(truck.is_null());
  EXPECT_EQ(truck["c"], c);
  EXPECT_EQ(truck["i"], i);
  EXPECT_LT(truck["x"].get<double>(), kDoorX) << truck.dump();
  EXPECT_LT(std::hypot(truck["x"].get<double>() - kCameraX, truck["z"].get<double>() - kCameraZ), kInView)
      << truck.dump();
  EXPECT_LT(truck["speed"].get<double>(), 0.2) << truck.dump();
  EXPECT_FALSE(truck["running"]);
  EXPECT_FALSE(truck["crashed"]);
  EXPECT_EQ(truck["wheels_on_ground"], truck["wheels"]) << truck.dump();
  if (c == 4 && i == 2) game.Shot("playthrough-garage-" + std::to_string(c) + std::to_string(i) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Fifteen, EveryTruckDrivesIn,
                         ::testing::Values(std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 0},
                                           std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 0}, std::pair{2, 1},
                                           std::pair{2, 2}, std::pair{3, 0}, std::pair{3, 1}, std::pair{3, 2},
                                           std::pair{4, 0}, std::pair{4, 1}, std::pair{4, 2}),
                         [](const auto& info) {
                           return "Truck" + std::to_string(info.param.first) + std::to_string(info.param.second);
                         });

// Where a slider's knob stands from the middle of its track, in pixels.
double KnobOffset(PlaySession& game, const std::string& slider) {
  return game.Look(slider + "_knob")["x"].get<double>() - game.Look(slider)["x"].get<double>();
}

// The slider's knob taken by a finger and slid to one end of its track.
void SlideToEnd(PlaySession& game, const std::string& slider, bool right) {
  const json knob = game.Look(slider + "_knob");
  const double x = knob["x"].get<double>(), y = knob["y"].get<double>();
  game.Drag(x, y, x + (right ? 1 : -1) * 0.4 * game.Width(), y);
}

// On the farm truck of a new game with a damaged engine: a drag along the carousel, a part bought, ballast at both
// ends, both springs to their ends and the engine repaired; a restart keeps all of it, and the next practice pull goes
// otherwise than the pull of the same truck as it came.
TEST(GaragePlaythrough, WhatIsBoughtIsKeptAndChangesThePull) {
  const std::string truck = Truck(0, 1);
  PlaySession as_it_came;
  const double bare_pull = as_it_came.PracticePull();
  as_it_came.Stop();

  PlaySession game;
  game.Start({"damage" + truck + "=float:0.4"});
  EnterGarage(game);
  int money = game.Money();

  // The repair: its price is on the panel, and it is paid as soon as it is pressed.
  ASSERT_TRUE(game.Shown("ui_garage_repair_go"));
  const std::string repair = game.Text("ui_garage_repair_cost_t");
  ASSERT_EQ(repair.front(), '$');
  const int repair_cost = std::stoi(repair.substr(1));
  EXPECT_GT(repair_cost, 0);
  game.Click("ui_garage_repair_b");
  game.Step(40);
  EXPECT_FALSE(game.Shown("ui_garage_repair_go"));
  EXPECT_EQ(game.Money(), money - repair_cost);
  EXPECT_EQ(game.Truck()["damage"], 0.0);
  money -= repair_cost;

  // The carousel: part 0 comes in, a drag to the left brings the next part to the centre.
  game.Click("ui_garage_button[0]");
  ASSERT_TRUE(game.StepUntil([&] { return game.Shown("ui_garage_buy_go"); }, 200, 5));
  const std::string first = game.Text("ui_garage_name_text");
  game.Drag(0.6 * game.Width(), 0.3 * game.Height(), 0.45 * game.Width(), 0.3 * game.Height());
  ASSERT_TRUE(game.StepUntil([&] { return game.Text("ui_garage_name_text") != first; }, 200, 5));
  game.Step(60);  // the snap ends
  const std::string part = game.Text("ui_garage_name_text");
  const std::string cost = game.Text("ui_garage_cost_text");
  const int price = std::stoi(cost.substr(1));
  ASSERT_TRUE(game.Interactable("ui_garage_buy"));
  game.Click("ui_garage_buy");
  ASSERT_TRUE(game.StepUntil([&] { return game.Shown("ui_part_loaded_b_go"); }, 300, 5)) << "the part never landed";
  EXPECT_FALSE(game.Shown("ui_garage_buy_go"));
  game.Step(40);
  EXPECT_EQ(game.Money(), money - price) << part;
  EXPECT_EQ(game.Saved("partbought" + truck + "[0][1]"), 1) << part;
  money -= price;
  game.Shot("playthrough-garage-bought.png");

  // The setup: two presses on the front's plus, one on the rear's; the springs hard at the front, soft at the rear.
  game.Click("ui_garage_button[4]");
  ASSERT_TRUE(game.StepUntil([&] { return game.Shown("ui_garage_setup_b_go"); }, 300, 10));
  for (const char* press : {"weight_front_more_b", "weight_front_more_b", "weight_rear_more_b"}) {
    game.Click(press);
    game.Step(2);
  }
  EXPECT_EQ(game.Text("weight_front_t"), "500");
  EXPECT_EQ(game.Text("weight_rear_t"), "250");
  const double soft = KnobOffset(game, "front_suspension");  // the springs as the truck came
  EXPECT_NEAR(KnobOffset(game, "rear_suspension"), soft, 1);
  SlideToEnd(game, "front_suspension", true);
  SlideToEnd(game, "rear_suspension", false);
  game.Step(40);
  EXPECT_EQ(game.Money(), money - 250 - 500 - 250);
  EXPECT_EQ(game.Saved("weight_front" + truck), 500);
  EXPECT_EQ(game.Saved("weight_rear" + truck), 250);
  EXPECT_NEAR(game.Saved("jointspring" + truck + "[0]").get<double>(), 100000, 1);
  EXPECT_NEAR(game.Saved("jointspring" + truck + "[1]").get<double>(), -30000, 1);
  game.Shot("playthrough-garage-setup.png");
  game.Click("ui_garage_setup_b");
  game.Step(100);
  game.Click("garage_button_bar[0]");
  game.Step(20);
  EXPECT_EQ(game.State(), "STATE_MAIN");
  game.Stop();

  // After a restart the garage shows it all again.
  game.Start();
  EnterGarage(game);
  EXPECT_FALSE(game.Shown("ui_garage_repair_go")) << "a mended engine offers no repair";
  game.Click("ui_garage_button[4]");
  ASSERT_TRUE(game.StepUntil([&] { return game.Shown("ui_garage_setup_b_go"); }, 300, 10));
  EXPECT_EQ(game.Text("weight_front_t"), "500");
  EXPECT_EQ(game.Text("weight_rear_t"), "250");
  EXPECT_GT(KnobOffset(game, "front_suspension"), soft + 10) << "the front slider is kept at its hard end";
  EXPECT_LT(KnobOffset(game, "rear_suspension"), soft - 5) << "the rear slider is kept at its soft end";
  game.Click("ui_garage_setup_b");
  game.Step(100);
  game.Click("ui_garage_button[0]");
  ASSERT_TRUE(game.StepUntil([&] { return game.Shown("ui_buy_part_go"); }, 200, 5));
  game.Drag(0.6 * game.Width(), 0.3 * game.Height(), 0.45 * game.Width(), 0.3 * game.Height());
  game.Step(80);
  EXPECT_EQ(game.Text("ui_garage_name_text"), part);
  EXPECT_TRUE(game.Shown("ui_part_loaded_b_go"));
  game.Click("garage_button_bar[0]");
  game.Step(20);
  EXPECT_EQ(game.State(), "STATE_MAIN");
  // From the farm's start, as the pull of the truck as it came was driven.
  game.Stop();
  game.Start();
  const double tuned_pull = game.PracticePull();
  ::testing::Test::RecordProperty("bare_feet", std::to_string(bare_pull));
  ::testing::Test::RecordProperty("tuned_feet", std::to_string(tuned_pull));
  EXPECT_GT(std::abs(tuned_pull - bare_pull), 3) << "bare " << bare_pull << " ft, tuned " << tuned_pull << " ft";
}

}  // namespace
