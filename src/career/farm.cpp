#include "career/farm.h"

#include "controller/kelm.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "truck/vehicle.h"

namespace game {

void Farm::NavLights() {}

void Farm::NavLightOn(bool /*on*/) {}

void Farm::CreateMainVehicle(int c, int i, bool fork) {
  Engine& engine = kelm_.GetEngine();
  const Handle<Object> root = engine.scene.Create("main_tractor");
  kelm_.main_tractor_go = root;
  kelm_.sled_go = engine.scene.Create("sled_go");
  root->Add<AudioSource>(engine.audio);
  const Handle<vehicle> truck = root->Add<vehicle>();
  kelm_.main_tractor = truck;
  truck->kelm_ref = &kelm_;
  truck->is_main = true;
  truck->has_fork = fork;  // the loader itself is the hay run's to build
  truck->TruckCreate(0, 0, root, c, i, 0, 0, kelm_.venue, Vec3{0}, Vec3{0}, true, false, 0);
  kelm_.sled_go->SetPosition(kSledHome);
  kelm_.sled_go->SetEulerAngles({0, 90, 0});

  const bool saved_spot = kelm_.main_location < 0;
  const Vec3 at = saved_spot ? kelm_.main_tractor_pos : main_spots[kelm_.main_location].pos;
  const Vec3 turn = saved_spot ? kelm_.main_tractor_rot : Vec3{0, main_spots[kelm_.main_location].yaw, 0};
  root->SetPosition(at);
  root->SetEulerAngles(turn);
  root->SkipSmoothing();
  truck->base_rotation = root->EulerAngles();
  kelm_.controls.SetClutch({0, 0}, truck);
}

void Farm::SetShowMainInfo(bool /*show*/) {}

void Farm::Step_Main() {}

void Farm::qualityselect() {}

void Farm::maininfoselect() {}

void Farm::sandwichselect() {}

}  // namespace game
