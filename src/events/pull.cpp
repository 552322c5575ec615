#include "events/pull.h"

#include "controller/kelm.h"
#include "engine/scene/object.h"

namespace game {

void Pull::ResetPull(Vec3 /*pos*/, Vec3 /*rot*/, int /*state*/) {}

void Pull::Step_Pull() {}

void Pull::SetDistance(float /*feet*/) {}

void Pull::Exit() {
  if (ui.ui_season_oob_go) ui.ui_season_oob_go->SetActive(false);
}

void Pull::pullselect() {}

void Pull::pulloffselect() {}

void Pull::leavepullselect() {}

}  // namespace game
