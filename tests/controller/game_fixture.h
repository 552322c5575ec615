#pragma once

#include <vector>

#include "content/content.h"
#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/vehicle.h"

namespace game::testing {

// A game controller on its camera, with no start-up run, and trucks made of a chassis box with a sled behind it: all
// that the controls, the camera and the gauges touch of a truck.
struct Game {
  Engine engine;
  Handle<Object> rig = engine.scene.Create("camera");
  Handle<Camera> camera = rig->Add<Camera>();
  Handle<kelm> k = rig->Add<kelm>(engine, Settings{});

  Game() {
    // What the farm builds its own truck from, as a key that swaps trucks has it do.
    content::AddSurfaces(engine.resources);
    content::AddModels(engine.resources);
    content::AddSounds(engine.resources);
    k->camera.cam = camera;
    k->controls.SetScreenMetrics(engine.screen);
    k->controls.move_steer_center = {0.9f * engine.screen.x, 0.25f * engine.screen.y};
    k->controls.gas_steer_left = 0.8f * engine.screen.x;
  }

  Vec2 Screen() const { return engine.screen; }

  // A truck standing at `at`, heading `heading` degrees. Its chassis box is what the camera must see.
  Handle<vehicle> Truck(Vec3 at = {0, 0.5f, 0}, float heading = 0, bool with_sled = true) {
    const Handle<Object> root = engine.scene.Create("truck");
    const Handle<vehicle> v = root->Add<vehicle>();
    v->kelm_ref = k.Get();
    v->chassis = root->CreateChild("chassis");
    v->chassis_rb = v->chassis->Add<RigidBody>(engine.physics, 2000.0f);
    v->chassis_rb->SetKinematic(true);
    v->chassis->Add<BoxCollider>(engine.physics, Vec3{0}, Vec3{2, 1.5f, 4});
    if (with_sled) {
      v->sled.sled = root->CreateChild("sled");
      v->sled.sled->SetLocalPosition({0, 0, -9});
      v->sled.weightbox = v->sled.sled->CreateChild("weightbox");
      v->sled.weightbox->SetLocalPosition({0, 0.8f, 1});
    }
    root->SetPosition(at);
    root->SetEulerAngles({0, heading, 0});
    return v;
  }

  // One frame's keys, pressed and released through the input as the window would give them.
  void Keys(const std::vector<KeyCode>& down, const std::vector<KeyCode>& up = {}) {
    for (KeyCode key : down) engine.input.KeyDown(key);
    for (KeyCode key : up) engine.input.KeyUp(key);
    engine.input.NextFrame();
  }
};

inline Touch Finger(int id, TouchPhase phase, Vec2 at) {
  return {id, phase, at};
}

}  // namespace game::testing
