// The truck's build and removal.

#include "truck/vehicle.h"

#include <algorithm>
#include <cmath>

#include "catalogs/levels.h"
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
constexpr float kBalance = 0.5f;
constexpr float kCenterOfMassHeight = -0.4f;  // below the chassis' origin, units
// The wheelie bar: a tail on the hull behind the rear tyres that meets the ground when the nose is this high.
constexpr float kWheelieBarDegrees = 15;
constexpr float kWheelieBarLength = 1.1f;  // units behind the rear axle, at most
constexpr float kWheelieBarShortest = 0.4f;
constexpr float kWheelieBarHalfWidth = 0.35f;
constexpr float kSledFront = -0.3f;  // z of the sled's front, with room to spare: the hull must not start inside it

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
  if (chain_sled) {
    for (size_t j = 0; j < sounds.size(); ++j) {
      sounds[j] = resources.clips.Load("Audio/" + std::string{Vehicles::sound_string[m - 1][j]});
      sound_time[j] = Vehicles::sound_times[m - 1][j];
    }
  }
  fuel_type = Vehicles::fuel_type[c];
  max_rpm = Levels::max_rpm[0];
  power = truck_keys::ReadPower(engine.prefs, c, i);
  damage = truck_keys::ReadDamage(engine.prefs, c, i);

  audio = g->Get<AudioSource>();
  const auto clip = [&](std::string_view name) { return resources.clips.Load("Audio/" + std::string{name}); };
  e_fo = clip(Vehicles::eng_audio_fo[m]);
  e_start = clip(Vehicles::eng_audio_start[m]);
  e_idle = clip(Vehicles::eng_audio_idle[m]);
  e_stop = clip(Vehicles::eng_audio_stop[m]);
  e_turbo = clip("turb");
  e_explode = clip("explode");
  play_idle_wait_reset = play_idle_wait = Vehicles::eng_idle_wait_reset[m];
  play_fo_wait = Vehicles::eng_fo_wait_reset[m];
  for (size_t k = 0; k < crash.size(); ++k) crash[k] = clip("crash_" + std::to_string(k));
  overheat_ac = clip("overheat");
  number = num;

  BuildChassis(position);
  if (Vehicles::has_dude[c][i] && !is_store) BuildDriver();
  BuildBody(position);
  effects->AddShellSensor(*this);
  if (!Vehicles::shell_mesh[c][i]) ShapeHull();
  BuildBallast();
  CreateWheels();
  for (int a = 0; a < wheels.Axles(); ++a) {
    for (int w = 0; w < wheels.WheelsOn(a); ++w) {
      if (Handle<Object> wheel = wheels.wheel[a][w]) wheel->SetParent(g);
    }
  }
  SetTextures(true);
  effects->CreateParticleSystems(*this);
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
  audio_vol_mult = 1;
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

// The body's hull, with a wheelie bar: the convex hull of the body mesh and a tail behind the rear tyres.
void vehicle::ShapeHull() {
  if (!truck) return;
  Handle<MeshRenderer> renderer = truck->GetInHierarchy<MeshRenderer>();
  auto hull = std::make_shared<Mesh>();
  if (renderer) {
    const Object& holder = renderer->Owner();
    for (const Vec3& point : renderer->SharedMesh()->positions) {
      hull->positions.push_back(truck->ToLocal(holder.ToWorld(point)));
    }
  }
  const Vec3 base = chassis->Position();
  const auto& rear_axle = *std::min_element(Vehicles::wheel_pos[c][i].begin(), Vehicles::wheel_pos[c][i].end(),
                                            [](const auto& a, const auto& b) { return a[0].z < b[0].z; });
  const size_t rear_index = static_cast<size_t>(&rear_axle - Vehicles::wheel_pos[c][i].begin());
  const float radius = Vehicles::wheel_wc_radius[c][i][rear_index][0];
  const float ground = spawn_position.y + rear_axle[0].y - radius - Vehicles::suspensionDistance[c][i] * 0.5f;
  const float rear_z = base.z + rear_axle[0].z;
  const float length = std::clamp(rear_z - kSledFront, kWheelieBarShortest, kWheelieBarLength);
  const float height = length * std::tan(kWheelieBarDegrees * kDegToRad);
  for (float side : {-kWheelieBarHalfWidth, kWheelieBarHalfWidth}) {
    hull->positions.push_back(truck->ToLocal({base.x + side, ground + height, rear_z - length}));
    hull->positions.push_back(truck->ToLocal({base.x + side, ground + height + 0.25f, rear_z - length * 0.5f}));
    hull->positions.push_back(truck->ToLocal({base.x + side, ground + height + 0.4f, rear_z}));
  }
  TruckServices engine = Services();
  truck_mc = truck->Add<MeshCollider>(engine.physics, hull, MeshShape::kCorners);
  truck_mc->SetMaterial(engine.resources.physic_materials.Load("Materials/none"));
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
  const float target = rear + kBalance * (front - rear);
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
  effects->Destroy(*this);
}

}  // namespace game
