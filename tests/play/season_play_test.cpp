// Plays whole seasons by input alone, as a player would: the garage, the departure, the join form, a league, nine
// races of every kind with a driver that works only the truck's keys, the final standings, the prize, the rank on the
// farm and the next season; and the ways that a season goes wrong.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "league/wire.h"
#include "play_client.h"

namespace {

using nlohmann::json;
using play_testing::PlayClient;

constexpr int kRaces = 9;
constexpr int kLeague = 0;  // its schedule holds a hill climb third and a tug-of-war fifth
// The calendar's buttons, left to right: the farm, the garage and the go button.
const std::string kGo = "season_button_bar[1]";
const std::string kToGarage = "season_button_bar[2]";
const std::string kGarageToSeason = "garage_button_bar[2]";

// When a driver lets go: the truck has stood still this many chunks of steps, or its engine is about to overheat.
constexpr int kDriveChunk = 25;
constexpr int kStalledChunks = 3;
constexpr double kStalledSpeed = 0.5;
constexpr double kHotEngine = 0.97;

class SeasonPlay : public ::testing::Test {
 protected:
  // The seasons that the game's own league has been sent.
  int UploadedSeasons() const {
    sqlite3* db = nullptr;
    const std::filesystem::path file = game_.DataFolder() / "league" / "league.sqlite3";
    int count = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* query = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM seasons", -1, &query, nullptr) == SQLITE_OK &&
          sqlite3_step(query) == SQLITE_ROW) {
        count = sqlite3_column_int(query, 0);
      }
      sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return count;
  }

  // Gas and clutch held until the run is over, the truck has stalled or the engine is about to overheat.
  json Drive(int most_steps) {
    game_.Hold("Up");
    game_.Hold("Space");
    json status;
    int stalled = 0;
    for (int steps = 0; steps < most_steps; steps += kDriveChunk) {
      status = game_.AskOk("step " + std::to_string(kDriveChunk));
      if (status["done"] == true || status["truck"].is_null()) break;
      const json& truck = status["truck"];
      const bool moved = truck["feet"].get<double>() > 5 || truck["height"].get<double>() > 5;
      stalled = moved && truck["speed"].get<double>() < kStalledSpeed ? stalled + 1 : 0;
      if (stalled >= kStalledChunks || truck["temp"].get<double>() > kHotEngine) break;
    }
    game_.Release("Up");
    game_.Release("Space");
    return status;
  }

  // A pull and any pull-offs that it leads to, to the podium's button.
  void PlayPull() {
    for (int run = 0; run < 4; ++run) {
      game_.AskOk("step 50");
      const json end = Drive(3000);
      feet_.push_back(end["truck"].is_null() ? 0 : end["truck"]["feet"].get<double>());
      if (game_.WaitForResults("ui_result_skip_go", {"ui_final_b_go", "ui_pulloff_b_go"}) != "ui_pulloff_b_go") break;
      EXPECT_EQ(game_.Text("ui_pulloff_position").rfind("You'll pull ", 0), 0u);
      game_.Shot("season-pulloff.png");
      game_.Click("ui_pulloff_b_go");
    }
    game_.Shot("season-podium.png");
    game_.Click("ui_final_b_go");
  }

  void PlayHill() {
    game_.AskOk("step 50");
    const json end = Drive(1500);
    climbed_ = std::max(climbed_, end["truck"]["height"].get<double>());
    game_.WaitForResults("ui_hill_result_skip_go", {"ui_hill_final_b_go"});
    game_.Shot("season-hill-podium.png");
    game_.Click("ui_hill_final_b_go");
  }

  // Every match of the bracket that the player is still in, to the standings.
  void PlayTug() {
    for (int round = 0; round < 3; ++round) {
      ASSERT_TRUE(game_.StepUntilTappable("ui_bracket_b", 500));
      game_.Shot("season-bracket.png");
      game_.Click("ui_bracket_b");
      ASSERT_EQ(game_.State(), "STATE_TUG");
      game_.Hold("Up");
      game_.Hold("Space");
      const bool decided = game_.StepUntilTappable("ui_tug_finish_b", 3000, 20);
      game_.Release("Up");
      game_.Release("Space");
      ASSERT_TRUE(decided) << "a match is decided within a minute";
      tug_results_.push_back(game_.Text("ui_tug_winner_t"));
      game_.Shot("season-tug-result.png");
      game_.Click("ui_tug_finish_b");
      if (game_.State() != "STATE_BRACKET") return;
    }
  }

  // The views after a race, "Next" and "Ok", to what follows them; a rating prompt is declined.
  void LeaveStandings(const std::string& first_heading) {
    ASSERT_TRUE(game_.StepUntilTappable("ui_standings_b", 400));
    EXPECT_EQ(game_.Text("ui_standings_heading_main"), first_heading);
    if (first_heading != "Results") {
      EXPECT_EQ(game_.Text("ui_standings_b_t"), "Next");
      game_.Click("ui_standings_b");
      ASSERT_TRUE(game_.StepUntilTappable("ui_standings_b", 400));
      EXPECT_EQ(game_.Text("ui_standings_heading_main"), "Season Standings");
    }
    EXPECT_EQ(game_.Text("ui_standings_b_t"), "Ok");
    game_.Shot("season-standings.png");
    money_before_ok_ = game_.Money();
    game_.Click("ui_standings_b");
    game_.AskOk("step 2");
    if (game_.Tappable("ui_season_rate_no_b")) {
      game_.Shot("season-rating.png");
      game_.Click("ui_season_rate_no_b");
    }
  }

  // From the calendar, the next race by its kind, to the standings that follow it.
  void PlayRace(int race) {
    SCOPED_TRACE("race " + std::to_string(race));
    const std::string kind = game_.Text("ui_season_race_type_t");
    const std::string fee = game_.Text("ui_season_entry_t");
    const int money = game_.Money();
    const json go = game_.Click(kGo);
    ASSERT_EQ(fee.rfind("Fee: $", 0), 0u) << fee;
    game_.AskOk("step 40");
    EXPECT_EQ(game_.Money(), money - std::stoi(fee.substr(6)));
    kinds_.insert(kind);
    if (kind == "Tractor Pull") {
      ASSERT_EQ(go["state"], "STATE_PULL");
      PlayPull();
      LeaveStandings("Pull Results");
    } else if (kind == "Hill Climb") {
      ASSERT_EQ(go["state"], "STATE_HILL");
      PlayHill();
      LeaveStandings("Hill Results");
    } else {
      ASSERT_EQ(kind, "Tug o' War");
      ASSERT_EQ(go["state"], "STATE_BRACKET");
      PlayTug();
      LeaveStandings("Results");
    }
    EXPECT_EQ(game_.Saved("next_race"), race + 1);
  }

  // From the league picker to the calendar of a new season.
  void PickLeague(int league) {
    ASSERT_TRUE(game_.StepUntilTappable("ui_season_league_b[" + std::to_string(league) + "]", 600));
    game_.Shot("season-league-picker.png");
    game_.Click("ui_season_league_b[" + std::to_string(league) + "]");
    ASSERT_TRUE(game_.StepUntilTappable("ui_standings_b", 1000)) << "the opponents never came";
    EXPECT_EQ(game_.Text("ui_standings_heading_main"), "Season Opponents");
    EXPECT_EQ(game_.Text("ui_standings_b_t"), "Events");
    EXPECT_EQ(game_.Text("ui_standings_name[0]"), "kelm rider") << "the player has no rank yet and stands first";
    game_.Shot("season-opponents.png");
    game_.Click("ui_standings_b");
    ASSERT_TRUE(game_.StepUntilTappable(kGo, 300));
    EXPECT_EQ(game_.Text("ui_season_points_t"), "0 pts");
    EXPECT_EQ(game_.Saved("league"), league);
  }

  PlayClient game_;
  std::vector<double> feet_;  // the player's runs, pull-offs included
  double climbed_ = 0;
  std::vector<std::string> tug_results_;
  std::set<std::string> kinds_;
  int money_before_ok_ = 0;  // before the last "Ok" of the standings
};

// A new save, a turbo from the garage, the departure watched to its end, a team joined, a league of nine races of
// every kind with a restart between two of them, the final standings and their prize, the season's upload and the
// rank that comes back to the farm, and on into a second season whose departure is skipped.
TEST_F(SeasonPlay, ACareerByInputAlone) {
  game_.Shot("season-farm.png");
  game_.Click("ui_main_button[0]");
  ASSERT_TRUE(game_.StepUntilTappable("ui_garage_button[0]", 600)) << "the garage's menu never came";
  game_.Click("ui_garage_button[0]");
  ASSERT_TRUE(game_.StepUntilTappable("ui_garage_buy", 200));
  EXPECT_EQ(game_.Text("ui_garage_name_text"), "Turbo");
  const int cost = std::stoi(game_.Text("ui_garage_cost_text").substr(1));
  const int money = game_.Money();
  game_.Shot("season-garage.png");
  game_.Click("ui_garage_buy");
  game_.AskOk("step 60");
  EXPECT_EQ(game_.Money(), money - cost);

  // The departure, watched to its end.
  game_.Click(kGarageToSeason);
  EXPECT_EQ(game_.State(), "STATE_SEASON");
  ASSERT_TRUE(game_.StepUntilTappable("ui_main2season_skip", 50));
  int departure = 0;
  for (; departure < 3000 && game_.Tappable("ui_main2season_skip"); departure += 10) {
    if (departure == 400) game_.Shot("season-departure.png");
    game_.AskOk("step 10");
  }
  EXPECT_GT(departure, 500) << "the departure ran, and could be skipped all the while";
  ASSERT_TRUE(game_.StepUntilTappable("ui_join_if", 100)) << "the departure never ended";

  // The join form: a name, a logo, and the join button only then.
  game_.Click("ui_join_if");
  game_.AskOk("type Kelm Rider");
  game_.AskOk("step 1");
  EXPECT_FALSE(game_.AskOk("look ui_join_b")["interactable"]) << "no logo yet";
  game_.Click("ui_join_logo[5]");
  EXPECT_TRUE(game_.AskOk("look ui_join_b")["interactable"]);
  game_.Shot("season-join.png");
  game_.Click("ui_join_b");
  PickLeague(kLeague);
  game_.Shot("season-calendar.png");

  for (int race = 0; race < kRaces; ++race) {
    ASSERT_TRUE(game_.StepUntilTappable(kGo, 600)) << "no calendar before race " << race;
    if (race == 2) {
      // A restart between two races: the farm, then the season screen straight to its calendar.
      const std::string points = game_.Text("ui_season_points_t");
      const int before = game_.Money();
      game_.Restart();
      EXPECT_EQ(game_.Money(), before);
      game_.Click("ui_main_button[2]");
      ASSERT_TRUE(game_.StepUntilTappable(kGo, 300)) << "no departure and no join form on a resume";
      EXPECT_EQ(game_.Text("ui_season_points_t"), points);
      EXPECT_EQ(game_.Text("ui_season_race_type_t"), "Hill Climb");
    }
    PlayRace(race);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(kinds_, (std::set<std::string>{"Tractor Pull", "Hill Climb", "Tug o' War"}));
  EXPECT_GT(*std::ranges::max_element(feet_), 300) << "the turbo makes a full pull";
  EXPECT_GT(climbed_, 20);
  ASSERT_FALSE(tug_results_.empty());

  // The final standings, and a prize for a place among the top three.
  ASSERT_TRUE(game_.StepUntilTappable("ui_standings_b", 300));
  ASSERT_TRUE(game_.Shown("ui_standings_final_go"));
  game_.Shot("season-final.png");
  int place = -1;
  for (int k = 0; k < 3; ++k) {
    if (game_.Text("ui_standings_final_name[" + std::to_string(k) + "]") == "kelm rider") place = k;
  }
  ASSERT_GE(place, 0) << "the player finished outside the top three";
  const int prize = std::stoi(game_.Text("ui_standings_final_pts[" + std::to_string(place) + "]").substr(1));
  game_.AskOk("step 40");
  EXPECT_EQ(game_.Money(), money_before_ok_ + prize);
  const int points = game_.Saved("points").get<int>();
  EXPECT_GT(points, 0);

  // Back on the farm: the season is over and uploaded, and the info panel shows the world rank and the points.
  game_.Click("ui_standings_b");
  ASSERT_TRUE(game_.StepUntilTappable("ui_main_button[2]", 300));
  EXPECT_EQ(game_.Saved("next_race"), 0);
  EXPECT_EQ(game_.Saved("my_season"), 1);
  EXPECT_EQ(UploadedSeasons(), 1);
  const int rank = game_.Saved("my_rank").get<int>();
  ASSERT_GE(rank, 1);
  const std::string rank_text = "rank: " + std::to_string(rank);
  bool shows_rank = false;
  for (int steps = 0; steps < 500 && !shows_rank; steps += 10) {
    game_.AskOk("step 10");
    shows_rank = game_.Shown("ui_main_info_go")
                     ? game_.Text("ui_main_info_rank") == rank_text &&
                           game_.Text("ui_main_info_points") == "points: " + std::to_string(points)
                     : game_.Text("ui_main_show_info_rank").rfind(rank_text, 0) == 0;
  }
  EXPECT_TRUE(shows_rank) << "the farm never showed the rank";
  game_.Shot("season-farm-rank.png");

  // The second season: the departure again, skipped this time, and the league picker with no join form.
  game_.Click("ui_main_button[2]");
  ASSERT_TRUE(game_.StepUntilTappable("ui_main2season_skip", 50));
  game_.Click("ui_main2season_skip");
  EXPECT_FALSE(game_.Shown("ui_join_go"));
  PickLeague(1);
  EXPECT_EQ(game_.Text("ui_season_entry_t"), "Fee: $500");
  game_.Stop();
}

// With a profile, an unreachable league and too little money: the opponents are drawn in the game, the calendar says
// "No Funds" and its go button starts nothing, and resigning ends the season and counts it.
TEST_F(SeasonPlay, WithNoLeagueAndNoMoneyASeasonIsDrawnLocallyAndCanBeResigned) {
  constexpr int kFewDollars = 100;
  constexpr int kClosedPort = 9;
  game_.AddArguments({"--set", "my_id=int:7", "--set", "my_handle=string:kelm rider", "--set", "my_logo=int:5", "--set",
                      "ld=int:" + std::to_string(kFewDollars), "--league-host", "127.0.0.1", "--league-port",
                      std::to_string(kClosedPort)});
  game_.Click("ui_main_button[2]");
  ASSERT_TRUE(game_.StepUntilTappable("ui_main2season_skip", 50));
  game_.Click("ui_main2season_skip");
  ASSERT_TRUE(game_.StepUntilTappable("ui_season_league_b[2]", 300)) << "a profile needs no join form";
  game_.Click("ui_season_league_b[2]");
  ASSERT_TRUE(game_.StepUntilTappable("ui_standings_b", 2000)) << "no opponents without the league";
  const auto field = game::wire::OpponentField();
  for (int row = 1; row < 8; ++row) {
    const std::string name = game_.Text("ui_standings_name[" + std::to_string(row) + "]");
    EXPECT_NE(std::ranges::find(field, name), field.end()) << name << " is not a name that the game draws";
    const int rank = std::stoi(game_.Text("ui_standings_pts[" + std::to_string(row) + "]"));
    EXPECT_TRUE(rank >= 1000 && rank <= 9998) << rank;
  }
  game_.Shot("season-local-opponents.png");
  game_.Click("ui_standings_b");
  ASSERT_TRUE(game_.StepUntilTappable(kGo, 300));

  EXPECT_EQ(game_.Text("ui_season_action_t"), "No Funds");
  game_.Click(kGo);
  game_.AskOk("step 20");
  EXPECT_EQ(game_.State(), "STATE_SEASON");
  EXPECT_EQ(game_.Money(), kFewDollars);
  game_.Shot("season-no-funds.png");

  game_.Click("ui_season_resign_b");
  game_.AskOk("step 5");
  EXPECT_EQ(game_.State(), "STATE_MAIN");
  EXPECT_EQ(game_.Saved("next_race"), 0);
  EXPECT_EQ(game_.Saved("my_season"), 1);
  game_.Stop();
}

}  // namespace
