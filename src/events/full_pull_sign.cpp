/*
 * Moves the sign one physics step at a time, by rules applied to speeds per step and not by
 * elapsed time. `Reset` sets the start values, then each `DropFP` counts down the release timer,
 * falls or bounces against `drop_fp_stop`, and swings. When the timer runs out the floor moves far
 * below the screen, and the sign drops past the height that sets off the knock.
 */
#include "events/full_pull_sign.h"

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/rect.h"

namespace game {
namespace {

constexpr float kReleaseSeconds = 3;
constexpr float kCanvasHeight = 600;
constexpr float kFloorOnCanvas = 650;  // where the sign comes to rest, canvas units
constexpr float kFloorGone = -600;     // the floor once it drops away, below the screen
constexpr float kSwingStart = 1;       // degrees a step
constexpr float kAngleStart = 3;       // degrees
constexpr float kRise = 0.5f;          // a rising sign loses half its speed each step
constexpr float kTurnOver = 0.1f;      // below this rising speed it falls again
constexpr float kFallGrowth = 1.2f;
constexpr float kBounce = -0.98f;
constexpr float kSwingGrowth = 1.1f;
constexpr float kSwingDecay = 0.9f;
constexpr float kSwingTurn = 0.01f;
constexpr float kWoodBelow = -450;  // pixels

}  // namespace

void FullPullSign::Reset(const Handle<Object>& sign, float screen_height, float velocity) {
  drop_fp_bonus = false;
  drop_fp_release_timer = kReleaseSeconds;
  // The floor scales with the screen: a height of 1200 gives 1200 / 600 * 650 = 1300 pixels.
  drop_fp_stop = screen_height / kCanvasHeight * kFloorOnCanvas;
  drop_fp_vel = velocity;
  drop_fp_rot_vel = kSwingStart;
  drop_fp_rot_dir = 1;
  drop_fp_ang = kAngleStart;
  drop_fp_played_wood = false;
  if (!sign) return;
  if (const Handle<Rect> rect = sign->Get<Rect>()) rect->SetAnchoredPosition(home);
  sign->SetEulerAngles(Vec3{0});
}

bool FullPullSign::DropFP(Object& fp) {
  drop_fp_release_timer -= kStepTime;
  if (drop_fp_release_timer <= 0) drop_fp_stop = kFloorGone;
  Fall(fp);
  Swing(fp);
  // The flag holds the answer to one step in a run, until `Reset` clears it.
  if (drop_fp_played_wood || fp.Position().y >= kWoodBelow) return false;
  drop_fp_played_wood = true;
  return true;
}

void FullPullSign::Fall(Object& fp) {
  if (drop_fp_vel > 0) {
    drop_fp_vel *= kRise;
    // A rise of 0.125 halves to 0.0625, under the limit, and turns into a fall of 0.0625. Halving
    // alone would not bring it below zero.
    if (drop_fp_vel < kTurnOver) drop_fp_vel = -drop_fp_vel;
  } else {
    drop_fp_vel *= kFallGrowth;
  }
  fp.Translate({0, drop_fp_vel, 0});
  const Vec3 at = fp.Position();
  if (at.y < drop_fp_stop) {
    // Put back on the floor before the speed turns, so it does not sink in. A fall of 50 becomes a
    // rise of 49.
    fp.SetPosition({at.x, drop_fp_stop, at.z});
    drop_fp_vel *= kBounce;
  }
}

void FullPullSign::Swing(Object& fp) {
  drop_fp_ang += drop_fp_rot_vel;
  const Vec3 angles = fp.EulerAngles();
  fp.SetEulerAngles({angles.x, angles.y, drop_fp_ang});
  // On the way back to upright the swing gains speed. Past it, the speed decays until it is small
  // enough to turn round.
  const bool swinging_back = drop_fp_rot_dir == -1 ? drop_fp_ang > 0 : drop_fp_ang < 0;
  if (swinging_back) {
    drop_fp_rot_vel *= kSwingGrowth;
    return;
  }
  drop_fp_rot_vel *= kSwingDecay;
  if (drop_fp_rot_dir == -1 && drop_fp_rot_vel > -kSwingTurn) {
    drop_fp_rot_dir = 1;
    drop_fp_rot_vel = -drop_fp_rot_vel;
  } else if (drop_fp_rot_dir == 1 && drop_fp_rot_vel < kSwingTurn) {
    drop_fp_rot_dir = -1;
    drop_fp_rot_vel = -drop_fp_rot_vel;
  }
}

}  // namespace game
