/*
 * Plays one practice run from selecting it to returning to the main state, checking labels, sled
 * mass and saved values on the way. The stages share one game and depend on their order: the
 * weights load, a driver pulls, the released gas ends the run, and the pay then counts into the
 * money. Time passes only through the fixture's steps and seconds, so each wait decides what the
 * next check sees.
 */
#include "events/practice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controller/saved_keys.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/picture.h"
#include "events/leaderboard.h"
#include "practice_fixture.h"

namespace game {
namespace {

using testing::PracticeGame;

TEST(PracticePull, AWholeRunLoadsTheSledPullsPaysAndListsTheResult) {
  PracticeGame farm;
  kelm& game = *farm.game;
  const int money_before = game.money;
  farm.practice().practiceselect();
  ASSERT_EQ(game.state, kelm::STATE_PRACTICE_PULL);
  vehicle* truck = farm.truck();
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->root->Position(), Vec3(2.4f, 0.5f, 85));
  EXPECT_FLOAT_EQ(truck->chassis_last, 2.4f);
  EXPECT_FLOAT_EQ(truck->sled.sled_rb->Mass(), 1800);
  EXPECT_EQ(saved::PracticeSledMass(game.c, game.i).Read(game.GetEngine().prefs), 1800);
  EXPECT_EQ(farm.Text(farm.ui().ui_practice_sled_text), "1800lbs.");

  std::vector<std::string> label;
  for (int step = 0; step < 300; ++step) {
    farm.Steps(1);
    const std::string now = farm.Text(farm.ui().ui_practice_sled_text);
    // Keeps a label only when it changes, so the list holds each text once in the order shown,
    // however many steps it stayed up.
    if (label.empty() || label.back() != now) label.push_back(now);
  }
  EXPECT_FALSE(game.show_add_weight);
  EXPECT_FLOAT_EQ(truck->sled.sled_rb->Mass(), 1950);
  ASSERT_FALSE(label.empty());
  EXPECT_EQ(label.front(), "1800lbs.");
  EXPECT_EQ(label[1], "1805lbs.");
  EXPECT_EQ(label.back(), "1950lbs.");
  // From 1800 to 1950 in fives is 30 changes, plus the starting label.
  EXPECT_EQ(label.size(), 31u) << "six weights, each counted up five pounds a step";
  EXPECT_LT(truck->chassis_total, 0.5f) << "feet before the pull";

  // The driver stands in for the touch controls, which also mark the pull as started.
  const rig::Driver driver;
  truck->pull_started = true;
  for (int step = 0; step < 400; ++step) {
    driver.Press(*truck, 0.8f);
    truck->clutch = 1;
    farm.Steps(1);
  }
  const float feet = truck->chassis_total;
  EXPECT_GT(feet, 10);
  EXPECT_EQ(farm.Text(farm.ui().ui_practice_feet), SetPullToThreeNumbers(static_cast<int>(farm.run().last_i)));

  driver.Release(*truck);
  truck->gas = 0;
  // The run ends after three seconds without gas: 2.9 is just short of that, and the further 0.2
  // goes past it.
  farm.Seconds(2.9f);
  EXPECT_FALSE(game.done);
  farm.Seconds(0.2f);
  ASSERT_TRUE(game.done);
  EXPECT_FALSE(truck->sled.sledchain_go[0]) << "the sled is let go";
  EXPECT_TRUE(farm.ui().ui_practice_final_result_go->IsActive());
  // A practice run pays one dollar for each whole foot; the cast drops the fraction.
  const int pay = static_cast<int>(truck->chassis_total);
  EXPECT_EQ(farm.practice().practice_payout, pay);
  EXPECT_EQ(farm.Text(farm.ui().ui_practice_final_prize_t), "$" + std::to_string(pay));
  EXPECT_EQ(farm.Text(farm.ui().ui_practice_final_comment_t), "nice!");
  EXPECT_EQ(farm.Text(farm.ui().ui_practice_last_feet_t[0]), farm.run().this_feet_string);
  EXPECT_EQ(farm.Text(farm.ui().ui_practice_last_feet_t[1]), "---");
  EXPECT_EQ(saved::PracticeLastFeet(game.c, game.i, 0).Read(game.GetEngine().prefs), farm.run().this_feet_string);

  farm.Seconds(2);
  EXPECT_EQ(game.money, money_before + pay);
  farm.practice().practicequitselect();
  EXPECT_EQ(game.state, kelm::STATE_MAIN);
  EXPECT_FALSE(game.tractor[game.me]);
}

}  // namespace
}  // namespace game
