#pragma once

#include <string>

namespace game {

// Two digits with a leading zero; below 0 reads "00".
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
