#pragma once

#include <array>
#include <memory>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace game {

// The sensor on each drop weight. Nothing reads it.
class sledweightcollide final : public Behaviour {
 public:
  bool collided = false;

  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

inline constexpr int kDropWeights = 6;
inline constexpr int kChainLinks = 12;

template <class T>
using SledWheels = std::array<std::array<std::array<T, 2>, 2>, 3>;  // [row][pair][side]

// The weight sled and the pull chain of a truck.
struct SledGroup {
  Handle<Object> sled;
  Handle<MeshCollider> sled_mc;
  Handle<RigidBody> sled_rb;
  Handle<HingeJoint> sled_hj;
  Handle<Object> sledpan;
  Handle<CapsuleCollider> sled_pan_f_cc, sled_pan_r_cc;
  std::shared_ptr<PhysicMaterial> sled_pan_pm;
  SledWheels<Handle<Object>> sledwheel, sledtire, sledwheel_m, sledtire_m;
  SledWheels<Handle<MeshCollider>> sledwheel_mc;
  std::array<Handle<Object>, 2> sledwheel_front, sledtire_front;
  std::array<float, 2> sledwheel_front_rotation{90, -90};  // degrees
  bool sledwheel_front_rotated = true;
  Handle<Object> weightbox;
  std::array<Handle<BoxCollider>, 5> weightbox_bc;
  std::array<Handle<Object>, kDropWeights> sledweight;
  std::array<Handle<RigidBody>, kDropWeights> sledweight_rb;
  std::array<Handle<BoxCollider>, kDropWeights> sledweight_bc;
  std::array<Handle<sledweightcollide>, kDropWeights> sledweight_swc;
  std::array<Handle<Object>, kChainLinks> sledchain_go, sledchain_m;
  std::array<Handle<RigidBody>, kChainLinks> sledchain_rb;
  std::array<Handle<HingeJoint>, kChainLinks> sledchain_hj;
  bool do_add_weight = false;
  int this_sled_weight_added = 0;  // pounds counted for the drop weight that is falling
  int sledweightcollide_check = 0;
  float sledpan_rate = 600;  // sled travel for each unit that the pan sinks
};

}  // namespace game
