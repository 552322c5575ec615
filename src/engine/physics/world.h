#pragma once

// The inside of the physics: what each component keeps, and the world that steps them. Only for this folder.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/convert.h"
#include "engine/physics/joint.h"
#include "engine/physics/notifications.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"

namespace engine {

inline constexpr int kSubSteps = 4;
inline constexpr int kSolverIterations = 30;
inline constexpr double kSubStepTime = double{kStepTime} / kSubSteps;
// A body that moves slower than this, and turns slower, for kSleepAfter seconds sleeps until something wakes it: a
// touch from a body that is awake, a joint, a push, a move by hand or a change to the world's make-up.
inline constexpr double kSleepSpeed = 0.01;  // units a second
inline constexpr double kSleepTurn = 0.01;   // radians a second
inline constexpr double kSleepAfter = 2;     // seconds

// What one simulated thing stands for: a body's hull (no collider), a fixed collider (no body), or a trigger.
struct Party {
  RigidBody::State* body = nullptr;
  Collider::State* collider = nullptr;
};

struct RigidBody::State {
  State(PhysicsWorld& world, RigidBody& component, float mass);
  ~State();

  Object& Owner() const { return component.Owner(); }
  bool IsDynamic() const { return !kinematic; }
  // Between the object's pose and the simulated one, which sits at the centre of mass.
  btTransform FromObject(const Pose& pose) const;
  Pose ToObject(const btTransform& transform) const;

  PhysicsWorld& world;
  RigidBody& component;
  uint32_t id;
  float mass;
  float drag = 0;
  float angular_drag = 0.05f;
  bool kinematic = false;
  std::optional<Vec3> center_of_mass;
  std::optional<Vec3> inertia_box;
  Vec3 force{0};
  Vec3 torque{0};

  btCompoundShape hull{false};
  std::unique_ptr<btRigidBody> body;
  Party party;
  Vec3 com{0};  // the centre of mass in use, in the object's unscaled frame
  bool in_world = false;
  bool dirty = true;     // its hull or mass needs building again
  bool rebuilt = false;  // in the latest rebuild, so its joints need new frames
  uint32_t pose_version = 0;
  btTransform kinematic_from;
  btTransform kinematic_to;
  btTransform from_world;  // the inverse of its pose as the latest FollowObjects found it, while in the world
  int depth = 0;
  std::vector<Collider::State*> colliders;  // those in the hull, in its order
  std::vector<RigidBody::State*> vehicle;   // the bodies held to it by fixed joints, itself included
  int wheel_count = 0;
};

enum class ShapeKind { kBox, kSphere, kCapsule, kMesh };

struct Collider::State {
  State(PhysicsWorld& world, Collider& component, ShapeKind kind);
  ~State();

  Object& Owner() const { return component.Owner(); }
  // Where the shape sits in the world, with its object's scale left out.
  Pose WorldPose() const;
  bool IsShapeStale() const;
  void BuildShape();
  float Friction() const { return material ? material->dynamic_friction : PhysicMaterial{}.dynamic_friction; }
  float StaticFriction() const { return material ? material->static_friction : PhysicMaterial{}.static_friction; }

  PhysicsWorld& world;
  Collider& component;
  uint32_t id;
  ShapeKind kind;
  Vec3 center{0};
  Vec3 size{1};
  float radius = 0.5f;
  float height = 1;
  Axis axis = Axis::kY;
  std::shared_ptr<const Mesh> mesh;
  MeshShape mesh_shape = MeshShape::kConvex;
  bool trigger = false;
  std::shared_ptr<const PhysicMaterial> material;

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles;
  Vec3 built_scale{0};
  float built_radius = 0;
  RigidBody::State* body = nullptr;        // the body whose hull holds it, or that carries its trigger
  std::unique_ptr<btCollisionObject> own;  // for fixed ground and triggers
  Party party;
  bool in_world = false;  // as an object of its own
  bool in_hull = false;
  uint32_t pose_version = 0;
  btTransform in_body;  // relative to its body's centre of mass
  // The colliders that it passes through, by id: asked for every pair of pieces in every sub-step, and few.
  std::vector<uint32_t> ignored;
};

enum class JointKind { kFixed, kHinge };

struct Joint::State {
  State(PhysicsWorld& world, Joint& component, JointKind kind);
  ~State();

  Object& Owner() const { return component.Owner(); }
  // Takes down where the two stand now.
  void Capture();

  PhysicsWorld& world;
  Joint& component;
  uint32_t id;
  JointKind kind;
  Handle<RigidBody> connected;
  Vec3 anchor{0};
  Vec3 axis = kRight;
  std::optional<Vec3> connected_anchor;
  bool given_anchor = false;
  Quat relative_rotation = kNoRotation;  // of its object, in the connected object's frame
  bool captured = false;
  float break_force = kInfinity;
  int solver_iterations = kSolverIterations;

  std::unique_ptr<btTypedConstraint> constraint;
  RigidBody::State* own_body = nullptr;
  RigidBody::State* other_body = nullptr;
  bool broken = false;
};

struct WheelCollider::State {
  State(PhysicsWorld& world, WheelCollider& component);

  Object& Owner() const { return component.Owner(); }

  PhysicsWorld& world;
  WheelCollider& component;
  uint32_t id;
  RigidBody::State* body = nullptr;
  btTransform in_body;  // the top of the travel, relative to the body's centre of mass
  double spin = 0;      // radians a second
  std::optional<WheelHit> hit;
};

struct RayResult {
  btVector3 point;
  btVector3 normal;
  double fraction = 1;
  Collider::State* collider = nullptr;
  const btCollisionObject* object = nullptr;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  btDiscreteDynamicsWorld& Bullet() { return *world_; }
  uint32_t NextId() { return next_id_++; }
  void MarkChanged() { changed_ = true; }
  // A body's centre of mass has moved within it: only its joints need new frames.
  void MarkMoved() { reframe_ = true; }

  void Add(RigidBody::State& body);
  void Remove(RigidBody::State& body);
  void Add(Collider::State& collider);
  void Remove(Collider::State& collider);
  void Add(Joint::State& joint);
  void Remove(Joint::State& joint);
  void Add(WheelCollider::State& wheel);
  void Remove(WheelCollider::State& wheel);
  RigidBody::State* Find(const RigidBody* body) const;
  Collider::State* Find(const Collider* collider) const;

  void Step();
  PhysicsCounts Counts() const;
  // The nearest hit that counts, skipping the bodies given.
  std::optional<RayResult> CastRay(const btVector3& from, const btVector3& to,
                                   const std::vector<RigidBody::State*>& skip = {}) const;
  std::optional<RaycastHit> Raycast(const Ray& ray, float max_distance);
  // The ground below the top of a wheel's travel, from `above` higher up to the end of its reach, blind to its vehicle.
  std::optional<RayResult> GroundBelow(WheelCollider::State& wheel, double above, double beyond);

  void Ignore(Collider::State& a, Collider::State& b);
  bool IsIgnored(const Collider::State* a, const Collider::State* b) const;
  // A pair with a trigger on a side, found by the broadphase in a sub-step: which of their colliders overlap.
  void FindOverlaps(const btCollisionObject& a, const btCollisionObject& b);

 private:
  void Rebuild();
  void RebuildBody(RigidBody::State& body);
  void PlaceCollider(Collider::State& collider);
  void TakeOut(Collider::State& collider);
  void TakeOut(RigidBody::State& body);
  void RebuildJoints();
  void ReframeJoints();
  void RebuildVehicles();
  // Who may sleep: only free bodies, neither kinematic nor on wheels nor held by a joint. Wakes them all.
  void WakeAll() { Wake(false); }
  // The same, but a body asleep away from wherever something was taken out or put in since the last rebuild sleeps
  // on: a truck brought to the farm leaves the bales of the field at rest.
  void WakeNearChanges() { Wake(true); }
  void Wake(bool near_changes_only);
  // Where something was taken out of the world or put in, for the next rebuild's waking.
  void NoteChange(const btCollisionObject& object);
  bool NearChange(const btCollisionObject& object) const;
  void FollowObjects();
  static btTransform FromWorld(const RigidBody::State& body);
  void SubStep(int index);
  void ApplyDrag(RigidBody::State& body) const;
  void MoveTriggers();
  void WriteBack();
  void BreakJoints();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btConvexPenetrationDepthSolver> penetration_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> hull_triangle_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  uint32_t next_id_ = 1;
  bool changed_ = true;
  bool reframe_ = false;
  std::vector<std::pair<btVector3, btVector3>> changes_;  // bounds, since the last rebuild
  std::vector<RigidBody::State*> bodies_;
  std::vector<Collider::State*> colliders_;
  std::vector<Joint::State*> joints_;
  std::vector<WheelCollider::State*> wheels_;
  std::unordered_map<const RigidBody*, RigidBody::State*> body_of_;
  std::unordered_map<const Collider*, Collider::State*> collider_of_;
  std::vector<Handle<Joint>> broken_;
  Notifications notifications_;
};

// The simulation's contact search, but for a pair with a trigger on a side: that pair is only tested for overlap
// (FindOverlaps), and its search is a stand-in that finds nothing.
class TriggerDispatcher final : public btCollisionDispatcher {
 public:
  explicit TriggerDispatcher(btCollisionConfiguration* configuration);
  btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                      btPersistentManifold* shared, ebtDispatcherQueryType query) override;
};

// Whether either side is a trigger.
bool IsTriggerPair(const btCollisionObject& a, const btCollisionObject& b);
// Tells the notifications which colliders of the two overlap, margins included.
void FindOverlaps(const btCollisionObject& a, const btCollisionObject& b, Notifications& notifications);

// The wheels' part of a sub-step: their springs, spin and grip, as forces on the bodies for the coming sub-step.
void StepWheels(PhysicsWorld& world, const std::vector<WheelCollider::State*>& wheels, double time);

}  // namespace engine
