/*
 * Checks how awards turn into points, levels and cards, and what of that survives a restart. The
 * tests write raw saved keys, call Restart so that a new career reads them, award points and then
 * often restart again to compare the saved state with the live one.
 */
#include "career/career.h"

#include <gtest/gtest.h>

#include <vector>

#include "career_fixture.h"

namespace game {
namespace {

TEST(CareerTest, PointsEarnCardsAndLevelsOneAtATime) {
  struct Case {
    const char* what;
    int points_before;
    int level_before;
    int card_before;
    std::vector<int> awards;
    int level;
    int card;
    bool card_due;
  };
  // A threshold must be passed, not just met: 41 + 9 = 50 stays at level 0 and 41 + 10 = 51
  // reaches level 1. From 95, an award of 10 gives 105 but one level; the further 1 brings the
  // second.
  const Case cases[] = {
      {"a win from 495 earns the rookie card", 495, 4, -1, {10}, 4, 0, true},
      {"exactly 50 keeps level 0", 41, 0, -1, {9}, 0, -1, false},
      {"51 reaches level 1", 41, 0, -1, {10}, 1, -1, false},
      {"a big jump rises one level a race", 95, 0, -1, {10}, 1, -1, false},
      {"and the next award of any size another", 95, 0, -1, {10, 1}, 2, -1, false},
      {"the pro card at 5000", 4990, 5, 0, {10}, 5, 1, true},
      {"no card after the legend's", 60000, 6, 2, {10}, 6, 2, false},
  };
  for (const Case& c : cases) {
    career_testing::Progress progress;
    progress.prefs->Set("points", c.points_before);
    progress.prefs->Set("my_rank_level", c.level_before);
    progress.prefs->Set("my_card", c.card_before);
    progress.Restart();
    // Restart destroys the career, so this reference is good until the next call; the later checks
    // go through progress.career again.
    Career& career = *progress.career;
    for (int award : c.awards) career.AddPoints(award);
    EXPECT_EQ(career.my_rank_level, c.level) << c.what;
    EXPECT_EQ(career.my_card, c.card) << c.what;
    EXPECT_EQ(career.do_next_card, c.card_due) << c.what;

    progress.Restart();
    // The total is summed over all awards: 95 with awards of 10 and 1 must come back as 106.
    EXPECT_EQ(
        progress.career->total_points, c.points_before +
                                           [&] {
                                             int sum = 0;
                                             for (int award : c.awards) sum += award;
                                             return sum;
                                           }())
        << c.what;
    EXPECT_EQ(progress.career->my_rank_level, c.level) << c.what;
    EXPECT_EQ(progress.career->my_card, c.card) << c.what;
  }
}

TEST(CareerTest, AnEarnedCardIsPaidOnceAcrossRestarts) {
  career_testing::Progress progress;
  progress.prefs->Set("points", 495);
  progress.Restart();
  progress.career->AddPoints(10);

  // Quit before the farm showed it: it is still due after a restart, and after another.
  progress.Restart();
  progress.Restart();
  ASSERT_TRUE(progress.career->do_next_card);
  const auto bonus = progress.career->TakeCardBonus();
  ASSERT_TRUE(bonus);
  EXPECT_EQ(bonus->card, 0);
  EXPECT_EQ(bonus->bonus, 10000);
  // The first call settled the debt, so a second one in the same run finds nothing to pay.
  EXPECT_FALSE(progress.career->TakeCardBonus());

  progress.Restart();
  EXPECT_FALSE(progress.career->do_next_card);
  EXPECT_FALSE(progress.career->TakeCardBonus());
  EXPECT_EQ(progress.career->my_card, 0);
}

TEST(CareerTest, SavedValuesOutOfRangeReadAsTheirDefaults) {
  career_testing::Progress progress;
  // Cards run from -1 for none to 2, and levels from 0 to 6, so 3 and 7 are each one too high.
  progress.prefs->Set("my_card", 3);
  progress.prefs->Set("my_rank_level", 7);
  progress.prefs->Set("points", -5);
  progress.prefs->Set("do_next_card", 1);  // with no card earned, nothing is owed
  progress.Restart();
  EXPECT_EQ(progress.career->my_card, -1);
  EXPECT_EQ(progress.career->my_rank_level, 0);
  EXPECT_EQ(progress.career->total_points, 0);
  EXPECT_FALSE(progress.career->TakeCardBonus());
}

}  // namespace
}  // namespace game
