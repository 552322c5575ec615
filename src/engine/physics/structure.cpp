// Who belongs to whom: colliders to bodies, bodies to the world, joints between bodies. Rebuilt whenever something
// is added, removed, hidden, shown or moved to another parent.

#include <algorithm>
#include <unordered_set>

#include "engine/physics/world.h"

namespace engine {
namespace {

// All bits set: as a filter mask it pairs an object with objects of every group, so static
// colliders and kinematic bodies also meet one another.
constexpr int kEverything = -1;
// Units beyond a sleeping body's bounds within which something taken out or put in wakes it: more than any contact is
// kept at.
constexpr double kWakeReach = 0.1;
// Inertia of a body with nothing to go by: that of a solid ball of this radius.
constexpr double kBareBodyRadius = 0.5;

// Null when there is no body at or above the object. Callers rely on that: such a collider stands
// in the world on its own, and such a wheel does nothing.
RigidBody::State* NearestBody(const PhysicsWorld& world, const Object& object) {
  return world.Find(object.GetInParents<RigidBody>().Get());
}

// Counts the parents: 0 for an object at the root, 2 for the child of a root's child.
int Depth(const Object& object) {
  int depth = 0;
  for (Handle<Object> above = object.Parent(); above; above = above->Parent()) ++depth;
  return depth;
}

// A solid box has m/12 x (the sum of the squares of the other two sides) about each axis. Mass 12
// and size (1, 2, 3) give (13, 10, 5).
btVector3 BoxInertia(double mass, const btVector3& size) {
  const btVector3 squared = size * size;
  return btVector3{squared.y() + squared.z(), squared.x() + squared.z(), squared.x() + squared.y()} * (mass / 12);
}

}  // namespace

// Only registers the body. The next Rebuild finds it shown but not in the world, marks it dirty
// and puts it in. The lists hold plain pointers, so the state must be removed before it is
// destroyed.
void PhysicsWorld::Add(RigidBody::State& body) {
  bodies_.push_back(&body);
  body_of_[&body.component] = &body;
  body.Owner().SmoothBetweenSteps();
  changed_ = true;
}

// Clears every pointer to the body at once, since the state may be gone before the next Rebuild.
// Its colliders stay registered without a body, and that Rebuild gives them to the next body above
// or to the world.
void PhysicsWorld::Remove(RigidBody::State& body) {
  // Constraints refer to the Bullet bodies, so they go before the body leaves the world.
  for (Joint::State* joint : joints_) {
    if (joint->own_body == &body || joint->other_body == &body) {
      world_->removeConstraint(joint->constraint.get());
      joint->constraint.reset();
      joint->own_body = joint->other_body = nullptr;
    }
  }
  for (Collider::State* collider : colliders_) {
    if (collider->body != &body) continue;
    TakeOut(*collider);
    collider->body = nullptr;
    collider->in_hull = false;
  }
  for (WheelCollider::State* wheel : wheels_) {
    if (wheel->body == &body) wheel->body = nullptr;
  }
  // The wheels' rays and the sharing out of their push read these lists, so none may keep the
  // pointer until the next rebuild.
  for (RigidBody::State* other : bodies_) std::erase(other->vehicle, &body);
  TakeOut(body);
  std::erase(bodies_, &body);
  body_of_.erase(&body.component);
  changed_ = true;
}

void PhysicsWorld::Add(Collider::State& collider) {
  colliders_.push_back(&collider);
  collider_of_[&collider.component] = &collider;
  changed_ = true;
}

void PhysicsWorld::Remove(Collider::State& collider) {
  // Read first, because TakeOut clears in_hull.
  const bool in_hull = collider.in_hull && collider.body != nullptr;
  TakeOut(collider);
  // Must come before RebuildBody, which gathers the hull from this list and would otherwise add
  // the shape again.
  std::erase(colliders_, &collider);
  collider_of_.erase(&collider.component);
  // The hull must let go of the shape at once: it may be asked about before the next step.
  if (in_hull) RebuildBody(*collider.body);
  changed_ = true;
}

void PhysicsWorld::Add(Joint::State& joint) {
  joints_.push_back(&joint);
  changed_ = true;
}

void PhysicsWorld::Remove(Joint::State& joint) {
  if (joint.constraint) world_->removeConstraint(joint.constraint.get());
  joint.constraint.reset();
  std::erase(joints_, &joint);
  std::erase_if(broken_, [&joint](const Handle<Joint>& broken) { return broken.Get() == &joint.component; });
  changed_ = true;
}

void PhysicsWorld::Add(WheelCollider::State& wheel) {
  wheels_.push_back(&wheel);
  changed_ = true;
}

void PhysicsWorld::Remove(WheelCollider::State& wheel) {
  std::erase(wheels_, &wheel);
  changed_ = true;
}

// Ends the collider's part in the simulation, either as its own object or in a hull. The hull
// still holds the shape afterwards; marking the body dirty is what gets it rebuilt.
void PhysicsWorld::TakeOut(Collider::State& collider) {
  if (collider.in_world) {
    // Noted before the removal, while the broadphase still holds its bounds.
    NoteChange(*collider.own);
    world_->removeCollisionObject(collider.own.get());
  }
  collider.in_world = false;
  if (collider.in_hull && collider.body != nullptr) collider.body->dirty = true;
  collider.in_hull = false;
}

void PhysicsWorld::TakeOut(RigidBody::State& body) {
  if (body.in_world) {
    NoteChange(*body.body);
    world_->removeRigidBody(body.body.get());
  }
  body.in_world = false;
}

// The order matters: placing colliders marks bodies dirty, wheels need to know which bodies are in
// the world, vehicles need the joints' constraints, and waking needs the wheel counts and joints.
// When only the joint frames are out of date, just those are redone.
void PhysicsWorld::Rebuild() {
  if (!changed_) {
    if (reframe_) ReframeJoints();
    reframe_ = false;
    return;
  }
  changed_ = false;
  reframe_ = false;
  for (RigidBody::State* body : bodies_) {
    // Covers both ways: a newly shown body is put in, and a hidden one is taken out by
    // RebuildBody, which then stops early.
    if (body->Owner().IsShown() != body->in_world) body->dirty = true;
  }
  for (Collider::State* collider : colliders_) PlaceCollider(*collider);
  for (RigidBody::State* body : bodies_) {
    // Worked out for clean bodies too, since a move to another parent can change the depth without
    // touching the hull.
    body->depth = Depth(body->Owner());
    if (body->dirty) RebuildBody(*body);
  }
  for (WheelCollider::State* wheel : wheels_) {
    RigidBody::State* body = NearestBody(*this, wheel->Owner());
    wheel->body = body != nullptr && body->in_world && wheel->Owner().IsShown() ? body : nullptr;
  }
  RebuildJoints();
  RebuildVehicles();
  WakeNearChanges();
  for (RigidBody::State* body : bodies_) body->rebuilt = false;
}

void PhysicsWorld::NoteChange(const btCollisionObject& object) {
  btVector3 low;
  btVector3 high;
  // An object has a proxy only while it is in the world; otherwise its bounds come from its shape
  // and pose.
  if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    low = proxy->m_aabbMin;
    high = proxy->m_aabbMax;
  } else {
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  }
  changes_.emplace_back(low, high);
}

bool PhysicsWorld::NearChange(const btCollisionObject& object) const {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  // With no bounds to compare, it counts as near, so that the doubt wakes the body.
  if (proxy == nullptr) return true;
  const btVector3 reach{kWakeReach, kWakeReach, kWakeReach};
  const btVector3 low = proxy->m_aabbMin - reach;
  const btVector3 high = proxy->m_aabbMax + reach;
  return std::ranges::any_of(
      changes_, [&](const auto& change) { return TestAabbAgainstAabb2(low, high, change.first, change.second); });
}

// Kinematic, wheeled and jointed bodies are kept from ever sleeping. Other bodies are made active,
// but with near_changes_only a sleeping one is left alone unless a noted change is within reach.
void PhysicsWorld::Wake(bool near_changes_only) {
  std::unordered_set<const RigidBody::State*> jointed;
  for (const Joint::State* joint : joints_) {
    if (!joint->constraint) continue;
    jointed.insert(joint->own_body);
    jointed.insert(joint->other_body);
  }
  for (RigidBody::State* body : bodies_) {
    if (!body->in_world) continue;
    if (body->kinematic || body->wheel_count > 0 || jointed.contains(body)) {
      body->body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (!near_changes_only || body->body->getActivationState() != ISLAND_SLEEPING || NearChange(*body->body)) {
      // Forced, because Bullet's plain setter will not leave DISABLE_DEACTIVATION. A body that has
      // lost its last joint or wheel can thus sleep again, after a full spell at rest.
      body->body->forceActivationState(ACTIVE_TAG);
      body->body->setDeactivationTime(0);
    }
  }
  if (near_changes_only) changes_.clear();
}

// A shown collider under a body joins its hull, unless it is a trigger. A trigger, or a collider
// with no body, gets a static object of its own. A hidden one gets neither.
void PhysicsWorld::PlaceCollider(Collider::State& collider) {
  RigidBody::State* body = NearestBody(*this, collider.Owner());
  const bool shown = collider.Owner().IsShown();
  const bool in_hull = shown && body != nullptr && !collider.trigger;
  const bool own = shown && !in_hull;
  if (collider.IsShapeStale()) {
    // The world and the hull point at the old shape, so it is taken out before being replaced.
    // This also clears in_hull, so the test below sees a difference and has the hull rebuilt.
    TakeOut(collider);
    collider.BuildShape();
  }
  if (collider.body != body || collider.in_hull != in_hull) {
    TakeOut(collider);
    // Both the body it leaves and the one it joins need a new hull.
    if (collider.body != nullptr) collider.body->dirty = true;
    if (body != nullptr) body->dirty = true;
  }
  collider.body = body;
  collider.party = {body, &collider};
  collider.in_hull = in_hull;
  if (own && !collider.in_world) {
    if (!collider.own) collider.own = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.own;
    object.setCollisionShape(collider.shape.get());
    // Points into the collider's state, so the party refreshed above is seen without setting this
    // again.
    object.setUserPointer(&collider.party);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                             (collider.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.forceActivationState(DISABLE_DEACTIVATION);
    object.setWorldTransform(ToBt(collider.WorldPose()));
    world_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, kEverything);
    NoteChange(object);
    collider.in_world = true;
  } else if (!own && collider.in_world) {
    // Reached when a collider that stood on its own is hidden while its body stays the same.
    NoteChange(*collider.own);
    world_->removeCollisionObject(collider.own.get());
    collider.in_world = false;
  }
}

// Builds the hull, centre of mass and inertia afresh and puts the body back at its object's pose.
// It is taken out first because Bullet sorts and bounds a body when it is added. The velocity is
// left alone, so it outlasts the rebuild.
void PhysicsWorld::RebuildBody(RigidBody::State& body) {
  TakeOut(body);
  body.dirty = false;
  body.rebuilt = true;
  while (body.hull.getNumChildShapes() > 0) body.hull.removeChildShapeByIndex(body.hull.getNumChildShapes() - 1);
  body.colliders.clear();
  if (!body.Owner().IsShown()) return;

  // First in the object's unscaled frame, to find the middle of the colliders.
  const btTransform object_frame = ToBt(body.Owner().WorldPose()).inverse();
  std::vector<btTransform> placed;
  btVector3 low{BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
  btVector3 high = -low;
  for (Collider::State* collider : colliders_) {
    if (collider->body != &body || !collider->in_hull) continue;
    // Kept in step with placed: the same index is used for both when the hull is filled.
    body.colliders.push_back(collider);
    placed.push_back(object_frame * ToBt(collider->WorldPose()));
    btVector3 child_low;
    btVector3 child_high;
    collider->shape->getAabb(placed.back(), child_low, child_high);
    low.setMin(child_low);
    high.setMax(child_high);
  }
  if (body.center_of_mass) {
    body.com = *body.center_of_mass;
  } else {
    // The middle of the joint bounds, not weighted by volume: bounds from -1 to 3 along x give 1.
    body.com = placed.empty() ? Vec3{0} : FromBt((low + high) * 0.5);
  }
  for (size_t index = 0; index < placed.size(); ++index) {
    // Bullet takes a body's origin as its centre of mass, so the children are shifted: with the
    // centre at x = 1, a collider at x = 3 sits at 2.
    placed[index].setOrigin(placed[index].getOrigin() - ToBt(body.com));
    body.hull.addChildShape(placed[index], body.colliders[index]->shape.get());
  }

  btVector3 inertia;
  if (body.inertia_box) {
    inertia = BoxInertia(body.mass, ToBt(*body.inertia_box));
  } else if (placed.empty()) {
    // Two fifths of m r²: with a radius of 0.5, a mass of 10 gives 1 about each axis.
    const double ball = 0.4 * body.mass * kBareBodyRadius * kBareBodyRadius;
    inertia = {ball, ball, ball};
  } else {
    body.hull.calculateLocalInertia(body.mass, inertia);
  }
  btRigidBody& simulated = *body.body;
  simulated.setCollisionShape(&body.hull);
  if (body.kinematic) {
    simulated.setMassProps(0, btVector3{0, 0, 0});
    // Set after the mass, since a zero mass makes Bullet add the static flag, which this
    // overwrites.
    simulated.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  } else {
    simulated.setMassProps(body.mass, inertia);
    simulated.setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  }
  simulated.updateInertiaTensor();
  const btTransform pose = body.FromObject(body.Owner().WorldPose());
  simulated.setCenterOfMassTransform(pose);
  // Without this, Bullet could read the jump from the old pose as motion of a kinematic body.
  simulated.setInterpolationWorldTransform(pose);
  world_->addRigidBody(&simulated, btBroadphaseProxy::DefaultFilter, kEverything);
  NoteChange(simulated);
  simulated.setGravity(body.kinematic ? btVector3{0, 0, 0} : world_->getGravity());
  body.in_world = true;
  body.pose_version = body.Owner().PoseVersion();
}

// Groups the bodies by union-find over the fixed joints. Joints without a constraint, such as
// those cut by a removed body, join nothing.
void PhysicsWorld::RebuildVehicles() {
  // Bodies held together by fixed joints move as one vehicle, led by its first body; its wheels see none of it.
  std::unordered_map<RigidBody::State*, RigidBody::State*> leader;
  for (RigidBody::State* body : bodies_) leader[body] = body;
  const auto find = [&leader](RigidBody::State* body) {
    while (leader[body] != body) body = leader[body];
    return body;
  };
  for (const Joint::State* joint : joints_) {
    if (joint->kind != JointKind::kFixed || !joint->constraint) continue;
    RigidBody::State* a = find(joint->own_body);
    RigidBody::State* b = find(joint->other_body);
    // The lower id leads. Joints 3-5 and then 5-2 first put 5 under 3, then 3 under 2, so all
    // three end up under 2.
    if (b->id < a->id) std::swap(a, b);
    leader[b] = a;
  }
  for (RigidBody::State* body : bodies_) {
    body->vehicle.clear();
    body->wheel_count = 0;
    // Each list includes the body itself and follows the order of bodies_, so all members share
    // the same front(), by which StepWheels groups the wheels.
    for (RigidBody::State* other : bodies_) {
      if (find(other) == find(body)) body->vehicle.push_back(other);
    }
  }
  for (const WheelCollider::State* wheel : wheels_) {
    // Counted for each body, not for the vehicle: Probe divides the body's own weight by it, and
    // Wake keeps a body with wheels awake.
    if (wheel->body != nullptr) ++wheel->body->wheel_count;
  }
}

}  // namespace engine
