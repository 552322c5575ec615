/*
 * Keeps a fixed pool of mud bits in motion behind a truck's wheels, reusing each bit instead of
 * making new ones. CreateTireMudBits fills vectors that share one [group][slot] index, and the
 * slot picks the wheel through `trs`. MoveTireMudBits then finds the wheels once a step and hands
 * each bit in use to MoveBit, which either carries its flight on or, once it is down, throws it
 * again from the wheel's contact point.
 */
#include "truck/mud.h"

#include <array>
#include <string>

#include "catalogs/terrains.h"
#include "engine/math/random.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/sensors.h"

namespace game {

namespace {

constexpr float kFallBelowWheel = 1.5f;  // a bit this far below its wheel has landed
constexpr float kMudGravity = -0.8f;     // per step, of the step's displacement
constexpr float kMudShine = 0.8f;
// Mud is a flourish: it goes at the lower quality levels, far off and from the shadows.
constexpr int kMudLowestQuality = 2;
constexpr float kMudDrawDistance = 80;

Vec3 RandomScale(Random& random, float low, float high) {
  // A braced list is evaluated from left to right, so the draws come in the order x, y, z.
  return {random.Float(low, high), random.Float(low, high), random.Float(low, high)};
}

}  // namespace

void TireMudBits::CreateTireMudBits(Scene& scene, Resources& resources, int venue, Random& random) {
  tire_mud_bits_holder = scene.Create("tire_mud_bits_holder");
  const Material dirt{
      .shader = Shader::kBumpedSpecular,
      .main_texture = resources.textures.Load("Textures/" + std::string(Terrains::tire_mark_texture[venue])),
      .shininess = kMudShine};
  tire_mud_bits.assign(total_tire_mud_bits, {});
  tire_mud_bits_mat.assign(total_tire_mud_bits, {});
  tire_mud_bits_vel.assign(total_tire_mud_bits, {});
  tire_mud_bits_turn.assign(total_tire_mud_bits, {});
  // A bit falls before its first throw too, and until then it needs a rotation that turns nothing.
  for (std::array<Quat, 4>& turns : tire_mud_bits_turn) turns.fill(Euler(Vec3{0}));
  for (int g = 0; g < total_tire_mud_bits; ++g) {
    for (int k = 0; k < 4; ++k) {
      Handle<Object> bit = resources.Instantiate(random.Pick(mud_bit_string));
      // The slot keeps an empty handle, which MoveBit passes over.
      if (!bit) continue;
      // From 0 to about 4 on each axis in steps of 0.02; the first throw replaces it with 0.6 to
      // 2.5.
      const auto size = [&random] { return static_cast<float>(random.Int(0, 200)) / 50; };
      bit->SetLocalScale({size(), size(), size()});
      if (Handle<Object> bob = bit->Child(0)) {
        bob->name = "bob";
        if (Handle<MeshRenderer> renderer = bob->Get<MeshRenderer>()) {
          renderer->materials = {dirt};
          renderer->casts_shadow = false;
          renderer->lowest_quality = kMudLowestQuality;
          renderer->draw_distance = kMudDrawDistance;
        }
      }
      bit->SetParent(tire_mud_bits_holder);
      tire_mud_bits[g][k] = bit;
      tire_mud_bits_mat[g][k] = dirt;
    }
  }
}

void TireMudBits::MoveTireMudBits(const WheelTable& wheels, const DriveState& drive, bool fwd, Random& random) {
  // This is a slot index, not a count of axles: 2 leaves out slots 0 and 1, the wheels of axle 0,
  // whose bits then stay where they are.
  powered_axles = fwd ? 0 : 2;
  // Each slot's wheel, and where it stands: the same for every group.
  std::array<const WheelParts*, 4> slot_wheels{};
  std::array<Vec3, 4> hubs{};
  for (int k = powered_axles; k < 4; ++k) {
    const auto [axle, side] = trs[k];
    // A truck with fewer wheels leaves the slot null, and its bits don't move.
    if (axle >= static_cast<int>(wheels.size()) || side >= static_cast<int>(wheels[axle].size())) continue;
    const WheelParts& wheel = wheels[axle][side];
    if (const Object* w = wheel.wheel.Get()) {
      slot_wheels[k] = &wheel;
      hubs[k] = w->Position();
    }
  }
  for (int g = 0; g < static_cast<int>(tire_mud_bits.size()); ++g) {
    for (int k = powered_axles; k < 4; ++k) {
      if (slot_wheels[k] != nullptr) MoveBit(g, k, *slot_wheels[k], hubs[k], drive, random);
    }
  }
}

// In flight a bit falls and tumbles; once down, a wheel that rolls on the ground throws it up again, faster the harder
// the engine drives.
void TireMudBits::MoveBit(int g, int k, const WheelParts& wheel, Vec3 hub, const DriveState& drive, Random& random) {
  Object* bit = tire_mud_bits[g][k].Get();
  if (bit == nullptr) return;
  Vec3& velocity = tire_mud_bits_vel[g][k];
  // Landing is judged by height against the wheel, not by touching the ground: with the hub at 2,
  // a bit flies while it is above 0.5.
  if (bit->Position().y > hub.y - kFallBelowWheel) {
    velocity.y += kMudGravity * kStepTime;
    // The velocity is already a displacement per step, so it is added without the step time.
    bit->SetPosition(bit->Position() + velocity);
    bit->SetLocalRotation(bit->LocalRotation() * tire_mud_bits_turn[g][k]);
    return;
  }
  const WheelCollider* collider = wheel.wheel_wc.Get();
  const wheelcollide* sensor = wheel.wheel_wc_c.Get();
  if (collider == nullptr || sensor == nullptr) return;
  // A bit that is down lies still until its wheel turns forward with ground under it; a hit height
  // of -10000 or less counts as no ground. After a crash, bits in the air still finish their fall.
  if (collider->Rpm() <= 0 || sensor->wheel_hit_point.y <= -10000 || drive.crashed) return;
  bit->SetPosition({hub.x, sensor->wheel_hit_point.y, hub.z});
  bit->SetLocalScale(RandomScale(random, 0.6f, 2.5f));
  const auto drift = [&random] { return static_cast<float>(random.Int(0, 10)) / 100 - 0.05f; };
  const float x = drift();
  // A motor value of 1000 gives between 0.067 and 0.667 upward per step.
  const float y = random.Float(drive.motor * 0.002f, drive.motor * 0.02f) / 30;
  velocity = {x, y, drift()};
  const auto turn = [&random] { return static_cast<float>(random.Int(0, 45)); };
  const float turn_x = turn();
  const float turn_y = turn();
  tire_mud_bits_turn[g][k] = Euler(Vec3{turn_x, turn_y, turn()});
}

// With the vector empty, a later MoveTireMudBits has no groups to walk. The call needs its
// `engine::`, since the member's own name hides the free function.
void TireMudBits::Destroy() {
  engine::Destroy(tire_mud_bits_holder);
  tire_mud_bits.clear();
}

}  // namespace game
