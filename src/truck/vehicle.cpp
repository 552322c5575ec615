// The truck's build and removal.

#include "truck/vehicle.h"

#include <algorithm>
#include <cmath>

#include "catalogs/plib.h"
#include "catalogs/vehicles.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/truck_keys.h"

namespace game {
namespace {

constexpr float kSettleDrag = 1000;  // holds a body still until the rig has settled
constexpr float kValueShare = 0.8f;  // of the catalog price and the parts' prices
// The share of the wheelbase, from the rear axle, at which the whole rig's centre of mass stands with the catalog
// ballast: the small front wheels give most of the pull, so the nose must stay down.
constexpr float kBalance = 0.57f;
// A hitch raised above the chassis pulls the nose up harder, and would leave the front tyres with no load to steer or
// drive with: the weight sits further forward by this share of the wheelbase for each unit that the hitch is raised.
constexpr float kRaisedHitchLean = 0.46f;
// Below the chassis' origin, units. Set high, a super mod's pull and torque lift its weight off the small front tyres:
// they then neither steer nor drive, and it hops on its wheelie bar and wanders off line.
constexpr float kCenterOfMassHeight = -0.6f;
// The wheelie bar: a tail behind the rear tyres that meets the ground when the nose is this high.
constexpr float kWheelieBarDegrees = 15;
constexpr float kWheelieBarLength = 1.1f;  // units behind the rear axle, at most
constexpr float kWheelieBarShortest = 0.4f;
constexpr float kWheelieBarHalfWidth = 0.35f;
constexpr float kWheelieBarMass = 20;
constexpr float kTailFloorBelowHub = 0.5f;  // tyre radii below the rear hubs: the lowest that the hull's tail reaches
constexpr float kSledFront = -0.3f;  // z of the sled's front, with room to spare: the bar must not start inside it
// Without a sled the bar stays this far on its own side of the spot that the truck is built about: the two trucks of a
// tug-of-war are built back to back about one spot, and their bars must not start inside each other.
constexpr float kBackToBackClearance = 0.1f;
Material BumpedSpecular(Resources& resources, const std::string& texture) {
  Material material{.shader = Shader::kBumpedSpecular};
  material.main_texture = resources.textures.Load("Textures/" + texture);
  material.normal_map = resources.textures.Load("Textures/" + texture + "_nm");
  material.shininess = 1;
  return material;
}

// The rear and the front axle: the smallest and the largest length offset.
std::pair<float, float> AxleSpan(int c, int i) {
  float rear = kInfinity;
  float front = -kInfinity;
  for (const auto& axle : Vehicles::wheel_pos[c][i]) {
    rear = std::min(rear, axle[0].z);
    front = std::max(front, axle[0].z);
  }
  return {rear, front};
}

// The rear axle: the one furthest back.
size_t RearAxle(int c, int i) {
  const auto& axles = Vehicles::wheel_pos[c][i];
  const auto rear =
      std::min_element(axles.begin(), axles.end(), [](const auto& a, const auto& b) { return a[0].z < b[0].z; });
  return static_cast<size_t>(rear - axles.begin());
}

// The front axle: the one furthest forward.
size_t FrontAxle(int c, int i) {
  const auto& axles = Vehicles::wheel_pos[c][i];
  const auto front =
      std::max_element(axles.begin(), axles.end(), [](const auto& a, const auto& b) { return a[0].z < b[0].z; });
  return static_cast<size_t>(front - axles.begin());
}

}  // namespace

void vehicle::TruckCreate(int /*locked*/, int num, Handle<Object> g, int truck_c, int truck_i, int /*r*/, int /*t*/,
                          int /*level*/, Vec3 position, Vec3 /*base_rotation*/, bool with_sled, bool with_chain,
                          int skin) {
  TruckServices engine = Services();
  Resources& resources = engine.resources;
  sled_texture = skin;
  build_sled = with_sled;
  chain_sled = with_chain;
  c = truck_c;
  i = truck_i;
  clutch = 0;
  clutch_touched = false;
  root = g;
  spawn_position = position;

  m = Vehicles::motor[c][i];
  engine_sound.Load(resources, m, chain_sled);
  fuel_type = exhaust.fuel_type = Vehicles::fuel_type[c];
  power = truck_keys::ReadPower(engine.prefs, c, i);
  damage = truck_keys::ReadDamage(engine.prefs, c, i);

  audio = g->Get<AudioSource>();
  const auto clip = [&](std::string_view name) { return resources.clips.Load("Audio/" + std::string{name}); };
  e_turbo = clip("turb");
  e_explode = clip("explode");
  for (size_t k = 0; k < crash.size(); ++k) crash[k] = clip("crash_" + std::to_string(k));
  overheat_ac = clip("overheat");
  number = num;
  // Any part of the truck that a sensor meets tells whose it is.
  g->Add<TruckSlot>(num);

  BuildChassis(position);
  if (Vehicles::has_dude[c][i] && !is_store) BuildDriver();
  BuildBody(position);
  AddShellSensor();
  if (!Vehicles::shell_mesh[c][i]) ShapeHull();
  BuildWheelieBar();
  BuildBallast();
  CreateWheels();
  for (int a = 0; a < wheels.Axles(); ++a) {
    for (int w = 0; w < wheels.WheelsOn(a); ++w) {
      if (Handle<Object> wheel = wheels.wheel[a][w]) wheel->SetParent(g);
    }
  }
  SetTextures(true);
  if (truck) exhaust.CreateParticleSystems(engine.scene, resources, c, i, *truck, *chassis, engine.random);
  fwd = Vehicles::is_fwd[c][i];
  if (has_fork) {
    motortorque_max = 1000;
    AddSpot();
  } else {
    SetMotor();
  }
  if (build_sled) CreateSled(sled_texture, 0);
  ReadParts();
  chassis_move = 0;
  chassis_total = 0;
  if (sled.sled && kelm_ref->state == TruckHost::STATE_PULL) chassis_last = sled.sled->Position().z;
  if (sled.sled && kelm_ref->state == TruckHost::STATE_PRACTICE_PULL) chassis_last = sled.sled->Position().x;
  HoldParts(true);
  created = true;
  AdjustJointSpring(0, truck_keys::ReadJointSpring(engine.prefs, c, i, 0));
  AdjustJointSpring(1, truck_keys::ReadJointSpring(engine.prefs, c, i, 1));
}

void vehicle::BuildChassis(Vec3 position) {
  TruckServices engine = Services();
  chassis = engine.resources.Instantiate("chassis", position);
  chassis->SetParent(root);
  chassis->name = "chassis";
  chassis_m = chassis->Child(0);
  if (chassis_m) {
    chassis_m->name = "chassis_m";
    chassis_m->SetActive(Vehicles::chassis_visible[c][i]);
    chassis_m->SetPosition(position + Vehicles::chassis_position[c][i]);
    chassis_m->SetLocalScale(Vehicles::chassis_scale[c][i]);
  }
  chassis_rb = chassis->Add<RigidBody>(engine.physics, Vehicles::mass[c][i]);
  chassis_rb->SetDrag(kSettleDrag);
  chassis_rb->SetAngularDrag(kSettleDrag);
  engine_sound.audio_vol_mult = 1;
}

void vehicle::BuildDriver() {
  TruckServices engine = Services();
  dude_go = engine.resources.Instantiate("bear_prefab", chassis->Position() + Vehicles::dude_position[c][i]);
  if (!dude_go) return;
  is_dude = true;
  an = dude_go->GetInHierarchy<Animator>();
  // The figure rides on the chassis: a body of its own would weigh on the springs and sway.
  dude_go->SetParent(chassis);
}

void vehicle::BuildBody(Vec3 position) {
  TruckServices engine = Services();
  const std::string path{Vehicles::truck_object_string[c][i]};
  const Vec3 at = position + Vehicles::chassis_position[c][i] + Vehicles::shell_position[c][i];
  truck = engine.resources.Instantiate(path, at, Euler(Vehicles::shell_rotation[c][i]));
  if (!truck) return;
  turbo_audio = truck->Add<AudioSource>(engine.audio);
  truck->name = "truck[" + std::to_string(number) + "]";
  motor_audio = truck->Add<AudioSource>(engine.audio);
  truck->SetLocalScale(Vehicles::shell_scale[c][i]);
  truck_m = truck->Hierarchy();
  for (Handle<Object> part : truck_m) {
    // The body keeps its own name; the parts below it are named after it.
    if (part != truck) part->name = "truck_m[" + std::to_string(number) + "]";
    // Painted with the body's own livery: there is no picture under the body's template path.
    if (Handle<MeshRenderer> renderer = part->Get<MeshRenderer>()) {
      renderer->materials = {BumpedSpecular(engine.resources, std::string{Vehicles::truck_texture_string[c][i]})};
    }
  }
  truck->SetParent(chassis);
}

// The body's collider: the body's own hull, or failing one the convex hull of the drawn body. It is kept up at half a
// tyre below the hubs pressed fully up, so that only a knock, never the springs settling, brings it to the ground: a
// truck that pulls a heavy chain sits low at the back, and the wheelie bar there is a body of its own.
void vehicle::ShapeHull() {
  if (!truck) return;
  TruckServices engine = Services();
  const std::string hull_path = std::string{Vehicles::truck_object_string[c][i]} + "_hull";
  const auto paths = engine.resources.meshes.Paths();
  std::vector<Vec3> points;
  if (std::find(paths.begin(), paths.end(), hull_path) != paths.end()) {
    if (const auto mesh = engine.resources.meshes.Load(hull_path)) points = mesh->positions;
  } else if (Handle<MeshRenderer> renderer = truck->GetInHierarchy<MeshRenderer>()) {
    const Object& holder = renderer->Owner();
    for (const Vec3& point : renderer->SharedMesh()->positions) points.push_back(truck->ToLocal(holder.ToWorld(point)));
  }
  if (points.empty()) return;
  // The floor under each axle: half a tyre below its hub; between the axles it runs straight from one to the other.
  // Worked out in the chassis' own frame, so that a truck built turned gets the same floor.
  const size_t rear = RearAxle(c, i);
  const size_t front = FrontAxle(c, i);
  const Vec3 base = chassis->Position();
  const auto hub = [&](size_t axle) {
    const Vec3 at = Vehicles::wheel_pos[c][i][axle][0];
    return chassis->ToLocal(Vec3{base.x + at.x, spawn_position.y + at.y, base.z + at.z});
  };
  const Vec3 rear_hub = hub(rear);
  const Vec3 front_hub = hub(front);
  const float rear_floor = rear_hub.y - kTailFloorBelowHub * Vehicles::wheel_wc_radius[c][i][rear][0];
  const float front_floor = front_hub.y - kTailFloorBelowHub * Vehicles::wheel_wc_radius[c][i][front][0];
  const float wheelbase = std::max(front_hub.z - rear_hub.z, 1e-3f);
  auto hull = std::make_shared<Mesh>();
  for (const Vec3& point : points) {
    Vec3 at = chassis->ToLocal(truck->ToWorld(point));
    const float along = std::clamp((at.z - rear_hub.z) / wheelbase, 0.0f, 1.0f);
    at.y = std::max(at.y, rear_floor + (front_floor - rear_floor) * along);
    hull->positions.push_back(truck->ToLocal(chassis->ToWorld(at)));
  }
  truck_mc = truck->Add<MeshCollider>(engine.physics, hull, MeshShape::kConvex);
  truck_mc->SetMaterial(engine.resources.physic_materials.Load("Materials/none"));
}

// A wedge behind the rear tyres whose tail meets the ground at kWheelieBarDegrees of lift.
void vehicle::BuildWheelieBar() {
  TruckServices engine = Services();
  const size_t rear = RearAxle(c, i);
  const Vec3 rear_hub = Vehicles::wheel_pos[c][i][rear][0];
  const float radius = Vehicles::wheel_wc_radius[c][i][rear][0];
  const Vec3 base = chassis->Position();
  const float ground = spawn_position.y + rear_hub.y - radius - Vehicles::suspensionDistance[c][i] * 0.5f;
  const float rear_z = base.z + rear_hub.z;
  const float behind = build_sled ? kSledFront : kBackToBackClearance;
  const float length = std::clamp(rear_z - behind, kWheelieBarShortest, kWheelieBarLength);
  const float height = length * std::tan(kWheelieBarDegrees * kDegToRad);
  wheelie_bar = engine.scene.Create("bar_skid", {{base.x, ground + height, rear_z - length}});
  auto wedge = std::make_shared<Mesh>();
  for (float side : {-kWheelieBarHalfWidth, kWheelieBarHalfWidth}) {
    wedge->positions.push_back({side, 0, 0});
    wedge->positions.push_back({side, 0.25f, length * 0.5f});
    wedge->positions.push_back({side, 0.4f, length});
  }
  wheelie_bar_rb = wheelie_bar->Add<RigidBody>(engine.physics, kWheelieBarMass);
  wheelie_bar_mc = wheelie_bar->Add<MeshCollider>(engine.physics, wedge, MeshShape::kConvex);
  wheelie_bar_mc->SetMaterial(engine.resources.physic_materials.Load("Materials/none"));
  wheelie_bar_fj = wheelie_bar->Add<FixedJoint>(engine.physics, chassis_rb);
  wheelie_bar_fj->SetBreakForce(kInfinity);
  wheelie_bar->SetParent(root);
}

// The body-shell sensor on the chassis: knocks take off the crash allowance, and a spent one wrecks the truck.
void vehicle::AddShellSensor() {
  TruckServices engine = Services();
  shell = chassis->Add<shellcollide>();
  shell->Ready(ShellTruck{.host = kelm_ref,
                          .random = &engine.random,
                          .is_main = is_main,
                          .has_fork = has_fork,
                          .chassis = chassis,
                          .chassis_rb = chassis_rb,
                          .truck = truck,
                          .truck_mesh = truck_m.empty() ? nullptr : truck_m.front(),
                          .audio = audio,
                          .crash = crash,
                          .e_explode = e_explode,
                          .crash_count = &crash_count,
                          .crashed = &crashed,
                          .shell_collider_timer = &shell_collider_timer});
}

void vehicle::BuildBallast() {
  TruckServices engine = Services();
  for (int j = 0; j < 2; ++j) {
    const Vec3 at = chassis->Position() + Vehicles::weight_pos[c][i][j];
    weight[j] = engine.resources.Instantiate("weight", at, Euler(Vehicles::weight_rot[c][i][j]));
    if (!weight[j]) continue;
    weight[j]->SetLocalScale(Vehicles::weight_localScale[truck_keys::ReadWeightScaleIndex(engine.prefs, c, i, j)]);
    const float bought = static_cast<float>(truck_keys::ReadBallastBought(engine.prefs, c, i, j));
    weight_rb[j] = weight[j]->Add<RigidBody>(engine.physics, Vehicles::weight_mass[c][i][j] + bought);
    weight_fj[j] = weight[j]->Add<FixedJoint>(engine.physics, chassis_rb);
    weight[j]->SetParent(chassis);
  }
  // The chassis' own centre of mass sets the rig's balance with the catalog ballast; bought ballast moves it on.
  const auto [rear, front] = AxleSpan(c, i);
  const float balance = kBalance + kRaisedHitchLean * Vehicles::pull_chain_loc[c][i].y;
  const float target = rear + balance * (front - rear);
  float moment = 0;
  float mass = Vehicles::mass[c][i];
  for (int j = 0; j < 2; ++j) {
    moment += Vehicles::weight_mass[c][i][j] * Vehicles::weight_pos[c][i][j].z;
    mass += Vehicles::weight_mass[c][i][j];
  }
  for (const auto& axle : Vehicles::wheel_pos[c][i]) {
    for (const Vec3& wheel : axle) {
      moment += Vehicles::wheel_mass[c][i] * wheel.z;
      mass += Vehicles::wheel_mass[c][i];
    }
  }
  const float own_z = (target * mass - moment) / Vehicles::mass[c][i];
  chassis_rb->SetCenterOfMass({0, kCenterOfMassHeight, std::clamp(own_z, rear - 1, front + 1)});
}

void vehicle::ReadParts() {
  const Prefs& prefs = Services().prefs;
  value = kValueShare * static_cast<float>(Vehicles::truck_cost[c][i]);
  for (int g = 0; g < 2; ++g) {
    for (int p = 0; p < 5; ++p) {
      if (!truck_keys::ReadPartBought(prefs, c, i, g, p)) continue;
      if (PLib::GivesTurbo(g, p)) turbo = 1;
      boost_max = std::max(boost_max, PLib::parts_boost_max[g][p]);
      motortorque_max_parts += static_cast<float>(PLib::parts_bonus_hp[g][p]);
      damage_rate_parts += PLib::parts_bonus_damage[g][p];
      temp_rate_parts += PLib::parts_bonus_temp[g][p];
      value += kValueShare * static_cast<float>(PLib::parts_cost[g][p]);
    }
  }
}

void vehicle::SetTextures(bool /*o*/) {
  Resources& resources = Services().resources;
  if (truck) {
    if (Handle<MeshRenderer> renderer = truck->GetInHierarchy<MeshRenderer>()) {
      renderer->materials = {BumpedSpecular(resources, std::string{Vehicles::truck_texture_string[c][i]})};
    }
  }
  if (chassis_m) {
    if (Handle<MeshRenderer> renderer = chassis_m->GetInHierarchy<MeshRenderer>()) {
      for (Material& material : renderer->materials) material.main_texture = resources.textures.Load("Textures/a_arm");
    }
  }
  const auto paint = [&](Handle<Object> part, Shader shader, const std::string& texture) {
    if (!part) return;
    Handle<MeshRenderer> renderer = part->GetInHierarchy<MeshRenderer>();
    if (!renderer) return;
    Material material{.shader = shader};
    material.main_texture = resources.textures.Load(texture);
    if (shader != Shader::kUnlit) material.normal_map = resources.textures.Load(texture + "_nm");
    renderer->materials = {material};
  };
  for (int a = 0; a < wheels.Axles(); ++a) {
    const std::string rim = "Textures/wheels_tires/" + std::string{Wheels::rim_texture[wheels.rim_index[a]]};
    const std::string tire = "Textures/wheels_tires/" + std::string{Wheels::tire_texture[wheels.tire_index[a]]};
    for (int w = 0; w < wheels.WheelsOn(a); ++w) {
      paint(wheels.wheel_m[a][w], Shader::kBumpedSpecular, rim);
      paint(wheels.tire_m[a][w], Shader::kBumpedDiffuse, tire);
      paint(wheels.tire_dually_m[a][w], Shader::kBumpedDiffuse, tire);
      paint(wheels.a_arm[a][w], Shader::kUnlit, "Textures/a_arm");
    }
  }
}

void vehicle::SetMotor() {
  motortorque_max = Vehicles::motortorque_max[c][i];
}

void vehicle::AddSpot() {
  Scene& scene = Services().scene;
  fork_headlight_go = scene.Create("fork_headlight", {{0, 0.76f, 2.53f}});
  fork_headlight = fork_headlight_go->Add<Light>(LightKind::kSpot);
  fork_headlight->range = 11;
  fork_headlight->intensity = 3;
  fork_headlight->spot_angle = 30;
  fork_headlight_go->SetParent(chassis);
}

void vehicle::DoAnimation(int speed, const std::string& trigger) {
  if (!an) return;
  an->speed = static_cast<float>(speed);
  current_trigger = trigger;
  an->SetTrigger(trigger);
}

void vehicle::TruckDestroy() {
  // Only the truck that the player drives keeps its damage: a tug opponent or a store truck must not overwrite it.
  if (IsPlayerTruck()) Services().prefs.Set(truck_keys::Damage(c, i), damage);
  if (kelm_ref->headlight_go) kelm_ref->headlight_go->SetParent(nullptr);
  mud.Destroy();
  tire_marks.Destroy();
}

// While the rig settles, the bodies held to the chassis are held still with it: the tyres' pushes are shared over the
// whole truck, and a body left free would sway its share against the held chassis and roll the truck over.
void vehicle::HoldParts(bool hold) {
  constexpr float kFreeDrag = 0, kFreeAngularDrag = 0.05f;
  const float drag = hold ? kSettleDrag : kFreeDrag;
  const float angular_drag = hold ? kSettleDrag : kFreeAngularDrag;
  std::vector<Handle<RigidBody>> parts(weight_rb.begin(), weight_rb.end());
  parts.push_back(wheelie_bar_rb);
  for (const auto& axle : wheels.wheel_rb) parts.insert(parts.end(), axle.begin(), axle.end());
  for (const Handle<RigidBody>& part : parts) {
    if (!part) continue;
    part->SetDrag(drag);
    part->SetAngularDrag(angular_drag);
  }
}

DriveState vehicle::Drive() const {
  return {.gas = gas,
          .clutch = clutch,
          .clutchlast = clutchlast,
          .rpm = rpm,
          .switch_gas = switch_gas,
          .switch_gas_dir = switch_gas_dir,
          .turbo = turbo,
          .steer = steer,
          .motor = motor,
          .chassis_speed = chassis_rb ? chassis_rb->Speed() : 0,
          .crashed = crashed,
          .has_fork = has_fork};
}

}  // namespace game
