#pragma once

#include "career/hay.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "support/farm_driver.h"
#include "truck/vehicle.h"

namespace testing_support {

// A driver who works the fork tractor only by its controls and the loader's buttons.
class HayDriver {
 public:
  HayDriver(game::Hay& hay, game::vehicle& tractor) : hay_(hay), v_(tractor) {}
  void Press(int type) {
    game::ForkTouch button;
    button.kelm_ref = &hay_;
    button.type = type;
    button.OnPointerDown();
  }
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
    Press((TineTip().y + TineBase().y) / 2 > height ? game::ForkTouch::ARMDN : game::ForkTouch::ARMUP);
    Press(TineSlope() > tip_up ? game::ForkTouch::FORKDN : game::ForkTouch::FORKUP);
  }

 private:
  game::Hay& hay_;
  game::vehicle& v_;
};

}  // namespace testing_support
