// The season pull: its reset, the rules that end a run, the gauge, the pull-off, the results and the podium.

#include "events/pull.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "career/career.h"
#include "career/season_screen.h"
#include "career/standings.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "controller/saved_keys.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"
#include "events/full_pull_sign.h"
#include "league/league.h"
#include "league/wire.h"
#include "practice_fixture.h"
#include "season_fixture.h"
#include "truck/sensors.h"

namespace game {
namespace {

using testing::PracticeGame;

TEST(PullReset, ShowsTheTrucksOwnBestAndGivesAPullOffHalfAsHeavyASledAgain) {
  constexpr int kLeague = 2, kRace = 0, kVenue = 1;
  PracticeGame farm;
  kelm& game = *farm.game;
  // ResetPull takes the sled's mass and the saved best from the season's league and race, so the
  // season is put together before the first reset.
  game.season_screen->season = std::make_unique<Season>(game.GetEngine().prefs, *game.career, *game.league);
  game.season_screen->season->league = kLeague;
  game.season_screen->season->this_race = kRace;
  game.venue = kVenue;
  Pull& pull = farm.run();
  pull.ui.ui_pull_best_t = farm.engine.canvas.Root().CreateChild("ui_pull_best_t")->Add<Label>();
  const Vec3 start = Terrains::start_pos[kVenue][0], turn = Terrains::start_rot[kVenue][0];

  pull.ResetPull(start, turn, kelm::STATE_PULL);
  EXPECT_EQ(pull.ui.ui_pull_best_t->text, "BEST: 000");
  ASSERT_TRUE(game.tractor[game.me]);
  EXPECT_FLOAT_EQ(game.tractor[game.me]->sled.sled_rb->Mass(), SLib::sled_mass[kLeague][kRace]);
  EXPECT_TRUE(game.show_add_weight);
  EXPECT_FALSE(game.done);

  // The truck's own best at this race, and a pull-off, which builds a new truck in the same slot.
  saved::BestPull(game.c, game.i, kLeague, kRace).Write(farm.engine.prefs, 123.9f);
  // A longer best at the next race acts as a decoy: had the reset read the wrong race's key, the
  // label would show 456.
  saved::BestPull(game.c, game.i, kLeague, kRace + 1).Write(farm.engine.prefs, 456);
  // Kept only to compare addresses with the new truck; it must not be followed after the next
  // reset.
  const vehicle* first = game.tractor[game.me].Get();
  game.done = true;
  game.season_screen->pulloff = true;
  pull.ResetPull(start, turn, kelm::STATE_PULL);
  // The fraction is cut off, not rounded: 123.9 shows as 123.
  EXPECT_EQ(pull.ui.ui_pull_best_t->text, "BEST: 123");
  ASSERT_TRUE(game.tractor[game.me]);
  EXPECT_NE(game.tractor[game.me].Get(), first);
  EXPECT_FLOAT_EQ(game.tractor[game.me]->sled.sled_rb->Mass(), 1.5f * SLib::sled_mass[kLeague][kRace]);
  EXPECT_FALSE(game.done);
}

TEST(FullPullSignMotion, DropsBouncesToRestOnItsFloorAndFallsAwayAfterThreeSecondsKnockingOnce) {
  PracticeGame farm;
  Canvas& canvas = farm.engine.canvas;
  Handle<Object> sign = canvas.Root().CreateChild("sign");
  sign->Add<Rect>(Layout{.anchor = anchor::kBottomLeft, .size = {213, 300}});
  FullPullSign motion;
  const float screen_height = farm.engine.screen.y;
  motion.Reset(sign, screen_height, -3);
  // The floor scales with the screen: a height of 600 gives 650 and a height of 720 gives 780.
  const float floor = screen_height / 600 * 650;
  EXPECT_GT(sign->Position().y, floor) << "it starts above its floor";

  // DropFP returns true on the step that knocks. The first two seconds must count none, so
  // bouncing on the floor is silent and the single knock belongs to the later fall.
  int knocks = 0;
  float lowest = sign->Position().y;
  for (int step = 0; step < 100; ++step) {  // two seconds
    knocks += motion.DropFP(*sign) ? 1 : 0;
    lowest = std::min(lowest, sign->Position().y);
  }
  EXPECT_FLOAT_EQ(lowest, floor) << "it never sinks through its floor";
  EXPECT_NEAR(sign->Position().y, floor, 3) << "pixels: it has come to rest";
  EXPECT_EQ(knocks, 0);

  for (int step = 0; step < 400; ++step) knocks += motion.DropFP(*sign) ? 1 : 0;
  EXPECT_LT(sign->Position().y, -450) << "gone below the screen";
  EXPECT_EQ(knocks, 1);

  // Resetting after the fall shows that the same motion can be used for another run: the sign is
  // back home and its drop flag is cleared.
  motion.Reset(sign, screen_height, -3);
  EXPECT_EQ(sign->Get<Rect>()->AnchoredPosition(), FullPullSign::home);
  EXPECT_FALSE(motion.drop_fp_bonus);
}

using testing::SeasonGame;

// League 2's third race: a pull with an entry fee of 1250 and a prize of 3650.
constexpr int kLeague = 2, kRace = 2;

// Starts a run and marks it as started, which the released-gas rule needs. It throws because
// gtest's ASSERT macros work only in functions returning void. The reference lasts only until the
// next reset, which puts a new truck in the slot.
vehicle& StartedRun(SeasonGame& g) {
  g.StartPull();
  vehicle* truck = g.truck();
  if (truck == nullptr) throw std::runtime_error("no pull truck");
  truck->pull_started = true;
  return *truck;
}

// Steps of the pull with the gas held at `gas` for `steps`; the step at which the run ended, or -1.
int HoldGas(SeasonGame& g, float gas, int steps) {
  for (int k = 0; k < steps; ++k) {
    // The truck is looked up again on every step, so the helper also works once the truck has been
    // destroyed.
    if (vehicle* truck = g.truck()) truck->gas = gas;
    g.pull().Step_Pull();
    if (g.game->done) return k;
  }
  return -1;
}

TEST(PullEnd, TheGasMustStayReleasedForThreeSecondsInARow) {
  SeasonGame g(kLeague, kRace);
  vehicle& truck = StartedRun(g);
  truck.chassis_total = 123.25f;
  EXPECT_EQ(HoldGas(g, 0, 145), -1) << "2.9 s released";
  EXPECT_EQ(HoldGas(g, 0.5f, 1), -1) << "pressed: the wait starts over";
  // A gas of 0.05 still counts as released. Steps are counted from 0 at fifty a second, so 149 is
  // the 150th step, three seconds; the tolerance of one allows for rounding in the summed time.
  const int ended = HoldGas(g, 0.05f, 200);
  EXPECT_NEAR(ended, 149, 1) << "3 s after the second release";
  EXPECT_EQ(g.pull().first_pull_string, "123.25");
  EXPECT_FALSE(truck.sled.sledchain_go[0]) << "the sled goes free";
}

TEST(PullEnd, ReleasedGasCountsOnlyOnceThePullHasStarted) {
  SeasonGame g(kLeague, kRace);
  vehicle& truck = StartedRun(g);
  truck.pull_started = false;
  // Six seconds without gas, twice the usual wait, must not end a run that has not started.
  EXPECT_EQ(HoldGas(g, 0, 300), -1);
  truck.pull_started = true;
  EXPECT_NE(HoldGas(g, 0, 200), -1);
}

TEST(PullEnd, OutOfCourseEndsTheRunAtOnceAndShowsTheSignUnlessItWasAFullPull) {
  // One distance is short of a full pull and one is past 300 feet; both must end the run, but only
  // the first may show the sign.
  for (const float feet : {212.5f, 305.0f}) {
    SCOPED_TRACE(feet);
    SeasonGame g(kLeague, kRace);
    Handle<Object> lane = g.engine.scene.Create("ooc");
    // The test adds just the box. The oobcollider it reads from the same object further down is
    // there once the run has started, so the lane has to be in place before StartedRun.
    g.game->scenery.ui.terrain_ooc_c[g.game->venue] = lane->Add<BoxCollider>(g.engine.physics, Vec3{0}, Vec3{1});
    vehicle& truck = StartedRun(g);
    // With the gas held down the released-gas rule cannot end the run, which leaves the collision
    // flag as the cause.
    truck.gas = 1;
    // The gauge and the truck hold the distance separately: SetDistance decides whether it was a
    // full pull, while chassis_total is what gets recorded as the first pull.
    g.pull().SetDistance(feet);
    truck.chassis_total = feet;
    lane->Get<oobcollider>()->collided = true;
    g.pull().Step_Pull();
    EXPECT_TRUE(g.game->done);
    EXPECT_TRUE(truck.is_oob);
    EXPECT_EQ(g.pull().first_pull_string, wire::FormatNumber(feet));
    for (int k = 0; k < 120; ++k) g.pull().Step_Pull();  // each letter grows for about half a second
    const Pull::Ui& ui = g.pull().ui;
    const bool full_pull = feet >= Pull::kFullPullFeet;
    EXPECT_EQ(ui.ui_season_oob_go->IsActive(), !full_pull);
    if (!full_pull) {
      for (const Handle<Object>& letter : ui.ui_season_oob_ltr_go) {
        EXPECT_FLOAT_EQ(letter->LocalScale().x, 1);
      }
    }
  }
}

TEST(PullEnd, ARunThatTheTruckEndsStillRecordsItsDistanceOnce) {
  SeasonGame g(kLeague, kRace);
  vehicle& truck = StartedRun(g);
  truck.chassis_total = 87.5f;
  g.game->done = true;  // a snapped chain
  g.pull().Step_Pull();
  // The distance changes after the run was recorded; the second step must leave the first value in
  // place.
  truck.chassis_total = 90;
  g.pull().Step_Pull();
  EXPECT_EQ(g.pull().first_pull_string, "87.5");
}

TEST(PullGauge, ShowsFeetAndInchesKeepsTheHighestAndSavesANewBest) {
  SeasonGame g(kLeague, kRace);
  vehicle& truck = StartedRun(g);
  Pull& pull = g.pull();
  EXPECT_EQ(pull.ui.ui_pull_best_t->text, "BEST: 000");
  // 28.7 feet is 28 whole feet and 0.7 x 12 = 8.4 inches, shown as 028 and 08.
  truck.chassis_total = 28.7f;
  pull.SetDistance(28.7f);
  EXPECT_EQ(pull.ui.ui_feet->text, "028");
  EXPECT_EQ(pull.ui.ui_inch->text, "08");
  EXPECT_EQ(pull.ui.ui_pull_best_t->text, "BEST 028");
  EXPECT_FLOAT_EQ(saved::BestPull(g.game->c, g.game->i, kLeague, kRace).Read(g.engine.prefs), 28.7f);
  EXPECT_FLOAT_EQ(g.Result(0), 28.7f);
  pull.SetDistance(20);
  EXPECT_EQ(pull.ui.ui_feet->text, "028") << "the gauge holds the highest";
}

TEST(PullGauge, AFullPullIsThreeHundredFeetAndTheNinthPaysTheBonus) {
  SeasonGame g(kLeague, kRace);
  StartedRun(g);
  Pull& pull = g.pull();
  // Starting at seven, this run's full pull makes eight and the next run's makes nine, which pays
  // the bonus and sets the count back to zero.
  pull.fullpull_streak = 7;
  pull.SetDistance(299.99f);
  EXPECT_FALSE(pull.fullpull);
  pull.SetDistance(300);
  EXPECT_TRUE(pull.fullpull);
  EXPECT_EQ(pull.fullpull_streak, 8);
  EXPECT_EQ(g.game->season_screen->runs_over_300, 1);
  // The player is team 0, so a full pull puts 0 on the list of teams for the pull-off.
  EXPECT_EQ(g.game->season_screen->pulloff_list, std::vector<int>{0});
  pull.SetDistance(310);
  EXPECT_EQ(pull.fullpull_streak, 8) << "once a run";

  // The next run is the ninth: its bonus and the new count are saved in the same step.
  StartedRun(g);
  // Money may already be waiting in the wallet, so the bonus is checked as a difference from this
  // amount.
  const int pending = g.game->wallet.add_money_amt;
  pull.SetDistance(301);
  EXPECT_EQ(pull.fullpull_streak, 0);
  EXPECT_EQ(saved::FullPullStreak().Read(g.engine.prefs), 0);
  EXPECT_EQ(g.game->wallet.add_money_amt, pending + Pull::kFullPullBonus);
  EXPECT_EQ(g.game->wallet.add_money_rate, Pull::kFullPullBonusRate);
  EXPECT_EQ(saved::PayInRest().Read(g.engine.prefs), pending + Pull::kFullPullBonus);
}

// The player's run ends at `feet`; the rest of the field is revealed at once.
void FinishRun(SeasonGame& g, float feet) {
  // The order matters: the distance goes to the truck and the gauge before the run is marked done,
  // because the following steps record and rank it. The skip then spares the count-up of the other
  // teams. StepPullUntil gives up after 3000 steps, so a result that never comes fails the
  // caller's checks instead of hanging.
  if (vehicle* truck = g.truck()) truck->chassis_total = feet;
  g.pull().SetDistance(feet);
  g.game->done = true;
  g.results().resultskipselect();
  g.StepPullUntil([&] { return g.results().checked_for_pulloff; });
}

TEST(PullOff, NeedsThePlayerAndAnotherTeamAtThreeHundredFeet) {
  struct Case {
    float player;
    std::array<float, 8> field;
    bool pulloff;
    int pullers;
  };
  // In turn: the player alone at 300 or more, three others without the player, the player with two
  // others, and the player with one other where both have exactly 300. Without a pull-off the
  // field stays at eight pullers; with one it shrinks to the group.
  for (const Case& c : {
           Case{310, {0, 250, 260, 270, 280, 290, 200, 100}, false, 8},
           Case{280, {0, 310, 320, 330, 100, 100, 100, 100}, false, 8},
           Case{305, {0, 320, 100, 310, 100, 100, 100, 100}, true, 3},
           Case{300, {0, 300, 100, 100, 100, 100, 100, 100}, true, 2},
       }) {
    SCOPED_TRACE(c.player);
    SeasonGame g(kLeague, kRace);
    g.SetField(c.field, 3);
    StartedRun(g);
    FinishRun(g, c.player);
    EXPECT_EQ(g.game->season_screen->pulloff, c.pulloff);
    EXPECT_EQ(g.results().show_final, !c.pulloff);
    EXPECT_EQ(g.game->total_pullers, c.pullers);
    EXPECT_EQ(g.pull().ui.ui_pulloff_go->IsActive(), c.pulloff);
  }
}

TEST(PullOff, RunsTheGroupAgainstAHeavierSledAndKeepsTheFirstRunOrderBelowIt) {
  SeasonGame g(kLeague, kRace);
  g.SetField({0, 320, 100, 310, 120, 110, 130, 90}, 3);
  StartedRun(g);
  FinishRun(g, 305);
  ASSERT_TRUE(g.game->season_screen->pulloff);
  for (int k = 0; k < 40; ++k) g.pull().Step_Pull();  // the panel slides in
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest of the text open.
  EXPECT_EQ(g.pull().ui.ui_pulloff_position->text.rfind("You'll pull ", 0), 0u);
  // The -1 entries stand for the three places still to be pulled for and are not compared. The
  // others follow the first runs: 130, 120, 110, 100 and 90 feet belong to teams 6, 4, 5, 2 and 7.
  const std::array<int, 8> below = {-1, -1, -1, 6, 4, 5, 2, 7};
  for (int k = 3; k < 8; ++k) {
    EXPECT_EQ(g.results().final_order[k], below[k]) << "place " << k + 1;
  }

  g.pull().pulloffselect();
  // The pull-off builds a new truck, so the pointer has to be fetched after pulloffselect.
  vehicle* truck = g.truck();
  ASSERT_NE(truck, nullptr);
  EXPECT_FLOAT_EQ(truck->sled.sled_rb->Mass(), 1.5f * SLib::sled_mass[kLeague][kRace]);
  EXPECT_FALSE(g.results().run_complete);
  EXPECT_FALSE(g.game->done);
  // The opponents' pull-off results were drawn at half their first runs: 160 and 155.
  truck->pull_started = true;
  FinishRun(g, 200);
  ASSERT_TRUE(g.results().show_final);
  EXPECT_FALSE(g.game->season_screen->pulloff);
  const std::array<int, 8> order = {0, 1, 3, 6, 4, 5, 2, 7};
  // The player's 200 beats 160 and 155, so teams 0, 1 and 3 take the top places although team 1
  // had the longest first run.
  EXPECT_EQ(g.results().final_order, order);
  // Both runs are saved in order, each closed by a colon.
  EXPECT_EQ(saved::MyDistance(kRace).Read(g.engine.prefs), "305:200:");
  EXPECT_EQ(g.results().ui.pull.name[1]->text, "team 1");
}

// Each place gets the fee of 1250 back plus a share of 3650: all of it gives 4900, half gives
// 3075, and 0.33 of it gives 2454.5. The amount paid drops the half dollar, while the pull's label
// keeps it.
TEST(Podium, PaysTheFeeAndThePrizeHalfOrAThirdOfIt) {
  struct Case {
    int place;
    int paid;
    const char* pull_label;
    const char* hill_label;
  };
  for (const Case& c :
       {Case{0, 4900, "$4900", "$4900"}, Case{1, 3075, "$3075", "$3075"}, Case{2, 2454, "$2454.5", "$2454"}}) {
    SCOPED_TRACE(c.place);
    EXPECT_EQ(Results::PrizeFor(c.place, 1250, 3650), c.paid);
    EXPECT_EQ(Results::PullPrizeText(c.place, 1250, 3650), c.pull_label);
  }
}

TEST(Podium, PaysThePlayerByPlaceAndTellsTheSeasonOnceInTheSameStep) {
  struct Case {
    float player;
    int paid;
  };
  // Against 290, 280 and 100 feet, the player's 295, 285 and 275 come first, second and third; 95
  // comes fourth and is paid nothing.
  for (const Case& c : {Case{295, 4900}, Case{285, 3075}, Case{275, 2454}, Case{95, 0}}) {
    SCOPED_TRACE(c.player);
    SeasonGame g(kLeague, kRace);
    g.SetField({0, 290, 280, 100, 90, 80, 70, 60}, 0);
    StartedRun(g);
    g.pull().first_pull_string.clear();
    const int pending = g.game->wallet.add_money_amt;
    FinishRun(g, c.player);
    ASSERT_TRUE(g.results().show_final);
    EXPECT_EQ(g.game->wallet.add_money_amt - pending, c.paid);
    if (c.paid > 0) {
      // The rate is a twentieth of the prize in whole dollars, for example 3075 / 20 = 153.
      EXPECT_EQ(g.game->wallet.add_money_rate, c.paid / 20);
    }
    // Paid and scored in the same step, so that one frame's commit holds both.
    EXPECT_EQ(saved::PayInRest().Read(g.engine.prefs), g.game->wallet.add_money_amt);
    EXPECT_EQ(saved::NextRace().Read(g.engine.prefs), kRace + 1);
    EXPECT_EQ(saved::MyDistance(kRace).Read(g.engine.prefs), wire::FormatNumber(c.player) + ":");
    // Two more seconds of steps with the results on show: telling the season again would move
    // next_race past the following race.
    for (int k = 0; k < 100; ++k) g.pull().Step_Pull();
    EXPECT_EQ(g.season().next_race, kRace + 1) << "the season is told once";
    EXPECT_TRUE(g.results().ui.pull.leave_go->IsActive());
  }
}

TEST(CountUp, ATeamCountsUpFastThenSlowlyAndTheSkipShowsTheRestAtOnce) {
  SeasonGame g(kLeague, kRace);
  g.SetField({0, 250, 180, 120, 100, 90, 80, 70}, 0);
  StartedRun(g);
  g.pull().SetDistance(200);
  g.game->done = true;
  std::vector<float> counts;
  // The player holds the first slot, so the count-up of the others begins once current_run moves
  // from 0 to 1.
  for (int k = 0; k < 3000 && counts.size() < 2000 && g.game->current_run == 0; ++k) g.pull().Step_Pull();
  ASSERT_EQ(g.game->current_run, 1);
  EXPECT_TRUE(g.results().ui.pull.skip_go->IsActive());
  for (int k = 0; k < 3000 && g.game->current_run == 1 && g.results().adding_run; ++k) {
    g.pull().Step_Pull();
    // The running count is kept in the team's own distance, so Result(1) climbs to 250 again. Only
    // changes are stored, which leaves out steps where the count stood still.
    if (counts.empty() || counts.back() != g.Result(1)) counts.push_back(g.Result(1));
  }
  ASSERT_GE(counts.size(), 3u);
  EXPECT_GE(counts[1], 1);
  EXPECT_LT(counts[1], 3);
  std::vector<float> steps;
  // Starting at 2 leaves out the first jump, so steps[j] is the change from counts[j + 1] to
  // counts[j + 2]. That is why the count just before the fastest step is found at its index plus
  // one.
  for (size_t k = 2; k < counts.size(); ++k) steps.push_back(counts[k] - counts[k - 1]);
  const auto fastest = std::ranges::max_element(steps);
  EXPECT_GT(*fastest, 1.5f) << "it speeds up";
  // Two thirds of 250 is about 167, inside the allowed range of 155 to 175.
  EXPECT_NEAR(counts[static_cast<size_t>(fastest - steps.begin()) + 1], 165, 10) << "until two thirds";
  EXPECT_FLOAT_EQ(counts.back(), 250);
  EXPECT_GT(steps[steps.size() - 1], 1) << "the last step jumps to the result";
  EXPECT_LT(steps[steps.size() - 2], 0.3f) << "after a crawl";

  // The second team has begun: the skip shows it and the rest as they are.
  g.StepPullUntil([&] { return g.results().adding_run && g.game->current_run == 2; });
  g.results().resultskipselect();
  g.pull().Step_Pull();
  EXPECT_TRUE(g.results().run_complete);
  EXPECT_FLOAT_EQ(g.Result(2), 180);
  EXPECT_FLOAT_EQ(g.Result(7), 70);
  EXPECT_FALSE(g.results().ui.pull.skip_go->IsActive());
}

TEST(CountUp, APlayerWhoRunsLastCompletesTheRunAtTheFirstStep) {
  // Slot 7 is the last of the eight, so no team is left to count up after the player.
  SeasonGame g(kLeague, kRace);
  g.SetField({0, 250, 180, 120, 100, 90, 80, 70}, 7);
  StartedRun(g);
  g.pull().SetDistance(10);
  g.game->done = true;
  g.results().adding_next_timer = -1;  // what a finished count-up leaves
  g.pull().Step_Pull();
  EXPECT_TRUE(g.results().run_complete);
}

TEST(PullStep, RunsOnWhenTheChainOrTheTruckIsGone) {
  SeasonGame g(kLeague, kRace);
  g.SetField({0, 250, 180, 120, 100, 90, 80, 70}, 0);
  vehicle& truck = StartedRun(g);
  truck.chassis_total = 150;
  g.pull().SetDistance(150);
  ASSERT_NE(HoldGas(g, 0, 200), -1);
  // The chain's first link went in that step; the steps after never reach for it, nor for the truck once it goes.
  for (int k = 0; k < 10; ++k) g.pull().Step_Pull();
  // Destroying the object empties the tractor handle, so the truck reference above must not be
  // used from here on.
  Destroy(g.game->tractor_go[g.game->me]);
  EXPECT_FALSE(g.game->tractor[g.game->me]);
  g.results().resultskipselect();
  g.StepPullUntil([&] { return g.results().show_final; });
  EXPECT_TRUE(g.results().show_final);
  // The distance was recorded when the run ended, so it is still saved after the truck has gone.
  EXPECT_EQ(saved::MyDistance(kRace).Read(g.engine.prefs), "150:");
}

TEST(PullSled, ARaceWithoutASledWeightPullsSevenHundred) {
  struct Case {
    int league, race;
    float mass;
  };
  for (const Case& c : {Case{kLeague, kRace, SLib::sled_mass[kLeague][kRace]}, Case{0, 2, 700}, Case{1, 6, 700}}) {
    // The trace packs both numbers into one: 16 means league 1, race 6.
    SCOPED_TRACE(c.league * 10 + c.race);
    SeasonGame g(c.league, c.race);
    EXPECT_FLOAT_EQ(g.game->SledMass(), c.mass);
  }
}

TEST(PullSelect, PaysTheFeeAndGoesToTheRaceOrDoesNothingWhenTheMoneyIsShort) {
  struct Case {
    int league, race, money;
    int state;
  };
  // The fee is 1250, so 1249 is refused by a single dollar and 1250 is just enough. The last case
  // shows that the race itself decides between the pull and the hill.
  for (const Case& c : {Case{kLeague, kRace, 1249, kelm::STATE_MAIN}, Case{kLeague, kRace, 1250, kelm::STATE_PULL},
                        Case{0, 2, 5000, kelm::STATE_HILL}}) {
    SCOPED_TRACE(c.money);
    SeasonGame g(c.league, c.race);
    // The fixture has already moved on to the race, so this is set back to let the test see
    // pullselect choose it.
    g.season().this_race = 0;  // the season screen before the go button
    g.game->money = c.money;
    g.pull().pullselect();
    EXPECT_EQ(g.game->state, c.state);
    if (c.state == kelm::STATE_MAIN) continue;
    EXPECT_EQ(g.season().this_race, c.race);
    // The fee is not taken at once but handed to the wallet as an amount to remove, at a twentieth
    // per count.
    EXPECT_EQ(g.game->wallet.rm_money_amt, SLib::race_fee[c.league][c.race]);
    EXPECT_EQ(g.game->wallet.rm_money_rate, SLib::race_fee[c.league][c.race] / 20);
    EXPECT_TRUE(g.truck() != nullptr);
  }
}

TEST(PullLeave, RemovesBothTrucksAndHandsThePullViewToTheStandings) {
  SeasonGame g(kLeague, kRace);
  StartedRun(g);
  g.pull().leavepullselect();
  // Both slots are checked, though this test only started a truck for the player.
  EXPECT_FALSE(g.game->tractor[0]);
  EXPECT_FALSE(g.game->tractor[1]);
  EXPECT_EQ(g.game->state, kelm::STATE_SEASON);
  EXPECT_TRUE(g.game->standings->show_season_standings);
  EXPECT_EQ(g.game->standings->show_standings_type, STANDINGS_PULL);
}

}  // namespace
}  // namespace game
