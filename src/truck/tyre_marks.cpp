/*
 * Lays tyre marks behind the wheels from a fixed set of mark objects for each wheel. The marks are
 * made up front, far below the ground and under one holder, in tables indexed like the wheel
 * table. While the truck drives on dirt, each step moves one mark to every wheel on the ground and
 * advances that wheel's cursor, so the oldest mark is reused. Moving does nothing before the build
 * or after the removal, as the tables are empty then.
 */
#include "truck/tyre_marks.h"

#include <string>

#include "catalogs/terrains.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/sensors.h"

namespace game {

namespace {

constexpr Vec3 kOutOfSight{0, -1000, 0};
constexpr float kMarkShine = 0.7f;
constexpr int kMarkLowestQuality = 1;  // the marks go at the lowest quality level
constexpr float kMarkDrawDistance = 120;
constexpr float kStretchPerSpeed = 0.1f;  // length per unit of chassis speed

}  // namespace

void TireMarks::CreateTireMarks(Scene& scene, Resources& resources, int venue, const WheelTable& wheels,
                                Random& random) {
  tire_mark_holder = scene.Create("tire_mark_holder");
  const std::string texture = "Textures/" + std::string(Terrains::tire_mark_texture[venue]);
  const Material dirt{.shader = Shader::kBumpedSpecular,
                      .main_texture = resources.textures.Load(texture),
                      .normal_map = resources.textures.Load(texture + "_nm"),
                      .shininess = kMarkShine};
  // Both tables take the wheel table's shape, and each cursor starts at 0.
  tire_marks.assign(wheels.size(), {});
  tire_mark_last.assign(wheels.size(), {});
  for (size_t a = 0; a < wheels.size(); ++a) {
    tire_marks[a].resize(wheels[a].size());
    tire_mark_last[a].assign(wheels[a].size(), 0);
    for (size_t w = 0; w < wheels[a].size(); ++w) {
      const Object* wheel = wheels[a][w].wheel.Get();
      for (Handle<Object>& slot : tire_marks[a][w]) {
        const Handle<Object> mark =
            resources.Instantiate(random.Pick(tire_mark_model), kOutOfSight, wheel ? wheel->Rotation() : kNoRotation);
        // The slot stays null; MoveTireMarks skips it but still moves its cursor on.
        if (!mark) continue;
        if (wheel != nullptr) mark->SetLocalScale(wheel->LocalScale());
        if (Handle<Object> child = mark->Child(0)) {
          child->name = "mark";
          if (Handle<MeshRenderer> renderer = child->Get<MeshRenderer>()) {
            renderer->materials = {dirt};
            renderer->casts_shadow = false;  // they lie flat on the ground
            renderer->lowest_quality = kMarkLowestQuality;
            renderer->draw_distance = kMarkDrawDistance;
          }
        }
        mark->SetParent(tire_mark_holder);
        slot = mark;
      }
    }
  }
}

void TireMarks::MoveTireMarks(const WheelTable& wheels, const DriveState& drive, bool onDirt, Random& random) {
  if (!onDirt || drive.crashed) return;
  // Bounded by both tables, in case the wheels differ from those at the build.
  for (size_t a = 0; a < tire_marks.size() && a < wheels.size(); ++a) {
    for (size_t w = 0; w < tire_marks[a].size() && w < wheels[a].size(); ++w) {
      const Object* wheel = wheels[a][w].wheel.Get();
      const wheelcollide* sensor = wheels[a][w].wheel_wc_c.Get();
      if (wheel == nullptr || sensor == nullptr || !sensor->tire_on_ground) continue;
      int& last = tire_mark_last[a][w];
      if (Object* mark = tire_marks[a][w][last].Get()) {
        const Vec3 scale = mark->LocalScale();
        // At speed 10 with a draw of 4 the mark is 10 * 0.1 + 0.04 = 1.04 long; the draw keeps the
        // marks uneven.
        const float length = drive.chassis_speed * kStretchPerSpeed + static_cast<float>(random.Int(0, 10)) / 100;
        mark->SetLocalScale({scale.x, scale.y, length});
        // The height comes from the contact point, since the wheel's own position is its hub.
        mark->SetPosition({wheel->Position().x, sensor->wheel_hit_point.y, wheel->Position().z});
        mark->SetRotation(wheel->Rotation());
      }
      last = (last + 1) % tire_marks_per_tire;
    }
  }
}

// The marks go with their holder; clearing the tables drops the handles to them.
void TireMarks::Destroy() {
  engine::Destroy(tire_mark_holder);
  tire_marks.clear();
  tire_mark_last.clear();
}

}  // namespace game
