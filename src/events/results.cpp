#include "events/results.h"

#include "controller/kelm.h"

namespace game {

void Results::resultskipselect() {}

void Results::hillresultskipselect() {}

}  // namespace game
