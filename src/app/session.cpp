#include "app/session.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogs/terrains.h"
#include "content/content.h"
#include "content/scenes/game_scene.h"
#include "controller/controls.h"
#include "controller/kelm.h"
#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "truck/vehicle.h"

namespace app {

namespace {

// Copies what is there: without a chassis or its rigid body, the position, angles or speed keep
// their zeros.
TruckStatus TruckStatusOf(const game::vehicle& truck) {
  TruckStatus status;
  status.c = truck.c;
  status.i = truck.i;
  if (truck.chassis) {
    const engine::Vec3 at = truck.chassis->Position();
    const engine::Vec3 forward = truck.chassis->Forward();
    status.x = at.x;
    status.y = at.y;
    status.z = at.z;
    // Measured from +z towards +x. atan2 gives -180 to 180, so 360 is added before the remainder:
    // facing -x gives -90, then 270, while facing +z gives 360, then 0.
    status.heading = std::fmod(std::atan2(forward.x, forward.z) * engine::kRadToDeg + 360, 360.0f);
    // Rounding can push a unit vector's part just past 1, where asin would give NaN, hence the
    // clamp.
    status.pitch = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * engine::kRadToDeg;
  }
  if (truck.chassis_rb) status.speed = truck.chassis_rb->Speed();
  status.gas = truck.gas;
  status.clutch = truck.clutch;
  status.temp = truck.temp;
  status.damage = truck.damage;
  status.feet = truck.chassis_total;
  status.height = truck.chassis_total_height;
  status.running = truck.is_running;
  status.crashed = truck.crashed;
  for (const auto& axle : truck.wheels.wheel_wc) {
    for (const auto& wheel : axle) {
      // Counts each slot, even an empty one; only a wheel that is present can count as on the
      // ground.
      ++status.wheels;
      if (wheel && wheel->GroundHit()) ++status.wheels_on_ground;
    }
  }
  return status;
}

// The one place where the game's own fields reach a driver.
void AddGameStatus(const game::kelm& game, SessionStatus& status) {
  status.state = std::string(game::kelm::StateName(game.state));
  status.money = game.money;
  status.done = game.done;
  status.venue = std::string(game::Terrains::texture[game.venue]);
  // With no player truck, status.truck stays empty rather than holding zeros.
  if (const engine::Handle<game::vehicle> truck = game.PlayerTruck()) status.truck = TruckStatusOf(*truck);
}

}  // namespace

Session::Session(SessionOptions options)
    : options_(std::move(options)),
      assets_(engine::FindAssets()),
      engine_(std::make_unique<engine::Engine>(engine::EngineOptions{
          .screen_width = options_.width,
          .screen_height = options_.height,
          .seed = options_.seed,
          .save_file = options_.data_folder / kSaveFileName,
          .audio_output = options_.audio_output,
          .open_address = options_.open_address,
      })),
      fingers_(std::make_unique<engine::DesktopFingers>(engine_->input, options_.keys)) {
  // Once the save file is this game's: a second game on the data folder is refused before it starts a league.
  league_ = LocalLeague::StartIfUnset(options_.settings, options_.data_folder);
  // Set before BuildScene(), so that the scene can find these values from its start.
  for (auto& [key, value] : options_.saved) engine_->prefs.Set(key, value);
  BuildResources();
  BuildScene();
  engine::log::Info("the game is ready: {} objects, {}x{} pixels", engine_->scene.ObjectCount(), options_.width,
                    options_.height);
}

// Defined here, where the types that the header only declares are complete for their unique_ptrs
// to delete.
Session::~Session() = default;

// The one place where resources are made known: those of the scene below.
void Session::BuildResources() {
  content::AddSurfaces(engine_->resources);
  content::AddModels(engine_->resources);
  content::AddSounds(engine_->resources);
  content::AddGameSceneResources(engine_->resources);
}

// The one place where the scene is made: the game's own, which opens on the farm.
void Session::BuildScene() {
  // The settings passed on may already point at the local league, which is why StartIfUnset() runs
  // earlier in the constructor.
  game_ = content::BuildGame(*engine_, options_.settings);
  // The desktop's stand-in fingers go down where the game's steering pad and clutch strip stand.
  fingers_->SetSteeringPad(game_->controls.PadPlace());
  fingers_->SetClutchStrip(game_->controls.StripPlace(engine_->screen));
}

void Session::RunFrame(float frame_time) {
  // The fingers move first, so that their touches count in this same frame.
  fingers_->Update(frame_time);
  engine_->RunFrame(frame_time);
}

void Session::Draw(engine::Renderer& renderer) {
  // The overlay is kept in a local because the frame handed to the renderer is put together from
  // it.
  const engine::Overlay overlay = engine_->canvas.Draw();
  renderer.Draw(
      {.scene = engine_->scene, .overlay = overlay, .quality = engine_->quality, .step_blend = engine_->StepBlend()});
}

SessionStatus Session::Status() const {
  SessionStatus status;
  status.objects = engine_->scene.ObjectCount();
  const auto& missing = engine_->resources.missing.All();
  status.missing.assign(missing.begin(), missing.end());
  if (game_) AddGameStatus(*game_, status);
  return status;
}

}  // namespace app
