#include "events/practice.h"

#include "career/farm.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "engine/engine.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"

namespace game {

void Practice::ShowLastResults(int c, int i) {
  const Prefs& prefs = kelm_.GetEngine().prefs;
  for (int k = 0; k < static_cast<int>(ui.ui_practice_last_feet_t.size()); ++k) {
    if (ui.ui_practice_last_feet_t[k])
      ui.ui_practice_last_feet_t[k]->text = saved::PracticeLastFeet(c, i, k).Read(prefs);
    if (ui.ui_practice_last_inch_t[k])
      ui.ui_practice_last_inch_t[k]->text = saved::PracticeLastInch(c, i, k).Read(prefs);
  }
}

void Practice::PlaceBonusSign() {
  constexpr Vec2 kSignHome{528, 750};  // above the top of the screen until a full pull brings it down
  if (!ui.fp_practice_bonus_sign_go) return;
  ui.fp_practice_bonus_sign_go->SetAnchoredPosition(kSignHome);
  fp_bonus_sign_home = ui.fp_practice_bonus_sign_go->AnchoredPosition();
}

void Practice::ResetPractice(Vec3 /*pos*/, Vec3 /*rot*/, int /*state*/) {}

void Practice::Step_PracticePull() {}

void Practice::practiceselect() {
  kelm_.farm->NavLightDisable(KelmIds::COLLIDER_PRACTICE);
  kelm_.ChangeState(KelmIds::STATE_PRACTICE_PULL);
}

void Practice::practiceresetselect() {}

void Practice::practicequitselect() {}

}  // namespace game
