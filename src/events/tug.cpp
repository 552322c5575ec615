#include "events/tug.h"

#include "controller/kelm.h"

namespace game {

void Tug::SetTugStartPosition() {}

void Tug::ResetTug() {}

void Tug::Step_Tug() {}

void Tug::tugselect() {}

void Tug::tugleaveselect() {}

}  // namespace game
