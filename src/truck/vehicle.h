#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"
#include "truck/body_shell.h"
#include "truck/drive_state.h"
#include "truck/engine_sound.h"
#include "truck/exhaust.h"
#include "truck/mud.h"
#include "truck/player_gauges.h"
#include "truck/sled_group.h"
#include "truck/truck_host.h"
#include "truck/tyre_marks.h"
#include "truck/wheel_group.h"
#include "truck/wheel_visuals.h"

namespace game {

// One truck or tractor in play: its build, its step once per physics step, and its removal. The controller writes
// the controls and reads the readouts; the wheel, sled and drive parts live in their own files.
class vehicle final : public Behaviour {
 public:
  static constexpr int FUEL_GAS = 0;
  static constexpr int FUEL_NITRO = 1;
  const int FRONT = 0;
  const int REAR = 1;

  // Identity and references.
  TruckHost* kelm_ref = nullptr;  // set by the spawner; outlives the truck
  int c = 0, i = 0;
  int m = 1;  // engine type 1..6
  int number = 0;
  int fuel_type = FUEL_GAS;
  int sled_texture = 0;
  Handle<AudioSource> audio, turbo_audio, motor_audio;
  Clip e_turbo, e_explode, overheat_ac;
  std::array<Clip, 5> crash;

  // Role flags.
  bool is_main = false;
  bool is_store = false;
  bool has_fork = false;
  bool is_tug = false;
  bool build_sled = false;
  bool chain_sled = false;
  bool is_dude = false;
  bool created = false;

  // Controls.
  float gas = 0.1f;
  int gear = 1;  // 1 forward, 0 neutral, -1 reverse
  float clutch = 0;
  float clutchlast = 0;
  float clutchdiff = 0;
  bool switch_gas = false;
  float switch_gas_dir = 0;  // 1 pressed, 0 released, -1 reverse
  bool switch_steer = false;
  float switch_steer_dir = 0;  // -1..1
  float steer = 0;             // degrees, positive to the right
  bool do_brake = true;
  float brake = 0;
  bool do_start = false;
  float shutoff_timer = 0;  // s
  bool stop_tug_progress = true;
  float tug_boost = 0;  // torque-limit bonus of the tug boost
  bool clutch_touched = false, gas_touched = false, pull_started = false;
  bool onDirt = true;
  bool is_oob = false;

  // Readouts.
  float chassis_total = 0;         // pull distance, feet
  float chassis_last = 0;          // sled coordinate on the pull axis at the last step
  float chassis_move = 0;          // sled travel of the last step, units
  float chassis_total_height = 0;  // feet
  float chassis_last_height = 0;
  float chassis_move_height = 0;
  float temp = 0.05f;
  float damage = 0;
  float rpm = 0.2f;
  int turbo = 0;
  float turbo_boost = 0.01f;
  bool crashed = false;
  bool is_running = true;
  float value = 0;  // dollars
  Vec3 wheelie_torque{0};
  float crash_count = 50;  // the body shell's allowance: each knock takes off the chassis speed
  float motor = 0;

  // Drive model.
  float power = 0;
  float motortorque_max = 0;
  float motortorque_max_parts = 0;
  float damage_rate_parts = 0, temp_rate_parts = 0;
  float boost_max = 0;
  float motor_max = 1;
  float brake_max = 100;
  float TEMP_COOL_RATE = 0.001f;
  float temp_bonus = 0;
  bool fwd = false;
  float shell_collider_timer = 5;  // s
  Vec3 base_rotation{0};
  Vec3 sled_home{0};

  // Parts.
  Handle<Object> root;  // g, the truck's root object
  Handle<Object> chassis, chassis_m;
  Handle<RigidBody> chassis_rb;
  Handle<HingeJoint> chassis_hj;
  Handle<Object> truck;
  std::vector<Handle<Object>> truck_m;
  Handle<MeshCollider> truck_mc;
  // The wheelie bar behind the rear tyres: a body of its own, fixed to the chassis, so that its meeting the ground
  // is no knock on the body shell.
  Handle<Object> wheelie_bar;
  Handle<RigidBody> wheelie_bar_rb;
  Handle<MeshCollider> wheelie_bar_mc;
  Handle<FixedJoint> wheelie_bar_fj;
  Handle<Object> dude_go;
  Handle<Animator> an;
  std::array<Handle<Object>, 3> weight;
  std::array<Handle<RigidBody>, 3> weight_rb;
  std::array<Handle<FixedJoint>, 3> weight_fj;
  Handle<Object> fork_headlight_go;
  Handle<Light> fork_headlight;

  WheelGroup wheels;
  WheelTable wheel_table;  // the same wheels, as the wheel visuals, mud and marks read them
  SledGroup sled;
  Handle<shellcollide> shell;

  // Sound and sights.
  EngineSound engine_sound;
  Exhaust exhaust;
  WheelVisuals wheel_visuals;
  TireMudBits mud;
  TireMarks tire_marks;
  // The controls and readouts that the sound and sights follow, as they stand.
  DriveState Drive() const;

  // The build and the removal.
  void TruckCreate(int locked, int num, Handle<Object> g, int c, int i, int r, int t, int level, Vec3 position,
                   Vec3 base_rotation, bool build_sled, bool chain_sled, int sled_texture);
  void SetTextures(bool o);
  void SetMotor();
  void AddSpot();
  void DoAnimation(int speed, const std::string& trigger);
  void TruckDestroy();
  // Stands the truck on the ground under it, once, before it first moves; the first truck step does it when nothing
  // has. A tug-of-war truck is stood on its deck at its springs' sag.
  void SetDownOnGround();

  // The truck step and its parts.
  void Step() override;
  void StepWheel();
  void AddMotorTorque(int a, int w);
  void NeutralMotorTorque(int a, int w);
  static float GetHypot(Vec3 s, Vec3 e);

  // Wheels and suspension.
  void CreateWheels();
  void SetWheelSize(float amt);
  void SetWheelFrictionCurve();
  void SetMainJointSpring();
  void SetJointSpring();
  void SetSuspensionDistance(float amt);
  void AdjustJointSpring(int axle, float spring);
  void SetWheelBreakforce();

  // The weight sled and the chain.
  void CreateSled(int s, int sw);
  bool BuildSledBody(int s);
  void BuildSledPan();
  void WeighSled();
  void BuildSledRearWheels();
  void BuildSledFrontWheels(int sw);
  void BuildWeightBox(int s);
  void CreateChain();
  void StepSled();

  TruckServices Services() const { return kelm_ref->Services(); }
  // What the truck is to the game; the truck that the player drives is the one whose gauges, saves and charges count.
  TruckRole Role() const { return {number, is_main, has_fork, is_store}; }
  bool IsPlayerTruck() const { return PlayerDrives(*kelm_ref, Role()); }
  // The damage bars and the repair offer, which only the truck that the player drives moves.
  PlayerGauges Gauges() const { return PlayerGauges(*kelm_ref, Role()); }

 private:
  void Settle();
  float MassOnEachWheel() const;
  void HoldParts(bool hold);
  void DriveBranch();
  void IdleBranch();
  void Overheat();
  void Explode();
  void Turbo();
  void Brake();
  void Wreck();
  void WheelieTorque();
  void AntiRollTorque();
  void ChainSnap();
  void ShutOff();
  void PullDistance();
  void LoadSled();
  void WeightTransfer();
  void FoldFrontWheels();
  void ReturnSledHome();
  void BuildChassis(Vec3 position);
  void BuildBody(Vec3 position);
  void BuildBallast();
  void BuildDriver();
  void ReadParts();
  void ShapeHull();
  void BuildWheelieBar();
  void AddShellSensor();
  void AllocateWheels();
  bool BuildWheelLooks(int a, int w, Vec3 at, float side);
  void BuildWheelBody(int a, int w);
  void FillWheelTable();
  void EngineSoundStep();
  void StartEngineEmitters();

  std::string current_trigger;
  float turbo_wait = 0;
  float overheat_wait = 0.25f;
  float slip = 0;
  float rad = 0;
  Vec3 fix_torque{0};
  float perpendicular_torque_direction = 90;
  float tractor_physics_wait_timer = 1;
  bool set_down = false;  // the truck has been lifted clear of the ground it was set into, if it was
  bool is_shuttingoff = false;
  float shutoff_rate = 1;
  bool has_chain = false;
  bool start_hypot_set = false;
  float start_hypot = 0;
  bool flames_hidden = false;
  float rig_settle_left = 1;  // s after the settle delay in which the sled's travel is not pull distance
  float tug_boost_amount = 0;
  float tug_boost_left = 0;  // s
  Vec3 spawn_position{0};
};

}  // namespace game
