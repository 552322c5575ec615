// Plays the game from a new save by input alone, as a player would: the keys and the fingers that drive the farm
// truck, the drive to the practice track, a whole practice pull, and what of it is kept for the next start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::ChildProcess;

const std::vector<std::string> kHeadless{"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"};
constexpr int kWidth = 640;
constexpr int kHeight = 360;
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
  void Start() {
    play_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{(testing_support::ProgramFolder() / "kelm-play").string(), "--data-dir",
                                 data_.Path().string(), "--size",
                                 std::to_string(kWidth) + "x" + std::to_string(kHeight)},
        kHeadless);
  }

  void Stop() {
    play_->CloseInput();
    EXPECT_EQ(play_->Wait(), 0);
    play_.reset();
  }

  json AskOk(const std::string& command) {
    if (!play_) Start();
    play_->WriteLine(command);
    const std::optional<std::string> line = play_->ReadLine();
    if (!line) {
      ADD_FAILURE() << "no answer to " << command;
      return {{"ok", false}};
    }
    json answer = json::parse(*line);
    EXPECT_EQ(answer["ok"], true) << command << ": " << answer.dump();
    return answer;
  }

  json Truck(const std::string& command = "status") { return AskOk(command)["truck"]; }
  std::string Text(const std::string& object) { return AskOk("look " + object)["text"].get<std::string>(); }
  bool Shown(const std::string& object) { return AskOk("look " + object)["shown"].get<bool>(); }
  void Shot(const std::string& name) {
    AskOk("shot " + (testing_support::ProgramFolder().parent_path() / "tests" / name).string());
  }

  void Hold(const std::string& key) { AskOk("key " + key + " down"); }
  void Release(const std::string& key) { AskOk("key " + key + " up"); }

  // Gas and clutch held, steered by the arrow keys towards the practice zone until the practice state opens.
  void DriveToThePractice() {
    Hold("Up");
    Hold("Space");
    std::string steering;
    for (int leg = 0; leg < 120; ++leg) {
      const json status = AskOk("step 10");
      if (status["state"] != "STATE_MAIN") break;
      const json& truck = status["truck"];
      const double turn =
          Turn(truck["heading"].get<double>(),
               HeadingTowards(truck["x"].get<double>(), truck["z"].get<double>(), kPracticeX, kPracticeZ));
      const std::string wanted = turn > kSteerDeadBand ? "Right" : turn < -kSteerDeadBand ? "Left" : "";
      if (wanted == steering) continue;
      if (!steering.empty()) Release(steering);
      if (!wanted.empty()) Hold(wanted);
      steering = wanted;
    }
    if (!steering.empty()) Release(steering);
    Release("Up");
    Release("Space");
  }

  testing_support::TempDir data_;
  std::unique_ptr<ChildProcess> play_;
};

// Up and Space held together start the farm truck off without a stall; the arrows steer the way they point, Down
// backs it up, and two fingers, on the pad and on the clutch strip, do what the keys do.
TEST_F(PlaythroughTest, TheKeysAndTwoFingersDriveTheFarmTruck) {
  const json start = Truck();
  ASSERT_FALSE(start.is_null());
  EXPECT_EQ(AskOk("status")["state"], "STATE_MAIN");
  Shot("playthrough-farm-start.png");

  Hold("Up");
  Hold("Space");
  const json off = Truck("step 150");
  EXPECT_TRUE(off["running"]) << "stalled";
  EXPECT_GT(off["speed"].get<double>(), 3) << off.dump();
  EXPECT_NEAR(off["clutch"].get<double>(), 1, 1e-3);
  EXPECT_NEAR(Turn(start["heading"], off["heading"]), 0, 2) << "it drives straight";
  Shot("playthrough-farm-driving.png");

  // Steering both ways from the same heading: a left turn turns the heading anticlockwise seen from above.
  for (const auto& [key, sign] : {std::pair{"Left", -1}, std::pair{"Right", 1}}) {
    const json before = Truck();
    Hold(key);
    const json after = Truck("step 40");
    Release(key);
    EXPECT_GT(sign * Turn(before["heading"], after["heading"]), 10) << key << ": " << after.dump();
    AskOk("step 5");
    Hold(sign < 0 ? "Right" : "Left");  // back on course for the other key
    AskOk("step 40");
    Release(sign < 0 ? "Right" : "Left");
  }
  Release("Up");
  Release("Space");
  AskOk("step 150");  // to a stop

  // Down, with the clutch, backs the truck up: it moves against its heading.
  const json parked = Truck();
  Hold("Down");
  Hold("Space");
  const json backed = Truck("step 150");
  Release("Down");
  Release("Space");
  const double heading = backed["heading"].get<double>() * kPi / 180;
  const double along = (backed["x"].get<double>() - parked["x"].get<double>()) * std::sin(heading) +
                       (backed["z"].get<double>() - parked["z"].get<double>()) * std::cos(heading);
  EXPECT_LT(along, -2) << backed.dump();
  Stop();

  // A new game, driven by two fingers: one pushed up on the steering pad, then one that slides up the clutch strip
  // once the farm's menu has folded away to show it.
  Start();
  const json pad = AskOk("look ui_main_control_bg_go");
  const double pad_x = pad["x"].get<double>();
  const double pad_y = pad["y"].get<double>();
  AskOk("touch 0 " + std::to_string(pad_x) + " " + std::to_string(pad_y));
  AskOk("step 2");
  AskOk("touch 0 " + std::to_string(pad_x) + " " + std::to_string(pad_y + 0.3 * kHeight));
  AskOk("step 30");
  // The strip's finger comes down above the quality button, which takes a touch of its own.
  for (const double height : {0.2, 0.4, 0.6, 0.8}) {
    AskOk("touch 1 " + std::to_string(0.1 * kWidth) + " " + std::to_string(height * kHeight));
    AskOk("step 15");
  }
  const json touched = Truck("step 100");
  EXPECT_TRUE(touched["running"]) << "stalled";
  EXPECT_GT(touched["speed"].get<double>(), 3) << touched.dump();
  AskOk("touch 0 " + std::to_string(pad_x + 0.1 * kWidth) + " " + std::to_string(pad_y + 0.3 * kHeight));
  const json turned = Truck("step 40");
  EXPECT_GT(Turn(touched["heading"], turned["heading"]), 10) << "the pad to the right steers right";
  AskOk("lift 0");
  AskOk("lift 1");
  Stop();
}

// From a new save: the drive to the practice track, the sled loaded, a pull, its pay and its place in the list, and
// both kept for the next start.
TEST_F(PlaythroughTest, APracticePullFromTheFarmIsPaidAndKept) {
  const int money = AskOk("status")["money"];
  DriveToThePractice();
  ASSERT_EQ(AskOk("status")["state"], "STATE_PRACTICE_PULL");
  EXPECT_EQ(Text("ui_practice_last_feet_t[0]"), "---");
  Shot("playthrough-practice-start.png");

  // The drop weights fall onto the sled one by one, and its label counts them up from the bare sled.
  std::set<std::string> weights{Text("ui_practice_sled_text")};
  EXPECT_EQ(*weights.begin(), std::to_string(kBareSled) + "lbs.");
  for (int frame = 0; frame < 100; ++frame) {
    AskOk("step 4");
    weights.insert(Text("ui_practice_sled_text"));
  }
  // Each weight is counted on in steps and the label rests on its whole sum until the next one falls.
  for (int dropped = 1; dropped <= kDropWeights; ++dropped) {
    const std::string sum = std::to_string(kBareSled + dropped * kDropWeight) + "lbs.";
    EXPECT_TRUE(weights.contains(sum)) << sum;
  }
  EXPECT_EQ(Text("ui_practice_sled_text"), std::to_string(kBareSled + kDropWeights * kDropWeight) + "lbs.");
  Shot("playthrough-practice-loaded.png");

  // The pull: gas and clutch, the gauge climbs as the sled goes.
  Hold("Up");
  Hold("Space");
  int feet = 0;
  for (int leg = 0; leg < 4; ++leg) {
    AskOk("step 100");
    const int now = std::stoi(Text("ui_practice_feet"));
    EXPECT_GT(now, feet) << "the gauge stands still at leg " << leg;
    feet = now;
  }
  Shot("playthrough-practice-pull.png");

  // The gas let go for three seconds ends the run, pays its feet and puts it at the head of the list.
  Release("Up");
  Release("Space");
  AskOk("step 140");
  EXPECT_FALSE(Shown("ui_practice_final_result_go")) << "ended before three seconds";
  AskOk("step 300");
  ASSERT_TRUE(Shown("ui_practice_final_result_go"));
  const double pulled = Truck()["feet"];
  const int pay = static_cast<int>(pulled > 300 ? 2 * pulled : pulled);
  EXPECT_EQ(Text("ui_practice_final_prize_t"), "$" + std::to_string(pay));
  EXPECT_EQ(AskOk("status")["money"], money + pay);
  const std::string feet_text = Text("ui_practice_last_feet_t[0]");
  const std::string inch_text = Text("ui_practice_last_inch_t[0]");
  EXPECT_EQ(feet_text, Text("ui_practice_feet"));
  EXPECT_EQ(Text("ui_practice_last_feet_t[1]"), "---");
  Shot("playthrough-practice-result.png");

  AskOk("click ui_practice_quit");
  AskOk("step 20");
  EXPECT_EQ(AskOk("status")["state"], "STATE_MAIN");
  Shot("playthrough-back-on-the-farm.png");
  Stop();

  // The next start on the same data folder keeps the money and the run.
  Start();
  EXPECT_EQ(AskOk("status")["money"], money + pay);
  DriveToThePractice();
  ASSERT_EQ(AskOk("status")["state"], "STATE_PRACTICE_PULL");
  EXPECT_EQ(Text("ui_practice_last_feet_t[0]"), feet_text);
  EXPECT_EQ(Text("ui_practice_last_inch_t[0]"), inch_text);
  Stop();
}

}  // namespace
