// Plays the game from a new save by input alone, as a player would: the keys and the fingers that drive the farm
// truck, the drive to the practice track, a whole practice pull, and what of it is kept for the next start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "play_client.h"

namespace {

using nlohmann::json;
using play_testing::PlayClient;

constexpr int kWidth = PlayClient::kWidth;
constexpr int kHeight = PlayClient::kHeight;
constexpr double kPi = 3.14159265358979;

// The practice zone's centre on the farm (x, z), and how near the heading must point before the wheel is let go.
constexpr double kPracticeX = -6.6;
constexpr double kPracticeZ = 84.5;
constexpr double kSteerDeadBand = 8;  // degrees
// The practice sled of a new truck, and the weights that drop onto it, in pounds.
constexpr int kBareSled = 1800;
constexpr int kDropWeights = 6;
constexpr int kDropWeight = 25;

// The heading in degrees, clockwise from +z seen from above, from one point of the ground to another.
double HeadingTowards(double from_x, double from_z, double to_x, double to_z) {
  return std::fmod(std::atan2(to_x - from_x, to_z - from_z) * 180 / kPi + 360, 360);
}

// The signed turn, -180..180 degrees, from one heading to another.
double Turn(double from, double to) {
  return std::fmod(to - from + 540, 360) - 180;
}

class PlaythroughTest : public ::testing::Test {
 protected:
  // Gas and clutch held, steered by the arrow keys towards the practice zone until the practice state opens.
  void DriveToThePractice() {
    game_.Hold("Up");
    game_.Hold("Space");
    std::string steering;
    for (int leg = 0; leg < 120; ++leg) {
      const json status = game_.AskOk("step 10");
      if (status["state"] != "STATE_MAIN") break;
      const json& truck = status["truck"];
      const double turn =
          Turn(truck["heading"].get<double>(),
               HeadingTowards(truck["x"].get<double>(), truck["z"].get<double>(), kPracticeX, kPracticeZ));
      const std::string wanted = turn > kSteerDeadBand ? "Right" : turn < -kSteerDeadBand ? "Left" : "";
      if (wanted == steering) continue;
      if (!steering.empty()) game_.Release(steering);
      if (!wanted.empty()) game_.Hold(wanted);
      steering = wanted;
    }
    if (!steering.empty()) game_.Release(steering);
    game_.Release("Up");
    game_.Release("Space");
  }

  PlayClient game_;
};

// Up and Space held together start the farm truck off without a stall; the arrows steer the way they point, Down
// backs it up, and two fingers, on the pad and on the clutch strip, do what the keys do.
TEST_F(PlaythroughTest, TheKeysAndTwoFingersDriveTheFarmTruck) {
  const json start = game_.Truck();
  ASSERT_FALSE(start.is_null());
  EXPECT_EQ(game_.State(), "STATE_MAIN");
  game_.Shot("playthrough-farm-start.png");

  game_.Hold("Up");
  game_.Hold("Space");
  const json off = game_.Truck("step 150");
  EXPECT_TRUE(off["running"]) << "stalled";
  EXPECT_GT(off["speed"].get<double>(), 3) << off.dump();
  EXPECT_NEAR(off["clutch"].get<double>(), 1, 1e-3);
  EXPECT_NEAR(Turn(start["heading"], off["heading"]), 0, 2) << "it drives straight";
  game_.Shot("playthrough-farm-driving.png");

  // Steering both ways from the same heading: a left turn turns the heading anticlockwise seen from above.
  for (const auto& [key, sign] : {std::pair{"Left", -1}, std::pair{"Right", 1}}) {
    const json before = game_.Truck();
    game_.Hold(key);
    const json after = game_.Truck("step 40");
    game_.Release(key);
    EXPECT_GT(sign * Turn(before["heading"], after["heading"]), 10) << key << ": " << after.dump();
    game_.AskOk("step 5");
    game_.Hold(sign < 0 ? "Right" : "Left");  // back on course for the other key
    game_.AskOk("step 40");
    game_.Release(sign < 0 ? "Right" : "Left");
  }
  game_.Release("Up");
  game_.Release("Space");
  game_.AskOk("step 150");  // to a stop

  // Down, with the clutch, backs the truck up: it moves against its heading.
  const json parked = game_.Truck();
  game_.Hold("Down");
  game_.Hold("Space");
  const json backed = game_.Truck("step 150");
  game_.Release("Down");
  game_.Release("Space");
  const double heading = backed["heading"].get<double>() * kPi / 180;
  const double along = (backed["x"].get<double>() - parked["x"].get<double>()) * std::sin(heading) +
                       (backed["z"].get<double>() - parked["z"].get<double>()) * std::cos(heading);
  EXPECT_LT(along, -2) << backed.dump();
  game_.Stop();

  // A new game, driven by two fingers: one pushed up on the steering pad, then one that slides up the clutch strip
  // once the farm's menu has folded away to show it.
  game_.Start();
  const json pad = game_.AskOk("look ui_main_control_bg_go");
  const double pad_x = pad["x"].get<double>();
  const double pad_y = pad["y"].get<double>();
  game_.AskOk("touch 0 " + std::to_string(pad_x) + " " + std::to_string(pad_y));
  game_.AskOk("step 2");
  game_.AskOk("touch 0 " + std::to_string(pad_x) + " " + std::to_string(pad_y + 0.3 * kHeight));
  game_.AskOk("step 30");
  // The strip's finger comes down above the quality button, which takes a touch of its own.
  for (const double height : {0.2, 0.4, 0.6, 0.8}) {
    game_.AskOk("touch 1 " + std::to_string(0.1 * kWidth) + " " + std::to_string(height * kHeight));
    game_.AskOk("step 15");
  }
  const json touched = game_.Truck("step 100");
  EXPECT_TRUE(touched["running"]) << "stalled";
  EXPECT_GT(touched["speed"].get<double>(), 3) << touched.dump();
  game_.AskOk("touch 0 " + std::to_string(pad_x + 0.1 * kWidth) + " " + std::to_string(pad_y + 0.3 * kHeight));
  const json turned = game_.Truck("step 40");
  EXPECT_GT(Turn(touched["heading"], turned["heading"]), 10) << "the pad to the right steers right";
  game_.AskOk("lift 0");
  game_.AskOk("lift 1");
  game_.Stop();
}

// From a new save: the drive to the practice track, the sled loaded, a pull, its pay and its place in the list, and
// both kept for the next start.
TEST_F(PlaythroughTest, APracticePullFromTheFarmIsPaidAndKept) {
  const int money = game_.Money();
  DriveToThePractice();
  ASSERT_EQ(game_.State(), "STATE_PRACTICE_PULL");
  EXPECT_EQ(game_.Text("ui_practice_last_feet_t[0]"), "---");
  game_.Shot("playthrough-practice-start.png");

  // The drop weights fall onto the sled one by one, and its label counts them up from the bare sled.
  std::set<std::string> weights{game_.Text("ui_practice_sled_text")};
  EXPECT_EQ(*weights.begin(), std::to_string(kBareSled) + "lbs.");
  for (int frame = 0; frame < 100; ++frame) {
    game_.AskOk("step 4");
    weights.insert(game_.Text("ui_practice_sled_text"));
  }
  // Each weight is counted on in steps and the label rests on its whole sum until the next one falls.
  for (int dropped = 1; dropped <= kDropWeights; ++dropped) {
    const std::string sum = std::to_string(kBareSled + dropped * kDropWeight) + "lbs.";
    EXPECT_TRUE(weights.contains(sum)) << sum;
  }
  EXPECT_EQ(game_.Text("ui_practice_sled_text"), std::to_string(kBareSled + kDropWeights * kDropWeight) + "lbs.");
  game_.Shot("playthrough-practice-loaded.png");

  // The pull: gas and clutch, the gauge climbs as the sled goes.
  game_.Hold("Up");
  game_.Hold("Space");
  int feet = 0;
  for (int leg = 0; leg < 4; ++leg) {
    game_.AskOk("step 100");
    const int now = std::stoi(game_.Text("ui_practice_feet"));
    EXPECT_GT(now, feet) << "the gauge stands still at leg " << leg;
    feet = now;
  }
  game_.Shot("playthrough-practice-pull.png");

  // The gas let go for three seconds ends the run, pays its feet and puts it at the head of the list.
  game_.Release("Up");
  game_.Release("Space");
  game_.AskOk("step 140");
  EXPECT_FALSE(game_.Shown("ui_practice_final_result_go")) << "ended before three seconds";
  game_.AskOk("step 300");
  ASSERT_TRUE(game_.Shown("ui_practice_final_result_go"));
  const double pulled = game_.Truck()["feet"];
  const int pay = static_cast<int>(pulled > 300 ? 2 * pulled : pulled);
  EXPECT_EQ(game_.Text("ui_practice_final_prize_t"), "$" + std::to_string(pay));
  EXPECT_EQ(game_.Money(), money + pay);
  const std::string feet_text = game_.Text("ui_practice_last_feet_t[0]");
  const std::string inch_text = game_.Text("ui_practice_last_inch_t[0]");
  EXPECT_EQ(feet_text, game_.Text("ui_practice_feet"));
  EXPECT_EQ(game_.Text("ui_practice_last_feet_t[1]"), "---");
  game_.Shot("playthrough-practice-result.png");

  game_.Click("ui_practice_quit");
  game_.AskOk("step 20");
  EXPECT_EQ(game_.State(), "STATE_MAIN");
  game_.Shot("playthrough-back-on-the-farm.png");
  game_.Stop();

  // The next start on the same data folder keeps the money and the run.
  game_.Start();
  EXPECT_EQ(game_.Money(), money + pay);
  DriveToThePractice();
  ASSERT_EQ(game_.State(), "STATE_PRACTICE_PULL");
  EXPECT_EQ(game_.Text("ui_practice_last_feet_t[0]"), feet_text);
  EXPECT_EQ(game_.Text("ui_practice_last_inch_t[0]"), inch_text);
  game_.Stop();
}

}  // namespace
