#pragma once

#include <functional>
#include <utility>

#include "career/hay.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "support/farm_driver.h"
#include "truck/vehicle.h"

namespace testing_support {

// Presses the loader's button of a kind (game::ForkTouch::ARMUP, ...).
using LoaderPress = std::function<void(int type)>;

// Straight to the button's handler, for a farm built without its screens.
inline LoaderPress PressHandler(game::Hay& hay) {
  return [&hay](int type) {
    game::ForkTouch button;
    button.kelm_ref = &hay;
    button.type = type;
    button.OnPointerDown();
  };
}

// A driver who works the fork tractor only by its controls and the loader's buttons.
class HayDriver {
 public:
  HayDriver(game::Hay& hay, game::vehicle& tractor) : HayDriver(hay, tractor, PressHandler(hay)) {}
  // `lead`: the steps that a press takes to reach the loader, which the driver looks ahead by.
  HayDriver(game::Hay& hay, game::vehicle& tractor, LoaderPress press, int lead = 0)
      : hay_(hay), v_(tractor), press_(std::move(press)), lead_(lead) {}
  void Press(int type) { press_(type); }
  void Toward(engine::Vec2 target, float pace) { DriveToward(v_, target, pace); }
  void Stop() {
    v_.switch_gas = false;
    v_.switch_gas_dir = 0;
    v_.do_brake = true;
    v_.switch_steer_dir = 0;
  }
  void Reverse() {
    v_.shutoff_timer = 5;
    v_.gear = -1;
    v_.clutch = 1;
    v_.switch_gas = true;
    v_.switch_gas_dir = 1;
    v_.do_brake = false;
    v_.gas = v_.chassis_rb->Speed() < 1 ? 0.3f : 0.1f;
    v_.switch_steer_dir = 0;
  }
  engine::Vec3 At() const { return v_.chassis->Position(); }

  // The tines' tip and base, in the world.
  engine::Vec3 TineTip() const { return hay_.fork_go[3]->ToWorld({-0.763f, -0.0766f, 0}); }
  engine::Vec3 TineBase() const { return hay_.fork_go[3]->ToWorld({-0.163f, -0.0766f, 0}); }
  float TineSlope() const { return TineTip().y - TineBase().y; }
  // Taps the loader's buttons toward tines at a height and a slope (tip above base), as one watching the fork would:
  // each tap starts a motion that the next tap may turn back.
  void HoldTines(float height, float tip_up) {
    const float now_height = (TineTip().y + TineBase().y) / 2, now_slope = TineSlope();
    const float lead = static_cast<float>(lead_);
    const float seen_height = now_height + lead * (now_height - last_height_);
    const float seen_slope = now_slope + lead * (now_slope - last_slope_);
    last_height_ = now_height;
    last_slope_ = now_slope;
    Press(seen_height > height ? game::ForkTouch::ARMDN : game::ForkTouch::ARMUP);
    Press(seen_slope > tip_up ? game::ForkTouch::FORKDN : game::ForkTouch::FORKUP);
  }

 private:
  game::Hay& hay_;
  game::vehicle& v_;
  LoaderPress press_;
  int lead_ = 0;
  float last_height_ = 0, last_slope_ = 0;
};

}  // namespace testing_support
