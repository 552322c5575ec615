#include "events/hud.h"

#include <cmath>

#include "career/season.h"
#include "career/season_screen.h"
#include "controller/kelm.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "events/pull.h"
#include "truck/vehicle.h"

namespace game {

namespace {

// The full-pull sign: how it falls, bounces and swings, a step at a time.
constexpr float kDroppedFloor = -600;  // px: below the screen
constexpr float kRiseDamping = 0.5f;
constexpr float kTopOfRise = 0.1f;
constexpr float kFallGrowth = 1.2f;
constexpr float kBounce = -0.98f;
constexpr float kSwingGrowth = 1.1f;
constexpr float kSwingDamping = 0.9f;
constexpr float kSwingTurn = 0.01f;
constexpr float kWoodHeight = -450;  // px: the sign has fallen out of sight

constexpr Vec3 kDamageFillScale{1, 0.5f, 1};  // x is the damage

void Show(const Handle<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const Handle<Label>& front, const Handle<Label>& shadow, const std::string& text) {
  if (front) front->text = text;
  if (shadow) shadow->text = text;
}

}  // namespace

void Hud::UpdatePullRank() {
  const Season* season = kelm_.season_screen->season.get();
  if (season == nullptr) return;
  const int race = season->this_race;
  const Leaderboard::Field field{kelm_.race_position, kelm_.current_run, kelm_.total_pullers,
                                 [season, race](int team) { return season->team_distance[team][race]; },
                                 [season](int team) { return season->team_name[team]; }};
  int& cheers = kelm_.crowd.cheers_to_add;
  cheers = std::min(cheers + pull_rank.UpdatePullRank(field), Leaderboard::kMostCheers);
}

void Hud::DropFP(Object& fp) {
  drop_fp_release_timer -= kStepTime;
  if (drop_fp_release_timer <= 0) drop_fp_stop = kDroppedFloor;
  if (drop_fp_vel > 0) {
    drop_fp_vel *= kRiseDamping;
    if (drop_fp_vel < kTopOfRise) drop_fp_vel = -drop_fp_vel;
  } else {
    drop_fp_vel *= kFallGrowth;
  }
  Vec3 at = fp.Position();
  at.y += drop_fp_vel;
  if (at.y < drop_fp_stop) {
    at.y = drop_fp_stop;
    drop_fp_vel *= kBounce;
  }
  fp.SetPosition(at);

  drop_fp_ang += drop_fp_rot_vel;
  const Vec3 turn = fp.EulerAngles();
  fp.SetEulerAngles({turn.x, turn.y, drop_fp_ang});
  // The swing grows on its way down to the middle and dies away past it, then turns.
  const bool toward_middle = drop_fp_rot_dir == -1 ? drop_fp_ang > 0 : drop_fp_ang < 0;
  drop_fp_rot_vel *= toward_middle ? kSwingGrowth : kSwingDamping;
  if (!toward_middle) {
    const bool spent = drop_fp_rot_dir == -1 ? drop_fp_rot_vel > -kSwingTurn : drop_fp_rot_vel < kSwingTurn;
    if (spent) {
      drop_fp_rot_dir = -drop_fp_rot_dir;
      drop_fp_rot_vel = -drop_fp_rot_vel;
    }
  }

  if (!drop_fp_played_wood && at.y < kWoodHeight) {
    drop_fp_played_wood = true;
    if (const Handle<AudioSource>& audio = kelm_.crowd.audio) {
      audio->volume = Wallet::audio_vol;
      audio->PlayOneShot(kelm_.pull->wood);  // the sign knocks on its way out
    }
  }
}

void Hud::SetDamage(float f, bool d) {
  for (int k = 0; k < kBars; ++k) {
    if (!ui.ui_damage_go[k]) continue;
    Show(ui.ui_damage_go[k], d);
    Show(ui.ui_damage_prog_go[k], d);
  }
  if (d) SetDamageBg(f);
}

void Hud::SetDamageBg(float f) {
  for (const Handle<Object>& fill : ui.ui_damage_prog_go) {
    if (fill) fill->SetLocalScale({f * kDamageFillScale.x, kDamageFillScale.y, kDamageFillScale.z});
  }
}

void Hud::SetRepair(int r, int s, bool d) {
  if (!d) {
    for (const Handle<Object>& panel : ui.ui_damage_fix_go) Show(panel, false);
    return;
  }
  show_repair = true;
  repair_cost = r;
  sell_cost = s;
  for (int k = 0; k < kBars; ++k) {
    if (!ui.ui_damage_fix_go[k]) continue;
    Show(ui.ui_damage_fix_go[k], true);
    if (ui.ui_damage_repair_t[k]) ui.ui_damage_repair_t[k]->text = "$" + std::to_string(r);
    if (ui.ui_damage_sell_t[k]) ui.ui_damage_sell_t[k]->text = "$" + std::to_string(s);
    Show(ui.ui_damage_repair_sell_b_go[k], kelm_.c != 0);
  }
}

float Hud::PlayerSledMass() const {
  const Handle<vehicle>& mine = kelm_.tractor[kelm_.me];
  if (mine && mine->sled.sled_rb) return mine->sled.sled_rb->Mass();
  return kelm_.SledMass();
}

void Hud::SetSledWeight(int amt) {
  SetText(ui.ui_sled_text, ui.ui_sled_text_bg, std::to_string(static_cast<int>(PlayerSledMass() + amt)) + "lbs.");
}

void Hud::SetPracticeSledWeight(int amt) {
  SetText(ui.ui_practice_sled_text, ui.ui_practice_sled_text_bg,
          std::to_string(static_cast<int>(PlayerSledMass() + amt)) + "lbs.");
}

std::string Hud::SetTimeString(float t) {
  constexpr int kSecondsPerMinute = 60;
  constexpr float kHundredths = 100;
  const int whole = static_cast<int>(t);
  sts_m = whole / kSecondsPerMinute;
  sts_s = whole % kSecondsPerMinute;
  sts_ms = static_cast<int>((t - static_cast<float>(sts_s + kSecondsPerMinute * sts_m)) * kHundredths);
  sts_s_s = TwoDigits(sts_s);
  sts_s_ms = TwoDigits(sts_ms);
  return std::to_string(sts_m) + ":" + sts_s_s + ":" + sts_s_ms;
}

}  // namespace game
