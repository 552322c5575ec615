/*
 * Checks that typed keys guard saved progress: a value of the wrong type or outside the key's
 * range reads as that key's default. Each case stores a raw value under the key's name and reads
 * it back through the key.
 */
#include "controller/saved_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/prefs/prefs.h"

namespace game {
namespace {

using engine::Prefs;

TEST(SavedKeysTest, AValueOutOfItsRangeOrOfAnotherTypeReadsAsTheDefault) {
  struct Case {
    saved::IntKey key;
    Prefs::Value stored;
    int reads;
  };
  // Bad values are replaced, not clamped: SelectedIndex 3 reads as 1, and MyLogo 28 as -1 although
  // 27 is allowed. Even a float of 1.0 is refused where an int belongs.
  const Case cases[] = {
      {saved::SelectedClass(), 5, 0},
      {saved::SelectedClass(), 4, 4},
      {saved::SelectedIndex(), -1, 1},
      {saved::SelectedIndex(), 3, 1},
      {saved::Quality(), 6, 5},
      {saved::Quality(), 0, 0},
      {saved::MyLogo(), 28, -1},
      {saved::MyLogo(), 27, 27},
      {saved::MyCard(), 3, -1},
      {saved::MyCard(), -2, -1},
      {saved::MyRankLevel(), 7, 0},
      {saved::MyRankLevel(), 6, 6},
      {saved::FullPullStreak(), 9, 0},
      {saved::FullPullStreak(), -1, 0},
      {saved::Owned(2, 1), 2, 0},
      {saved::PayOutRest(), -150, 0},
      {saved::MyId(), -7, -1},
      {saved::Money(), -50, -50},  // a debt is a real amount
      {saved::Money(), std::string("lots"), 33000},
      {saved::DidARating(), 1.0f, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.key.name);
    // Empty for each case, so no earlier value can be read by mistake.
    Prefs prefs;
    prefs.Set(test.key.name, test.stored);
    EXPECT_EQ(test.key.Read(prefs), test.reads);
  }
}

TEST(SavedKeysTest, AFloatThatIsNotFiniteOrBelowZeroReadsAsTheDefault) {
  Prefs prefs;
  for (const float stored : {NAN, INFINITY, -3.0f}) {
    prefs.Set("haybale_timer[1]", stored);
    EXPECT_EQ(saved::HaybaleTimer(1).Read(prefs), 0);
  }
  prefs.Set("haybale_timer[1]", 42.5f);
  EXPECT_EQ(saved::HaybaleTimer(1).Read(prefs), 42.5f);
}

TEST(SavedKeysTest, KeysAreSpelledWithTheirIndices) {
  EXPECT_EQ(saved::Owned(3, 2).name, "owned[3][2]");
  EXPECT_EQ(saved::HaybaleTimer(0).name, "haybale_timer[0]");
  EXPECT_EQ(saved::PracticeLastFeet(1, 2, 0).name, "practice_last_feet[1][2][0]");
  Prefs prefs;
  // Nothing is stored here, so the text key gives its default of two dashes.
  EXPECT_EQ(saved::PracticeLastInch(0, 0, 2).Read(prefs), "--");
}

}  // namespace
}  // namespace game
