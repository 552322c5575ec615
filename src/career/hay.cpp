#include "career/hay.h"

#include "controller/kelm.h"

namespace game {

void Hay::LoadFlatbed_one() {}

void Hay::LoadFlatbed_two() {}

void Hay::LoadHay() {}

void Hay::hayselect(int f) {
  field = f;
}

void Hay::haycameraselect() {}

void Hay::hayleaveselect() {}

void Hay::haycompleteselect() {}

void Hay::haydoneselect() {}

}  // namespace game
