/*
 * Ties a RigidBody component to its Bullet body. Bullet puts a body's origin at its centre of
 * mass, while an object's origin may lie elsewhere, so poses pass through FromObject and ToObject.
 * Some setters change the Bullet body at once; others mark the state dirty and tell the world.
 */
#include "engine/physics/world.h"

namespace engine {

RigidBody::State::State(PhysicsWorld& physics_world, RigidBody& owner, float body_mass)
    : world(physics_world), component(owner), id(physics_world.NextId()), mass(body_mass) {
  // The body keeps a plain pointer to `hull`, so the two must live together. There is no motion
  // state: poses are read from and written to the body itself.
  body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo{mass, nullptr, &hull});
  body->setUserPointer(&party);
  body->setDamping(0, 0);
  body->setRestitution(0);
  body->setSleepingThresholds(kSleepSpeed, kSleepTurn);
  party.body = this;
}

RigidBody::State::~State() = default;

btTransform RigidBody::State::FromObject(const Pose& pose) const {
  // With com (0, 1, 0), an unturned object at (5, 0, 0) has its body at (5, 1, 0).
  return btTransform{ToBt(pose.rotation), ToBt(pose.position + pose.rotation * com)};
}

Pose RigidBody::State::ToObject(const btTransform& transform) const {
  const Quat rotation = FromBt(transform.getRotation());
  // Undoes FromObject: com is turned by the body's rotation before it is taken off, since it is
  // held in the object's frame.
  return {FromBt(transform.getOrigin()) - rotation * com, rotation};
}

RigidBody::RigidBody(Physics& physics, float mass) : state_(std::make_unique<State>(physics.World(), *this, mass)) {}

RigidBody::~RigidBody() = default;

void RigidBody::OnAttach() {
  state_->world.Add(*state_);
}

void RigidBody::OnDetach() {
  state_->world.Remove(*state_);
}

void RigidBody::OnShownChanged(bool /*shown*/) {
  state_->world.MarkChanged();
}

void RigidBody::OnParentChanged() {
  state_->world.MarkChanged();
}

float RigidBody::Mass() const {
  return state_->mass;
}

void RigidBody::SetMass(float mass) {
  State& state = *state_;
  // The shortcut divides by the old mass, so that must be above 0. Going from 2 to 6 triples the
  // inertia.
  if (state.in_world && !state.kinematic && state.mass > 0) {
    // The inertia keeps its shape and scales with the mass; contacts and joints keep their hold.
    state.body->setMassProps(mass, state.body->getLocalInertia() * (double{mass} / state.mass));
    // setMassProps changes the local inertia; the world-space tensor has to be worked out again
    // from it.
    state.body->updateInertiaTensor();
    state.body->activate();
  } else {
    state.dirty = true;
    state.world.MarkChanged();
  }
  // Stored last, because the ratio above needs the old mass.
  state.mass = mass;
}

void RigidBody::SetDrag(float drag) {
  state_->drag = drag;
}

void RigidBody::SetAngularDrag(float drag) {
  state_->angular_drag = drag;
}

bool RigidBody::IsKinematic() const {
  return state_->kinematic;
}

void RigidBody::SetKinematic(bool kinematic) {
  if (state_->kinematic == kinematic) return;
  state_->kinematic = kinematic;
  state_->dirty = true;
  state_->world.MarkChanged();
}

void RigidBody::SetCenterOfMass(Vec3 local) {
  State& state = *state_;
  if (state.center_of_mass == local) return;
  state.center_of_mass = local;
  // Outside the world only the wish is stored; `com`, which the pose conversions use, stays as it
  // is.
  if (!state.in_world) {
    state.dirty = true;
    state.world.MarkChanged();
    return;
  }
  // Shift in place, so that contacts stay; the joints take new frames at the next step.
  const btVector3 shift = ToBt(local - state.com);
  // Children move against the shift and the body's origin moves with it, so the shapes stay put in
  // the world: a centre 1 higher puts each child 1 lower in the hull. The box is worked out once,
  // after the loop.
  for (int child = 0; child < state.hull.getNumChildShapes(); ++child) {
    btTransform moved = state.hull.getChildTransform(child);
    moved.setOrigin(moved.getOrigin() - shift);
    state.hull.updateChildTransform(child, moved, false);
  }
  state.hull.recalculateLocalAabb();
  btTransform pose = state.body->getWorldTransform();
  const btVector3 world_shift = pose.getBasis() * shift;
  pose.setOrigin(pose.getOrigin() + world_shift);
  // The new centre is another point of a turning body and has its own velocity. Spinning at 2
  // about y, a point 1 along x gains (0, 0, -2); the spin itself is unchanged.
  const btVector3 velocity = state.body->getLinearVelocity() + state.body->getAngularVelocity().cross(world_shift);
  state.body->setCenterOfMassTransform(pose);
  state.body->setLinearVelocity(velocity);
  state.body->activate();
  // Only now, since the shift was measured from the old centre.
  state.com = local;
  state.rebuilt = true;
  state.world.MarkMoved();
}

void RigidBody::SetInertiaBox(Vec3 size) {
  state_->inertia_box = size;
  state_->dirty = true;
  state_->world.MarkChanged();
}

Vec3 RigidBody::Velocity() const {
  return FromBt(state_->body->getLinearVelocity());
}

void RigidBody::SetVelocity(Vec3 velocity) {
  // A sleeping body isn't moved by Bullet, whatever its velocity, so it is woken first.
  state_->body->activate();
  state_->body->setLinearVelocity(ToBt(velocity));
}

Vec3 RigidBody::AngularVelocity() const {
  return FromBt(state_->body->getAngularVelocity());
}

void RigidBody::AddForce(Vec3 force) {
  // Adding zero doesn't wake a sleeping body, so a caller may do so every step and still let it
  // rest.
  if (force != Vec3{0}) state_->body->activate();
  state_->force += force;
}

void RigidBody::AddTorque(Vec3 torque) {
  if (torque != Vec3{0}) state_->body->activate();
  state_->torque += torque;
}

}  // namespace engine
