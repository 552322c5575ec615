#include "events/hill.h"

#include "controller/kelm.h"

namespace game {

void Hill::ResetHill(Vec3 /*pos*/, Vec3 /*rot*/) {}

void Hill::Step_Hill() {}

void Hill::leavehillselect() {}

}  // namespace game
