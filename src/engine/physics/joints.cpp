/*
 * Turns joints into Bullet constraints and keeps them in step with the bodies they hold. The
 * components only record settings and mark the world as changed; RebuildJoints() later compares
 * each joint with its bodies and makes, keeps or drops its constraint. Capture() must have run
 * with a connected body first, since Frames() builds on the rotation and anchor it stores.
 * ReframeJoints() then moves the frames of constraints whose bodies were rebuilt.
 */
#include "engine/physics/world.h"

namespace engine {
namespace {

// The shortest turn that takes `from` to `to`, both of length 1.
Quat Arc(Vec3 from, Vec3 to) {
  // Turns in opposite directions have a cross product near zero, so they get a half turn (w = 0)
  // about some perpendicular axis. The test on x picks a helper axis that isn't nearly parallel to
  // `from`.
  const float cosine = glm::dot(from, to);
  if (cosine < -0.9999f) {
    const Vec3 across = std::abs(from.x) < 0.9f ? glm::cross(from, kRight) : glm::cross(from, kUp);
    return Quat{0, glm::normalize(across)};
  }
  // Adding 1 to the cosine halves the angle once normalised: for a quarter turn, w = 1 and the
  // axis has length 1, which gives 0.707 each, the cosine and sine of 45 degrees.
  const Vec3 axis = glm::cross(from, to);
  return glm::normalize(Quat{1 + cosine, axis.x, axis.y, axis.z});
}

// Bullet compares impulses, not forces, so the force is multiplied by the time it acts for. With a
// sub-step of 0.01, say, a force of 500 becomes a threshold of 5.
double BreakImpulse(float force) {
  return std::isinf(force) ? SIMD_INFINITY : double{force} * kSubStepTime;
}

// The joint's frames in each body's frame at its centre of mass, from where its objects stand now.
std::pair<btTransform, btTransform> Frames(const Joint::State& joint) {
  const Object& own = joint.Owner();
  const Object& other = joint.connected->Owner();
  // Bullet's hinge turns about the z axis of its frames, so the arc lays kForward along the
  // hinge's axis. The axis must not be zero.
  const Quat arc = joint.kind == JointKind::kHinge ? Arc(kForward, glm::normalize(joint.axis)) : kNoRotation;
  const btTransform own_world{ToBt(own.Rotation() * arc), ToBt(own.ToWorld(joint.anchor))};
  // At the moment of capture this equals the own side's rotation, so the two frames coincide;
  // whatever they differ by later is what the solver pulls back.
  const btTransform other_world{ToBt(other.Rotation() * joint.relative_rotation * arc),
                                ToBt(other.ToWorld(*joint.connected_anchor))};
  const RigidBody::State& a = *joint.own_body;
  const RigidBody::State& b = *joint.other_body;
  return {a.FromObject(a.Owner().WorldPose()).inverse() * own_world,
          b.FromObject(b.Owner().WorldPose()).inverse() * other_world};
}

// The constraint refers to both bodies without owning them, so it has to leave the world before
// either is destroyed.
std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint::State& joint) {
  const auto [in_a, in_b] = Frames(joint);
  btRigidBody& a = *joint.own_body->body;
  btRigidBody& b = *joint.other_body->body;
  if (joint.kind == JointKind::kHinge) return std::make_unique<btHingeConstraint>(a, b, in_a, in_b);
  return std::make_unique<btFixedConstraint>(a, b, in_a, in_b);
}

// For a body whose centre of mass has moved: the joint keeps its hold and what the solver has learnt.
void Reframe(Joint::State& joint) {
  auto [in_a, in_b] = Frames(joint);
  if (joint.kind == JointKind::kHinge) {
    static_cast<btHingeConstraint&>(*joint.constraint).setFrames(in_a, in_b);
  } else {
    static_cast<btFixedConstraint&>(*joint.constraint).setFrames(in_a, in_b);
  }
}

}  // namespace

Joint::State::State(PhysicsWorld& physics_world, Joint& owner, JointKind joint_kind)
    : world(physics_world), component(owner), id(physics_world.NextId()), kind(joint_kind) {}

Joint::State::~State() = default;

// Rotation and anchor are stored relative to the other object. With both unturned and unscaled,
// own object at height 2, the other at height 5 and a zero anchor, the connected anchor is 3 below
// the other's origin.
void Joint::State::Capture() {
  captured = false;
  if (!connected) return;
  const Object& own = Owner();
  const Object& other = connected->Owner();
  relative_rotation = glm::conjugate(other.Rotation()) * own.Rotation();
  if (!given_anchor) connected_anchor = other.ToLocal(own.ToWorld(anchor));
  captured = true;
  world.MarkChanged();
}

void PhysicsWorld::RebuildJoints() {
  for (Joint::State* joint : joints_) {
    RigidBody::State* own = Find(joint->Owner().GetInParents<RigidBody>().Get());
    RigidBody::State* other = Find(joint->connected.Get());
    const bool wanted = joint->captured && !joint->broken && own != nullptr && other != nullptr && own != other &&
                        own->in_world && other->in_world && joint->Owner().IsShown();
    // An unchanged pair keeps its constraint, and with it the impulses the solver has gathered.
    if (wanted && joint->constraint && joint->own_body == own && joint->other_body == other) {
      if (own->rebuilt || other->rebuilt) Reframe(*joint);
      continue;
    }
    // The world holds a bare pointer, so removal comes before the reset. Bullet also takes the
    // constraint off both bodies here, so they must still exist.
    if (joint->constraint) world_->removeConstraint(joint->constraint.get());
    joint->constraint.reset();
    joint->own_body = joint->other_body = nullptr;
    if (!wanted) continue;
    joint->own_body = own;
    joint->other_body = other;
    joint->constraint = MakeConstraint(*joint);
    joint->constraint->setBreakingImpulseThreshold(BreakImpulse(joint->break_force));
    joint->constraint->setOverrideNumSolverIterations(joint->solver_iterations);
    // `true` turns off collisions between the two linked bodies.
    world_->addConstraint(joint->constraint.get(), true);
  }
}

void PhysicsWorld::ReframeJoints() {
  for (Joint::State* joint : joints_) {
    if (joint->constraint && (joint->own_body->rebuilt || joint->other_body->rebuilt)) Reframe(*joint);
  }
  // Cleared only after the loop, because several joints may share one body.
  for (RigidBody::State* body : bodies_) body->rebuilt = false;
}

Joint::Joint(Physics& physics) : state_(std::make_unique<State>(physics.World(), *this, JointKind::kFixed)) {}

// Defined here because the header only declares State, and the unique_ptr needs the whole type to
// delete it.
Joint::~Joint() = default;

void Joint::OnAttach() {
  state_->world.Add(*state_);
  state_->Capture();
}

void Joint::OnDetach() {
  state_->world.Remove(*state_);
}

// Nothing is captured anew, so a joint shown again pulls its bodies back to how they stood when
// connected.
void Joint::OnShownChanged(bool /*shown*/) {
  state_->world.MarkChanged();
}

void Joint::OnParentChanged() {
  state_->world.MarkChanged();
}

void Joint::Connect(Handle<RigidBody> body) {
  state_->connected = body;
  state_->Capture();
}

void Joint::SetBreakForce(float force) {
  state_->break_force = force;
  if (state_->constraint) state_->constraint->setBreakingImpulseThreshold(BreakImpulse(force));
}

void Joint::SetSolverIterations(int iterations) {
  state_->solver_iterations = iterations;
  if (state_->constraint) state_->constraint->setOverrideNumSolverIterations(iterations);
}

FixedJoint::FixedJoint(Physics& physics, Handle<RigidBody> connected) : Joint(physics) {
  state_->kind = JointKind::kFixed;
  state_->connected = connected;
}

HingeJoint::HingeJoint(Physics& physics, Handle<RigidBody> connected, const Hinge& hinge) : Joint(physics) {
  state_->kind = JointKind::kHinge;
  state_->connected = connected;
  state_->anchor = hinge.anchor;
  state_->axis = hinge.axis;
  state_->connected_anchor = hinge.connected_anchor;
  // Remembered separately because Capture() fills in `connected_anchor` itself; after that, its
  // having a value no longer shows who chose it.
  state_->given_anchor = hinge.connected_anchor.has_value();
}

}  // namespace engine
