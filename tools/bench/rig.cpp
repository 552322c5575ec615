#include "rig.h"

#include <algorithm>
#include <cmath>

#include "catalogs/vehicles.h"
#include "catalogs/wheels.h"
#include "content/content.h"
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

}  // namespace

// The track constructor loads the dirt by this same path, so the two strings must stay equal.
void AddResources(Resources& resources) {
  content::AddSurfaces(resources);
  content::AddModels(resources);
  content::AddSounds(resources);
  resources.physic_materials.Add("Materials/track_dirt", [] {
    return std::make_shared<const PhysicMaterial>(PhysicMaterial{kTrackDirt, kTrackDirt});
  });
}

namespace {

constexpr float kLineSteer = 0.5f;      // steering input for each unit off the line
constexpr float kHeadingSteer = 0.05f;  // and for each degree of heading
constexpr float kMostSteer = 0.5f;
constexpr float kSteerEasePerSpeed = 0.2f;  // the faster the truck, the gentler the hand: per unit a second

// Equips the truck by writing purchases into the prefs, which is why it runs before the truck is
// created. The equipped flag covers six parts; the turbo part and the ballast depend on their own
// fields, so a setup wanting those as well must set them too.
void Fit(Prefs& prefs, const TruckSetup& setup) {
  if (setup.turbo) prefs.Set(truck_keys::PartBought(setup.c, setup.i, 0, 0), 1);
  if (setup.front_ballast > 0) prefs.Set(truck_keys::BallastBought(setup.c, setup.i, 0), setup.front_ballast);
  if (setup.equipped) {
    prefs.Set(truck_keys::PartBought(setup.c, setup.i, 0, 4), 1);
    for (int p = 0; p < 5; ++p) prefs.Set(truck_keys::PartBought(setup.c, setup.i, 1, p), 1);
  }
}

}  // namespace

// Takes the lowest wheel bottom relative to the build height and lifts the truck until that point
// meets the ground. With a wheel at y -0.2, radius 0.5 and suspension distance 0.2, the bottom is
// -0.2 - 0.5 - 0.1 = -0.8, so the truck is built at -0.6 + 0.8 = 0.2. The first wheel of each axle
// stands for the axle, and at least one axle is needed for a finite height.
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
  AddResources(engine.resources);
  Fit(engine.prefs, setup);
  host.state = TruckHost::STATE_PULL;
  host.venue = 1;
  host.money = 100000;
  host.sled_mass = setup.sled_mass;
  host.me = setup.tug_opponent ? 1 : 0;
  host.junk_go = engine.scene.Create("junk_go");
  host.sled_go = engine.scene.Create("sled_go");
  // The box is 1 unit thick, so its centre lies half a unit under the surface: it spans y -1.6 to
  // -0.6.
  Handle<Object> ground = engine.scene.Create("track", {{0, -kGroundBelow - 0.5f, 0}});
  ground->Add<BoxCollider>(engine.physics, Vec3{0}, Vec3{400, 1, 1200})
      ->SetMaterial(engine.resources.physic_materials.Load("Materials/track_dirt"));
  root = engine.scene.Create("tractor_go");
  root->Add<AudioSource>(engine.audio);
  truck = root->Add<vehicle>();
  truck->kelm_ref = &host;
  // A mass of 0 builds the truck alone, and truck->sled.sled must then be tested before use.
  const bool sled = setup.sled_mass > 0;
  truck->TruckCreate(0, 0, root, setup.c, setup.i, 0, 0, 1, BuildPosition(setup.c, setup.i), Vec3{0}, sled, sled, 0);
  if (truck->sled.sled) truck->chassis_last = truck->sled.sled->Position().z;
}

Track::~Track() = default;

void Track::Step(int steps) {
  for (int k = 0; k < steps; ++k) engine.Step();
}

// The clamp keeps a forward vector that rounding has made slightly longer than 1 from turning asin
// into NaN. A forward.y of 0.5 gives 30 degrees.
float Track::Pitch() const {
  const Vec3 forward = truck->chassis->Forward();
  return std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * kRadToDeg;
}

// 0 is straight along +z, and turning towards +x is positive, up to 180 either way.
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

// Empty wheel slots count as off the ground.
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

// Leaves the clutch alone, so the caller decides whether the gas reaches the wheels: Drive sets it
// to 1, the warm-up in Pull to 0. A start is asked for only while the engine is off and the truck
// is not crashed.
void Driver::Press(vehicle& truck, float gas) const {
  if (!truck.is_running && !truck.crashed) truck.do_start = true;
  truck.shutoff_timer = 5;
  truck.gear = 1;
  truck.switch_gas = true;
  truck.switch_gas_dir = 1;
  truck.do_brake = false;
  truck.gas = gas;
}

// The gas keeps its last value; the clutch, gear and brake are what change.
void Driver::Release(vehicle& truck) const {
  truck.clutch = 0;
  truck.gear = 0;
  truck.switch_gas = true;
  truck.switch_gas_dir = 0;
  truck.do_brake = true;
  truck.stop_tug_progress = true;
}

// Unlike Press it never asks for a start, and it applies the full throttle without easing.
void Driver::Reverse(vehicle& truck) const {
  truck.shutoff_timer = 5;
  truck.clutch = 1;
  truck.gear = -1;
  truck.switch_gas = true;
  truck.switch_gas_dir = -1;
  truck.do_brake = false;
  truck.gas = throttle;
}

// Call before each step, with rest_pitch already set, since Lift is measured from it. At the
// default 4 degrees, a lift of 4 or less gives full gas, 6 gives half, and 7.6 or more holds at a
// tenth, so the gas never closes entirely.
void Driver::Drive(const Track& track, vehicle& truck) const {
  // Easing off as the nose rises, and back on as it comes down.
  const float ease = std::clamp(1 - (track.Lift() - wheelie_degrees) / wheelie_degrees, 0.1f, 1.0f);
  truck.clutch = 1;
  Press(truck, throttle * ease);
  if (hold_line) {
    // Steering back towards the line and straight along it, as a player does.
    const float off = track.ChassisAt().x - line;
    truck.switch_steer = true;
    // The limit is applied before the speed divides it, so the greatest steer shrinks too. One
    // unit off to +x, heading straight at speed 5, gives -0.5 / 2 = -0.25.
    const float ease_steer = 1 + track.Speed() * kSteerEasePerSpeed;
    truck.switch_steer_dir =
        std::clamp(-off * kLineSteer - track.Heading() * kHeadingSteer, -kMostSteer, kMostSteer) / ease_steer;
  }
}

// Needs a setup with a sled, because the sled is read without a test. The run ends when the host
// reports done, at most_feet, after kMostTime, or when progress stalls.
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
  // Taken once the suspension has settled, so that a truck which stands nose up is not credited
  // with lift.
  track.rest_pitch = track.Pitch();
  track.host.show_add_weight = true;
  track.host.show_add_weight_wait = 1;
  track.host.show_add_weight_number = 0;
  for (int k = 0; k < static_cast<int>(kWarmUp / kStepTime); ++k) {
    driver.Press(truck, driver.throttle);
    // Must follow Press, which has just put the truck in gear.
    truck.clutch = 0;
    track.Step();
  }
  PullResult result;
  // Measured after the warm-up, so movement from the dropping weights does not count as stretch.
  // The maximum starts at 0, so a chain that only slackens reports 0.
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
    // Progress is compared mark to mark, not over a sliding window: from a mark at 40 feet, 41.5
    // at the next check ends the pull, while 42 carries on and becomes the new mark.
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
          "t %5.1f  ft %6.1f  v %5.2f  pitch %5.1f  x %5.2f y %5.2f  temp %4.2f motor %6.0f  wheels %d  sled v %5.2f  "
          "crash allowance %5.2f\n",
          steps * kStepTime, truck.chassis_total, track.Speed(), track.Pitch(), at.x, at.y, truck.temp,
          truck.wheels.wheel_wc[0][0]->motor_torque, track.WheelsOnGround(), truck.sled.sled_rb->Speed(),
          truck.crash_count);
      std::printf("   wheels (load N / slip):");
      for (const auto& axle : truck.wheels.wheel_wc) {
        for (const auto& wheel : axle) {
          // A missing wheel and one in the air both print as 0 load and 0 slip.
          const auto hit = wheel ? wheel->GroundHit() : std::nullopt;
          std::printf("  %6.0f/%5.2f", hit ? hit->load : 0.0f, hit ? hit->forward_slip : 0.0f);
        }
      }
      std::printf("\n");
    }
  }
  result.feet = truck.chassis_total;
  result.seconds = static_cast<float>(steps) * kStepTime;
  // Done without a crash is read as a snapped chain. Giving up, or running out of distance or
  // time, does not set done, so such a pull reports no snap.
  result.chain_snapped = track.host.done && !truck.crashed;
  result.wheels_lost = track.WheelsBroken();
  result.wrecked = truck.crashed;
  return result;
}

}  // namespace game::rig
