#include "rig.h"

#include <algorithm>
#include <cmath>

#include "catalogs/sleds.h"
#include "catalogs/vehicles.h"
#include "catalogs/wheels.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/truck_keys.h"

namespace game::rig {
namespace {

constexpr float kTrackDirt = 2.5f;  // friction of the track; combined with others by multiplying
constexpr float kSmooth = 0.02f;    // the sled's wheels slide on this in place of rolling
constexpr int kTyreSegments = 16;

std::shared_ptr<Mesh> Box(Vec3 low, Vec3 high) {
  auto mesh = std::make_shared<Mesh>();
  for (int k = 0; k < 8; ++k) {
    mesh->positions.push_back({k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z});
  }
  mesh->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                   2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  mesh->RecalculateNormals();
  return mesh;
}

// A disc about the x axis, `radius` round and `width` across.
std::shared_ptr<Mesh> Tyre(float radius, float width) {
  auto mesh = std::make_shared<Mesh>();
  for (int k = 0; k < kTyreSegments; ++k) {
    const float angle = 2 * kPi * static_cast<float>(k) / kTyreSegments;
    for (float x : {-width / 2, width / 2}) {
      mesh->positions.push_back({x, radius * std::cos(angle), radius * std::sin(angle)});
    }
  }
  for (uint32_t k = 0; k < kTyreSegments; ++k) {
    const uint32_t a = 2 * k, b = 2 * ((k + 1) % kTyreSegments);
    mesh->indices.insert(mesh->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
  }
  mesh->RecalculateNormals();
  return mesh;
}

// A template whose root has one child, named after the part, that draws `mesh`.
Template Shape(std::string part, std::shared_ptr<Mesh> mesh) {
  return [part = std::move(part), mesh = std::move(mesh)](Object& root) {
    Handle<Object> child = root.CreateChild(part);
    child->Add<MeshRenderer>(mesh);
  };
}

// The body of truck (c, i): a box from just behind the rear axle to ahead of the front one, at hub height, drawn in
// the body's own frame (turned and scaled by the catalog).
std::shared_ptr<Mesh> BodyMesh(int c, int i) {
  float rear = kInfinity, front = -kInfinity, low = kInfinity;
  for (const auto& axle : Vehicles::wheel_pos[c][i]) {
    rear = std::min(rear, axle[0].z);
    front = std::max(front, axle[0].z);
    low = std::min(low, axle[0].y);
  }
  const Vec3 origin = Vehicles::chassis_position[c][i] + Vehicles::shell_position[c][i];
  const Quat turn = glm::conjugate(Euler(Vehicles::shell_rotation[c][i]));
  const Vec3 scale = Vehicles::shell_scale[c][i];
  auto mesh = Box({-0.45f, low - 0.05f, rear - 0.15f}, {0.45f, low + 0.75f, front + 0.35f});
  for (Vec3& point : mesh->positions) point = (turn * (point - origin)) / scale;
  mesh->RecalculateNormals();
  return mesh;
}

void AddIfMissing(Resources& resources, const std::string& path, Template build) {
  const auto paths = resources.templates.Paths();
  if (std::find(paths.begin(), paths.end(), path) == paths.end()) resources.AddTemplate(path, std::move(build));
}

void AddSurface(Resources& resources, const std::string& path, float friction) {
  const auto paths = resources.physic_materials.Paths();
  if (std::find(paths.begin(), paths.end(), path) != paths.end()) return;
  resources.physic_materials.Add(path, [friction] {
    return std::make_shared<const PhysicMaterial>(PhysicMaterial{friction, friction});
  });
}

}  // namespace

void AddStandInResources(Resources& resources) {
  AddIfMissing(resources, "chassis", Shape("chassis_m", Box({-0.3f, -0.1f, -0.5f}, {0.3f, 0.1f, 0.5f})));
  AddIfMissing(resources, "bear_prefab", Shape("bear", Box(Vec3{-0.2f}, Vec3{0.2f, 0.6f, 0.2f})));
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < 3; ++i) {
      AddIfMissing(resources, std::string{Vehicles::truck_object_string[c][i]}, Shape("body", BodyMesh(c, i)));
    }
  }
  for (std::string_view rim : Wheels::rim_string) {
    AddIfMissing(resources, std::string{rim}, Shape("rim", Tyre(0.35f, 0.3f)));
  }
  for (std::string_view tire : Wheels::tire_string) {
    AddIfMissing(resources, std::string{tire}, Shape("tire", Tyre(0.5f, 0.35f)));
  }
  AddIfMissing(resources, "a_arm", Shape("arm", Box({-0.4f, -0.03f, -0.03f}, {0.4f, 0.03f, 0.03f})));
  AddIfMissing(resources, "weight", Shape("weight", Box({-0.4f, -0.2f, -0.15f}, {0.4f, 0.2f, 0.15f})));
  for (std::string_view sled : Sleds::sled_string) {
    AddIfMissing(resources, "Prefab/" + std::string{sled},
                 Shape("sled", Box({-0.75f, -0.3f, -8.6f}, {0.75f, 0.5f, -1})));
  }
  AddIfMissing(resources, "Prefab/sledpan", Shape("pan", Box({-1, -0.35f, -8.2f}, {1, -0.3f, -0.5f})));
  AddIfMissing(resources, "Prefab/weightbox", Shape("box", Box({-0.35f, -0.1f, -0.35f}, {0.35f, 0.18f, 0.35f})));
  AddIfMissing(resources, "sledweight", Shape("weight", Box(Vec3{-0.15f}, Vec3{0.15f})));
  AddIfMissing(resources, "chain_link", Shape("link", Box({-0.02f, -0.04f, -0.05f}, {0.02f, 0.04f, 0.05f})));
  AddSurface(resources, "Materials/smooth", kSmooth);
  AddSurface(resources, "Materials/none", 0);
  AddSurface(resources, "Materials/pan", 0.6f);
  AddSurface(resources, "Materials/track_dirt", kTrackDirt);
}

namespace {

constexpr float kLineSteer = 0.5f;      // steering input for each unit off the line
constexpr float kHeadingSteer = 0.05f;  // and for each degree of heading
constexpr float kMostSteer = 0.5f;

void Fit(Prefs& prefs, const TruckSetup& setup) {
  if (setup.turbo) prefs.Set(truck_keys::PartBought(setup.c, setup.i, 0, 0), 1);
  if (setup.front_ballast > 0) prefs.Set(truck_keys::BallastBought(setup.c, setup.i, 0), setup.front_ballast);
  if (setup.equipped) {
    prefs.Set(truck_keys::PartBought(setup.c, setup.i, 0, 4), 1);
    for (int p = 0; p < 5; ++p) prefs.Set(truck_keys::PartBought(setup.c, setup.i, 1, p), 1);
  }
}

}  // namespace

Vec3 BuildPosition(int c, int i) {
  float lowest = kInfinity;  // of a wheel's bottom at mid-travel, from the build height
  for (size_t a = 0; a < Vehicles::wheel_pos[c][i].size(); ++a) {
    const float bottom = Vehicles::wheel_pos[c][i][a][0].y - Vehicles::wheel_wc_radius[c][i][a][0] -
                         0.5f * Vehicles::suspensionDistance[c][i];
    lowest = std::min(lowest, bottom);
  }
  // Ahead of the sled by as much as the hitch lies behind the chassis, so that the chain starts out straight.
  const Vec3 catalog = Vehicles::chassis_position[c][i];
  return {catalog.x, -kGroundBelow - lowest, -Vehicles::pull_chain_loc[c][i].z};
}

Track::Track(const TruckSetup& setup) {
  AddStandInResources(engine.resources);
  Fit(engine.prefs, setup);
  host.state = TruckHost::STATE_PULL;
  host.venue = 1;
  host.money = 100000;
  host.sled_mass = setup.sled_mass;
  host.me = setup.tug_opponent ? 1 : 0;
  host.junk_go = engine.scene.Create("junk_go");
  host.sled_go = engine.scene.Create("sled_go");
  Handle<Object> ground = engine.scene.Create("track", {{0, -kGroundBelow - 0.5f, 0}});
  ground->Add<BoxCollider>(engine.physics, Vec3{0}, Vec3{400, 1, 1200})
      ->SetMaterial(engine.resources.physic_materials.Load("Materials/track_dirt"));
  root = engine.scene.Create("tractor_go");
  root->Add<AudioSource>(engine.audio);
  truck = root->Add<vehicle>();
  truck->kelm_ref = &host;
  const bool sled = setup.sled_mass > 0;
  truck->TruckCreate(0, 0, root, setup.c, setup.i, 0, 0, 1, BuildPosition(setup.c, setup.i), Vec3{0}, sled, sled, 0);
  if (truck->sled.sled) truck->chassis_last = truck->sled.sled->Position().z;
}

Track::~Track() = default;

void Track::Step(int steps) {
  for (int k = 0; k < steps; ++k) engine.Step();
}

float Track::Pitch() const {
  const Vec3 forward = truck->chassis->Forward();
  return std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * kRadToDeg;
}

float Track::Heading() const {
  const Vec3 forward = truck->chassis->Forward();
  return std::atan2(forward.x, forward.z) * kRadToDeg;
}

Vec3 Track::ChassisAt() const {
  return truck->chassis->Position();
}

float Track::Speed() const {
  return truck->chassis_rb->Speed();
}

int Track::WheelsOnGround() const {
  int count = 0;
  for (const auto& axle : truck->wheels.wheel_wc) {
    for (const auto& wheel : axle) count += wheel && wheel->GroundHit() ? 1 : 0;
  }
  return count;
}

int Track::WheelsBroken() const {
  int count = 0;
  for (const auto& axle : truck->wheels.wheel_wc_c) {
    for (const auto& sensor : axle) count += sensor && sensor->broken ? 1 : 0;
  }
  return count;
}

void Driver::Press(vehicle& truck, float gas) const {
  if (!truck.is_running && !truck.crashed) truck.do_start = true;
  truck.shutoff_timer = 5;
  truck.gear = 1;
  truck.switch_gas = true;
  truck.switch_gas_dir = 1;
  truck.do_brake = false;
  truck.gas = gas;
}

void Driver::Release(vehicle& truck) const {
  truck.clutch = 0;
  truck.gear = 0;
  truck.switch_gas = true;
  truck.switch_gas_dir = 0;
  truck.do_brake = true;
  truck.stop_tug_progress = true;
}

void Driver::Reverse(vehicle& truck) const {
  truck.shutoff_timer = 5;
  truck.clutch = 1;
  truck.gear = -1;
  truck.switch_gas = true;
  truck.switch_gas_dir = -1;
  truck.do_brake = false;
  truck.gas = throttle;
}

void Driver::Drive(const Track& track, vehicle& truck) const {
  // Easing off as the nose rises, and back on as it comes down.
  const float ease = std::clamp(1 - (track.Lift() - wheelie_degrees) / wheelie_degrees, 0.1f, 1.0f);
  truck.clutch = 1;
  Press(truck, throttle * ease);
  if (hold_line) {
    // Steering back towards the line and straight along it, as a player does.
    const float off = track.ChassisAt().x - line;
    truck.switch_steer = true;
    truck.switch_steer_dir = std::clamp(-off * kLineSteer - track.Heading() * kHeadingSteer, -kMostSteer, kMostSteer);
  }
}

PullResult Pull(const TruckSetup& setup, float most_feet, bool trace) {
  constexpr float kSettle = 1.5f;      // s before the drop weights
  constexpr float kWarmUp = 4;         // s of revving in neutral while the weights drop
  constexpr float kMostTime = 90;      // s
  constexpr float kStoodStill = 3;     // s in which the sled must make progress
  constexpr float kLeastProgress = 2;  // feet, or the driver gives up
  Track track(setup);
  vehicle& truck = *track.truck;
  track.Seconds(kSettle);
  const Driver driver{.hold_line = true, .line = track.ChassisAt().x};
  track.rest_pitch = track.Pitch();
  track.host.show_add_weight = true;
  track.host.show_add_weight_wait = 1;
  track.host.show_add_weight_number = 0;
  for (int k = 0; k < static_cast<int>(kWarmUp / kStepTime); ++k) {
    driver.Press(truck, driver.throttle);
    truck.clutch = 0;
    track.Step();
  }
  PullResult result;
  const float start_distance = vehicle::GetHypot(track.ChassisAt(), truck.sled.sled->Position());
  const float line = track.ChassisAt().x;
  float still = 0;  // s since the last mark
  float feet_mark = 0;
  int steps = 0;
  while (!track.host.done && truck.chassis_total < most_feet && steps * kStepTime < kMostTime) {
    driver.Drive(track, truck);
    track.Step();
    ++steps;
    result.most_off_line = std::max(result.most_off_line, std::abs(track.ChassisAt().x - line));
    result.most_pitch = std::max(result.most_pitch, track.Lift());
    result.chain_stretch = std::max(result.chain_stretch,
                                    vehicle::GetHypot(track.ChassisAt(), truck.sled.sled->Position()) - start_distance);
    // The driver gives up once the sled has gone less than two feet in three seconds.
    still += kStepTime;
    if (still >= kStoodStill) {
      if (truck.chassis_total - feet_mark < kLeastProgress) break;
      still = 0;
      feet_mark = truck.chassis_total;
    }
    if (trace && steps % 50 == 0) {
      const Vec3 at = track.ChassisAt();
      const Vec3 sled_forward = truck.sled.sled->Forward();
      std::printf("   sled x %5.2f yaw %5.1f up %5.2f heading %5.1f steer %5.1f\n", truck.sled.sled->Position().x,
                  std::atan2(sled_forward.x, sled_forward.z) * kRadToDeg, truck.sled.sled->Up().y, track.Heading(),
                  truck.steer);
      std::printf(
          "t %5.1f  ft %6.1f  v %5.2f  pitch %5.1f  x %5.2f y %5.2f  temp %4.2f motor %6.0f  wheels %d  sled v %5.2f\n",
          steps * kStepTime, truck.chassis_total, track.Speed(), track.Pitch(), at.x, at.y, truck.temp,
          truck.wheels.wheel_wc[0][0]->motor_torque, track.WheelsOnGround(), truck.sled.sled_rb->Speed());
    }
  }
  result.feet = truck.chassis_total;
  result.seconds = static_cast<float>(steps) * kStepTime;
  result.chain_snapped = track.host.done && !truck.crashed;
  result.wheels_lost = track.WheelsBroken();
  result.wrecked = truck.crashed;
  return result;
}

}  // namespace game::rig
