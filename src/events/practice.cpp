#include "events/practice.h"

#include <string>

#include "career/farm.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "controller/screen_refs.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"
#include "events/gauge.h"
#include "events/pull.h"
#include "events/spawners.h"
#include "truck/vehicle.h"

namespace game {
namespace {

constexpr float kSignFall = -3;         // pixels a step: the practice sign drops more gently than the pull's
constexpr float kGasReleased = 0.1f;    // below this the gas counts as let go
constexpr float kDoublePayAbove = 300;  // feet
constexpr int kPayRateShare = 10;       // the pay moves in about ten steps
constexpr float kHintVolume = 2;

void Write(const Handle<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

// Whole dollars for a run: a foot a dollar, two above a full pull.
int PayFor(float feet) {
  return feet > kDoublePayAbove ? static_cast<int>(2 * feet) : static_cast<int>(feet);
}

}  // namespace

void Practice::ShowLastResults(int c, int i) {
  const Prefs& prefs = kelm_.GetEngine().prefs;
  for (int k = 0; k < static_cast<int>(ui.ui_practice_last_feet_t.size()); ++k) {
    Write(ui.ui_practice_last_feet_t[k], saved::PracticeLastFeet(c, i, k).Read(prefs));
    Write(ui.ui_practice_last_inch_t[k], saved::PracticeLastInch(c, i, k).Read(prefs));
  }
}

void Practice::PlaceBonusSign() {
  if (!ui.fp_practice_bonus_sign_go) return;
  ui.fp_practice_bonus_sign_go->SetAnchoredPosition(FullPullSign::home);
  fp_bonus_sign_home = ui.fp_practice_bonus_sign_go->AnchoredPosition();
}

vehicle* Practice::Truck() const {
  return kelm_.tractor[kelm_.me].Get();
}

void Practice::ResetPractice(Vec3 pos, Vec3 rot, int state) {
  Pull& run = *kelm_.pull;
  kelm_.SetDamage(0, false);
  run.last_i = -10;
  run.ClearOutOfCourse();
  run.this_feet_string.clear();
  run.this_inch_string.clear();
  run.ResetRun();
  kelm_.show_add_weight = true;
  kelm_.show_add_weight_number = 0;
  kelm_.show_add_weight_wait = 1;

  RemoveTruckInTheWay();
  kelm_.spawners->CreatePullVehicle(kelm_.me, pos, rot, state);

  run.riffplayed = false;
  run.fullpull = false;
  SetSledMass(Truck());
  kelm_.controls.SetGasPedal(Pull::kGasPedalHeight * kelm_.GetEngine().screen.y);
  SetPracticeSledWeight(0);
  const Handle<Object> sign = ui.fp_practice_bonus_sign_go ? &ui.fp_practice_bonus_sign_go->Owner() : nullptr;
  run.full_pull_sign.Reset(sign, kelm_.GetEngine().screen.y, kSignFall);
  run_complete = false;
  Show(ui.ui_practice_final_result_go, false);
  Show(kelm_.ui.ui_go[kelm::STATE_PRACTICE_PULL], true);
}

void Practice::RemoveTruckInTheWay() {
  const int me = kelm_.me;
  if (kelm_.tractor[me]) {
    kelm_.DestroyVehicle(kelm_.tractor_go[me], kelm_.tractor[me]);
  } else if (kelm_.main_tractor) {
    // Coming from the farm: its truck makes way for the practice truck.
    kelm_.DestroyVehicle(kelm_.main_tractor_go, kelm_.main_tractor);
  }
}

void Practice::SetSledMass(vehicle* truck) {
  Prefs& prefs = kelm_.GetEngine().prefs;
  if (truck == nullptr) return;
  const saved::IntKey key = saved::PracticeSledMass(truck->c, truck->i);
  const int mass = key.Read(prefs);
  if (truck->sled.sled_rb) truck->sled.sled_rb->SetMass(static_cast<float>(mass));
  key.Write(prefs, mass);
}

void Practice::SetPracticeSledWeight(int added) {
  const vehicle* truck = Truck();
  if (!ui.ui_practice_sled_text || truck == nullptr || !truck->sled.sled_rb) return;
  ui.ui_practice_sled_text->text = SledWeightText(truck->sled.sled_rb->Mass(), added);
}

void Practice::Step_PracticePull() {
  Pull& run = *kelm_.pull;
  kelm_.camera.UpdateCamera(kelm_.tractor[kelm_.me]);
  if (kelm_.done) {
    if (play_temp_tutorial) {
      play_temp_tutorial = false;
      if (kelm_.crowd.audio) {
        kelm_.crowd.audio->volume = kHintVolume;
        kelm_.crowd.audio->PlayOneShot(e_temptutorial);
      }
    }
    if (!run_complete && !run.show_repair && Truck() != nullptr) EndRun(*Truck());
  } else if (const vehicle* truck = Truck()) {
    SetPracticeDistance(truck->chassis_total);
  }
  if (run.full_pull_sign.drop_fp_bonus && ui.fp_practice_bonus_sign_go) {
    if (run.full_pull_sign.DropFP(ui.fp_practice_bonus_sign_go->Owner()) && kelm_.crowd.audio) {
      kelm_.crowd.audio->volume = Wallet::audio_vol;
      kelm_.crowd.audio->PlayOneShot(run.wood);
    }
  }
  // Each rule looks the truck up again: the one before may have let go of part of it.
  if (vehicle* truck = Truck()) CountGasRelease(*truck);
  if (const vehicle* truck = Truck(); truck != nullptr && truck->crashed) kelm_.done = true;
  kelm_.gauges.Step_Needles(kelm_.tractor[kelm_.me]);
}

void Practice::CountGasRelease(vehicle& truck) {
  Pull& run = *kelm_.pull;
  if (!truck.pull_started || truck.gas >= kGasReleased) return;
  // Released time adds up over the whole run: pressing the gas again does not start the wait over.
  run.done_wait -= kStepTime;
  if (run.done_wait > 0) return;
  kelm_.done = true;
  // The sled goes free of the chain.
  Destroy(truck.sled.sledchain_go[0]);
}

void Practice::EndRun(const vehicle& truck) {
  run_complete = true;
  const int pay = PayFor(truck.chassis_total);
  practice_payout = pay;
  kelm_.wallet.QueuePayIn(pay, pay / kPayRateShare, Wallet::Pending::kReplace);
  Write(ui.ui_practice_final_prize_t, "$" + std::to_string(pay));
  Write(ui.ui_practice_final_comment_t, "nice!");
  Show(ui.ui_practice_final_result_go, true);
  ListRun();
}

void Practice::ListRun() {
  auto& feet = ui.ui_practice_last_feet_t;
  auto& inch = ui.ui_practice_last_inch_t;
  const Pull& run = *kelm_.pull;
  Prefs& prefs = kelm_.GetEngine().prefs;
  // Texts as they were shown, so that a missing label keeps its place in the saved list.
  std::array<std::string, 3> feet_text, inch_text;
  for (size_t k = 0; k < feet.size(); ++k) {
    feet_text[k] = saved::PracticeLastFeet(kelm_.c, kelm_.i, static_cast<int>(k)).Read(prefs);
    inch_text[k] = saved::PracticeLastInch(kelm_.c, kelm_.i, static_cast<int>(k)).Read(prefs);
  }
  for (size_t k = feet.size() - 1; k > 0; --k) {
    feet_text[k] = feet_text[k - 1];
    inch_text[k] = inch_text[k - 1];
  }
  feet_text[0] = run.this_feet_string;
  inch_text[0] = run.this_inch_string;
  for (size_t k = 0; k < feet.size(); ++k) {
    Write(feet[k], feet_text[k]);
    Write(inch[k], inch_text[k]);
    saved::PracticeLastFeet(kelm_.c, kelm_.i, static_cast<int>(k)).Write(prefs, feet_text[k]);
    saved::PracticeLastInch(kelm_.c, kelm_.i, static_cast<int>(k)).Write(prefs, inch_text[k]);
  }
}

void Practice::SetPracticeDistance(float i) {
  Pull& run = *kelm_.pull;
  if (i <= run.last_i) return;
  run.ShowReading(i, ui.ui_practice_feet.Get(), ui.ui_practice_inch.Get());
  // A practice full pull counts towards the bonus, but it is no season result and puts nobody in a pull-off.
  if (i >= Pull::kFullPullFeet && !run.riffplayed) run.CountFullPull(ui.fp_practice_bonus_sign.Get(), kBonusRate);
  run.last_i = i;
}

void Practice::practiceselect() {
  kelm_.farm->NavLightDisable(KelmIds::COLLIDER_PRACTICE);
  kelm_.ChangeState(kelm::STATE_PRACTICE_PULL);
}

void Practice::practiceresetselect() {
  kelm_.ChangeState(kelm::STATE_PRACTICE_PULL);
}

void Practice::practicequitselect() {
  const int me = kelm_.me;
  kelm_.DestroyVehicle(kelm_.tractor_go[me], kelm_.tractor[me]);
  kelm_.ChangeState(kelm::STATE_MAIN);
}

}  // namespace game
