/*
 * Turns distances and weights into the fixed-width text of the gauges and sled labels, cutting
 * fractions off instead of rounding.
 */
#include "events/gauge.h"

#include <cmath>

#include "events/leaderboard.h"

namespace game {
namespace {

constexpr float kHundredthsPerInch = 8.333f;  // a foot's hundredths in an inch

}  // namespace

std::string TwoDigits(int n) {
  if (n < 0) return "00";
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

GaugeReading ReadGauge(float feet) {
  GaugeReading reading;
  const int whole = static_cast<int>(feet);
  reading.feet = SetPullToThreeNumbers(whole);
  // For 12.5 feet this is 50, and 50 / 8.333 gives 6 inches. The most it can be is 99, which gives
  // 11, so the inches don't reach 12.
  const int hundredths = static_cast<int>((feet - std::trunc(feet)) * 100);
  reading.inches = static_cast<int>(static_cast<float>(hundredths) / kHundredthsPerInch);
  reading.inch = TwoDigits(reading.inches);
  return reading;
}

std::string SledWeightText(float sled_mass, int added) {
  return std::to_string(static_cast<int>(sled_mass + static_cast<float>(added))) + "lbs.";
}

}  // namespace game
