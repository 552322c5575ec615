#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogs/vocabulary.h"
#include "controller/kelm_ids.h"

namespace game {

class kelm;
class vehicle;

// The dials of the state in play: engine temperature, speed and turbo boost, and the gas percentage text.
class Gauges {
 public:
  struct Ui {
    // Each state's needles, where it has them. A needle at no turn points straight up; a positive turn is to the left.
    std::array<Handle<Object>, KelmIds::STATE_COUNT> ui_needle_t, ui_needle_s, ui_needle_f;
    std::vector<Handle<Label>> ui_gas_pct;
  };

  explicit Gauges(const kelm& k) : kelm_(k) {}

  Ui ui;
  // The needles' last turns, degrees, and the last gas text.
  float temp_amt = 0;
  float speed_amt = 0;
  float turbo_amt = 0;
  std::string txt;

  // The needle turns for a reading.
  static float TempNeedle(float temp) { return 90 - 90 * temp; }
  static float SpeedNeedle(float speed) { return 100 - 5 * speed; }  // speed in units a second
  static float TurboNeedle(int turbo, float boost) { return turbo == 1 ? 100 * boost - 90 : -90; }
  static std::string GasText(float gas);

  // Once a physics step, with the truck that the player drives.
  void Step_Needles(const Handle<vehicle>& v);

 private:
  void TurnNeedles(const vehicle& v);

  const kelm& kelm_;
};

}  // namespace game
