#pragma once

#include <string>

namespace game {

// Whole feet with leading zeros to three digits: 7 is "007", 28 is "028", 312 is "312".
std::string ThreeDigits(int n);
// Two digits, with a "0" before a single one.
std::string TwoDigits(int n);

// What a distance gauge shows for a distance in feet: three-digit feet, and the inches of its hundredths.
struct GaugeReading {
  std::string feet;
  std::string inch;
  int inches = 0;  // 0..11
};
GaugeReading ReadGauge(float feet);

// A sled label: the sled's mass with what is being added, as "1875lbs.".
std::string SledWeightText(float sled_mass, int added);

}  // namespace game
