#pragma once

#include <memory>

#include "engine/physics/test_world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "truck/drive_state.h"
#include "truck/sensors.h"
#include "truck/wheel_visuals.h"

namespace game {

// A unit cube, for rims, tyres, mud and marks.
inline std::shared_ptr<Mesh> Cube(float size) {
  auto mesh = std::make_shared<Mesh>();
  for (int corner = 0; corner < 8; ++corner) {
    mesh->positions.push_back(Vec3{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f} *
                              size);
    mesh->normals.push_back(kUp);
  }
  mesh->indices = {0, 1, 2, 1, 3, 2};
  return mesh;
}

// The engine's four-wheeled test rig, dressed as a truck's wheels are: a sensor on each wheel, a rim mesh 0.8 high on
// the layer that rays skip, a tyre under the rim and a suspension arm. Side 0 is the wheel on the positive x side.
struct WheelRig {
  explicit WheelRig(engine::testing::TestWorld& world) : rig(world) {
    constexpr int kOrder[2][2] = {{1, 0}, {3, 2}};  // the rig's wheels by [axle][side]
    wheels.resize(2);
    for (int a = 0; a < 2; ++a) {
      for (int w = 0; w < 2; ++w) {
        const int index = kOrder[a][w];
        Handle<Object> wheel = rig.wheel_objects[index];
        WheelParts parts{.wheel = wheel,
                         .wheel_wc = rig.wheels[index],
                         .wheel_rb = wheel->Get<RigidBody>(),
                         .wheel_wc_c = wheel->Add<wheelcollide>(),
                         .wheel_m_radius = 0.4f,
                         .drive_axle = a == 1};
        parts.wheel_m = wheel->CreateChild("wheel_m[" + std::to_string(a) + "][" + std::to_string(w) + "]_tractor[0]");
        parts.wheel_m->layer = kIgnoreRaycastLayer;
        parts.wheel_m->Add<MeshRenderer>(Cube(0.8f));
        parts.tire_m = parts.wheel_m->CreateChild("tire_m0");
        parts.a_arm = wheel->CreateChild("a_arm");
        wheels[a].push_back(parts);
      }
    }
  }

  engine::testing::Rig rig;
  WheelTable wheels;
};

// Mud and mark models as the content gives them: a root with one drawn child.
inline void AddPieceTemplates(Resources& resources) {
  for (const char* name : {"mud", "mud_square", "mud_a", "mud_b", "wheel_mark_0", "wheel_mark_1", "wheel_mark_2"}) {
    resources.AddTemplate(name, [](Object& root) { root.CreateChild("piece")->Add<MeshRenderer>(Cube(0.2f)); });
  }
}

}  // namespace game
