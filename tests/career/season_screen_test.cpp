#include "career/season_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "career/garage.h"
#include "career/hay.h"
#include "catalogs/slib.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/picture.h"
#include "season_game.h"

namespace game {
namespace {

using testing::SeasonGame;

// The step's cases, in their order, each with the flag that selects it and what it leaves behind when it runs.
struct StepCase {
  const char* name;
  std::function<void(SeasonGame&)> raise;
  std::function<bool(SeasonGame&)> ran;
};

std::vector<StepCase> StepCases() {
  return {
      {"departure", [](SeasonGame& g) { g.screen().show_season_truck_leave = true; },
       [](SeasonGame& g) { return SeasonGame::Shown(g.game.farm->ui.ui_main2season_skip); }},
      {"join form",
       [](SeasonGame& g) {
         g.screen().show_season_join = true;
         g.game.league->GO_HIDE_ADD_PROFILE_UI = true;
       },
       [](SeasonGame& g) { return !g.screen().show_season_join; }},
      {"standings",
       [](SeasonGame& g) {
         g.standings().show_season_standings = true;
         g.standings().standings_heading_slide = true;
       },
       [](SeasonGame& g) { return g.standings().standings_heading_slide_amt < Standings::kHeadingSlide; }},
      {"final", [](SeasonGame& g) { g.standings().show_season_final = true; },
       [](SeasonGame& g) { return g.standings().season_final_shown; }},
      {"cut", [](SeasonGame& g) { g.standings().show_season_cut = true; },
       [](SeasonGame& g) { return g.standings().season_cut_shown; }},
      {"league picker", [](SeasonGame& g) { g.screen().show_league_select = true; }, [](SeasonGame&) { return true; }},
      {"build wait", [](SeasonGame& g) { g.screen().show_season_wait = true; },
       [](SeasonGame& g) { return !g.screen().show_season_wait; }},
      {"opponents list",
       [](SeasonGame& g) {
         g.screen().show_season_populate = true;
         g.standings().standings_heading_slide = true;
       },
       [](SeasonGame& g) {
         return !g.standings().show_season_standings &&
                g.standings().standings_heading_slide_amt < Standings::kHeadingSlide;
       }},
      {"calendar", [](SeasonGame&) {}, [](SeasonGame& g) { return !g.season().set_ui; }},
  };
}

void LowerEveryFlag(SeasonGame& g) {
  SeasonScreen& s = g.screen();
  s.show_season_truck_leave = s.show_season_join = s.show_league_select = s.show_season_wait = false;
  s.show_season_populate = false;
  Standings& st = g.standings();
  st.show_season_standings = st.show_season_final = st.show_season_cut = false;
  st.standings_heading_slide = false;
  st.standings_heading_slide_amt = Standings::kHeadingSlide;
  g.season().set_ui = true;
}

// With its own flag and those of every later case up, a step runs that case and none of the later ones.
TEST(SeasonScreenStep, RunsTheFirstCaseWhoseFlagIsUpInTheFixedOrder) {
  const std::vector<StepCase> cases = StepCases();
  for (size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].name);
    SeasonGame g;
    g.game.Start();
    g.OpenSeason(0, 1);
    LowerEveryFlag(g);
    for (size_t later = k; later < cases.size(); ++later) cases[later].raise(g);
    g.game.state = KelmIds::STATE_SEASON;
    g.screen().Step_Season();
    EXPECT_TRUE(cases[k].ran(g));
    // The calendar is the last case, and the one whose trace is the clearest: no earlier case redraws it.
    if (k + 1 < cases.size()) {
      EXPECT_TRUE(g.season().set_ui);
    }
  }
}

TEST(SeasonScreen, ANewSeasonGoesFromTheLeaguePickerThroughLocallyDrawnOpponentsToTheCalendar) {
  SeasonGame g;
  g.Join();
  g.game.Start();
  g.screen().seasonselect();
  ASSERT_TRUE(g.screen().show_season_truck_leave) << "no season runs, so the semi leaves first";
  g.screen().main2seasonskipselect();
  ASSERT_EQ(g.game.state, KelmIds::STATE_SEASON);
  ASSERT_TRUE(SeasonGame::Shown(g.screen().ui.ui_season_league_go));
  ASSERT_TRUE(g.screen().show_league_select);

  constexpr int kLeague = 2;
  SeasonGame::Tap(g.screen().ui.ui_season_league_b[kLeague]);
  EXPECT_EQ(SeasonGame::TextOf(g.screen().ui.ui_season_wait_t), "Building Season Data");
  EXPECT_FALSE(SeasonGame::Shown(g.screen().ui.ui_season_league_go));
  EXPECT_EQ(saved::SeasonLeague().Read(g.prefs()), kLeague);

  // The league is out of reach: the opponents are drawn here.
  ASSERT_TRUE(g.StepUntil([&] { return g.screen().show_season_populate; }));
  const Season& s = g.season();
  EXPECT_EQ(s.league, kLeague);
  EXPECT_EQ(s.team_name[0], "mudlarks");
  std::set<std::string> names;
  for (int t = 1; t < Season::kTeams; ++t) {
    names.insert(s.team_name[t]);
    EXPECT_GE(s.team_logo[t], 0);
    EXPECT_LT(s.team_logo[t], 23);
  }
  EXPECT_EQ(names.size(), 7u) << "seven opponents, each named once";
  Standings::Ui& table = g.standings().ui;
  EXPECT_EQ(SeasonGame::TextOf(table.ui_standings_heading_main), "Season Opponents");
  EXPECT_EQ(SeasonGame::TextOf(table.ui_standings_heading_right), "World Ranking");
  // The player has no world rank yet, and so heads the list.
  EXPECT_EQ(SeasonGame::TextOf(table.rows[0].name), "mudlarks");
  EXPECT_EQ(SeasonGame::TextOf(table.rows[0].pts), "---");
  EXPECT_EQ(table.rows[0].name->style.color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(table.rows[1].name->style.color, kWhite);

  ASSERT_TRUE(g.StepUntil([&] { return SeasonGame::Shown(table.ui_standings_b_go); }));
  EXPECT_EQ(SeasonGame::TextOf(table.ui_standings_b_t), "Events");
  SeasonGame::Tap(table.ui_standings_b);
  EXPECT_FALSE(SeasonGame::Shown(table.ui_standings_go));
  g.Steps(1);

  const SeasonScreen::Ui& cal = g.screen().ui;
  EXPECT_TRUE(SeasonGame::Shown(cal.ui_season_data_go));
  EXPECT_EQ(SeasonGame::TextOf(cal.tiles[0].caption_t), "Next");
  EXPECT_EQ(SeasonGame::TextOf(cal.tiles[1].caption_t), "");
  EXPECT_EQ(SeasonGame::TextOf(cal.ui_race_type_t), "Tractor Pull");
  EXPECT_EQ(SeasonGame::TextOf(cal.ui_season_entry_t), "Fee: $" + std::to_string(SLib::race_fee[kLeague][0]));
  EXPECT_EQ(SeasonGame::TextOf(cal.ui_season_prize_t), "Prize: $" + std::to_string(SLib::race_prize[kLeague][0]));
  EXPECT_EQ(SeasonGame::TextOf(cal.ui_season_action_t),
            "You go\r\n" + std::string(SeasonScreen::number_to_word[g.game.current_run]));
  // Every team runs once, and the player's slot is where team 0 stands.
  std::vector<int> order(g.game.race_position.begin(), g.game.race_position.end());
  EXPECT_EQ(order[g.game.current_run], 0);
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(SeasonGame::Shown(cal.ui_season_points_go));
}

// The run order's preparation: a first run of 300 ft or more without a pull-off result gets one drawn below it.
TEST(SeasonScreen, APullsPreparationDrawsAPulloffForEveryFullPullThatLacksOne) {
  SeasonGame g;
  g.game.Start();
  Season& s = g.OpenSeason(0, 0);
  const float first[] = {0, 320, 250, 300, 400, 150, 310, 299};
  const float pulloff[] = {0, -1, -1, 210, -1, -1, -1, -1};
  for (int t = 0; t < Season::kTeams; ++t) {
    s.team_first[t][0] = first[t];
    s.team_pulloff[t][0] = pulloff[t];
  }
  g.game.total_pullers = Season::kTeams;
  s.puller_list = {0, 1, 2, 3, 4, 5, 6, 7};
  g.screen().SetPullPosition();
  EXPECT_EQ(g.screen().runs_over_300, 4);
  EXPECT_EQ(g.screen().pulloff_list, (std::vector<int>{1, 3, 4, 6}));
  for (int t = 1; t < Season::kTeams; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(s.team_distance[t][0], first[t]);
    if (first[t] < 300) {
      EXPECT_EQ(s.team_pulloff[t][0], -1);
    } else if (pulloff[t] >= 0) {
      EXPECT_EQ(s.team_pulloff[t][0], pulloff[t]) << "a result it has stays";
    } else {
      EXPECT_GE(s.team_pulloff[t][0], first[t] * 0.5f);
      EXPECT_LE(s.team_pulloff[t][0], first[t] * 0.95f);
    }
  }
}

TEST(SeasonScreen, TheNextRaceShowsNoFundsWhenTheMoneyIsShortOfTheFee) {
  struct Row {
    int league, race, money_over_fee;
    const char* type;
    bool no_funds;
  };
  const Row rows[] = {
      {0, 0, 0, "Tractor Pull", false}, {0, 0, -1, "Tractor Pull", true}, {0, 4, 10, "Tug o' War", false},
      {0, 4, -1, "Tug o' War", true},   {0, 2, 5, "Hill Climb", false},   {0, 2, -300, "Hill Climb", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.race) + " " + std::to_string(row.money_over_fee));
    SeasonGame g;
    g.game.Start();
    g.OpenSeason(row.league, row.race);
    g.game.money = SLib::race_fee[row.league][row.race] + row.money_over_fee;
    g.screen().SetSeasonUI();
    const std::string action = SeasonGame::TextOf(g.screen().ui.ui_season_action_t);
    EXPECT_EQ(SeasonGame::TextOf(g.screen().ui.ui_race_type_t), row.type);
    if (row.no_funds) {
      EXPECT_EQ(action, "No Funds");
    } else if (std::string(row.type) == "Tug o' War") {
      EXPECT_EQ(action, "go");
    } else {
      EXPECT_EQ(action, "You go\r\n" + std::string(SeasonScreen::number_to_word[g.game.current_run]));
    }
  }
}

// A done race's tile: its trophy by the player's points, one mud flake a point, all falling into place.
TEST(SeasonScreen, ADoneRacesTileShowsItsTrophyAndAMudFlakeForEachPoint) {
  struct Row {
    int points;
    const char* trophy;  // empty: the tile's picture is off
  };
  const Row rows[] = {
      {10, "Textures/gold_trophy"}, {9, "Textures/silver_trophy"}, {8, "Textures/bronze_trophy"}, {7, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.points);
    SeasonGame g;
    g.game.Start();
    Season& s = g.OpenSeason(0, 1);
    s.team_race_points[0][0] = row.points;
    g.screen().SetSeasonUI();
    const SeasonScreen::RaceTile& tile = g.screen().ui.tiles[0];
    EXPECT_EQ(SeasonGame::TextOf(tile.points_t), std::to_string(row.points));
    EXPECT_EQ(SeasonGame::TextOf(tile.caption_t), "Points");
    const bool cup = *row.trophy != '\0';
    EXPECT_EQ(tile.image->enabled, cup);
    if (cup) {
      EXPECT_EQ(tile.image->texture, g.engine.resources.textures.Load(row.trophy));
    }
    ASSERT_EQ(g.screen().champion_mud[0].size(), static_cast<size_t>(row.points));
    EXPECT_EQ(g.screen().champion_mud[0][0].go->name, "champion_mud[0][0]");
    EXPECT_TRUE(g.screen().drop_trophy);

    const Vec3 home = g.screen().trophy[0].home;
    g.game.state = KelmIds::STATE_SEASON;
    LowerEveryFlag(g);
    s.set_ui = false;
    ASSERT_TRUE(g.StepUntil([&] { return !g.screen().drop_trophy; }));
    EXPECT_EQ(tile.image_go->Position(), home) << "the trophy rests where the tile had it";
    for (const SeasonScreen::Faller& flake : g.screen().champion_mud[0]) {
      EXPECT_TRUE(flake.done);
      EXPECT_FALSE(flake.go->IsActive()) << "a flake vanishes as it lands";
    }
  }
}

TEST(SeasonScreen, TheDepartureRunsOnlyWhenNoSeasonIsRunningAndASkipLeavesItsKeyUnwritten) {
  for (const int next_race : {0, 4}) {
    SCOPED_TRACE(next_race);
    SeasonGame g;
    g.Join();
    saved::NextRace().Write(g.prefs(), next_race);
    g.game.Start();
    g.screen().seasonselect();
    EXPECT_EQ(g.screen().show_season_truck_leave, next_race == 0);
    EXPECT_EQ(g.game.state, KelmIds::STATE_SEASON);
    if (next_race != 0) {
      EXPECT_TRUE(SeasonGame::Shown(g.screen().ui.ui_season_wait_go)) << "a running season is resumed";
      ASSERT_TRUE(g.StepUntil([&] { return SeasonGame::Shown(g.screen().ui.ui_season_data_go); }));
      EXPECT_FALSE(SeasonGame::Shown(g.screen().ui.ui_season_wait_go)) << "the calendar is not left under the wait";
      continue;
    }
    EXPECT_TRUE(g.screen().semi_front) << "the tractor stands on the farm road";
    EXPECT_TRUE(g.screen().semi_rear_rb);
    g.Steps(1);
    EXPECT_TRUE(SeasonGame::Shown(g.game.farm->ui.ui_main2season_skip));
    g.screen().main2seasonskipselect();
    EXPECT_FALSE(g.screen().semi_front);
    EXPECT_EQ(saved::SeasonTruckLeaveOnce().Read(g.prefs()), 0);
    EXPECT_TRUE(SeasonGame::Shown(g.screen().ui.ui_season_league_go));
  }
}

// The Q key on the farm does what the season button does: the farm truck goes, and the departure begins. During a
// hay run, whose panels stand where the farm's menu was, and anywhere else, the key does nothing.
TEST(SeasonScreen, TheQKeyOnTheFarmOpensTheSeasonAsItsButtonDoes) {
  enum class Where { kFarm, kHayRun, kPull };
  for (const Where where : {Where::kFarm, Where::kHayRun, Where::kPull}) {
    SCOPED_TRACE(static_cast<int>(where));
    SeasonGame g;
    g.Join();
    g.game.Start();
    ASSERT_TRUE(g.game.main_tractor) << "the farm truck stands ready";
    if (where == Where::kPull) g.game.state = KelmIds::STATE_PULL;
    if (where == Where::kHayRun) g.game.hay->hayselect(0);
    const int before = g.game.state;
    g.engine.input.KeyDown(KeyCode::kQ);
    g.engine.input.NextFrame();
    g.game.controls.DoKey_Main();
    if (where != Where::kFarm) {
      EXPECT_EQ(g.game.state, before);
      EXPECT_TRUE(g.game.main_tractor);
      continue;
    }
    EXPECT_EQ(g.game.state, KelmIds::STATE_SEASON);
    EXPECT_FALSE(g.game.main_tractor) << "no farm truck runs under the season";
    EXPECT_FALSE(g.engine.scene.Find("main_tractor"));
    EXPECT_TRUE(g.screen().show_season_truck_leave);
    EXPECT_TRUE(g.screen().semi_front) << "the departure's semi stands on the farm road";
  }
}

// Watched to its end on a flat road: the semi stands on all ten tyres, drives in along its road, stops for three
// seconds and stands still by the last of them, comes round through its turn without going on round the circle, and
// leaves; the key that says so is saved.
TEST(SeasonScreen, TheDepartureWatchedToItsEndDrivesOffAndSavesItsKey) {
  SeasonGame g;
  g.Join();
  g.game.Start();
  const Handle<Object> road = g.engine.scene.Create("road", {.position = {110, -0.6f, 30}});
  road->Add<BoxCollider>(g.engine.physics, Vec3{0}, Vec3{200, 1.2f, 200});
  g.screen().seasonselect();
  ASSERT_TRUE(g.screen().semi_front);
  // A wheel with no travel rests at the very end of its reach, so it is seen on the road in some steps and not others;
  // each of them must touch it within half a second.
  std::set<const WheelCollider*> touched;
  const auto note = [&touched](auto& wheels) {
    for (auto& axle : wheels) {
      for (SeasonScreen::SemiWheel& w : axle) {
        if (w.wc && w.wc->GroundHit()) touched.insert(w.wc.Get());
      }
    }
  };
  for (int step = 0; step < 25; ++step) {
    g.Steps(1);
    note(g.screen().semi_front_wheels);
    note(g.screen().semi_rear_wheels);
  }
  EXPECT_EQ(touched.size(), 10u) << "the rig rocks on a few of its tyres";
  int stopped_steps = 0;
  bool stopped = false;
  float fastest_at_rest = 0;   // units a second, of the tractor or the trailer in the last second of the stop
  float most_off_heading = 0;  // degrees off the road's heading before the turn
  float most_off_line = 0;     // units off the road's middle before the turn
  float heading = 0;
  for (int step = 0; step < 50 * 120 && g.screen().show_season_truck_leave; ++step) {
    const Vec3 at = g.screen().semi_front->Position();
    heading = g.screen().semi_front->EulerAngles().y;
    if (at.x < 133) {
      most_off_heading = std::max(most_off_heading, std::abs(std::remainder(heading - 180, 360.0f)));
      most_off_line = std::max(most_off_line, std::abs(at.z - 45));
    }
    g.Steps(1);
    if (g.screen().semi_turn_wait > 0 && g.screen().semi_turn_wait < 3) {
      stopped = true;
      ++stopped_steps;
    }
    if (g.screen().semi_turn_wait > 0 && g.screen().semi_turn_wait < 1) {
      fastest_at_rest =
          std::max({fastest_at_rest, g.screen().semi_front_rb->Speed(), g.screen().semi_rear_rb->Speed()});
    }
  }
  ASSERT_FALSE(g.screen().show_season_truck_leave) << "the semi never left";
  EXPECT_LT(most_off_heading, 2) << "it drifts off its heading with no steering";
  EXPECT_LT(most_off_line, 0.25f) << "it drifts across its road";
  EXPECT_GT(heading, 255) << "it never came round";
  EXPECT_LT(heading, 290) << "it went on round past its lane";
  EXPECT_TRUE(stopped);
  EXPECT_NEAR(stopped_steps, 150, 2) << "three seconds of steps";
  EXPECT_LT(fastest_at_rest, 0.05f) << "the stop only slows it";
  EXPECT_EQ(saved::SeasonTruckLeaveOnce().Read(g.prefs()), 1);
  EXPECT_EQ(g.screen().show_season_truck_leave_once, 1);
  EXPECT_FALSE(g.engine.scene.Find("semi_tractor"));
  EXPECT_TRUE(SeasonGame::Shown(g.screen().ui.ui_season_league_go));
}

TEST(SeasonScreen, TheJoinFormGetsItsHandlersOnceAndGivesWayToThePickerWhenTheProfileArrives) {
  SeasonGame g;
  g.game.Start();
  ASSERT_TRUE(g.screen().show_season_join);
  g.screen().show_season_truck_leave = false;
  for (int visit = 0; visit < 3; ++visit) g.game.ChangeState(KelmIds::STATE_SEASON);
  const SeasonScreen::Ui& ui = g.screen().ui;
  ASSERT_TRUE(SeasonGame::Shown(ui.ui_join_go));
  EXPECT_EQ(SeasonGame::TextOf(ui.join.ui_join_choose), "Select a team logo");
  // Logo 27, the last, picks itself; a name with a slash in it is filtered once however often the form was shown.
  SeasonGame::Tap(ui.join.ui_join_logo[27]);
  EXPECT_EQ(g.screen().join_form->logo_selected, 27);
  EXPECT_TRUE(ui.join.ui_join_logo_select->IsActive());
  int changes = 0;
  ui.join.ui_join_if->on_change.Add([&] { ++changes; });
  ui.join.ui_join_if->SetText("ab/cd");
  EXPECT_EQ(ui.join.ui_join_if->Text(), "ab!cd");
  EXPECT_TRUE(ui.join.ui_join_b->interactable);
  EXPECT_LE(changes, 2);

  g.game.league->GO_HIDE_ADD_PROFILE_UI = true;
  g.Steps(1);
  EXPECT_FALSE(g.screen().show_season_join);
  EXPECT_FALSE(SeasonGame::Shown(ui.ui_join_go));
  EXPECT_TRUE(SeasonGame::Shown(ui.ui_season_league_go));
  EXPECT_TRUE(g.screen().show_league_select);
}

// A player without a profile meets the join form, which only a league's reply takes away. With no league to answer,
// the screen's farm button is the way home, and the form is there again on the next visit.
TEST(SeasonScreen, TheJoinFormCanBeLeftForTheFarmWhenNoLeagueAnswers) {
  SeasonGame g;
  g.game.Start();
  ASSERT_TRUE(g.screen().show_season_join);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    g.screen().seasonselect();
    g.screen().main2seasonskipselect();
    g.Steps(3);
    const SeasonScreen::Ui& ui = g.screen().ui;
    ASSERT_TRUE(SeasonGame::Shown(ui.ui_join_go));
    std::vector<std::string> tappable;
    for (const Handle<Object>& control : g.engine.canvas.TappableControls()) tappable.push_back(control->name);
    EXPECT_THAT(tappable, ::testing::Contains("season_button_bar[0]"));
    EXPECT_THAT(tappable, ::testing::Not(::testing::Contains("season_button_bar[1]"))) << "no race to go to";
    SeasonGame::Tap(ui.season_button_bar[0]);
    EXPECT_EQ(g.game.state, KelmIds::STATE_MAIN);
    EXPECT_TRUE(g.game.main_tractor) << "the farm truck is back";
    EXPECT_TRUE(g.screen().show_season_join);
  }
}

// However the season screen is left while the semi still drives, the semi goes with it, and coming back from the
// next screen does not start the scene again.
TEST(SeasonScreen, LeavingDuringTheDepartureTakesTheSemiAway) {
  const std::vector<std::pair<const char*, std::function<void(SeasonGame&)>>> ways = {
      {"the farm", [](SeasonGame& g) { g.game.mainselect(); }},
      {"the garage", [](SeasonGame& g) { g.game.garage->garageselect(); }},
      {"the season again", [](SeasonGame& g) { g.screen().seasonselect(); }},
  };
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    SeasonGame g;
    g.Join();
    g.game.Start();
    g.screen().seasonselect();
    g.Steps(30);
    ASSERT_TRUE(g.screen().show_season_truck_leave);
    leave(g);
    g.Steps(2);
    EXPECT_FALSE(g.screen().semi_front);
    EXPECT_FALSE(g.engine.scene.Find("semi_tractor"));
    EXPECT_FALSE(g.engine.scene.Find("semi_trailer"));
    EXPECT_FALSE(g.screen().show_season_truck_leave);
    EXPECT_EQ(saved::SeasonTruckLeaveOnce().Read(g.prefs()), 0) << "cut short, as a skip is";
  }
}

}  // namespace
}  // namespace game
