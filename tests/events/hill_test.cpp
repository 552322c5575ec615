// The hill climb: the wait that ends a run, the height gauge, and the podium with its whole-dollar prizes and its way
// on to the standings.

#include "events/hill.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "career/standings.h"
#include "catalogs/terrains.h"
#include "controller/saved_keys.h"
#include "events/results.h"
#include "season_fixture.h"
#include "truck/vehicle.h"

namespace game {
namespace {

using testing::SeasonGame;

// League 0's third race: a hill climb with an entry fee of 1250 and a prize of 3650.
constexpr int kLeague = 0, kRace = 2;
constexpr int kHillSlot = 2;

vehicle& StartClimb(SeasonGame& g) {
  const int v = g.game->venue;
  g.hill().ResetHill(Terrains::start_pos[v][kHillSlot], Terrains::start_rot[v][kHillSlot]);
  vehicle* truck = g.truck();
  if (truck == nullptr) throw std::runtime_error("no hill truck");
  truck->pull_started = true;
  return *truck;
}

// Steps of the climb with the gas at `gas`; the step at which the run ended, or -1.
int HoldGas(SeasonGame& g, float gas, int steps) {
  for (int k = 0; k < steps; ++k) {
    if (vehicle* truck = g.truck()) truck->gas = gas;
    g.hill().Step_Hill();
    if (g.game->done) return k;
  }
  return -1;
}

TEST(HillEnd, WaitsThreeSecondsUntouchedAndSixAfterEveryPressOfTheGas) {
  struct Case {
    const char* what;
    std::vector<std::pair<float, int>> before;  // gas, steps
    int ends_after;                             // steps of released gas at the end
  };
  for (const Case& c : {
           Case{"never pressed", {}, 149},
           Case{"pressed, then released", {{1, 50}}, 299},
           Case{"pressed again within the wait", {{1, 50}, {0, 250}, {0.5f, 1}}, 299},
       }) {
    SCOPED_TRACE(c.what);
    SeasonGame g(kLeague, kRace);
    StartClimb(g);
    for (const auto& [gas, steps] : c.before) ASSERT_EQ(HoldGas(g, gas, steps), -1);
    EXPECT_NEAR(HoldGas(g, 0, 400), c.ends_after, 1);
  }
}

TEST(HillGauge, KeepsTheGreatestHeightWhileTheLabelFollowsTheTruckDown) {
  SeasonGame g(kLeague, kRace);
  vehicle& truck = StartClimb(g);
  const Hill::Ui& ui = g.hill().ui;
  for (const float height : {10.0f, 42.6f, 35.0f, 30.0f}) {
    truck.chassis_total_height = height;
    g.hill().Step_Hill();
  }
  EXPECT_EQ(ui.ui_hill_text->text, "030ft.");
  EXPECT_EQ(ui.ui_hill_feet->text, "042");
  EXPECT_EQ(ui.ui_hill_inch->text, "07");  // 60 hundredths
  EXPECT_FLOAT_EQ(g.Result(0), 42.6f);
}

TEST(HillFinal, SavesTheGreatestHeightAndShowsWholeDollars) {
  SeasonGame g(kLeague, kRace);
  g.SetField({0, 50, 60, 20, 10, 5, 4, 3}, 0);
  vehicle& truck = StartClimb(g);
  truck.chassis_total_height = 45.5f;
  g.hill().Step_Hill();
  truck.chassis_total_height = 12;
  ASSERT_NE(HoldGas(g, 0, 400), -1);
  g.results().hillresultskipselect();
  g.StepHillUntil([&] { return g.results().show_final; });
  ASSERT_TRUE(g.results().show_final);
  const std::array<int, 8> order = {2, 1, 0, 3, 4, 5, 6, 7};
  EXPECT_EQ(g.results().final_order, order);
  EXPECT_EQ(g.results().ui.hill.prize[2]->text, "$2454");
  EXPECT_EQ(g.results().ui.hill.name[0]->text, "team 2");
  EXPECT_EQ(saved::MyDistance(kRace).Read(g.engine.prefs), "45.5:");
  for (int k = 0; k < 100; ++k) g.hill().Step_Hill();
  EXPECT_EQ(g.season().next_race, kRace + 1) << "the season is told once";
  ASSERT_TRUE(g.results().ui.hill.leave_go);
  EXPECT_TRUE(g.results().ui.hill.leave_go->IsShown()) << "the podium shows the way on to the standings";
}

TEST(HillLeave, HandsTheHillViewToTheStandings) {
  SeasonGame g(kLeague, kRace);
  StartClimb(g);
  g.hill().leavehillselect();
  EXPECT_FALSE(g.game->tractor[g.game->me]);
  EXPECT_EQ(g.game->state, kelm::STATE_SEASON);
  EXPECT_EQ(g.game->standings->show_standings_type, STANDINGS_HILL);
  EXPECT_TRUE(g.game->standings->show_season_standings);
}

}  // namespace
}  // namespace game
