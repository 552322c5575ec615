// The truck store played by input alone: walked through with a finger on the stick or with the arrow keys, its
// trucks tapped, its five classes paged through, a truck bought, loaded and sold, and the new truck driven away.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogs/vehicles.h"
#include "play/play_session.h"

namespace {

using nlohmann::json;
using testing_support::PlaySession;

constexpr int kClasses = 5;
// Units that the walker goes in a frame at full stick, and degrees that it turns.
constexpr double kWalkerStep = 0.1;
// From the door along the row to the far wall, and back out past the door.
constexpr double kDoorToFarWall = 21;
constexpr double kFarWallToWayOut = 22.5;
constexpr int kKeySlideFrames = 15;

std::string Name(int c, int i) {
  return std::string{game::Vehicles::truck_name[c][i]};
}

void Tap(PlaySession& game, std::pair<double, double> at) {
  game.AskOk("touch 0 " + std::to_string(at.first) + " " + std::to_string(at.second));
  game.Step(1);
  game.AskOk("lift 0");
  game.Step(1);
}

// A tap on truck i of the first class, which must open its panel.
void TapTractor(PlaySession& game, const std::map<std::string, std::pair<double, double>>& row, int i) {
  Tap(game, row.at(Name(0, i)));
  ASSERT_TRUE(game.Shown("ui_store_info_go"));
  ASSERT_EQ(game.Text("ui_store_name_t"), Name(0, i));
}

// How the player works the walker's stick: a finger on it, or the arrow keys.
class Walker {
 public:
  Walker(PlaySession& game, bool keys) : game_(game), keys_(keys) {
    const json stick = game.Look("ui_state_control_go[4]");
    x_ = stick["x"].get<double>();
    y_ = stick["y"].get<double>();
  }
  // Held for `frames` frames: the stick full over to the right (1), the left (-1), or forward (0).
  void Hold(int side, int frames) {
    const std::string key = side > 0 ? "Right" : side < 0 ? "Left" : "Up";
    if (keys_) {
      game_.Hold(key);
      // The keys' stand-in finger slides out to the side over 0.3 s: half of that is lost to the turn.
      if (side != 0) frames += kKeySlideFrames / 2;
    } else {
      const double reach = 0.4 * game_.Height();
      game_.AskOk("touch 3 " + std::to_string(x_ + side * reach) + " " + std::to_string(y_ + (side == 0) * reach));
    }
    for (int k = 0; k < frames && game_.State() == "STATE_STORE"; ++k) {
      game_.Step(1);
      ++frames_;
    }
    if (keys_) {
      game_.Release(key);
    } else {
      game_.AskOk("lift 3");
    }
    game_.Step(1);
  }
  // Frames held so far.
  int frames_ = 0;

 private:
  PlaySession& game_;
  bool keys_;
  double x_ = 0, y_ = 0;
};

class StorePlaythrough : public ::testing::TestWithParam<bool> {};

TEST_P(StorePlaythrough, TapPageBuyLoadSellWalkOutAndDrive) {
  const bool keys = GetParam();
  PlaySession game;
  int money = game.Money();
  game.Click("ui_main_button[1]");
  ASSERT_EQ(game.State(), "STATE_STORE");
  game.Shot(std::string("playthrough-store-door-") + (keys ? "keys" : "finger") + ".png");

  // From the door all three trucks of the current class answer a tap, once they have settled on their wheels.
  game.Step(300);
  std::map<std::string, std::pair<double, double>> row = game.StoreRow();
  EXPECT_THAT(row, ::testing::SizeIs(3));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(row.contains(Name(0, i))) << Name(0, i);

  // The arrows page through the classes, each with its own row of three in view, and come round again.
  std::set<std::string> classes;
  const std::string first_class = game.Text("ui_store_class_t");
  for (int c = 1; c <= kClasses; ++c) {
    game.Click("ui_store_vehicle_next_b");
    game.Step(300);
    classes.insert(game.Text("ui_store_class_t"));
    if (c == kClasses) break;
    // All three of this class answer a tap from the door, and nothing else does.
    const std::map<std::string, std::pair<double, double>> shown = game.StoreRow();
    EXPECT_THAT(shown, ::testing::SizeIs(3)) << "class " << c;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown.contains(Name(c, i))) << "class " << c << ": " << Name(c, i);
  }
  EXPECT_THAT(classes, ::testing::SizeIs(kClasses));
  EXPECT_EQ(game.Text("ui_store_class_t"), first_class);
  game.Click("ui_store_vehicle_last_b");
  game.Step(20);
  EXPECT_NE(game.Text("ui_store_class_t"), first_class);
  game.Click("ui_store_vehicle_next_b");
  game.Step(20);
  ASSERT_EQ(game.Text("ui_store_class_t"), first_class);
  game.Step(300);  // the row built afresh settles on its wheels

  // Buy the third tractor: it is paid for and is the current truck at once.
  const int price = game::Vehicles::truck_cost[0][2];
  ASSERT_LE(price, money);
  TapTractor(game, row, 2);
  EXPECT_EQ(game.Text("ui_store_buy_b_t"), "BUY");
  EXPECT_EQ(game.Text("ui_store_price_t"), "$" + std::to_string(price));
  EXPECT_FALSE(game.Shown("ui_store_sell_b"));
  game.Click("ui_store_buy_b");
  game.Step(40);
  EXPECT_EQ(game.Money(), money - price);
  money -= price;
  EXPECT_EQ(game.Saved("owned[0][2]"), 1);
  EXPECT_EQ(game.Saved("i"), 2);
  TapTractor(game, row, 2);
  EXPECT_EQ(game.Text("ui_store_buy_b_t"), "OK");
  EXPECT_FALSE(game.Interactable("ui_store_buy_b"));
  EXPECT_FALSE(game.Shown("ui_store_sell_b"));

  // Load the first tractor again, then sell the third back for half its price.
  TapTractor(game, row, 0);
  EXPECT_EQ(game.Text("ui_store_buy_b_t"), "LOAD");
  EXPECT_FALSE(game.Shown("ui_store_sell_b")) << "the first truck is never sold";
  game.Click("ui_store_buy_b");
  game.Step(2);
  EXPECT_EQ(game.Saved("i"), 0);
  TapTractor(game, row, 2);
  EXPECT_EQ(game.Text("ui_store_buy_b_t"), "LOAD");
  EXPECT_EQ(game.Text("ui_store_price_t"), "$" + std::to_string(price / 2));
  game.Click("ui_store_sell_b");
  game.Step(40);
  EXPECT_EQ(game.Money(), money + price / 2);
  money += price / 2;
  EXPECT_TRUE(game.Saved("owned[0][2]").is_null());

  // And buy it once more, to drive it home.
  TapTractor(game, row, 2);
  EXPECT_EQ(game.Text("ui_store_buy_b_t"), "BUY");
  game.Click("ui_store_buy_b");
  game.Step(40);
  EXPECT_EQ(game.Money(), money - price);
  EXPECT_EQ(game.Saved("i"), 2);

  // The walker looks round to face down the showroom, walks into its far wall and is held there; turned about, it is
  // out of the door in the time that the showroom's length takes, not the time that it walked.
  Walker walker(game, keys);
  walker.Hold(1, 30);  // from the door's view along the row
  walker.Hold(0, static_cast<int>(2.5 * kDoorToFarWall / kWalkerStep));
  EXPECT_EQ(game.State(), "STATE_STORE");
  game.Shot(std::string("playthrough-store-wall-") + (keys ? "keys" : "finger") + ".png");
  walker.Hold(1, 180);
  walker.frames_ = 0;
  walker.Hold(0, static_cast<int>(2 * kFarWallToWayOut / kWalkerStep));
  ASSERT_EQ(game.State(), "STATE_MAIN") << "never out of the door";
  EXPECT_GT(walker.frames_, 0.7 * kFarWallToWayOut / kWalkerStep);
  EXPECT_LT(walker.frames_, 1.4 * kFarWallToWayOut / kWalkerStep) << "the far wall did not stop the walker";

  // On the farm the new truck is the one to drive.
  const json truck = game.Truck();
  ASSERT_FALSE(truck.is_null());
  EXPECT_EQ(truck["c"], 0);
  EXPECT_EQ(truck["i"], 2);
  game.Hold("Up");
  game.Hold("Space");
  const json off = game.Truck("step 150");
  game.Release("Up");
  game.Release("Space");
  EXPECT_TRUE(off["running"]);
  EXPECT_GT(off["speed"].get<double>(), 3) << off.dump();
  game.Stop();
  game.Start();
  EXPECT_EQ(game.Truck()["i"], 2) << "the new truck is kept";
}

INSTANTIATE_TEST_SUITE_P(FingerOrKeys, StorePlaythrough, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ArrowKeys" : "Finger"; });

}  // namespace
