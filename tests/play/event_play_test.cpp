// The turns that a season's events can take, each played by input alone from a season already under way: a pull-off,
// a run out of course, an engine that blows with its offer of a repair or a sale, and the cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play_client.h"

namespace {

using nlohmann::json;
using play_testing::PlayClient;

const std::string kGo = "season_button_bar[1]";
// The offer's buttons on the pull's screen.
const std::string kRepair = "ui_damage_repair_b_go[1]";
const std::string kSell = "ui_damage_sell_b_go[1]";

// Every part of both groups fitted to a truck: it pulls league 0's second sled well past 300 ft.
std::vector<std::string> EveryPart(int c, int i) {
  std::vector<std::string> keys;
  for (int group = 0; group < 2; ++group) {
    for (int part = 0; part < 5; ++part) {
      keys.push_back("partbought[" + std::to_string(c) + "][" + std::to_string(i) + "][" + std::to_string(group) +
                     "][" + std::to_string(part) + "]=int:1");
    }
  }
  return keys;
}

class EventPlay : public ::testing::Test {
 protected:
  // A season of league 0 under way at race `next_race`, with a profile, named opponents whose stored first runs are
  // all full pulls, no league to reach, and the given saved keys besides.
  void StartSeason(int next_race, const std::vector<std::string>& keys) {
    std::vector<std::string> arguments{"--set",         "my_id=int:7",
                                       "--set",         "my_handle=string:kelm rider",
                                       "--set",         "my_logo=int:5",
                                       "--set",         "league=int:0",
                                       "--set",         "next_race=int:" + std::to_string(next_race),
                                       "--league-host", "127.0.0.1",
                                       "--league-port", "9"};
    for (int t = 1; t < 8; ++t) {
      arguments.insert(arguments.end(),
                       {"--set", "team_name[" + std::to_string(t) + "]=string:team " + std::to_string(t)});
    }
    for (const std::string& key : keys) arguments.insert(arguments.end(), {"--set", key});
    game_.AddArguments(arguments);
    game_.Click("ui_main_button[2]");
    ASSERT_TRUE(game_.StepUntilTappable(kGo, 400)) << "no calendar on a resume";
  }

  // The race begun from the calendar.
  void Go(const std::string& state) { EXPECT_EQ(game_.Click(kGo)["state"], state); }

  // `keys` held until the run is over; with `spare_the_engine` they are let go before it overheats.
  json Run(const std::vector<std::string>& keys = {"Up", "Space"}, bool spare_the_engine = true) {
    game_.AskOk("step 50");
    for (const std::string& key : keys) game_.Hold(key);
    bool held = true;
    json status;
    for (int steps = 0; steps < 3000; steps += 25) {
      status = game_.AskOk("step 25");
      if (status["done"] == true) break;
      if (held && spare_the_engine && status["truck"]["temp"].get<double>() > 0.97) {
        for (const std::string& key : keys) game_.Release(key);
        held = false;
      }
    }
    if (held) {
      for (const std::string& key : keys) game_.Release(key);
    }
    EXPECT_EQ(status["done"], true) << "the run never ended: " << status.dump();
    return status;
  }

  // An engine one overheat from blowing, raced with the clutch out: it blows, the offer comes up and the results
  // wait for it.
  void BlowTheEngine(int c, int i) {
    const std::string truck = "[" + std::to_string(c) + "][" + std::to_string(i) + "]";
    StartSeason(1, {"c=int:" + std::to_string(c), "i=int:" + std::to_string(i), "owned" + truck + "=int:1",
                    "damage" + truck + "=float:0.99"});
    Go("STATE_PULL");
    const json end = Run({"Up"}, false);
    EXPECT_TRUE(end["truck"]["crashed"]) << end.dump();
    ASSERT_TRUE(game_.StepUntilTappable(kRepair, 100)) << "no offer";
    EXPECT_EQ(game_.Tappable(kSell), c != 0) << "only a truck past the first class can be sold";
    game_.AskOk("step 300");
    EXPECT_FALSE(game_.Tappable("ui_final_b_go")) << "the results wait for the offer";
  }

  PlayClient game_;
};

// A full pull against opponents at 300 ft and more: the pull-off panel names the player's slot, the second run pulls
// a heavier sled, and the race's result holds both runs.
TEST_F(EventPlay, AFullPullAmongOthersLeadsToAPullOff) {
  StartSeason(1, EveryPart(0, 1));
  Go("STATE_PULL");
  const double first = Run({"Up", "Space"}, false)["truck"]["feet"];
  ASSERT_GE(first, 300) << "no full pull";
  ASSERT_EQ(game_.WaitForResults("ui_result_skip_go", {"ui_final_b_go", "ui_pulloff_b_go"}), "ui_pulloff_b_go");
  const std::string slot = game_.Text("ui_pulloff_position");
  EXPECT_EQ(slot.rfind("You'll pull ", 0), 0u) << slot;
  game_.Shot("event-pulloff.png");

  game_.Click("ui_pulloff_b_go");
  EXPECT_EQ(game_.State(), "STATE_PULL");
  EXPECT_FALSE(game_.Shown("ui_pulloff_go"));
  const double second = Run()["truck"]["feet"];
  EXPECT_LT(second, first) << "the pull-off's sled is half as heavy again";
  ASSERT_EQ(game_.WaitForResults("ui_result_skip_go", {"ui_final_b_go", "ui_pulloff_b_go"}), "ui_final_b_go")
      << "a pull-off ends the race";
  game_.Click("ui_final_b_go");
  ASSERT_TRUE(game_.StepUntilTappable("ui_standings_b", 400));
  EXPECT_EQ(game_.Text("ui_standings_heading_main"), "Pull Results");
  const std::string result = game_.Saved("my_distance[1]").get<std::string>();
  EXPECT_EQ(std::ranges::count(result, ':'), 2) << "the first run and the pull-off: " << result;
  game_.Stop();
}

// A strong truck turned hard off its lane once under way: the run ends the moment a wheel leaves the course, the sign
// shows, no pull-off comes of it, and the race is scored with the distance of that run.
TEST_F(EventPlay, ARunThatLeavesTheCourseEndsThereAndShowsTheSign) {
  std::vector<std::string> keys = EveryPart(0, 1);
  keys.emplace_back("[0][1]power=float:3000");
  StartSeason(1, keys);
  Go("STATE_PULL");
  game_.AskOk("step 50");
  game_.Hold("Up");
  game_.Hold("Space");
  game_.AskOk("step 150");
  game_.Hold("Left");
  json end;
  for (int steps = 0; steps < 1000 && end["done"] != true; steps += 25) end = game_.AskOk("step 25");
  for (const char* key : {"Up", "Space", "Left"}) game_.Release(key);
  ASSERT_EQ(end["done"], true) << "it never left the course: " << end.dump();
  const double feet = end["truck"]["feet"];
  game_.AskOk("step 30");
  EXPECT_TRUE(game_.Shown("ui_season_oob_go")) << end.dump();
  game_.Shot("event-out-of-course.png");
  EXPECT_EQ(game_.WaitForResults("ui_result_skip_go", {"ui_final_b_go", "ui_pulloff_b_go"}), "ui_final_b_go");
  game_.Click("ui_final_b_go");
  ASSERT_TRUE(game_.StepUntilTappable("ui_standings_b", 400));
  EXPECT_FALSE(game_.Shown("ui_season_oob_go"));
  EXPECT_EQ(game_.Saved("next_race"), 2);
  const std::string result = game_.Saved("my_distance[1]").get<std::string>();
  EXPECT_NEAR(std::stod(result), feet, 0.01) << result;
  game_.Stop();
}

// A repair is paid for, the engine is sound again, and the race goes on to its podium and is scored.
TEST_F(EventPlay, ABlownEngineRepairedLetsTheRaceGoOn) {
  BlowTheEngine(0, 1);
  if (HasFatalFailure()) return;
  game_.Shot("event-blown-engine.png");
  const int money = game_.Money();
  const std::string price = game_.Text("ui_damage_repair_t[1]");
  game_.Click(kRepair);
  game_.AskOk("step 60");
  EXPECT_EQ(game_.Money(), money - std::stoi(price.substr(1)));
  EXPECT_EQ(game_.Saved("damage[0][1]"), 0.0);
  EXPECT_FALSE(game_.Shown("ui_damage_fix_go[1]"));
  ASSERT_EQ(game_.WaitForResults("ui_result_skip_go", {"ui_final_b_go"}), "ui_final_b_go");
  game_.Click("ui_final_b_go");
  ASSERT_TRUE(game_.StepUntilTappable("ui_standings_b", 400));
  EXPECT_EQ(game_.Saved("next_race"), 2);
  game_.Stop();
}

// A truck past the first class may be sold instead: nothing is paid, the race is left unscored for the calendar to
// offer again, and the player is taken to the store.
TEST_F(EventPlay, ABlownEngineSoldLeavesTheRaceForTheStore) {
  BlowTheEngine(1, 0);
  if (HasFatalFailure()) return;
  const int money = game_.Money();
  game_.Click(kSell);
  game_.AskOk("step 60");
  EXPECT_EQ(game_.State(), "STATE_STORE");
  EXPECT_EQ(game_.Money(), money);
  EXPECT_EQ(game_.Saved("next_race"), 1);
  game_.Stop();
}

// After the third race a player far behind the leader is cut: the panel names the threshold, and its button ends the
// season and counts it.
TEST_F(EventPlay, APlayerFarBehindAfterTheThirdRaceIsCut) {
  StartSeason(2, {"team_points[1]=int:40"});
  EXPECT_EQ(game_.Text("ui_season_race_type_t"), "Hill Climb");
  Go("STATE_HILL");
  Run();
  ASSERT_EQ(game_.WaitForResults("ui_hill_result_skip_go", {"ui_hill_final_b_go"}), "ui_hill_final_b_go");
  game_.Click("ui_hill_final_b_go");
  for (const char* heading : {"Hill Results", "Season Standings"}) {
    ASSERT_TRUE(game_.StepUntilTappable("ui_standings_b", 400)) << heading;
    EXPECT_EQ(game_.Text("ui_standings_heading_main"), heading);
    game_.Click("ui_standings_b");
  }
  ASSERT_TRUE(game_.StepUntilTappable("ui_season_cut_b", 100)) << "no cut";
  const int leader = std::stoi(game_.Text("ui_standings_pts[0]"));
  EXPECT_EQ(game_.Text("ui_season_cut_points"), std::to_string(leader / 2));
  game_.Shot("event-cut.png");
  game_.Click("ui_season_cut_b");
  game_.AskOk("step 5");
  EXPECT_EQ(game_.State(), "STATE_MAIN");
  EXPECT_EQ(game_.Saved("next_race"), 0);
  EXPECT_EQ(game_.Saved("my_season"), 1);
  game_.Stop();
}

}  // namespace
