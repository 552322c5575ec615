// The truck step and the drive model: throttle, clutch, rpm, heat, damage, turbo, wheel torques, the pull distance,
// the wheelie and anti-roll torques, the chain snap and the automatic shut-off.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "catalogs/vehicles.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "truck/vehicle.h"

namespace game {
namespace {

constexpr float kSteerFactor = 45;  // degrees at full steering input
constexpr float kGasDecay = 0.96f;
constexpr float kIdleRpm = 0.2f;
constexpr float kRpmRise = 1.1f;
constexpr float kRpmDrop = 0.97f;
constexpr float kRpmIdleRise = 1.03f;
constexpr float kHeatTarget = 1.4f;
constexpr double kHeatPerRpm = 1.2;  // compared in double precision
constexpr float kOverheatDamage = 0.002f;
constexpr float kOverheatDamageShare = 0.25f;
constexpr float kOverheatWarning = 0.25f;  // s between warnings
constexpr float kDamageLoss = 0.05f;       // of the drive torque per unit of damage
constexpr float kTurboSpool = 0.15f;
constexpr float kTurboOvershoot = 0.97f;
constexpr float kTurboDecay = 0.9f;
constexpr float kTurboLeast = 0.01f;
constexpr float kFeetPerUnit = 4.8f;
constexpr float kChainSnapMargin = 2;  // units beyond the first step's chassis-to-sled distance
constexpr float kWreckEndDelay = 5;    // s
constexpr float kTorqueDecay = 0.92f;
constexpr float kSmallestTorque = 0.05f;
constexpr float kAntiRollTorque = -4000;
constexpr float kAntiRollRay = 10;
constexpr float kAntiRollDecay = 0.99f;
constexpr float kShutoffPitch = 0.66f;
constexpr float kShutoffFade = 0.8f;
constexpr float kShutoffLast = 0.6f;
constexpr float kMotorCarryOver = 0.1f;
constexpr float kWreckBrake = 100;
constexpr float kTugStopBrake = 100000;
constexpr float kTugBoostTime = 0.5f;  // s that a tug boost raises the torque limit
constexpr float kFreeWheelTorque = 1e-10f;

void Play(Handle<AudioSource> source, const Clip& clip, float volume, float pitch) {
  if (!source) return;
  source->volume = volume;
  source->pitch = pitch;
  source->PlayOneShot(clip);
}

}  // namespace

float vehicle::GetHypot(Vec3 s, Vec3 e) {
  return std::sqrt((s.x - e.x) * (s.x - e.x) + (s.z - e.z) * (s.z - e.z));
}

void vehicle::Step() {
  if (!created || !chassis) return;
  if (!set_down) SetDownOnGround();
  Settle();
  if (has_chain && !start_hypot_set && sled.sled) {
    start_hypot_set = true;
    start_hypot = GetHypot(chassis->Position(), sled.sled->Position());
  }
  if (!is_main && crashed) {
    shell_collider_timer -= kStepTime;
    if (shell_collider_timer <= 0) kelm_ref->done = true;
  }
  if (Handle<WheelCollider> first = wheels.wheel_wc.empty() ? nullptr : wheels.wheel_wc[0][0]) {
    if (const auto hit = first->GroundHit()) {
      slip = hit->forward_slip > 0.5f ? hit->forward_slip * 0.1f : 0;
    } else if (slip < 2) {
      slip *= 1.01f;
    }
  }
  if (switch_steer) steer = switch_steer_dir * kSteerFactor;
  if (crashed) {
    Wreck();
  } else {
    if (is_running) {
      EngineSoundStep();
    } else if (fuel_type == FUEL_NITRO) {
      exhaust.ClearFlames();
    }
    if (do_start) {
      if (fuel_type == FUEL_GAS) exhaust.SetExhaustRate(Drive());
      do_start = false;
      Play(motor_audio, kelm_ref->EngineStartClip(), 0.2f, 1);
      StartEngineEmitters();
      clutch_touched = false;
      gas_touched = true;
      is_running = true;
    }
    Brake();
    if (switch_gas && switch_gas_dir != 0) {
      DriveBranch();
    } else {
      if (switch_gas) {
        if (audio) audio->Stop();
        if (turbo_audio) turbo_audio->Stop();
        switch_gas = false;
      }
      IdleBranch();
    }
    if (turbo == 1) Turbo();
    if (fuel_type == FUEL_NITRO && is_running)
      chassis_rb->AddTorque(exhaust.RunEngineFlame(Drive(), Services().random));
    StepWheel();
    if (build_sled) StepSled();
    if (!is_store) {
      WheelieTorque();
      if (is_main) AntiRollTorque();
    }
    ChainSnap();
  }
  ShutOff();
  motor *= kMotorCarryOver;
  Random& random = Services().random;
  mud.MoveTireMudBits(wheel_table, Drive(), Vehicles::fwd[c][i], random);
  if (onDirt && !crashed) tire_marks.MoveTireMarks(wheel_table, Drive(), onDirt, random);
}

// The pull engine's sound where the truck has one and pulls a sled on a chain, the basic one otherwise.
void vehicle::EngineSoundStep() {
  if (!motor_audio) return;
  const Handle<WheelCollider> first = wheels.wheel_wc.empty() ? nullptr : wheels.wheel_wc[0][0];
  const EngineSoundInput in{.drive = Drive(),
                            .first_wheel_rpm = first ? first->Rpm() : 0,
                            .slip = slip,
                            .pitch_adjust = wheel_visuals.pitch_adjust};
  if (chain_sled && Vehicles::advanced_sound[c][i]) {
    engine_sound.PullSound(in, *motor_audio, Services().random);
  } else {
    engine_sound.BasicSound(in, *motor_audio, Services().random);
  }
}

void vehicle::StartEngineEmitters() {
  if (fuel_type == FUEL_GAS) {
    exhaust.RestartSmoke();
  } else {
    exhaust.PlayAll();
  }
}

// A truck set down with its tyres pressed into the ground beyond the end of their travel is lifted, before it first
// moves, until they stand at mid-travel. Left there, the ground's face would lie above the tops of its wheels: their
// rays would find nothing, and the rims hung at full travel would sink through the ground.
// A tug-of-war truck is set onto its deck, from above it or out of it, at the sag at which its springs bear it: dropped
// from where it is built, the soft springs of the heavy class would still bob the pair when the countdown reached "Go".
// The deck is level, and it is the lowest ground found under the wheels: the ray of a wheel under the other truck's
// tail meets that first. The truck is set where its wheels ask on the mean, so that an axle built higher or lower than
// the others stands a little short of or past its sag, and none hangs out of the deck's reach.
void vehicle::SetDownOnGround() {
  set_down = true;
  if (!root) return;
  constexpr float kLookAbove = 3;   // units above the top of a wheel's travel that the ground is looked for from
  constexpr float kLookBeyond = 2;  // units past a wheel's reach that a tug truck's deck is looked for down to
  const float share = is_tug ? MassOnEachWheel() : 0;
  struct Stand {
    float ground;     // the height of the ground found under the wheel
    float stands_on;  // the height of ground on which the wheel would stand as it should, the truck left where it is
  };
  std::vector<Stand> stands;
  float deck = kInfinity;
  bool pressed = false;
  for (const auto& axle : wheels.wheel_wc) {
    for (const Handle<WheelCollider>& wheel : axle) {
      if (!wheel) continue;
      const std::optional<Vec3> ground = wheel->GroundBelow(kLookAbove, is_tug ? kLookBeyond : 0);
      if (!ground) continue;
      const float top = wheel->Owner().Position().y;
      const float travel = wheel->suspension_distance;
      pressed = pressed || ground->y + wheel->radius > top;
      float hang = travel * 0.5f;  // how far below the top of its travel the wheel is to stand
      if (is_tug) {
        // The spring bears all but the wheel's own weight past its target.
        const SuspensionSpring& spring = wheel->suspension;
        const float sag =
            spring.target_position * travel + (share - wheel->mass) * kGravity / std::max(spring.spring, 1.0f);
        hang = travel - std::clamp(sag, 0.0f, travel);
      }
      stands.push_back({ground->y, top - wheel->radius - hang});
      deck = std::min(deck, ground->y);
    }
  }
  if (stands.empty() || !(is_tug || pressed)) return;
  float lift = is_tug ? 0 : -kInfinity;
  for (const Stand& stand : stands) {
    if (is_tug) {
      lift += (deck - stand.stands_on) / static_cast<float>(stands.size());
    } else {
      lift = std::max(lift, stand.ground - stand.stands_on);
    }
  }
  root->SetPosition(root->Position() + Vec3{0, lift, 0});
}

// The truck's mass over its wheels, shared evenly: the chassis, the wheels, the ballast and the wheelie bar.
float vehicle::MassOnEachWheel() const {
  float mass = 0;
  int count = 0;
  const auto add = [&mass](const Handle<RigidBody>& body) { mass += body ? body->Mass() : 0; };
  add(chassis_rb);
  add(wheelie_bar_rb);
  for (const Handle<RigidBody>& weight : weight_rb) add(weight);
  for (const auto& axle : wheels.wheel_rb) {
    for (const Handle<RigidBody>& wheel : axle) {
      add(wheel);
      count += wheel ? 1 : 0;
    }
  }
  return count > 0 ? mass / static_cast<float>(count) : 0;
}

void vehicle::Settle() {
  if (tractor_physics_wait_timer == 0) {
    tractor_physics_wait_timer = -1;
    SetWheelBreakforce();
    chassis_rb->SetDrag(1);
    chassis_rb->SetAngularDrag(0);
    HoldParts(false);
    if (sled.sled_rb) {
      sled.sled_rb->SetDrag(0);
      sled.sled_rb->SetAngularDrag(0.5f);
    }
  } else if (tractor_physics_wait_timer > 0) {
    tractor_physics_wait_timer = std::max(0.0f, tractor_physics_wait_timer - kStepTime);
  }
}

void vehicle::Wreck() {
  if (fuel_type == FUEL_NITRO && !flames_hidden) {
    flames_hidden = true;
    exhaust.HideEngineFlame();
  }
  gas = 0;
  motor = 0;
  brake += 1;
  for (int a = 0; a < wheels.Axles(); ++a) {
    for (int w = 0; w < wheels.WheelsOn(a); ++w) {
      NeutralMotorTorque(a, w);
      Handle<wheelcollide> sensor = wheels.wheel_wc_c[a][w];
      if (!sensor) continue;
      if (sensor->broken && sensor->tire_bounce) {
        sensor->tire_bounce = false;
        Play(audio, Services().random.Pick(crash), 0.2f, audio ? audio->pitch : 1);
      } else if (!sensor->broken && a == FRONT && wheels.wheel_m[a][w]) {
        Object& mesh = *wheels.wheel_m[a][w];
        const Vec3 angles = EulerAngles(mesh.LocalRotation());
        mesh.SetLocalRotation(Euler(angles.x, steer, wheels.wheel[a][w]->EulerAngles().z));
      }
    }
  }
}

void vehicle::Brake() {
  if (!do_brake) {
    brake = 0;
  } else if (is_tug) {
    if (kelm_ref->tug_done) {
      brake += 1;
      motor *= 0.1f;
    } else if (stop_tug_progress && !wheels.wheel_wc.empty() && wheels.wheel_wc[0][0] &&
               wheels.wheel_wc[0][0]->Rpm() > 0) {
      stop_tug_progress = false;
      motor = 0;
      brake = kTugStopBrake;
    } else {
      brake = 0;
    }
  } else {
    motor = 0;
    brake += Vehicles::brake[c][i];
  }
}

void vehicle::DriveBranch() {
  if (gas > 0.1f && gas >= switch_gas_dir) gas *= kGasDecay;
  if (fuel_type == FUEL_GAS) exhaust.SetExhaustRate(Drive());
  temp_bonus = temp < 0.4f ? 0.4f : temp > 1 ? 2 - temp : temp * 1.5f;
  motor = temp_bonus * (gas * clutch) * (power * static_cast<float>(gear)) * (1 - kDamageLoss * damage);
  if (rpm < gas) {
    rpm *= kRpmRise;
  } else if (rpm > kIdleRpm) {
    rpm = rpm * (1 - clutchdiff) * kRpmDrop;
  }
  const float t = temp;
  if (double{rpm} * kHeatPerRpm > double{t}) {
    temp = t + (kHeatTarget - t) * (Vehicles::temp_heat_rate[c][i] + temp_rate_parts);
  } else {
    temp = t - TEMP_COOL_RATE;
  }
  if (temp > 1) {
    Overheat();
  } else {
    Gauges().SetDamage(damage, false);
  }
}

void vehicle::Overheat() {
  if (overheat_wait <= 0) {
    Play(turbo_audio, overheat_ac, 0.025f, 1);
    overheat_wait = kOverheatWarning;
  } else {
    overheat_wait -= kStepTime;
  }
  damage += (kOverheatDamage - damage_rate_parts) * kOverheatDamageShare;
  Gauges().SetDamageBg(damage);
  if (damage > 1) {
    Explode();
  } else {
    Gauges().SetDamage(damage, true);
  }
}

void vehicle::Explode() {
  Gauges().SetDamage(0, false);
  Play(audio, e_explode, 1, 1);
  crashed = true;
  exhaust.HideParticleSystems();
  kelm_ref->DoExplosion(*chassis);
  constexpr std::array<std::pair<float, float>, 3> kOffers{{{0.05f, 0.95f}, {0.1f, 0.9f}, {0.2f, 0.8f}}};
  const auto [repair_share, sell_share] = kOffers[static_cast<size_t>(Services().random.Int(0, 3))];
  int repair = static_cast<int>(repair_share * value);
  const int sell = static_cast<int>(sell_share * value);
  if (static_cast<float>(kelm_ref->money) < static_cast<float>(repair)) {
    // Never more than the money; and nothing at all when the money is below zero.
    repair = std::max(0, static_cast<int>(static_cast<float>(kelm_ref->money) * 0.33f));
  }
  Gauges().SetRepair(repair, sell, true);
}

void vehicle::IdleBranch() {
  rpm *= rpm > kIdleRpm ? kRpmDrop : kRpmIdleRise;
  if (temp > 0.1f) temp -= TEMP_COOL_RATE;
  gas *= kGasDecay;
  shutoff_timer -= kStepTime;
}

void vehicle::Turbo() {
  motor *= turbo_boost * boost_max + 1;
  if (switch_gas) {
    turbo_boost *= turbo_boost < 1 ? 1 + kTurboSpool * (1 - turbo_boost) : kTurboOvershoot;
    if (turbo_wait <= 0 && turbo_boost < 0.99f) {
      const float pitch = turbo_boost + 0.5f;
      turbo_wait = (2 - pitch) * 0.2f;
      Play(turbo_audio, e_turbo, 0.01f, pitch);
    } else {
      turbo_wait -= kStepTime;
    }
  } else if (turbo_boost > kTurboLeast) {
    turbo_wait = 0;
    turbo_boost *= kTurboDecay;
  }
}

void vehicle::StepWheel() {
  // A tug boost holds for a while after each time that it is written.
  if (tug_boost > 0) {
    tug_boost_amount = tug_boost;
    tug_boost_left = kTugBoostTime;
    tug_boost = 0;
  } else if (tug_boost_left > 0) {
    tug_boost_left -= kStepTime;
  }
  for (int a = 0; a < wheels.Axles(); ++a) {
    for (int w = 0; w < wheels.WheelsOn(a); ++w) {
      if (Handle<WheelCollider> collider = wheels.wheel_wc[a][w]) {
        collider->brake_torque = brake * brake_max;
        if (a == FRONT) collider->steer_angle = steer;
      }
    }
    for (int w = 0; w < std::min(2, wheels.WheelsOn(a)); ++w) {
      Handle<wheelcollide> sensor = wheels.wheel_wc_c[a][w];
      if (sensor && sensor->broken) {
        do_brake = true;
      } else {
        fwd = true;
        AddMotorTorque(a, w);
      }
    }
  }
  wheel_visuals.WheelMUpdate(wheel_table, {.drive = Drive(),
                                           .fwd = fwd,
                                           .play_idle = engine_sound.play_idle,
                                           .physics = Services().physics,
                                           .chassis_rb = chassis_rb.Get()});
  PullDistance();
  if (chassis) {
    const float y = chassis->Position().y;
    chassis_move_height = y - chassis_last_height;
    chassis_total_height += chassis_move_height * kFeetPerUnit;
    chassis_last_height = y;
  }
}

void vehicle::PullDistance() {
  if (kelm_ref->done || !sled.sled) return;
  const int state = kelm_ref->state;
  if (state != TruckHost::STATE_PULL && state != TruckHost::STATE_PRACTICE_PULL) return;
  const Vec3 at = sled.sled->Position();
  const float now = state == TruckHost::STATE_PULL ? at.z : at.x;
  if (rig_settle_left > 0) {
    // The chain draws the sled about a unit forward as the rig settles onto its springs: that is not pulling.
    rig_settle_left -= tractor_physics_wait_timer < 0 ? kStepTime : 0;
    chassis_last = now;
    return;
  }
  chassis_move = std::abs(now - chassis_last);
  chassis_total += chassis_move * kFeetPerUnit;
  chassis_last = now;
}

void vehicle::AddMotorTorque(int a, int w) {
  Handle<WheelCollider> collider = wheels.wheel_wc[a][w];
  if (!collider) return;
  if (crashed) {
    collider->motor_torque = 0;
    collider->brake_torque = kWreckBrake;
    return;
  }
  const float limit = motortorque_max + motortorque_max_parts + (tug_boost_left > 0 ? tug_boost_amount : 0);
  collider->motor_torque = std::clamp(motor * motor_max, -limit, limit) * (1 - clutchdiff);
  clutchdiff *= 0.99f;
}

void vehicle::NeutralMotorTorque(int a, int w) {
  Handle<WheelCollider> collider = wheels.wheel_wc[a][w];
  if (!collider) return;
  collider->motor_torque = crashed ? 0 : kFreeWheelTorque;
  collider->brake_torque = crashed ? kWreckBrake : 0;
}

void vehicle::WheelieTorque() {
  if (created && gear == 1 && !has_fork) {
    const float h = (EulerAngles(chassis->LocalRotation()).y + base_rotation.y - 270) * kDegToRad;
    const float factor = motor / motortorque_max / (chassis_rb->Speed() + 1) * Vehicles::motortorque_max[c][i];
    wheelie_torque.x -= std::sin(h) * factor;
    wheelie_torque.z -= std::cos(h) * factor;
    rad = h;
    chassis_rb->AddTorque(wheelie_torque);
  }
  if (glm::length(wheelie_torque) > kSmallestTorque) wheelie_torque *= kTorqueDecay;
}

void vehicle::AntiRollTorque() {
  const Ray ray{chassis->Position(), truck ? truck->Up() : chassis->Up()};
  const auto hit = Services().physics.Raycast(ray, kAntiRollRay);
  if (hit && hit->collider && !hit->collider->Owner().NameContains("truck")) {
    const float h = (EulerAngles(chassis->LocalRotation()).y + perpendicular_torque_direction) * kDegToRad;
    const float k = kAntiRollTorque / motortorque_max * Vehicles::motortorque_max[c][i];
    fix_torque.x += std::sin(h) * k;
    fix_torque.z += std::cos(h) * k;
    chassis_rb->AddTorque(fix_torque);
  }
  if (glm::length(fix_torque) > kSmallestTorque) fix_torque *= kAntiRollDecay;
}

void vehicle::ChainSnap() {
  if (!has_chain || kelm_ref->done || !sled.sled) return;
  if (GetHypot(chassis->Position(), sled.sled->Position()) <= start_hypot + kChainSnapMargin) return;
  chassis_rb->SetVelocity(chassis_rb->Velocity() * 0.5f);
  kelm_ref->done = true;
  if (sled.sled_hj) sled.sled_hj->SetBreakForce(0);
}

void vehicle::ShutOff() {
  if (has_fork) return;
  if (is_running && shutoff_timer <= 0) {
    if (fuel_type == FUEL_GAS) exhaust.StopSmoke();
    is_running = false;
    shutoff_timer = 0;
    shutoff_rate = kShutoffPitch;
    is_shuttingoff = true;
    clutch_touched = gas_touched = false;
  } else if (!is_running && is_shuttingoff && shutoff_timer <= 0) {
    Play(motor_audio, engine_sound.e_idle, shutoff_rate * 0.2f, shutoff_rate);
    shutoff_timer = shutoff_rate;
    if (shutoff_rate < kShutoffLast) {
      is_shuttingoff = false;
    } else {
      shutoff_rate *= kShutoffFade;
    }
  }
}

}  // namespace game
