#include "truck/wheel_visuals.h"

#include <cmath>
#include <optional>

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "truck/sensors.h"

namespace game {

namespace {

constexpr int kFront = 0;
constexpr Vec3 kNoGround{0, -10000, 0};  // the hit point of a wheel in the air
constexpr float kPitchAdjustMax = 0.1f;
constexpr float kPitchAdjustRise = 0.005f;  // a step, while airborne
constexpr float kRumble = 5000;             // x cylinder_fire_torque
constexpr float kSpinScale = 0.25f;         // degrees per rpm and per unit of rim circumference

}  // namespace

void WheelVisuals::WheelMUpdate(const WheelTable& wheels, const Inputs& in) {
  if (!in.drive.crashed) {
    wheel_down = false;
    bool whole = true;
    front_spin_.resize(wheels.size());
    for (size_t a = 0; a < wheels.size() && whole; ++a) {
      front_spin_[a].resize(wheels[a].size());
      for (size_t w = 0; w < wheels[a].size() && whole; ++w) {
        const WheelParts& parts = wheels[a][w];
        if (parts.wheel_wc_c && parts.wheel_wc_c->broken) continue;
        whole = PlaceWheel(parts, a, w, in);  // a wheel that is gone ends the pass for this step
      }
    }
    if (whole) {
      if (!wheel_down) {
        wheels_up_timer += kStepTime;
        if (pitch_adjust < kPitchAdjustMax) pitch_adjust += kPitchAdjustRise;
      } else {
        pitch_adjust = 0;
        wheels_up_timer = 0;
      }
    }
  }
  // About the chassis' own crosswise axis, so that the idle rocks the nose whichever way the truck faces and never
  // leans it over onto one side.
  if (in.play_idle && in.chassis_rb != nullptr) {
    in.chassis_rb->AddTorque(in.chassis_rb->Owner().Rotation() * Vec3{cylinder_fire_torque * kRumble, 0, 0});
  }
}

// The rim and its arm go where the ray meets the ground, or hang at full travel. False when a part is missing.
bool WheelVisuals::PlaceWheel(const WheelParts& parts, size_t axle, size_t side, const Inputs& in) {
  Object* wheel = parts.wheel.Get();
  WheelCollider* collider = parts.wheel_wc.Get();
  wheelcollide* sensor = parts.wheel_wc_c.Get();
  Object* rim = parts.wheel_m.Get();
  if (wheel == nullptr || collider == nullptr || sensor == nullptr || rim == nullptr) return false;
  wheelCCenter = wheel->Position();
  const Vec3 up = wheel->Up();
  const std::optional<RaycastHit> hit =
      in.physics.Raycast({wheelCCenter, -up}, collider->suspension_distance + parts.wheel_m_radius);
  Vec3 target;
  if (hit) {
    target = hit->point + up * parts.wheel_m_radius;
    wheel_down = true;
    if (!sensor->tire_on_ground && parts.wheel_rb) {  // the wheel lands, and bounces
      Vec3 velocity = parts.wheel_rb->Velocity();
      velocity.y = -velocity.y;
      parts.wheel_rb->SetVelocity(velocity);
    }
    sensor->tire_on_ground = true;
    sensor->wheel_hit_point = hit->point;
  } else {
    target = wheelCCenter - up * collider->suspension_distance;
    sensor->tire_on_ground = false;
    sensor->wheel_hit_point = kNoGround;
  }
  if (parts.a_arm) parts.a_arm->SetPosition(target);
  rim->SetPosition(target);
  const float angle = parts.drive_axle || in.fwd ? SpinAngle(parts, in) : 0;
  if (angle != 0 && parts.tire_m) parts.tire_m->Rotate(Vec3{angle, 0, 0});
  if (axle == kFront) {
    // Steered about the vertical, rolled about its axle as far as it has rolled so far.
    float& spin = front_spin_[axle][side];
    spin = std::fmod(spin + angle, 360.0f);
    rim->SetLocalRotation(Euler(spin, in.drive.steer, 0));
  } else if (angle != 0) {
    rim->Rotate(Vec3{angle, 0, 0});
  }
  return true;
}

// Degrees that the rim and the tyre roll in this step, by as much as the engine drives the wheel.
float WheelVisuals::SpinAngle(const WheelParts& parts, const Inputs& in) {
  const Handle<MeshRenderer> renderer = parts.wheel_m->GetInHierarchy<MeshRenderer>();
  const float height = renderer ? renderer->LocalBounds().Size().y : 0;
  if (height <= 0) return 0;
  return parts.wheel_wc->Rpm() * (in.drive.gas * in.drive.clutch) / (height * kPi) * kSpinScale;
}

}  // namespace game
