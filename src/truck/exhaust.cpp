/*
 * Builds and steers the emitters at a truck's exhaust outlets: smoke for FUEL_GAS, flame bursts
 * for any other fuel. CreateParticleSystems has to run first, because it stores the fuel type and
 * fills the emitter vectors that the other methods walk; the vectors of the other kind stay empty,
 * so loops over them do nothing. Smoke changes when a throttle switch rewrites the settings of two
 * emitter sets, while each flame cylinder counts down by physics steps and shows a burst by
 * switching its object on. An emitter whose handle has gone empty is skipped.
 */
#include "truck/exhaust.h"

#include <string>

#include "catalogs/vehicles.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"

namespace game {

namespace {

constexpr Range kSmokeRate{8, 12};  // puffs a second
constexpr Range kSmokeLifetime{2, 7};
constexpr Range kSmokeSize{8, 12};
constexpr Range kIdleSmokeSpeed{1, 3};
constexpr float kGassingSpeedPerRpm = 3;
constexpr float kGassingSpeedSpread = 2;
// The smoke leaves the stack fast and then drifts: its speed dies away to this, and a light breeze takes it up.
constexpr float kSmokeDriftSpeed = 2.5f;
constexpr Vec3 kSmokeBreeze{0.6f, 1.8f, 0.6f};
constexpr float kSmokeFadeStart = 0.06f;  // share of the life at which the smoke's alpha keys begin to fall
constexpr float kSmokeOpacity = 0.55f;
constexpr float kForkFade = 0.2f;  // share of the life at which the fork tractor's gassing smoke is gone

constexpr float kFlameLifetime = 2;
constexpr float kFlameSpeed = 0.32f;
constexpr float kFlameRate = 400;
constexpr int kBurstDraws = 10;  // a firing shows a burst on the top two of ten draws
constexpr int kFirstBurstDraw = 8;
constexpr float kTurboFactor = 1.3f;
constexpr float kFlameKick = 5;  // torque per unit of the rpm's distance below 3

// Where the game has no such material, a plain one: smoke a little see-through, so that a thick plume still reads as
// smoke and not as a solid shape.
Material LoadMaterial(Resources& resources, std::string_view path, Shader fallback, float opacity) {
  const auto material = resources.materials.Load(path);
  return material ? *material : Material{.shader = fallback, .color = kWhite.WithAlpha(opacity)};
}

// The offset is added along the world axes and the truck's own rotation does not enter, so the
// catalog's places and angles fit a truck that stands unturned while it is built.
Pose EmitterPose(Object& truck, int c, int i, int k) {
  return {truck.Position() + Vehicles::particle_system_locations[c][i][k],
          Euler(Vehicles::particle_system_rotations[c][i][k])};
}

// Both sets start out with these values, emitting at the same rate; the first throttle switch in
// SetExhaustRate silences one of them and sets the speed of the other. At most 12 puffs a second
// living 7 seconds make about 84 at once, far below the cap of 1000.
ParticleSettings SmokeSettings(const Gradient& gradient, const Curve& size, const Material& material) {
  return {
      .emission_rate = kSmokeRate,
      .max_particles = 1000,
      .world_space = true,
      .start_lifetime = kSmokeLifetime,
      .start_speed = {2, 6},
      .start_size = kSmokeSize,
      .shape_angle = 1,
      .shape_radius = 0.01f,
      .gravity_modifier = 0,
      .velocity_over_lifetime = kSmokeBreeze,
      .limit_velocity = kSmokeDriftSpeed,
      .color_over_lifetime = gradient,
      .size_over_lifetime = size,
      .material = material,
  };
}

}  // namespace

void Exhaust::CreateParticleSystems(Scene& scene, Resources& resources, int c, int i, Object& truck, Object& chassis,
                                    Random& random) {
  fuel_type = Vehicles::fuel_type[c];
  if (fuel_type == Vehicles::FUEL_GAS) {
    CreateSmoke(scene, resources, c, i, truck, chassis);
  } else {
    CreateFlames(scene, resources, c, i, truck, random);
  }
}

void Exhaust::CreateSmoke(Scene& scene, Resources& resources, int c, int i, Object& truck, Object& chassis) {
  tiresmoke_gradient = {.colors = {{0, kWhite}, {0, kBlack}}, .alphas = {{0, 1}, {kSmokeFadeStart, 0}}};
  blacksmoke_gradient = {.colors = {{1, kBlack}, {0, kBlack}}, .alphas = {{0, 1}, {kSmokeFadeStart, 0}}};
  const Curve size{.keys = {{0.01f, 0.05f}, {0.839f, 0.46f}}, .multiplier = 3};
  const Material material = LoadMaterial(resources, "Materials/mobile_particle", Shader::kBlended, kSmokeOpacity);
  const int emitters = Vehicles::particle_systems[c][i];
  // Emitter k has the same pose in both sets, so idle and gassing smoke leave the same outlet.
  // SetExhaustRate relies on this pairing, and on both sets having the same length.
  for (int set = 0; set < kSmokeSets; ++set) {
    for (int k = 0; k < emitters; ++k) {
      Handle<Object> go = scene.Create("exhaust_smoke_go [" + std::to_string(k) + "]", EmitterPose(truck, c, i, k));
      go->SetParent(&chassis);
      exhaust_smoke_go[set].push_back(go);
      exhaust_smoke_ps[set].push_back(go->Add<ParticleSystem>(SmokeSettings(tiresmoke_gradient, size, material)));
    }
  }
}

void Exhaust::CreateFlames(Scene& scene, Resources& resources, int c, int i, Object& truck, Random& random) {
  const int emitters = Vehicles::particle_systems[c][i];
  // Whole banks only: 16 emitters make two banks, with flat indexes 0 to 15. Rounding down keeps
  // FireCylinder's index inside the emitter vectors.
  const int banks = emitters / kCylinders;
  flame_on.assign(banks, {});
  // The unequal first waits stagger the cylinders: 0 fires first at 0.1 s, then 7 at 0.15 s and 5
  // at 0.2 s, with 4 last at 0.45 s.
  flame_time.assign(banks, cylinder_fire_wait);
  lifetime_size_minmax_curve = {.keys = {{0, 0.035f}, {0.9f, 0}}, .multiplier = 2};
  smoke_minmax_gradient = {.colors = {{0, Color{0.43f, 0.43f, 0.43f}}, {0.724f, kWhite}},
                           .alphas = {{0, 1}, {0.28f, 1}, {0.876f, 0}}};
  flame_minmax_gradient = {.colors = {{0, kYellow}, {0.885f, kWhite}}, .alphas = {{0, 1}, {0.926f, 1}, {1, 0}}};
  // Both slots get the same material, so a grey and a yellow burst differ by their gradient and
  // start colour.
  engine_flame_mat.fill(LoadMaterial(resources, "Materials/flame_particle", Shader::kAdditive, 1));
  for (int k = 0; k < emitters; ++k) {
    Handle<Object> go = scene.Create("particle_system[" + std::to_string(k) + "]", EmitterPose(truck, c, i, k));
    go->SetParent(&truck);
    engine_flame_ps_go.push_back(go);
    engine_flame_ps.push_back(go->Add<ParticleSystem>(ParticleSettings{
        .emission_rate = kFlameRate,
        .prewarm = true,
        .start_lifetime = kFlameLifetime,
        .start_speed = kFlameSpeed,
        .start_size = static_cast<float>(random.Int(1, 3)),
        .shape_angle = 0.1f,
        .shape_radius = 0.01f,
        .color_over_lifetime = smoke_minmax_gradient,
        .size_over_lifetime = lifetime_size_minmax_curve,
        .material = engine_flame_mat[0],
    }));
  }
}

void Exhaust::SetExhaustRate(const DriveState& drive) {
  if (fuel_type != Vehicles::FUEL_GAS) return;
  // Tested before the throttle switch, so that a wreck loses its smoke even in a step without one.
  // The objects themselves go inactive, puffs in the air included, and no method of this class
  // turns them on again.
  if (drive.crashed) {
    for (auto& set : exhaust_smoke_go) {
      for (Handle<Object>& go : set) {
        if (go) go->SetActive(false);
      }
    }
    return;
  }
  // The settings are written only in a step that carries a switch; in between, the emitters keep
  // the rpm and clutch values read at the last one.
  if (!drive.switch_gas) return;
  const bool gassing = drive.switch_gas_dir != 0;
  for (size_t k = 0; k < exhaust_smoke_ps[0].size(); ++k) {
    ParticleSystem* idle = exhaust_smoke_ps[0][k].Get();
    ParticleSystem* gas = exhaust_smoke_ps[1][k].Get();
    if (idle == nullptr || gas == nullptr) continue;
    if (gassing) {
      // A rate of 0 stops new puffs but leaves those already out to live their time, so one kind
      // of smoke gives way to the other without a jump.
      idle->settings.emission_rate = 0;
      if (drive.has_fork) {
        SetForkExhaustSmokeColor(static_cast<int>(k), drive);
      } else {
        SetExhaustSmokeColor(static_cast<int>(k), drive);
      }
      // Rpm 1 gives a start speed of 3 to 5, and rpm 0 gives 0 to 2.
      const float slowest = kGassingSpeedPerRpm * drive.rpm;
      gas->settings.start_speed = {slowest, slowest + kGassingSpeedSpread};
      gas->settings.start_lifetime = kSmokeLifetime;
      gas->settings.start_size = kSmokeSize;
      gas->settings.emission_rate = kSmokeRate;
    } else {
      idle->settings.emission_rate = kSmokeRate;
      gas->settings.emission_rate = 0;
      idle->settings.color_over_lifetime = tiresmoke_gradient;
      idle->settings.start_speed = kIdleSmokeSpeed;
      idle->settings.start_lifetime = kSmokeLifetime;
      idle->settings.start_size = kSmokeSize;
    }
  }
}

// At idle rpm 0.2 the smoke is gone at 0.86 of its life, at rpm 1 at 0.46.
void Exhaust::SetExhaustSmokeColor(int num, const DriveState& drive) {
  SetGassingColor(num, drive, drive.rpm * -0.5f + 0.9f + kSmokeFadeStart);
}

void Exhaust::SetForkExhaustSmokeColor(int num, const DriveState& drive) {
  SetGassingColor(num, drive, kForkFade);
}

// `fade_at` is the share of a puff's life at which its alpha reaches 0. Both colour keys hold the
// same grey, so the shade doesn't change as the puff ages: clutch 0.25 gives 0.75 on each channel.
// The range test is for the public callers, which may pass any number.
void Exhaust::SetGassingColor(int num, const DriveState& drive, float fade_at) {
  if (num < 0 || num >= static_cast<int>(exhaust_smoke_ps[1].size())) return;
  const float g = 1 - drive.clutch;
  const Color grey{g, g, g, 1};
  blacksmoke_gradient = {.colors = {{0, grey}, {0, grey}}, .alphas = {{0, 1}, {fade_at, 0}}};
  if (ParticleSystem* gas = exhaust_smoke_ps[1][num].Get()) gas->settings.color_over_lifetime = blacksmoke_gradient;
}

void Exhaust::HideParticleSystems() {
  if (fuel_type == Vehicles::FUEL_GAS) {
    StopSmoke();
  } else {
    HideEngineFlame();
  }
}

// The rates stay at 0 until the next throttle switch in SetExhaustRate; RestartSmoke and PlayAll
// don't write them.
void Exhaust::StopSmoke() {
  for (auto& set : exhaust_smoke_ps) {
    for (Handle<ParticleSystem>& ps : set) {
      if (ps) ps->settings.emission_rate = 0;
    }
  }
}

// The kicks of all cylinders add up. Without flame banks the loop is empty and the result is zero.
Vec3 Exhaust::RunEngineFlame(const DriveState& drive, Random& random) {
  Vec3 kick{0};
  for (size_t b = 0; b < flame_time.size(); ++b) {
    for (int j = 0; j < kCylinders; ++j) kick += FireCylinder(static_cast<int>(b), j, drive, random);
  }
  return kick;
}

// A burst lasts one physics step: the next step's first act on the cylinder puts it out.
Vec3 Exhaust::FireCylinder(int bank, int cylinder, const DriveState& drive, Random& random) {
  // Bank 1, cylinder 3 is emitter 11.
  flame_num = bank * kCylinders + cylinder;
  Object* go = engine_flame_ps_go[flame_num].Get();
  // Putting the old burst out comes before the countdown, so that a cylinder firing in two steps
  // running can be lit again further down.
  if (flame_on[bank][cylinder]) {
    flame_on[bank][cylinder] = false;
    if (go != nullptr) go->SetActive(false);
  }
  float& wait = flame_time[bank][cylinder];
  wait -= kStepTime;
  if (wait > 0) return Vec3{0};
  // The wait is set afresh, not added to the remainder, so a cylinder fires at most once a step.
  // With switch_gas_dir 0, rpm 0.2 gives 0.83 * 0.1 * 1.3 = 0.108 s and rpm 1 gives 0.004 s; the
  // 0.03 keeps the interval from reaching zero at rpm 1.
  wait = (1 - drive.rpm + 0.03f) * fire_rate * (kTurboFactor - drive.switch_gas_dir * static_cast<float>(drive.turbo));
  flame_on[bank][cylinder] = true;
  // A firing without a burst has still used up its wait, so the rhythm holds whether or not a
  // flame shows.
  if (random.Int(0, kBurstDraws) < kFirstBurstDraw) return Vec3{0};
  Vec3 kick{0};
  ParticleSystem* ps = engine_flame_ps[flame_num].Get();
  if (ps == nullptr || go == nullptr) return kick;
  // The chance of a grey burst is 1 - clutch: at clutch 0.25 about three in four are grey. Only
  // these kick the chassis.
  if (random.Float(0, 1) > drive.clutch) {
    ps->settings.material = engine_flame_mat[0];
    ps->settings.color_over_lifetime = smoke_minmax_gradient;
    ps->settings.start_color = kGrey;
    // Even and odd cylinders push opposite ways, so an even and an odd grey burst in the same step
    // cancel out. At rpm 1 the arm is 2 or -2 and the kick 10 or -10.
    const float arm = cylinder % 2 == 0 ? 3 - drive.rpm : drive.rpm - 3;
    kick = Vec3{kFlameKick * arm, 0, 0};
  } else {
    ps->settings.material = engine_flame_mat[1];
    ps->settings.color_over_lifetime = flame_minmax_gradient;
    ps->settings.start_color = kYellow;
  }
  go->SetActive(true);
  return kick;
}

// The countdowns are left as they are, so a later RunEngineFlame goes on from where they stopped.
void Exhaust::HideEngineFlame() {
  for (Handle<Object>& go : engine_flame_ps_go) {
    if (go) go->SetActive(false);
  }
}

// Both sets restart, whichever is in use; their emission rates still decide which one smokes.
void Exhaust::RestartSmoke() {
  for (auto& set : exhaust_smoke_ps) {
    for (Handle<ParticleSystem>& ps : set) {
      if (!ps) continue;
      ps->Clear();
      ps->Play();
    }
  }
}

void Exhaust::PlayAll() {
  for (auto& set : exhaust_smoke_ps) {
    for (Handle<ParticleSystem>& ps : set) {
      if (ps) ps->Play();
    }
  }
  for (Handle<ParticleSystem>& ps : engine_flame_ps) {
    if (ps) ps->Play();
  }
}

// Removes the particles alone: the objects stay active or inactive, and the firing waits don't
// change.
void Exhaust::ClearFlames() {
  for (Handle<ParticleSystem>& ps : engine_flame_ps) {
    if (ps) ps->Clear();
  }
}

}  // namespace game
