#include "career/farm.h"

#include "controller/kelm.h"

namespace game {

void Farm::NavLights() {}

void Farm::NavLightOn(bool /*on*/) {}

void Farm::CreateMainVehicle(int /*c*/, int /*i*/, bool /*fork*/) {}

void Farm::SetShowMainInfo(bool /*show*/) {}

void Farm::Step_Main() {}

void Farm::qualityselect() {}

void Farm::maininfoselect() {}

void Farm::sandwichselect() {}

}  // namespace game
