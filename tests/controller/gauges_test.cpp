/*
 * Checks what the player reads on screen during a pull: needles, gas and clock texts, sled weight,
 * damage and repair panels, the full-pull sign and the ranking board. The pure formulas are called
 * bare. The other tests build a Game and put labels and objects only into the UI slots they need,
 * so the code under test also meets empty slots. The board tests write distances into a Season,
 * set current_run, call UpdatePullRank and read the rows back as text. Controller state carries
 * over between the steps of a test, so their order matters.
 */
#include "controller/gauges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "career/career.h"
#include "career/season.h"
#include "career/season_screen.h"
#include "controller/game_fixture.h"
#include "engine/ui/label.h"
#include "events/full_pull_sign.h"
#include "events/hud.h"
#include "events/leaderboard.h"
#include "league/league.h"

namespace game {
namespace {

using testing::Game;

// Covers both ends: a negative count reads as "000", and a number already longer than three digits
// comes through whole instead of being cut.
TEST(ThreeDigitRuleTest, PadsFeetToThreeDigits) {
  const std::array<std::pair<int, std::string>, 7> cases{
      {{-5, "000"}, {0, "000"}, {7, "007"}, {9, "009"}, {10, "010"}, {99, "099"}, {287, "287"}}};
  for (const auto& [feet, text] : cases) EXPECT_EQ(SetPullToThreeNumbers(feet), text) << feet;
  EXPECT_EQ(SetPullToThreeNumbers(1234), "1234");
}

TEST(GaugeTest, NeedleTurnsAndGasText) {
  // The two temperature points fit a fall of 90 degrees for each unit: 90 - 1.2 * 90 = -18.
  EXPECT_NEAR(Gauges::TempNeedle(1.2f), -18, 1e-4f);
  EXPECT_FLOAT_EQ(Gauges::TempNeedle(0), 90);
  EXPECT_FLOAT_EQ(Gauges::SpeedNeedle(20), 0);
  EXPECT_FLOAT_EQ(Gauges::TurboNeedle(1, 1), 10);
  EXPECT_FLOAT_EQ(Gauges::TurboNeedle(0, 1), -90) << "no turbo fitted";
  // The percentage is cut, not rounded, so 0.999 shows 99. Just two digits are shown, which makes
  // full gas read 00 and not 100.
  EXPECT_EQ(Gauges::GasText(0.999f), "%  99");
  EXPECT_EQ(Gauges::GasText(0.1f), "%  10");
  EXPECT_EQ(Gauges::GasText(1), "%  00");
}

class HudTest : public ::testing::Test {
 protected:
  Handle<Label> NewLabel() { return game.engine.scene.Create("label")->Add<Label>(); }
  Handle<Object> NewObject() { return game.engine.scene.Create("object"); }

  // The two references below are bound through this member, and members are initialised in the
  // order they are declared, so it must stay first.
  Game game;
  kelm& k = *game.k;
  Hud& hud = *k.hud;
};

TEST_F(HudTest, NeedlesTurnTogetherOrNotAtAll) {
  k.state = KelmIds::STATE_PULL;
  const Handle<vehicle> truck = game.Truck();
  truck->temp = 1.2f;
  truck->gas = 0.5f;
  Gauges::Ui& ui = k.gauges.ui;
  ui.ui_gas_pct = {NewLabel(), NewLabel()};
  ui.ui_needle_t[KelmIds::STATE_PULL] = NewObject();
  ui.ui_needle_s[KelmIds::STATE_PULL] = NewObject();
  // One of the three needles of this state is still missing here, so the two that exist must stay
  // at 0, while the gas text does not depend on them.
  k.gauges.Step_Needles(truck);
  EXPECT_FLOAT_EQ(ui.ui_needle_t[KelmIds::STATE_PULL]->EulerAngles().z, 0) << "the turbo needle is missing";
  EXPECT_EQ(ui.ui_gas_pct[1]->text, "%  50") << "the text is written all the same";

  ui.ui_needle_f[KelmIds::STATE_PULL] = NewObject();
  k.gauges.Step_Needles(truck);
  // Angles read back between 0 and 360, so the needle's -18 appears as 342, and the -90 of a truck
  // without a turbo appears below as 270.
  EXPECT_NEAR(ui.ui_needle_t[KelmIds::STATE_PULL]->EulerAngles().z, 342, 1e-3f);
  EXPECT_NEAR(ui.ui_needle_s[KelmIds::STATE_PULL]->EulerAngles().z, 100, 1e-3f);
  EXPECT_NEAR(ui.ui_needle_f[KelmIds::STATE_PULL]->EulerAngles().z, 270, 1e-3f);
}

TEST_F(HudTest, ClockSledLabelDamageAndOffer) {
  // Minutes, seconds and hundredths, the last two padded to two digits: 65.43 s is 1 minute, 5
  // seconds and 43 hundredths.
  EXPECT_EQ(hud.SetTimeString(65.43f), "1:05:43");
  EXPECT_EQ(hud.SetTimeString(5.07f), "0:05:07");

  hud.ui.ui_sled_text = NewLabel();
  const Handle<vehicle> truck = game.Truck();
  truck->sled.sled_rb = truck->sled.sled->Add<RigidBody>(game.engine.physics, 1850.0f);
  k.tractor[0] = truck;
  // The argument is added to the mass of the sled's body: 1850 + 25 = 1875.
  hud.SetSledWeight(25);
  EXPECT_EQ(hud.ui.ui_sled_text->text, "1875lbs.");

  hud.ui.ui_damage_go[2] = NewObject();
  hud.ui.ui_damage_prog_go[2] = NewObject();
  hud.SetDamage(0.4f, true);
  EXPECT_TRUE(hud.ui.ui_damage_go[2]->IsActive());
  EXPECT_FLOAT_EQ(hud.ui.ui_damage_prog_go[2]->LocalScale().x, 0.4f);
  // Hiding wins over the fraction: 0.9 is passed, yet both the panel and its bar go away.
  hud.SetDamage(0.9f, false);
  EXPECT_FALSE(hud.ui.ui_damage_go[2]->IsActive());
  EXPECT_FALSE(hud.ui.ui_damage_prog_go[2]->IsActive());

  hud.ui.ui_damage_fix_go[0] = NewObject();
  hud.ui.ui_damage_repair_sell_b_go[0] = NewObject();
  hud.ui.ui_damage_repair_t[0] = NewLabel();
  hud.ui.ui_damage_sell_t[0] = NewLabel();
  // Class 0 loses only the button that sells. Its sale price is still written to the label.
  for (const int c : {0, 2}) {
    k.c = c;
    hud.SetRepair(1200, 300, true);
    EXPECT_TRUE(hud.show_repair);
    EXPECT_EQ(hud.ui.ui_damage_repair_t[0]->text, "$1200");
    EXPECT_EQ(hud.ui.ui_damage_sell_t[0]->text, "$300");
    EXPECT_EQ(hud.ui.ui_damage_repair_sell_b_go[0]->IsActive(), c != 0) << "no salvage for the first class";
  }
  hud.SetRepair(0, 0, false);
  EXPECT_FALSE(hud.ui.ui_damage_fix_go[0]->IsActive());
  EXPECT_TRUE(hud.show_repair) << "left to the offer's buttons";
}

TEST_F(HudTest, FullPullSignDropsBouncesSwingsAndFallsAway) {
  const Handle<Object> sign = NewObject();
  FullPullSign motion;
  motion.Reset(sign, game.Screen().y, -5);
  sign->SetPosition({528, 750, 0});
  // The floor scales with the screen: 650 on a screen 600 high. The sign has to start above it for
  // the landing to be seen.
  const float floor = game.Screen().y / 600 * 650;
  float lowest = 1e9f, most_swing = 0;
  bool bounced = false, knocked = false;
  for (int step = 0; step < 140; ++step) {  // under 3 s: the floor holds
    // DropFP stands on the left of the || because it also moves the sign. The other way round, the
    // sign would stop moving as soon as knocked turned true.
    knocked = motion.DropFP(*sign) || knocked;
    lowest = std::min(lowest, sign->Position().y);
    bounced = bounced || motion.drop_fp_vel > 0;
    most_swing = std::max(most_swing, std::abs(motion.drop_fp_ang));
  }
  EXPECT_FLOAT_EQ(lowest, floor) << "it lands on its floor";
  EXPECT_TRUE(bounced);
  EXPECT_LT(most_swing, 45) << "the swing dies away";
  EXPECT_FALSE(knocked);
  // Once the floor drops away the sign, nearly at rest, gathers speed again and falls out of sight.
  int steps = 0;
  // The step limit ends the loop if the sign never falls, so a failure shows up in the checks
  // below instead of hanging the test.
  while (sign->Position().y > -450 && steps < 1000) {
    knocked = motion.DropFP(*sign) || knocked;
    ++steps;
  }
  EXPECT_LT(sign->Position().y, -450);
  EXPECT_TRUE(knocked);
  EXPECT_FLOAT_EQ(sign->Position().x, 528);
}

class LeaderboardTest : public HudTest {
 protected:
  LeaderboardTest() {
    k.season_screen->season = std::make_unique<Season>(k.GetEngine().prefs, *k.career, *k.league);
    season = k.season_screen->season.get();
    for (int team = 0; team < Season::kTeams; ++team) {
      season->team_name[team] = "Team " + std::to_string(team);
      season->team_distance[team].fill(-1);
    }
    // The order in which teams run: team 3 first, team 5 second and the player, team 0, third. A
    // current_run of 2 is therefore the player's own run, and 3 is team 1's.
    k.race_position = {3, 5, 0, 1, 2, 4, 6, 7};
    k.total_pullers = 8;
    Leaderboard::Ui& ui = hud.pull_rank.ui;
    for (int row = 0; row < Leaderboard::kRows; ++row) {
      ui.ui_pull_rank_name[row] = NewLabel();
      ui.ui_pull_rank_big[row] = NewLabel();
      ui.ui_pull_rank_small[row] = NewLabel();
    }
  }

  void Result(int team, float feet) { season->team_distance[team][season->this_race] = feet; }
  std::string Row(int row) const {
    const Leaderboard::Ui& ui = hud.pull_rank.ui;
    return ui.ui_pull_rank_name[row]->text + " " + ui.ui_pull_rank_big[row]->text + ui.ui_pull_rank_small[row]->text;
  }

  // Not owned: it points into the season held by season_screen, and would dangle if a test
  // replaced that season.
  Season* season = nullptr;
};

TEST_F(LeaderboardTest, BeforeAnyRunTheBoardHoldsOnlyThePlayer) {
  Result(0, 0);
  k.current_run = 0;
  hud.UpdatePullRank();
  EXPECT_EQ(Row(0), "Team 0 000.00");
  // An empty row has no name, so the space that Row puts after the name comes first in the text.
  for (int row = 1; row < 8; ++row) EXPECT_EQ(Row(row), " -----") << row;
}

TEST_F(LeaderboardTest, OrdersByResultEarlierRunWinningTies) {
  Result(3, 287.05f);
  Result(5, 120);
  Result(0, 120);
  k.current_run = 2;  // teams 3, 5 and the player have run
  hud.UpdatePullRank();
  EXPECT_EQ(Row(0), "Team 3 287.04") << "in single precision 287.05 is just under";
  EXPECT_EQ(Row(1), "Team 5 120.00") << "ran before the player";
  EXPECT_EQ(Row(2), "Team 0 120.00");
  EXPECT_EQ(Row(3), " -----");
}

TEST_F(LeaderboardTest, PassingTeamsCheersOnlyForThePlayersOwnRun) {
  Result(3, 200);
  Result(5, 100);
  k.current_run = 2;
  hud.pull_rank.my_last_run_order = -1;
  const int before = k.crowd.cheers_to_add;
  // With 10 feet the player is behind both others, and the reset order of -1 brings no cheer. 150
  // passes team 5's 100 and 250 passes team 3's 200, one cheer each, which makes two.
  for (float feet : {10.0f, 150.0f, 250.0f}) {
    Result(0, feet);
    hud.UpdatePullRank();
  }
  EXPECT_EQ(k.crowd.cheers_to_add - before, 2);

  // The next team is being counted up past the player: no cheers for that.
  k.current_run = 3;
  Result(1, 300);
  hud.UpdatePullRank();
  EXPECT_EQ(k.crowd.cheers_to_add - before, 2);
  EXPECT_EQ(Row(0), "Team 1 300.00");
}

}  // namespace
}  // namespace game
