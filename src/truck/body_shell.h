#pragma once

#include <array>
#include <vector>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace game {

class TruckHost;

// What the body shell needs of its truck, given once by the truck build. The three counters are the truck's own
// fields, which the shell lowers and sets; the truck outlives its shell.
struct ShellTruck {
  TruckHost* host = nullptr;
  Random* random = nullptr;  // the game's generator
  bool is_main = false;      // the farm truck: its body dents
  bool has_fork = false;     // the fork tractor: it takes knocks without a sound and without harm
  Handle<Object> chassis;
  Handle<RigidBody> chassis_rb;
  Handle<Object> truck;       // the body model
  Handle<Object> truck_mesh;  // the first object of the body hierarchy, whose first mesh dents
  Handle<AudioSource> audio;
  std::array<Clip, 5> crash;
  Clip e_explode;
  float* crash_count = nullptr;           // the allowance: each impact takes off the chassis speed
  bool* crashed = nullptr;                // set once the allowance is spent
  float* shell_collider_timer = nullptr;  // s: set to 5 at the wreck and whenever an unhurt shell leaves a contact
};

// The sensor on every truck's chassis. An impact dents the farm truck's body toward the contact, plays a crash for a
// hard knock, and lowers the truck's crash allowance by the chassis speed; when that is spent, the truck explodes.
class shellcollide final : public Behaviour {
 public:
  static constexpr float kWreckEndDelay = 5;  // s from the wreck to the end of its run

  // Binds the sensor to its truck and takes the body's mesh as it stands, undented.
  void Ready(const ShellTruck& v);

  bool collided = false;  // inside a trigger

  ShellTruck v;
  Handle<MeshRenderer> deformingMesh;  // draws the body's own copy of its mesh
  std::vector<Vec3> displacedVertices;
  std::vector<Vec3> vertexVelocities;  // toward the contacts, never damped

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& /*other*/) override { collided = true; }
  void OnTriggerExit(Collider& /*other*/) override { collided = false; }

  // Speeds each vertex toward `point` by `force` (negative), most near it.
  void AddDeformingForce(Vec3 point, float force);
  // Moves each vertex by its whole speed, so that a dent deepens with every later impact.
  void MoveVertices();

 private:
  float ChassisSpeed() const;
  void Crash(float speed);
};

}  // namespace game
