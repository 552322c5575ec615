// The departure: a semi and its trailer leave the farm for the season, watched by the camera, before the season
// screen opens. They are plain physics objects, driven here by their wheels' torques.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "career/farm.h"
#include "career/season_screen.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "controller/screen_refs.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"

namespace game {
namespace {

// The tractor and the trailer on the farm road, in world units and degrees.
constexpr Vec3 kTractorAt{98.3f, -0.3f, 45}, kTractorTurn{0, 180, 0};
constexpr float kTractorScale = 1.4f;
// The rig is laid out for a road 0.66 below this farm's: it is set down on the farm's road, its lowest tyres touching.
constexpr Vec3 kRoadLift{0, 0.66f, 0};
constexpr Vec3 kBodyTurn{0, 180, 0};
constexpr float kBodyFrontAxle = 4.3f;
constexpr std::array<float, 3> kTractorAxleX = {4.89f, 0.52f, -0.3f};
constexpr float kTractorWheelY = 0.1f;
constexpr Vec3 kTrailerAt{99, -0.54f, 45}, kTrailerTurn{0, -90, 0}, kTrailerScale{1, 1, 1.2f};
constexpr Vec3 kTrailerBoxCenter{0, 1.85f, 3.61f}, kTrailerBoxSize{2.03f, 2.01f, 7.81f};
constexpr Vec3 kHitchAnchor{0, -0.35f, 0};
constexpr std::array<float, 2> kTrailerAxleX = {-6.59f, -7.55f};
constexpr float kTrailerWheelY = -0.22f;
constexpr float kSideZ = 0.843f, kOuterTyreShift = 0.25f;
constexpr Vec3 kWheelTurn{0, 90, 0};
constexpr Vec3 kTractorRimScale{0.43f, 0.82f, 0.82f}, kTrailerRimScale{0.43f, 0.88f, 0.88f};
constexpr float kTractorRadiusShare = 1 / 2.2f, kTrailerRadiusShare = 0.5f;  // of the tyre's height
constexpr float kWheelDamping = 0.0001f;
// The rig's weight stands on its wheels, and it rolls against them and the air. A wheel with no travel grips with its
// own body's weight alone, the rest of the rig standing on its stop: on wheels of 1, as light as the rest, the tyres
// could grip a fifth of the drive's torque, spun up through the drive-in, and were still spinning past the road,
// driving the rig on, when the stop was over. Rolling free, the rig would take as long to stop on brakes little
// stronger than its drive as the drive took to bring it up to speed.
constexpr float kRigMass = 6;     // each body of the rig, its tractor, trailer and wheels
constexpr float kRigDrag = 0.4f;  // a second
constexpr float kRoadSearch = 3;  // how far below a hub its road is looked for

// The script, in world units, seconds and newton metres.
constexpr float kWatchFromX = 112;
constexpr Vec3 kWatchFrom{97.7f, 2, 37.2f};
constexpr Vec3 kCameraStep{0.0414f, 0.01f, 0.0366f};  // a physics step
constexpr float kDriveInToX = 117, kDriveInTorque = 10;
constexpr float kStopSeconds = 3, kStopBrake = 12;
constexpr float kTurnFromX = 133, kSteer = 40, kTurnToHeading = 260, kLeaveTorque = 4;
constexpr float kGoneAtZ = 13;
constexpr float kIdleAfterStop = 2.1f;
constexpr float kRunEvery = 0.2f, kIdleEvery = 1;
constexpr float kSpinPerSpeed = 2;  // degrees a step for each unit of speed

// The height of a tyre's drawn bounds, or 1 when it has none.
float TyreHeight(const Object& tyre) {
  const Handle<MeshRenderer> drawn = tyre.GetInHierarchy<MeshRenderer>();
  if (!drawn) return 1;
  const Bounds bounds = drawn->WorldBounds();
  return bounds.IsEmpty() ? 1 : bounds.max.y - bounds.min.y;
}

// The tractor's tyres are smaller than the trailer's, so the two would not both stand on one road at the heights that
// they are laid out for: the hitch, which turns only about the upright, would hold the rig tilted on its first and
// last axles. Each is set down on the road under it before it is hitched, all of its tyres touching.
template <size_t kAxles>
void SetDown(Physics& physics, const Handle<Object>& root,
             std::array<std::array<SeasonScreen::SemiWheel, 2>, kAxles>& wheels) {
  std::optional<float> lowest;  // how far the lowest tyre stands above the road under it
  for (auto& axle : wheels) {
    for (SeasonScreen::SemiWheel& w : axle) {
      if (!w.wc) continue;
      const Vec3 hub = w.wheel->Position();
      const std::optional<RaycastHit> road = physics.Raycast(Ray{hub, -kUp}, kRoadSearch);
      if (!road) continue;
      const float above = hub.y - w.wc->radius - road->point.y;
      lowest = lowest ? std::min(*lowest, above) : above;
    }
  }
  if (lowest) root->Translate({0, -*lowest, 0});
}

}  // namespace

void SeasonScreen::LoadSemi() {
  Engine& engine = kelm_.GetEngine();
  semi_tractor = engine.scene.Create("semi_tractor");
  semi_trailer = engine.scene.Create("semi_trailer");
  semi_front = engine.resources.Instantiate("Prefab/peterbilt", kTractorAt + kRoadLift, Euler(kTractorTurn));
  semi_rear = engine.resources.Instantiate("semi_nowheel", kTrailerAt + kRoadLift, Euler(kTrailerTurn));
  if (!semi_front || !semi_rear) return;  // the scene stays unbuilt; the skip still works
  BuildSemiTractor();
  BuildSemiTrailer();
  // The hitch's place on the tractor is taken from where the two stand now, each on its own tyres, and then kept.
  semi_rear->Add<HingeJoint>(engine.physics, semi_front_rb, Hinge{.anchor = kHitchAnchor, .axis = kUp});
}

// A wheel of the rig at `at` under `parent`, held to `body`; false where its rim has no template.
bool SeasonScreen::BuildSemiWheel(SemiWheel& w, const Handle<Object>& parent, Vec3 at, std::string_view rim,
                                  const Handle<RigidBody>& body) {
  Engine& engine = kelm_.GetEngine();
  w.wheel = engine.resources.Instantiate(rim, at, Euler(kWheelTurn));
  if (!w.wheel) return false;
  w.rim = w.wheel->Child(0) ? w.wheel->Child(0) : w.wheel;  // the template's first part is the rim mesh
  w.wheel->SetParent(parent);
  w.wheel->Add<RigidBody>(engine.physics, kRigMass)->SetDrag(kRigDrag);
  w.wc = w.wheel->Add<WheelCollider>(engine.physics);
  w.wc->mass = kRigMass;  // the tyre spins with its wheel's mass
  // No travel: the wheel stands on the ground as a rigid one, with neither spring nor damper to kick the rig.
  w.wc->suspension_distance = 0;
  w.wc->suspension.spring = 0;
  w.wc->suspension.damper = 0;
  w.wc->damping_rate = kWheelDamping;
  w.wheel->Add<FixedJoint>(engine.physics, body);
  return true;
}

void SeasonScreen::BuildSemiTractor() {
  Engine& engine = kelm_.GetEngine();
  semi_front->SetLocalScale(Vec3{kTractorScale});
  // The game's own semi body is drawn to its wheels' size, its front axle 4.3 from its origin; here it is turned to
  // face the way that the rig drives, over the rig's front axle.
  if (const Handle<Object> body = semi_front->Child(0)) {
    body->SetRotation(Euler(kBodyTurn));
    body->SetPosition({kTractorAt.x + kTractorAxleX[0] - kBodyFrontAxle, kTractorWheelY + kRoadLift.y, kTractorAt.z});
    body->SetLocalScale(Vec3{1 / kTractorScale});
  }
  semi_front->SetParent(semi_tractor);
  semi_front_rb = semi_front->Add<RigidBody>(engine.physics, kRigMass);
  semi_front_rb->SetDrag(kRigDrag);
  const Vec3 t = semi_front->Position();
  for (size_t a = 0; a < kTractorAxleX.size(); ++a) {
    for (int s = 0; s < 2; ++s) {
      SemiWheel& w = semi_front_wheels[a][s];
      const Vec3 at{t.x + kTractorAxleX[a], kTractorWheelY + kRoadLift.y, t.z + (s == 0 ? kSideZ : -kSideZ)};
      if (!BuildSemiWheel(w, semi_tractor, at, "rim_2", semi_front_rb)) continue;
      if (Handle<Object> tyre = engine.resources.Instantiate("tire_1", at, Euler(kWheelTurn))) {
        tyre->SetParent(w.rim);
        w.tires.push_back(tyre);
      }
      w.rim->SetLocalScale(kTractorRimScale);
      if (!w.tires.empty()) w.wc->radius = TyreHeight(*w.tires[0]) * kTractorRadiusShare;
    }
  }
  SetDown(engine.physics, semi_tractor, semi_front_wheels);
}

void SeasonScreen::BuildSemiTrailer() {
  Engine& engine = kelm_.GetEngine();
  semi_rear->SetParent(semi_trailer);
  semi_rear->SetLocalScale(kTrailerScale);
  semi_rear_rb = semi_rear->Add<RigidBody>(engine.physics, kRigMass);
  semi_rear_rb->SetDrag(kRigDrag);
  semi_rear->Add<BoxCollider>(engine.physics, kTrailerBoxCenter, kTrailerBoxSize);
  const Vec3 r = semi_rear->Position();
  for (size_t a = 0; a < kTrailerAxleX.size(); ++a) {
    for (int s = 0; s < 2; ++s) {
      SemiWheel& w = semi_rear_wheels[a][s];
      const float side = s == 0 ? kSideZ : -kSideZ;
      const Vec3 at{r.x + kTrailerAxleX[a], kTrailerWheelY + kRoadLift.y, r.z + side};
      if (!BuildSemiWheel(w, semi_trailer, at, "rim_0", semi_rear_rb)) continue;
      const float outward = s == 0 ? -kOuterTyreShift : kOuterTyreShift;
      if (Handle<Object> outer = engine.resources.Instantiate("tire_0", at + Vec3{0, 0, outward}, Euler(kWheelTurn))) {
        outer->SetParent(w.wheel);
        w.tires.push_back(outer);
      }
      if (Handle<Object> inner = engine.resources.Instantiate("tire_0", at, Euler(kWheelTurn))) {
        inner->SetParent(w.rim);
        w.tires.push_back(inner);
      }
      w.rim->SetLocalScale(kTrailerRimScale);
      if (!w.tires.empty()) w.wc->radius = TyreHeight(*w.tires.back()) * kTrailerRadiusShare;
    }
  }
  SetDown(engine.physics, semi_trailer, semi_rear_wheels);
}

void SeasonScreen::StepSemi() {
  Show(kelm_.farm->ui.ui_main2season_skip, true);
  if (show_season_truck_leave_once == 1 && main2season_button_wait > 0) {
    main2season_button_wait = std::max(main2season_button_wait - kStepTime, 0.0f);
  }
  if (!semi_front) return;
  const Vec3 t = semi_front->Position();
  StepSemiCamera(t);
  StepSemiSound();
  StepSemiDrive(t);
  if (show_season_truck_leave) TurnSemiWheels();
}

void SeasonScreen::StepSemiCamera(Vec3 t) {
  Object& rig = kelm_.Owner();
  if (t.x < kWatchFromX) {
    rig.SetPosition(kWatchFrom);
    rig.LookAt(t);
  } else if (rig.Position().x < semi_target_cam.x) {
    rig.Translate(kCameraStep);
    rig.LookAt(t);
  }
}

void SeasonScreen::StepSemiSound() {
  Random& random = kelm_.GetEngine().random;
  if (semi_started) {
    semi_started = false;
    PlaySemi(semi_start);
  } else if (semi_stopped) {
    semi_stopped = false;
    PlaySemi(semi_stop);
    semi_idle_timer = kIdleAfterStop;
  } else if (semi_gas) {
    if (semi_fo_timer <= 0) {
      PlaySemi(semi_fo);
      semi_fo_timer = kRunEvery + static_cast<float>(random.Int(0, 10)) / 100;
    } else {
      semi_fo_timer -= kStepTime;
    }
  } else if (semi_idle_timer <= 0) {
    PlaySemi(semi_idle);
    semi_idle_timer = kIdleEvery + static_cast<float>(random.Int(0, 30)) / 100;
  } else {
    semi_idle_timer -= kStepTime;
  }
}

void SeasonScreen::PlaySemi(const Clip& clip) {
  const Handle<AudioSource> source = kelm_.Owner().Get<AudioSource>();
  if (!source || !clip) return;
  source->volume = Wallet::audio_vol;
  source->PlayOneShot(clip);
}

void SeasonScreen::StepSemiDrive(Vec3 t) {
  const auto each_wheel = [this](auto&& work) {
    for (auto& axle : semi_front_wheels) {
      for (SemiWheel& w : axle) {
        if (w.wc) work(*w.wc);
      }
    }
  };
  if (t.x < kDriveInToX) {
    each_wheel([](WheelCollider& wc) { wc.motor_torque = kDriveInTorque; });
    semi_turn_wait = kStopSeconds;
    return;
  }
  if (semi_turn_wait == kStopSeconds) {
    semi_stopped = true;
    semi_gas = false;
  }
  if (semi_turn_wait > 0) {
    semi_turn_wait -= kStepTime;
    each_wheel([](WheelCollider& wc) {
      wc.motor_torque = 0;
      wc.brake_torque = kStopBrake;
    });
    if (semi_turn_wait <= 0) {
      semi_gas = true;
      semi_started = true;
    }
    return;
  }
  if (t.x > kTurnFromX) {
    const float steer = semi_front->EulerAngles().y < kTurnToHeading ? kSteer : 0;
    for (SemiWheel& w : semi_front_wheels[0]) {
      if (w.wc) w.wc->steer_angle = steer;
    }
  }
  each_wheel([](WheelCollider& wc) {
    wc.motor_torque = kLeaveTorque;
    wc.brake_torque = 0;
  });
  if (t.z < kGoneAtZ) {
    show_season_truck_leave = false;
    show_season_truck_leave_once = 1;
    saved::SeasonTruckLeaveOnce().Write(kelm_.GetEngine().prefs, 1);
    EndSemi();
  }
}

void SeasonScreen::TurnSemiWheels() {
  const float spin = kSpinPerSpeed * (semi_front_rb ? semi_front_rb->Speed() : 0);
  const auto turn = [spin](SemiWheel& w) {
    if (w.rim) w.rim->Rotate({spin, 0, 0});
    for (const Handle<Object>& tyre : w.tires) {
      if (tyre && tyre->Parent() != w.rim) tyre->Rotate({spin, 0, 0});
    }
  };
  for (auto& axle : semi_front_wheels) {
    for (SemiWheel& w : axle) turn(w);
  }
  for (auto& axle : semi_rear_wheels) {
    for (SemiWheel& w : axle) turn(w);
  }
  for (SemiWheel& w : semi_front_wheels[0]) {
    if (!w.rim || !w.wc) continue;
    const Vec3 e = w.rim->EulerAngles();
    w.rim->SetEulerAngles({e.x, w.wc->steer_angle, e.z});
  }
}

void SeasonScreen::main2seasonskipselect() {
  show_season_truck_leave = false;
  EndSemi();
}

// The season screen opens as the semi goes.
void SeasonScreen::EndSemi() {
  kelm_.ChangeState(KelmIds::STATE_SEASON);
  DestroySemi();
}

// Leaving the season screen while the semi still drives ends the scene as a skip does, so that no semi is left on
// the farm and the next event's way back to this screen does not play it again.
void SeasonScreen::Exit() {
  show_season_truck_leave = false;
  DestroySemi();
}

void SeasonScreen::DestroySemi() {
  Destroy(semi_tractor);
  Destroy(semi_trailer);
  Destroy(semi_front);
  Destroy(semi_rear);
  semi_front = semi_rear = semi_tractor = semi_trailer = nullptr;
  semi_front_rb = semi_rear_rb = nullptr;
  semi_front_wheels = {};
  semi_rear_wheels = {};
}

}  // namespace game
