#pragma once

#include <filesystem>
#include <string>

#include "content/screens/practice_screen.h"
#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "events/practice.h"
#include "events/pull.h"
#include "rig.h"
#include "truck/vehicle.h"

namespace game::testing {

// The farm's ground under the practice track, which runs along +x from x = 2.4 at z = 85.
inline constexpr float kFarmGround = -0.55f;

// A game on the farm with the practice screen, the full-pull sign's pictures, the trucks' stand-in shapes and the
// practice track's ground. A save file makes its progress outlive it.
class PracticeGame {
 public:
  // Without `trucks`, the content lacks the trucks' models.
  explicit PracticeGame(const std::filesystem::path& save_file = {}, bool trucks = true)
      : engine(EngineOptions{.save_file = save_file}), rig(engine.scene.Create("camera")) {
    if (trucks) rig::AddResources(engine.resources);
    content::AddFullPullSignPictures(engine.resources);
    Handle<Object> ground = engine.scene.Create("farm_ground", {{100, kFarmGround - 0.5f, 85}});
    ground->Add<BoxCollider>(engine.physics, Vec3{0}, Vec3{500, 1, 100})
        ->SetMaterial(engine.resources.physic_materials.Load("Materials/track_dirt"));
    game = rig->Add<kelm>(engine, Settings{});
    content::BuildPracticeScreen(engine, *game);
    game->Start();
  }

  Practice& practice() { return *game->practice; }
  Practice::Ui& ui() { return game->practice->ui; }
  Pull& run() { return *game->pull; }
  vehicle* truck() { return game->tractor[game->me].Get(); }

  void Steps(int n) {
    for (int k = 0; k < n; ++k) engine.Step();
  }
  void Seconds(float s) { Steps(static_cast<int>(s / kStepTime + 0.5f)); }
  // Whole frames, so that what they saved is committed.
  void Frames(int n) {
    for (int k = 0; k < n; ++k) engine.RunFrame(kStepTime);
  }

  std::string Text(const Handle<Label>& label) const { return label ? label->text : "(none)"; }

  Engine engine;
  Handle<Object> rig;
  Handle<kelm> game;
};

}  // namespace game::testing
