#include "engine/physics/world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/hull_triangle.h"

namespace engine {
namespace {

bool IsTrigger(const Party& party) {
  return party.collider != nullptr && party.collider->trigger;
}

// A body's hull without a collider (a chain link) meets nothing. Its pairs stay in the broadphase, so that the
// others keep their order, and with it the order that the solver takes their contacts in.
bool IsBare(const btCollisionObject& object) {
  const auto* party = static_cast<const Party*>(object.getUserPointer());
  return party != nullptr && party->collider == nullptr && party->body->colliders.empty();
}

// Which pairs the simulation looks at. Solid pairs need something that the simulation moves; triggers need a body
// on either side, kinematic or not.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a =
        static_cast<const Party*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
    const auto* b =
        static_cast<const Party*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
    if (a == nullptr || b == nullptr) return false;
    if (a->body != nullptr && a->body == b->body) return false;
    if (IsTrigger(*a) || IsTrigger(*b)) {
      if (a->body == nullptr && b->body == nullptr) return false;
    } else {
      const bool a_moves = a->body != nullptr && a->collider == nullptr && a->body->IsDynamic();
      const bool b_moves = b->body != nullptr && b->collider == nullptr && b->body->IsDynamic();
      if (!a_moves && !b_moves) return false;
    }
    return !world_.IsIgnored(a->collider, b->collider);
  }

 private:
  const PhysicsWorld& world_;
};

// A body asleep on fixed ground is left alone until it wakes; triggers are still told of it. A trigger's pair is
// tested for overlap here, and its contact search (TriggerDispatcher) finds nothing.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (IsBare(*a) || IsBare(*b)) return;
  if (IsTriggerPair(*a, *b)) {
    if (dispatcher.needsCollision(a, b)) {
      const auto* party = static_cast<const Party*>(a->getUserPointer());
      (party->collider != nullptr ? party->collider->world : party->body->world).FindOverlaps(*a, *b);
    }
  }
  const auto asleep_on_ground = [](const btCollisionObject& body, const btCollisionObject& ground) {
    const auto* party = static_cast<const Party*>(ground.getUserPointer());
    return !body.isActive() && party->body == nullptr && !party->collider->trigger;
  };
  if (asleep_on_ground(*a, *b) || asleep_on_ground(*b, *a)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

const Collider::State* ColliderOfShape(const btCollisionShape* shape) {
  return static_cast<const Collider::State*>(shape->getUserPointer());
}

// For pairs within a hull: the world's pair filter only sees whole hulls.
bool ChildPairCollides(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  const Collider::State* a = ColliderOfShape(shape0);
  const Collider::State* b = ColliderOfShape(shape1);
  return a == nullptr || b == nullptr || !a->world.IsIgnored(a, b);
}

float FrictionOf(const btCollisionObjectWrapper* wrapper) {
  if (const Collider::State* collider = ColliderOfShape(wrapper->getCollisionShape())) return collider->Friction();
  const auto* party = static_cast<const Party*>(wrapper->getCollisionObject()->getUserPointer());
  if (party != nullptr && party->collider != nullptr) return party->collider->Friction();
  return PhysicMaterial{}.dynamic_friction;
}

// Friction is the product of the two colliders' own, read afresh for every contact.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                      const btCollisionObjectWrapper* wrapper1, int, int) {
  point.m_combinedFriction = FrictionOf(wrapper0) * FrictionOf(wrapper1);
  point.m_combinedRestitution = 0;
  return true;
}

// The pools of contacts and of pair tests are made whole at the start: a pull's few dozen bodies meet in a few
// hundred pairs at most, and one that outgrows its pool takes from the heap instead.
std::unique_ptr<btDefaultCollisionConfiguration> Configuration() {
  constexpr int kPooled = 1024;
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooled;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooled;
  return std::make_unique<btDefaultCollisionConfiguration>(info);
}

// The library's solver, but for one walk in every iteration: over the joints, asking each to solve itself the way
// that joints did before they gave the solver rows. None of ours does (they all give rows), so the walk, twice a
// body lookup and a call for every joint thirty times a sub-step, is left out. Their rows are solved as before.
class Solver final : public btSequentialImpulseConstraintSolver {
 public:
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int body_count,
                                btPersistentManifold** manifolds, int manifold_count, btTypedConstraint** /*joints*/,
                                int /*joint_count*/, const btContactSolverInfo& info, btIDebugDraw* draw) override {
    return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, body_count, manifolds,
                                                                     manifold_count, nullptr, 0, info, draw);
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(Configuration()),
      penetration_(std::make_unique<btGjkEpaPenetrationDepthSolver>()),
      hull_triangle_(std::make_unique<HullTriangleAlgorithm::CreateFunc>(penetration_.get())),
      dispatcher_(std::make_unique<TriggerDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<PairFilter>(*this)),
      solver_(std::make_unique<Solver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
  gCompoundChildShapePairCallback = ChildPairCollides;
  gCompoundCompoundChildShapePairCallback = ChildPairCollides;
  gContactAddedCallback = CombineMaterials;
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  dispatcher_->setNearCallback(NearCallback);
  dispatcher_->registerCollisionCreateFunc(CUSTOM_POLYHEDRAL_SHAPE_TYPE, TRIANGLE_SHAPE_PROXYTYPE,
                                           hull_triangle_.get());
  world_->setGravity({0, -kGravity, 0});
  world_->getSolverInfo().m_numIterations = kSolverIterations;
  gDeactivationTime = kSleepAfter;
}

PhysicsWorld::~PhysicsWorld() {
  for (Joint::State* joint : joints_) {
    if (joint->constraint) world_->removeConstraint(joint->constraint.get());
  }
  for (Collider::State* collider : colliders_) TakeOut(*collider);
  for (RigidBody::State* body : bodies_) TakeOut(*body);
}

void PhysicsWorld::Step() {
  for (Collider::State* collider : colliders_) {
    if (collider->Owner().IsShown() && collider->IsShapeStale()) changed_ = true;
  }
  Rebuild();
  FollowObjects();
  for (int sub_step = 0; sub_step < kSubSteps; ++sub_step) SubStep(sub_step);
  for (RigidBody::State* body : bodies_) {
    body->force = Vec3{0};
    body->torque = Vec3{0};
  }
  WriteBack();
  BreakJoints();
  notifications_.Send();
}

// The inverse of a body's pose, as FollowObjects has just found it for a body in the world.
btTransform PhysicsWorld::FromWorld(const RigidBody::State& body) {
  return body.in_world ? body.from_world : body.FromObject(body.Owner().WorldPose()).inverse();
}

void PhysicsWorld::FollowObjects() {
  bool ground_moved = false;
  for (RigidBody::State* body : bodies_) {
    if (!body->in_world) continue;
    const btTransform placed = body->FromObject(body->Owner().WorldPose());
    if (body->kinematic) {
      body->kinematic_from = body->body->getWorldTransform();
      body->kinematic_to = placed;
    } else if (body->Owner().PoseVersion() != body->pose_version) {
      body->body->setCenterOfMassTransform(placed);
      body->body->activate();
    }
    body->from_world = placed.inverse();
    bool moved = false;
    for (size_t child = 0; child < body->colliders.size(); ++child) {
      Collider::State& collider = *body->colliders[child];
      const btTransform in_body = body->from_world * ToBt(collider.WorldPose());
      const btTransform& now = body->hull.getChildTransform(static_cast<int>(child));
      if ((in_body.getOrigin() - now.getOrigin()).length2() > 1e-10 ||
          (in_body.getRotation() - now.getRotation()).length2() > 1e-10) {
        body->hull.updateChildTransform(static_cast<int>(child), in_body, false);
        moved = true;
      }
    }
    if (moved) {
      body->hull.recalculateLocalAabb();
      body->body->activate();
    }
  }
  for (Collider::State* collider : colliders_) {
    if (!collider->in_world) continue;
    if (collider->body != nullptr) {
      collider->in_body = FromWorld(*collider->body) * ToBt(collider->WorldPose());
    } else {
      // Fixed ground moved by hand: whatever slept on it wakes.
      const btTransform placed = ToBt(collider->WorldPose());
      if (!collider->trigger && !(placed == collider->own->getWorldTransform())) ground_moved = true;
      collider->own->setWorldTransform(placed);
    }
  }
  if (ground_moved) WakeAll();
  for (WheelCollider::State* wheel : wheels_) {
    if (wheel->body == nullptr) continue;
    wheel->in_body = FromWorld(*wheel->body) * ToBt(wheel->Owner().WorldPose());
  }
}

void PhysicsWorld::SubStep(int index) {
  const double share = static_cast<double>(index + 1) / kSubSteps;
  for (RigidBody::State* body : bodies_) {
    if (!body->in_world) continue;
    if (body->kinematic) {
      btTransform between;
      between.setOrigin(body->kinematic_from.getOrigin().lerp(body->kinematic_to.getOrigin(), share));
      between.setRotation(body->kinematic_from.getRotation().slerp(body->kinematic_to.getRotation(), share));
      body->body->setWorldTransform(between);
      continue;
    }
    body->body->applyCentralForce(ToBt(body->force));
    body->body->applyTorque(ToBt(body->torque));
  }
  StepWheels(*this, wheels_, kSubStepTime);
  MoveTriggers();
  world_->stepSimulation(kSubStepTime, 0, kSubStepTime);
  for (RigidBody::State* body : bodies_) {
    if (body->in_world && !body->kinematic) ApplyDrag(*body);
  }
  notifications_.Gather(*dispatcher_, index);
  for (Joint::State* joint : joints_) {
    if (joint->constraint && !joint->constraint->isEnabled() && !joint->broken) {
      joint->broken = true;
      broken_.emplace_back(&joint->component);
    }
  }
}

void PhysicsWorld::ApplyDrag(RigidBody::State& body) const {
  // The drag is given for a whole step: each sub-step takes its root.
  const auto factor = [](float drag) {
    return std::pow(std::max(0.0, 1.0 - double{drag} * kStepTime), 1.0 / kSubSteps);
  };
  body.body->setLinearVelocity(body.body->getLinearVelocity() * factor(body.drag));
  body.body->setAngularVelocity(body.body->getAngularVelocity() * factor(body.angular_drag));
}

void PhysicsWorld::MoveTriggers() {
  for (Collider::State* collider : colliders_) {
    if (collider->in_world && collider->body != nullptr) {
      collider->own->setWorldTransform(collider->body->body->getWorldTransform() * collider->in_body);
    }
  }
}

void PhysicsWorld::WriteBack() {
  std::vector<RigidBody::State*> order = bodies_;
  std::ranges::stable_sort(order, {}, &RigidBody::State::depth);
  for (RigidBody::State* body : order) {
    if (body->in_world && !body->kinematic) body->Owner().SetWorldPose(body->ToObject(body->body->getWorldTransform()));
  }
  for (RigidBody::State* body : bodies_) body->pose_version = body->Owner().PoseVersion();
}

void PhysicsWorld::BreakJoints() {
  std::vector<Handle<Joint>> broken = std::move(broken_);
  broken_.clear();
  for (const Handle<Joint>& joint : broken) {
    if (!joint) continue;
    const Handle<Object> owner = &joint->Owner();
    Destroy(joint);
    if (!owner || !owner->IsShown()) continue;
    const std::vector<Handle<Behaviour>> behaviours(owner->Behaviours().begin(), owner->Behaviours().end());
    for (const Handle<Behaviour>& behaviour : behaviours) {
      if (behaviour) behaviour->OnJointBreak();
    }
  }
}

void PhysicsWorld::Ignore(Collider::State& a, Collider::State& b) {
  if (!IsIgnored(&a, &b)) {
    a.ignored.push_back(b.id);
    b.ignored.push_back(a.id);
  }
  // A pair already found by the broadphase stays until it is dropped.
  if (a.in_world && b.in_world) {
    broadphase_->getOverlappingPairCache()->removeOverlappingPair(a.own->getBroadphaseHandle(),
                                                                  b.own->getBroadphaseHandle(), dispatcher_.get());
  }
}

void PhysicsWorld::FindOverlaps(const btCollisionObject& a, const btCollisionObject& b) {
  engine::FindOverlaps(a, b, notifications_);
}

bool PhysicsWorld::IsIgnored(const Collider::State* a, const Collider::State* b) const {
  return a != nullptr && b != nullptr && std::ranges::find(a->ignored, b->id) != a->ignored.end();
}

PhysicsCounts PhysicsWorld::Counts() const {
  PhysicsCounts counts;
  for (const RigidBody::State* body : bodies_) {
    if (!body->in_world) continue;
    ++counts.bodies;
    if (body->body->isActive()) ++counts.awake;
  }
  for (const Collider::State* collider : colliders_) {
    if (collider->in_world) ++counts.alone;
  }
  counts.pairs = broadphase_->getOverlappingPairCache()->getNumOverlappingPairs();
  counts.manifolds = dispatcher_->getNumManifolds();
  for (int index = 0; index < counts.manifolds; ++index) {
    counts.points += dispatcher_->getManifoldByIndexInternal(index)->getNumContacts();
  }
  return counts;
}

RigidBody::State* PhysicsWorld::Find(const RigidBody* body) const {
  const auto found = body_of_.find(body);
  return found == body_of_.end() ? nullptr : found->second;
}

Collider::State* PhysicsWorld::Find(const Collider* collider) const {
  const auto found = collider_of_.find(collider);
  return found == collider_of_.end() ? nullptr : found->second;
}

Physics::Physics() : world_(std::make_unique<PhysicsWorld>()) {}

Physics::~Physics() = default;

void Physics::Step() {
  world_->Step();
}

PhysicsCounts Physics::Counts() const {
  return world_->Counts();
}

void Physics::IgnoreCollision(Collider& a, Collider& b) {
  Collider::State* state_a = world_->Find(&a);
  Collider::State* state_b = world_->Find(&b);
  if (state_a != nullptr && state_b != nullptr) world_->Ignore(*state_a, *state_b);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float max_distance) {
  return world_->Raycast(ray, max_distance);
}

}  // namespace engine
