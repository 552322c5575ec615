#include "events/pull.h"

#include <string>

#include "career/season_screen.h"
#include "catalogs/slib.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "events/gauge.h"
#include "events/spawners.h"
#include "truck/vehicle.h"

namespace game {
namespace {

constexpr float kPullOffSled = 1.5f;  // a pull-off's sled against the race's
constexpr float kPullSignFall = -5;   // pixels a step
constexpr Vec3 kLeaderboardScale{0.85f, 0.85f, 1};
constexpr float kRiffVolume = 1;

void Show(const Handle<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const Handle<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void Pull::ResetRun() {
  done_wait = done_wait_atomic;
  kelm_.done = false;
}

void Pull::ResetPull(Vec3 pos, Vec3 rot, int state) {
  kelm_.SetDamage(0, false);
  const Season* season = kelm_.season_screen->season.get();
  const int league = season != nullptr ? season->league : 0;
  const int race = season != nullptr ? season->this_race : 0;
  best_pull = saved::BestPull(kelm_.c, kelm_.i, league, race).Read(kelm_.GetEngine().prefs);
  bst_string = ThreeDigits(static_cast<int>(best_pull));
  Write(ui.ui_pull_best_t, "BEST: " + bst_string);

  last_i = -10;
  rank_order.fill(-1);
  fullpull = false;
  ResetRun();
  my_last_run_order = -1;
  kelm_.show_add_weight = true;
  kelm_.show_add_weight_number = 0;
  kelm_.show_add_weight_wait = 1;

  const int me = kelm_.me;
  if (kelm_.tractor[me]) kelm_.DestroyVehicle(kelm_.tractor_go[me], kelm_.tractor[me]);
  kelm_.spawners->CreatePullVehicle(me, pos, rot, state);

  riffplayed = false;
  const Handle<vehicle>& truck = kelm_.tractor[me];
  if (pulloff && season != nullptr && truck && truck->sled.sled_rb) {
    truck->sled.sled_rb->SetMass(kPullOffSled * SLib::sled_mass[league][race]);
  }
  do_out_of_bounds = false;
  full_pull_sign.Reset(ui.fp_bonus_sign_go, kelm_.GetEngine().screen.y, kPullSignFall);

  for (const Handle<Object>& hidden : {ui.ui_final_go, ui.ui_final_b_go, ui.ui_pulloff_go, ui.ui_result_skip_b_go}) {
    Show(hidden, false);
  }
  Show(ui.ui_pull_rank_go, true);
  if (ui.ui_pull_rank_go) ui.ui_pull_rank_go->SetLocalScale(kLeaderboardScale);
  do_grow_pullrank = true;
}

void Pull::ShowReading(float i, Label* feet, Label* inch) {
  const GaugeReading reading = ReadGauge(i);
  this_feet_string = reading.feet;
  this_inch_string = reading.inch;
  hold_i = reading.inches;
  if (feet != nullptr) feet->text = reading.feet;
  if (inch != nullptr) inch->text = reading.inch;
}

void Pull::CountFullPull(Picture* sign_image, int bonus_rate) {
  fullpull = true;
  fullpull_streak += 1;
  if (sign_image != nullptr) {
    sign_image->texture =
        kelm_.GetEngine().resources.textures.Load("Textures/fullpull/fp" + std::to_string(fullpull_streak));
  }
  riffplayed = true;
  if (riff_audio) {
    riff_audio->volume = kRiffVolume;
    riff_audio->PlayOneShot(kelm_.GetEngine().random.Pick(riff));
  }
  full_pull_sign.drop_fp_bonus = true;
  if (fullpull_streak >= saved::kFullPullsForBonus) {
    kelm_.wallet.QueuePayIn(kFullPullBonus, bonus_rate, Wallet::Pending::kAdd);
    fullpull_streak = 0;
  }
  // Saved in the same frame as the bonus that it pays, so that a closed game neither loses nor repeats it.
  saved::FullPullStreak().Write(kelm_.GetEngine().prefs, fullpull_streak);
}

void Pull::SetSledWeight(int added) {
  const Handle<vehicle>& truck = kelm_.tractor[kelm_.me];
  if (!ui.ui_sled_text || !truck || !truck->sled.sled_rb) return;
  ui.ui_sled_text->text = SledWeightText(truck->sled.sled_rb->Mass(), added);
}

void Pull::Step_Pull() {}

void Pull::Exit() {
  if (ui.ui_season_oob_go) ui.ui_season_oob_go->SetActive(false);
}

void Pull::DestroyVenue() {
  for (int slot = 0; slot < 2; ++slot) {
    if (kelm_.tractor[slot] || kelm_.tractor_go[slot])
      kelm_.DestroyVehicle(kelm_.tractor_go[slot], kelm_.tractor[slot]);
  }
}

void Pull::pullselect() {}

void Pull::pulloffselect() {}

void Pull::leavepullselect() {}

}  // namespace game
