/*
 * Checks the texts for a distance in feet and inches and for the sled's weight.
 */
#include "events/gauge.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Gauge, ShowsThreeDigitFeetAndTheInchesOfTheHundredths) {
  struct Case {
    float feet;
    const char* shown_feet;
    const char* shown_inch;
  };
  // Both parts are cut, not rounded: 99.99 feet leaves 99 hundredths, or 11.88 inches, and shows
  // 099 and 11.
  const Case cases[] = {
      {0, "000", "00"},      {7.5f, "007", "06"}, {28.7f, "028", "08"},  // 70 hundredths are 8.4 inches
      {99.99f, "099", "11"}, {100, "100", "00"},  {299.99f, "299", "11"}, {312.5f, "312", "06"}, {650.09f, "650", "01"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.feet);
    const GaugeReading reading = ReadGauge(each.feet);
    EXPECT_EQ(reading.feet, each.shown_feet);
    EXPECT_EQ(reading.inch, each.shown_inch);
  }
}

TEST(Gauge, ASledLabelAddsTheFallingWeightToTheSled) {
  EXPECT_EQ(SledWeightText(1850, 25), "1875lbs.");
  EXPECT_EQ(SledWeightText(1800, 0), "1800lbs.");
}

}  // namespace
}  // namespace game
