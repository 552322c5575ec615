// The practice pull's rules, stepped by themselves: the truck stands still and its distance is set by hand.

#include <gtest/gtest.h>

#include <string>

#include "controller/saved_keys.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/resources.h"
#include "engine/ui/picture.h"
#include "events/practice.h"
#include "practice_fixture.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using testing::PracticeGame;

// Throws because a gtest ASSERT can't be used in a function that returns a value. The reference is
// good only until the truck is destroyed.
vehicle& StartPractice(PracticeGame& farm) {
  farm.practice().practiceselect();
  vehicle* truck = farm.truck();
  if (truck == nullptr) throw std::runtime_error("no practice truck");
  return *truck;
}

// A run that reaches `feet`, and its end.
void RunTo(PracticeGame& farm, float feet) {
  // Needs a truck, so StartPractice comes first. The distance is stepped once before done is set,
  // and the second step is the one that finds the run over.
  farm.truck()->chassis_total = feet;
  farm.practice().Step_PracticePull();
  farm.game->done = true;
  farm.practice().Step_PracticePull();
}

// Ticks of the wallet until the money has reached `target`.
int TicksToReach(Wallet& wallet, const int& money, int target) {
  // Money must come in by reference, or the loop would never see the ticks change it. The cap
  // stops a stalled pay-in from hanging the test: it returns 1000, which matches no expected
  // count.
  int ticks = 0;
  for (; money < target && ticks < 1000; ++ticks) wallet.Tick();
  return ticks;
}

TEST(PracticeRules, ARunPaysItsFeetAndDoubleAboveAFullPull) {
  struct Case {
    float feet;
    int pay;
    int ticks;  // of the pay-in: about a tenth of it a step, and at least a dollar
    bool full_pull;
  };
  // Exactly 300 feet counts as a full pull but pays single. Above it the feet are doubled before
  // the cut to whole dollars: 312.5 pays 625, not 624. The tenth is cut too: 299 goes in by 29 a
  // tick, which leaves 9 after ten ticks and needs an eleventh.
  for (const Case& each :
       {Case{7, 7, 7, false}, Case{299.99f, 299, 11, false}, Case{300, 300, 10, true}, Case{312.5f, 625, 11, true}}) {
    SCOPED_TRACE(each.feet);
    // A new game for each case, so the streak starts from zero and no earlier pay is pending.
    PracticeGame farm;
    StartPractice(farm);
    const int money = farm.game->money;
    RunTo(farm, each.feet);
    EXPECT_EQ(farm.practice().practice_payout, each.pay);
    EXPECT_EQ(farm.Text(farm.ui().ui_practice_final_prize_t), "$" + std::to_string(each.pay));
    EXPECT_EQ(farm.run().full_pull_sign.drop_fp_bonus, each.full_pull);
    EXPECT_EQ(farm.run().fullpull_streak, each.full_pull ? 1 : 0);
    EXPECT_EQ(TicksToReach(farm.game->wallet, farm.game->money, money + each.pay), each.ticks);
    // One more step after the target is reached would show a pay-in that overshoots.
    farm.Steps(1);
    EXPECT_EQ(farm.game->money, money + each.pay) << "and no more";
  }
}

TEST(PracticeRules, ReleasedGasEndsTheRunAfterThreeSecondsInAll) {
  PracticeGame farm;
  vehicle& truck = StartPractice(farm);
  truck.pull_started = true;
  const auto hold = [&](float gas, float seconds) {
    truck.gas = gas;
    for (int k = 0; k < static_cast<int>(seconds / kStepTime + 0.5f); ++k) farm.practice().Step_PracticePull();
  };
  // Two seconds released, one pressed, then 0.96 released make 2.96 seconds of waiting, and the
  // last 0.06 takes it past three. The pressed second neither counts towards the wait nor starts
  // it afresh.
  hold(0, 2);
  hold(1, 1);
  // Within a step of the third second: the wait is counted down in steps.
  hold(0, 0.96f);
  EXPECT_FALSE(farm.game->done);
  EXPECT_TRUE(truck.sled.sledchain_go[0]);
  hold(0, 0.06f);
  EXPECT_TRUE(farm.game->done);
  EXPECT_FALSE(truck.sled.sledchain_go[0]) << "the sled is let go";
}

TEST(PracticeRules, AWreckEndsTheRunAtOnceAndARepairOfferHoldsItsEnd) {
  PracticeGame farm;
  vehicle& truck = StartPractice(farm);
  truck.crashed = true;
  // The offer is already up when the wreck is stepped: it must not delay done, only the completion
  // of the run, which comes with the first step after the offer is gone.
  farm.run().show_repair = true;
  farm.practice().Step_PracticePull();
  EXPECT_TRUE(farm.game->done);
  farm.practice().Step_PracticePull();
  EXPECT_FALSE(farm.practice().run_complete) << "paid before the offer is answered";
  farm.run().show_repair = false;
  farm.practice().Step_PracticePull();
  EXPECT_TRUE(farm.practice().run_complete);
}

TEST(PracticeRules, TheNinthFullPullPaysTheBonusAndTheCountStartsAgain) {
  PracticeGame farm;
  Prefs& prefs = farm.engine.prefs;
  // Eight full pulls are already counted, so the next one is the ninth.
  farm.run().fullpull_streak = 8;
  StartPractice(farm);
  // With 100 pending, the total of 5100 below shows a bonus of 5000. The distance is set directly,
  // without ending a run, so no pay for the feet is mixed in. The bonus also replaces the rate of
  // 10.
  farm.game->wallet.QueuePayIn(100, 10, Wallet::Pending::kReplace);
  farm.practice().SetPracticeDistance(300);
  EXPECT_EQ(farm.run().fullpull_streak, 0);
  EXPECT_EQ(saved::FullPullStreak().Read(prefs), 0);
  EXPECT_EQ(farm.game->wallet.add_money_amt, 5100) << "added to what was pending";
  EXPECT_EQ(farm.game->wallet.add_money_rate, Practice::kBonusRate);
  EXPECT_EQ(saved::PayInRest().Read(prefs), 5100) << "saved with the count that paid it";
  EXPECT_EQ(farm.ui().fp_practice_bonus_sign->texture, farm.engine.resources.textures.Load("Textures/fullpull/fp9"));

  // The next run's full pull is number one again, both on the sign and in the saved count.
  farm.practice().practiceresetselect();
  farm.practice().SetPracticeDistance(301);
  EXPECT_EQ(farm.ui().fp_practice_bonus_sign->texture, farm.engine.resources.textures.Load("Textures/fullpull/fp1"));
  EXPECT_EQ(saved::FullPullStreak().Read(prefs), 1);
}

TEST(PracticeRules, TheLastThreeRunsAreListedNewestFirstAndOutliveTheGame) {
  testing_support::TempDir folder;
  const auto save = folder.Path() / "progress.db";
  int money = 0;
  {
    // The inner scope destroys this game before the second one opens the same save file.
    PracticeGame farm(save);
    StartPractice(farm);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(farm.Text(farm.ui().ui_practice_last_feet_t[k]), "---");
      EXPECT_EQ(farm.Text(farm.ui().ui_practice_last_inch_t[k]), "--");
    }
    // With the run of 55 feet below, five runs are made for three places, so 11 and 22.5 must drop
    // off the list. The 44.75 reads back as 044 and 09, since 75 hundredths of a foot are 9
    // inches.
    for (float feet : {11.0f, 22.5f, 33.0f, 44.75f}) {
      RunTo(farm, feet);
      farm.Frames(30);  // paid in full
      farm.practice().practiceresetselect();
    }
    // A last run, whose end is committed with the next frame; the game is closed straight after.
    RunTo(farm, 55);
    farm.engine.RunFrame(kStepTime);
    // Part of the last pay may be in the wallet's queue still, so the sum of both is compared, not
    // the money alone.
    money = farm.game->money + farm.game->wallet.add_money_amt;
  }
  PracticeGame again(save);
  EXPECT_EQ(again.game->money + again.game->wallet.add_money_amt, money) << "the pay still due is kept";
  StartPractice(again);
  const char* feet[] = {"055", "044", "033"};
  const char* inch[] = {"00", "09", "00"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(again.Text(again.ui().ui_practice_last_feet_t[k]), feet[k]);
    EXPECT_EQ(again.Text(again.ui().ui_practice_last_inch_t[k]), inch[k]);
  }
}

TEST(PracticeRules, TheStepLeavesAloneATruckOrChainLinkThatIsGone) {
  PracticeGame farm;
  vehicle& truck = StartPractice(farm);
  truck.pull_started = true;
  truck.gas = 0;
  // These are whole engine steps, unlike the direct calls to Step_PracticePull in the tests above.
  farm.Seconds(4);  // the gas-release end lets go of the chain's first link, and the steps go on
  ASSERT_TRUE(farm.game->done);
  EXPECT_TRUE(farm.practice().run_complete);
  farm.Seconds(1);

  // From here the truck reference dangles and must not be used.
  farm.game->DestroyVehicle(farm.game->tractor_go[0], farm.game->tractor[0]);
  // Steps without a truck both after a run's end and during a run. The flag is cleared each time
  // because the run above has already set it.
  for (bool done : {true, false}) {
    farm.game->done = done;
    farm.practice().run_complete = false;
    farm.Steps(5);
  }
  EXPECT_FALSE(farm.practice().run_complete) << "no truck, no run to pay";
}

TEST(PracticeRules, ATruckThatCantBeBuiltLeavesItsSlotEmptyAndThePracticeGoesOnWithoutIt) {
  PracticeGame farm({}, false);
  // Called directly, since StartPractice would throw when there is no truck.
  farm.practice().practiceselect();
  EXPECT_EQ(farm.game->state, kelm::STATE_PRACTICE_PULL);
  EXPECT_FALSE(farm.game->tractor[0]);
  for (bool done : {false, true}) {
    farm.game->done = done;
    farm.Steps(5);
  }
  EXPECT_FALSE(farm.practice().run_complete);
  // Resetting and quitting must cope with the empty slot as well.
  farm.practice().practiceresetselect();
  farm.practice().practicequitselect();
  EXPECT_EQ(farm.game->state, kelm::STATE_MAIN);
}

TEST(PracticeRules, GoingToTheFarmEndsTheSledLoading) {
  PracticeGame farm;
  StartPractice(farm);
  farm.Seconds(1.5f);
  // Asserted first, or the check after quitting would pass even if the loading had never begun.
  ASSERT_TRUE(farm.game->show_add_weight);
  farm.practice().practicequitselect();
  EXPECT_EQ(farm.game->state, kelm::STATE_MAIN);
  EXPECT_FALSE(farm.game->show_add_weight);
  EXPECT_FALSE(farm.game->tractor[0]);
}

}  // namespace
}  // namespace game
