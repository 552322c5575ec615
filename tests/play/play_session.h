#pragma once

// A game run by kelm-play, headless, on a data folder of the test's own, and the moves of a player who plays it by
// input alone: keys held and let go, taps, fingers, and the drive from the farm to the practice track.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "play_client.h"

namespace testing_support {

inline constexpr double kPi = 3.14159265358979;

// The heading in degrees, clockwise from +z seen from above, from one point of the ground to another.
inline double HeadingTowards(double from_x, double from_z, double to_x, double to_z) {
  return std::fmod(std::atan2(to_x - from_x, to_z - from_z) * 180 / kPi + 360, 360);
}

// The signed turn, -180..180 degrees, from one heading to another.
inline double Turn(double from, double to) {
  return std::fmod(to - from + 540, 360) - 180;
}

// The client's words, and a player's moves on top of them.
class PlaySession : public play_testing::PlayClient {
 public:
  using json = nlohmann::json;

  // A game still running at the end is quit as a player quits it, and must end cleanly.
  ~PlaySession() {
    if (Running()) Stop();
  }

  // Starts the game, with saved keys written before it starts ("KEY=int:5").
  void Start(const std::vector<std::string>& saved = {}) {
    std::vector<std::string> once;
    for (const std::string& key : saved) {
      once.push_back("--set");
      once.push_back(key);
    }
    PlayClient::Start(once);
  }

  // A finger put down at (x, y), slid to (to_x, to_y) over `frames` frames and lifted.
  void Drag(double x, double y, double to_x, double to_y, int frames = 10) {
    AskOk("touch 0 " + std::to_string(x) + " " + std::to_string(y));
    Step(1);
    for (int k = 1; k <= frames; ++k) {
      const double f = static_cast<double>(k) / frames;
      AskOk("touch 0 " + std::to_string(x + (to_x - x) * f) + " " + std::to_string(y + (to_y - y) * f));
      Step(1);
    }
    AskOk("lift 0");
    Step(1);
  }

  // Steps until `done` holds, at most `most` steps in legs of `leg`; whether it came.
  template <class Done>
  bool StepUntil(Done done, int most, int leg = 10) {
    for (int k = 0; k < most; k += leg) {
      if (done()) return true;
      Step(leg);
    }
    return done();
  }

  // In the truck store: taps the middle half of the screen over a grid and keeps, for each truck of the row by name,
  // the tap nearest the middle of those that opened its panel, so that it lies on the truck whatever its shape.
  std::map<std::string, std::pair<double, double>> StoreRow() {
    std::map<std::string, std::vector<std::pair<double, double>>> hits;
    for (double y = 0.3; y <= 0.61; y += 0.1) {
      for (double x = 0.27; x <= 0.74; x += 0.05) {
        const double px = x * Width(), py = y * Height();
        AskOk("touch 0 " + std::to_string(px) + " " + std::to_string(py));
        Step(1);
        AskOk("lift 0");
        Step(1);
        if (!Shown("ui_store_info_go")) continue;
        hits[Text("ui_store_name_t")].emplace_back(px, py);
        Click("ui_store_back_b");
        EXPECT_FALSE(Shown("ui_store_info_go"));
      }
    }
    std::map<std::string, std::pair<double, double>> found;
    for (const auto& [name, taps] : hits) {
      double mx = 0, my = 0;
      for (const auto& [x, y] : taps) mx += x / taps.size(), my += y / taps.size();
      std::pair<double, double> best = taps.front();
      for (const auto& tap : taps) {
        if (std::hypot(tap.first - mx, tap.second - my) < std::hypot(best.first - mx, best.second - my)) best = tap;
      }
      found[name] = best;
    }
    return found;
  }

  // Gas and clutch held, steered by the arrow keys towards (x, z) until the state is no longer `state` or the truck
  // is within `near` of it.
  void DriveTo(double x, double z, const std::string& state = "STATE_MAIN", double near = 0, int legs = 120) {
    constexpr double kSteerDeadBand = 8;  // degrees
    Hold("Up");
    Hold("Space");
    std::string steering;
    for (int leg = 0; leg < legs; ++leg) {
      const json status = AskOk("step 10");
      if (status["state"] != state) break;
      const json& truck = status["truck"];
      if (truck.is_null()) break;
      const double tx = truck["x"].get<double>(), tz = truck["z"].get<double>();
      if (std::hypot(tx - x, tz - z) < near) break;
      const double turn = Turn(truck["heading"].get<double>(), HeadingTowards(tx, tz, x, z));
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

  // The practice zone's centre on the farm (x, z).
  static constexpr double kPracticeX = -6.6;
  static constexpr double kPracticeZ = 84.5;
  void DriveToThePractice() { DriveTo(kPracticeX, kPracticeZ); }

  // From the farm: the drive to the practice track, the sled loaded, a pull with the gas flat until it ends, and
  // back to the farm; the feet pulled.
  double PracticePull() {
    DriveToThePractice();
    EXPECT_EQ(State(), "STATE_PRACTICE_PULL");
    Step(400);  // the drop weights
    Hold("Up");
    Hold("Space");
    Step(400);
    Release("Up");
    Release("Space");
    StepUntil([&] { return Shown("ui_practice_final_result_go"); }, 1500, 50);
    const double feet = Truck()["feet"].get<double>();
    Click("ui_practice_quit");
    Step(20);
    return feet;
  }
};

}  // namespace testing_support
