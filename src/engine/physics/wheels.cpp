// The wheel collider: a sprung ray with a tyre of its own. In each sub-step the springs of a vehicle's wheels push
// first; then the grip of all its tyres, their spin and their brakes are solved together against the vehicle as one
// rigid whole, so that the stiff tyre curves can neither overshoot nor creep.

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/world.h"

namespace engine {
namespace {

constexpr double kSlipSpeedFloor = 1;   // m/s: slip is measured against at least this speed
constexpr int kGripIterations = 10;     // rounds over a vehicle's tyres in each sub-step
constexpr int kStopIterations = 4;      // rounds over the wheels that have bottomed
constexpr double kMostAirSpin = 50;     // rad/s: a wheel in the air spins no faster
constexpr double kStopStiffness = 0.8;  // share of a bottomed wheel's overrun taken back in each sub-step
// m/s: the fastest that a bottomed wheel's overrun is taken back, so that a vehicle set down with its wheels pressed
// past the end of their travel rises onto them rather than being thrown into the air.
constexpr double kMostStopRecovery = 1;
// m: how far a wheel may rest past the end of its travel before the stop pushes it back out. Held just inside, a wheel
// that stands on its stop stays on the ground from step to step instead of being pushed clear of it and falling back.
constexpr double kStopSlop = 0.005;
// However little damper a spring is given, it is damped at least this share of the way to critical, so that every
// vehicle comes to rest.
constexpr double kLeastDampingRatio = 0.2;
// N m: a wheel given less motor torque than this is rolling free, not driven.
constexpr double kLeastDriveTorque = 1e-3;
constexpr double kRadPerSecondToRpm = 60 / (2 * 3.14159265358979);

btMatrix3x3 Zero() {
  return btMatrix3x3{0, 0, 0, 0, 0, 0, 0, 0, 0};
}

// A vehicle's bodies seen as one rigid whole, for working out what the tyres' pushes do.
struct Whole {
  double inverse_mass = 0;
  btVector3 center{0, 0, 0};
  btVector3 velocity{0, 0, 0};
  btVector3 spin{0, 0, 0};
  btMatrix3x3 inverse_inertia = Zero();

  btVector3 VelocityAt(const btVector3& point) const { return velocity + spin.cross(point - center); }
  double InverseMassAlong(const btVector3& point, const btVector3& direction) const {
    const btVector3 arm = (point - center).cross(direction);
    return inverse_mass + arm.dot(inverse_inertia * arm);
  }
  void Push(const btVector3& point, const btVector3& impulse) {
    velocity += impulse * inverse_mass;
    spin += inverse_inertia * (point - center).cross(impulse);
  }
};

// A point mass at `offset`: mass x (|r|^2 E - r r^T).
btMatrix3x3 PointInertia(double mass, const btVector3& r) {
  const double square = r.length2();
  return btMatrix3x3{mass * (square - r.x() * r.x()), -mass * r.x() * r.y(),           -mass * r.x() * r.z(),
                     -mass * r.y() * r.x(),           mass * (square - r.y() * r.y()), -mass * r.y() * r.z(),
                     -mass * r.z() * r.x(),           -mass * r.z() * r.y(),           mass * (square - r.z() * r.z())};
}

Whole MakeWhole(std::span<RigidBody::State* const> bodies) {
  Whole whole;
  double mass = 0;
  for (const RigidBody::State* body : bodies) {
    if (body->kinematic) return whole;  // held by something that does not give way
    const btRigidBody& simulated = *body->body;
    mass += body->mass;
    whole.center += simulated.getCenterOfMassPosition() * body->mass;
    whole.velocity += simulated.getLinearVelocity() * body->mass;
  }
  if (mass <= 0) return whole;
  whole.center /= mass;
  whole.velocity /= mass;
  btMatrix3x3 inertia = Zero();
  btVector3 momentum{0, 0, 0};
  for (const RigidBody::State* body : bodies) {
    const btRigidBody& simulated = *body->body;
    const btMatrix3x3 own = simulated.getInvInertiaTensorWorld().inverse();
    const btVector3 offset = simulated.getCenterOfMassPosition() - whole.center;
    inertia = inertia + own + PointInertia(body->mass, offset);
    momentum += own * simulated.getAngularVelocity() + offset.cross(simulated.getLinearVelocity() * body->mass);
  }
  whole.inverse_mass = 1 / mass;
  whole.inverse_inertia = inertia.inverse();
  whole.spin = whole.inverse_inertia * momentum;
  return whole;
}

double CurveAt(const FrictionCurve& curve, double slip) {
  if (slip <= curve.extremum_slip) return curve.extremum_value * slip / std::max(curve.extremum_slip, 1e-6f);
  if (slip >= curve.asymptote_slip) return curve.asymptote_value;
  const double along = (slip - curve.extremum_slip) / (curve.asymptote_slip - curve.extremum_slip);
  return curve.extremum_value + (curve.asymptote_value - curve.extremum_value) * along;
}

// Up to the extremum the tyre holds with all the grip it has; past it, it slides with what the curve gives.
double GripLimit(const FrictionCurve& curve, double slip, double load, double hold, double slide) {
  return slip <= curve.extremum_slip ? curve.extremum_value * hold * load : CurveAt(curve, slip) * slide * load;
}

struct Contact {
  WheelCollider::State* wheel;
  btVector3 top;
  btVector3 up;
  btVector3 hub;
  btVector3 forward;
  btVector3 side;
  RayResult ground;
  btRigidBody* ground_body = nullptr;  // when the ground gives way
  double load = 0;
  double lift = 0;     // impulse of the spring and stop
  double overrun = 0;  // how far the wheel is pressed past the end of its travel
  double stop = 0;     // impulse of the stop
  double drive = 0;
  double grip = 0;
  double brake = 0;
  double drive_most = 0;             // what the tyre could put down in the last round
  const Contact* partner = nullptr;  // on the other side of its differential
  bool partner_in_air = false;
};

double SpinInertia(const WheelCollider& wheel) {
  return std::max(0.5 * wheel.mass * wheel.radius * wheel.radius, 1e-4);
}

btVector3 GroundVelocity(const Contact& contact) {
  if (contact.ground_body == nullptr) return {0, 0, 0};
  return contact.ground_body->getVelocityInLocalPoint(contact.ground.point -
                                                      contact.ground_body->getCenterOfMassPosition());
}

void Spin(WheelCollider::State& wheel, double time) {
  const WheelCollider& settings = wheel.component;
  wheel.spin += (settings.motor_torque - settings.damping_rate * wheel.spin) * time / SpinInertia(settings);
}

std::optional<Contact> Probe(PhysicsWorld& world, WheelCollider::State& wheel, Whole& whole, double sprung_mass,
                             double time) {
  const WheelCollider& settings = wheel.component;
  RigidBody::State& body = *wheel.body;
  const btTransform top = body.body->getWorldTransform() * wheel.in_body;
  const btVector3 up = top.getBasis() * btVector3{0, 1, 0};
  const double reach = settings.suspension_distance + settings.radius;
  const std::optional<RayResult> ground = world.CastRay(top.getOrigin(), top.getOrigin() - up * reach, body.vehicle);
  if (!ground) return std::nullopt;

  Contact contact{.wheel = &wheel, .top = top.getOrigin(), .up = up, .ground = *ground};
  if (auto* ground_body = const_cast<btRigidBody*>(btRigidBody::upcast(ground->object))) {
    if (ground_body->getInvMass() > 0) contact.ground_body = ground_body;
  }
  const double travel = settings.suspension_distance;
  const double extension = ground->fraction * reach - settings.radius;
  contact.hub = contact.top - up * std::clamp(extension, 0.0, travel);
  const double steer = settings.steer_angle * kDegToRad;
  const btVector3 heading = top.getBasis() * btVector3{std::sin(steer), 0, std::cos(steer)};
  const btVector3& normal = ground->normal;
  contact.forward = (heading - normal * heading.dot(normal)).safeNormalize();
  contact.side = normal.cross(contact.forward).safeNormalize();

  const double closing = -(whole.VelocityAt(contact.hub) - GroundVelocity(contact)).dot(up);
  const double compression = travel - std::clamp(extension, 0.0, travel);
  const double weight = body.mass * kGravity / std::max(body.wheel_count, 1);
  const SuspensionSpring& spring = settings.suspension;
  const double damper =
      std::max<double>(spring.damper, kLeastDampingRatio * 2 * std::sqrt(spring.spring * sprung_mass));
  contact.load =
      std::max(0.0, weight + spring.spring * (compression - spring.target_position * travel) + damper * closing);
  contact.lift = contact.load * time;
  whole.Push(contact.top, normal * contact.lift);
  contact.overrun = std::max(-extension, 0.0);
  return contact;
}

// Past the end of their travel the wheels meet a firm stop. The stops of all the wheels that have bottomed are solved
// together, over a few rounds, so that none takes more of the blow for being first in the list: a truck whose two rear
// wheels bottom at once is held level, not rolled to one side.
void SolveStops(std::vector<Contact>& contacts, Whole& whole, double time) {
  if (whole.inverse_mass <= 0) return;
  for (int iteration = 0; iteration < kStopIterations; ++iteration) {
    for (Contact& contact : contacts) {
      if (contact.overrun <= 0) continue;
      const btVector3& normal = contact.ground.normal;
      const double still_closing = -(whole.VelocityAt(contact.hub) - GroundVelocity(contact)).dot(contact.up);
      const double recovery =
          std::min(kStopStiffness * std::max(contact.overrun - kStopSlop, 0.0) / time, kMostStopRecovery);
      // It stops the closing and lets the wheel part from the end of its travel at the recovery speed, no faster.
      const double stop =
          std::max(contact.stop + (still_closing + recovery) / whole.InverseMassAlong(contact.top, normal), 0.0);
      whole.Push(contact.top, normal * (stop - contact.stop));
      contact.stop = stop;
    }
  }
  for (Contact& contact : contacts) contact.lift += contact.stop;
}

// Through an open differential a driven tyre puts down no more than the one across from it can grip; a wheel whose
// brake holds it, or that is not driven, keeps all of its own grip.
double DriveLimit(const Contact& contact) {
  const WheelCollider& settings = contact.wheel->component;
  if (settings.brake_torque > 0 || std::abs(settings.motor_torque) <= kLeastDriveTorque) return contact.drive_most;
  if (contact.partner_in_air) return 0;
  if (contact.partner == nullptr) return contact.drive_most;
  return std::min(contact.drive_most, contact.partner->drive_most);
}

// Pairs each contact with the other wheel of its differential. A partner in the air grips nothing.
void PairDifferentials(std::vector<Contact>& contacts, const std::vector<WheelCollider::State*>& wheels) {
  for (Contact& contact : contacts) {
    const int differential = contact.wheel->component.differential;
    if (differential < 0) continue;
    for (const WheelCollider::State* other : wheels) {
      if (other == contact.wheel || other->component.differential != differential) continue;
      const auto found = std::find_if(contacts.begin(), contacts.end(),
                                      [other](const Contact& candidate) { return candidate.wheel == other; });
      if (found == contacts.end()) {
        contact.partner_in_air = true;
      } else {
        contact.partner = &*found;
      }
      break;
    }
  }
}

void SolveGrip(std::vector<Contact>& contacts, Whole& whole, double time) {
  // Each tyre's limit before the first round, so that a differential's pair each see the other's.
  for (Contact& contact : contacts) {
    const WheelCollider& settings = contact.wheel->component;
    const double along = (whole.VelocityAt(contact.hub) - GroundVelocity(contact)).dot(contact.forward);
    const double slip = contact.wheel->spin * settings.radius - along;
    const Collider::State& ground = *contact.ground.collider;
    contact.drive_most =
        GripLimit(settings.forward_friction, std::abs(slip) / std::max(std::abs(along), kSlipSpeedFloor),
                  contact.load * time, ground.StaticFriction(), ground.Friction());
  }
  for (int iteration = 0; iteration < kGripIterations; ++iteration) {
    // Every other round runs the other way round the list, so that no tyre takes the grip first.
    for (size_t k = 0; k < contacts.size(); ++k) {
      Contact& contact = contacts[iteration % 2 == 0 ? k : contacts.size() - 1 - k];
      const WheelCollider& settings = contact.wheel->component;
      double& spin = contact.wheel->spin;
      const double spin_inertia = SpinInertia(settings);
      // The brake holds the wheel, and never turns it back.
      const double brake_most = settings.brake_torque * time;
      const double braked = std::clamp(contact.brake - spin * spin_inertia, -brake_most, brake_most);
      spin += (braked - contact.brake) / spin_inertia;
      contact.brake = braked;

      const Collider::State& ground = *contact.ground.collider;
      const btVector3 slide_velocity = whole.VelocityAt(contact.hub) - GroundVelocity(contact);
      const double along = slide_velocity.dot(contact.forward);
      const double measure = std::max(std::abs(along), kSlipSpeedFloor);
      const double slip = spin * settings.radius - along;
      // A wheel that its brake holds turns with nothing: the brake takes the ground's pull, up to its limit.
      const bool held = brake_most > 0 && std::abs(contact.brake) < brake_most;
      const double drive_ease = whole.InverseMassAlong(contact.hub, contact.forward) +
                                (held ? 0 : settings.radius * settings.radius / spin_inertia);
      contact.drive_most = GripLimit(settings.forward_friction, std::abs(slip) / measure, contact.load * time,
                                     ground.StaticFriction(), ground.Friction());
      const double drive_most = DriveLimit(contact);
      const double drive = std::clamp(contact.drive + slip / drive_ease, -drive_most, drive_most);
      whole.Push(contact.hub, contact.forward * (drive - contact.drive));
      const double twist = (drive - contact.drive) * settings.radius;
      const double taken = held ? std::clamp(contact.brake + twist, -brake_most, brake_most) - contact.brake : 0;
      contact.brake += taken;
      spin -= (twist - taken) / spin_inertia;
      contact.drive = drive;

      const double across = (whole.VelocityAt(contact.hub) - GroundVelocity(contact)).dot(contact.side);
      const double grip_most = GripLimit(settings.sideways_friction, std::abs(across) / measure, contact.load * time,
                                         ground.StaticFriction(), ground.Friction());
      const double grip =
          std::clamp(contact.grip - across / whole.InverseMassAlong(contact.hub, contact.side), -grip_most, grip_most);
      whole.Push(contact.hub, contact.side * (grip - contact.grip));
      contact.grip = grip;
    }
  }
}

// Only a ground that gives way feels the tyres push back.
void PushGround(const Contact& contact, double time) {
  if (contact.ground_body == nullptr) return;
  const btVector3 lift = contact.ground.normal * (contact.lift / time);
  const btVector3 grip = (contact.forward * contact.drive + contact.side * contact.grip) / time;
  const btVector3 at = contact.ground.point - contact.ground_body->getCenterOfMassPosition();
  contact.ground_body->activate();
  contact.ground_body->applyForce(-(lift + grip), at);
}

// The tyres' pushes were solved against the vehicle as one rigid whole; each of its bodies is given its share of
// that whole's change of motion, so that the joints holding wheels, weights and bars carry none of the tyres' load
// and only a blow can snap them.
void ShareOut(std::span<RigidBody::State* const> bodies, const Whole& before, const Whole& after, double time) {
  const btVector3 gained = after.velocity - before.velocity;
  const btVector3 turned = after.spin - before.spin;
  for (RigidBody::State* body : bodies) {
    btRigidBody& simulated = *body->body;
    const btVector3 offset = simulated.getCenterOfMassPosition() - before.center;
    const btMatrix3x3 inertia = simulated.getInvInertiaTensorWorld().inverse();
    simulated.applyCentralForce((gained + turned.cross(offset)) * (body->mass / time));
    simulated.applyTorque(inertia * turned / time);
  }
}

void Record(const Contact& contact) {
  WheelCollider::State& wheel = *contact.wheel;
  const WheelCollider& settings = wheel.component;
  const btVector3 slide_velocity =
      wheel.body->body->getVelocityInLocalPoint(contact.hub - wheel.body->body->getCenterOfMassPosition()) -
      GroundVelocity(contact);
  const double along = slide_velocity.dot(contact.forward);
  const double measure = std::max(std::abs(along), kSlipSpeedFloor);
  wheel.hit = WheelHit{FromBt(contact.ground.point),
                       FromBt(contact.ground.normal),
                       static_cast<float>(contact.load),
                       static_cast<float>((wheel.spin * settings.radius - along) / measure),
                       static_cast<float>(slide_velocity.dot(contact.side) / measure),
                       &contact.ground.collider->component};
}

}  // namespace

void StepWheels(PhysicsWorld& world, const std::vector<WheelCollider::State*>& wheels, double time) {
  // Vehicles in the order of their first wheel; a game has few, so they are found by looking through them.
  std::vector<std::pair<const RigidBody::State*, std::vector<WheelCollider::State*>>> vehicles;
  for (WheelCollider::State* wheel : wheels) {
    if (wheel->body == nullptr || !wheel->body->in_world) {
      wheel->hit.reset();
      continue;
    }
    const RigidBody::State* leader = wheel->body->vehicle.empty() ? wheel->body : wheel->body->vehicle.front();
    auto found = std::ranges::find(vehicles, leader, &decltype(vehicles)::value_type::first);
    if (found == vehicles.end()) found = vehicles.insert(vehicles.end(), {leader, {}});
    found->second.push_back(wheel);
  }
  for (const auto& entry : vehicles) {
    const std::vector<WheelCollider::State*>& vehicle = entry.second;
    RigidBody::State* body_alone = vehicle.front()->body;
    RigidBody::State& body = *body_alone;
    const std::span<RigidBody::State* const> bodies =
        body.vehicle.empty() ? std::span<RigidBody::State* const>{&body_alone, 1} : std::span{body.vehicle};
    Whole whole = MakeWhole(bodies);
    whole.velocity += btVector3{0, -kGravity, 0} * time * (whole.inverse_mass > 0 ? 1 : 0);
    const Whole before = whole;
    std::vector<Contact> contacts;
    contacts.reserve(vehicle.size());
    for (WheelCollider::State* wheel : vehicle) {
      Spin(*wheel, time);
      const double sprung_mass = whole.inverse_mass > 0 ? 1 / whole.inverse_mass / vehicle.size() : 0;
      if (std::optional<Contact> contact = Probe(world, *wheel, whole, sprung_mass, time)) {
        contacts.push_back(*contact);
      } else {
        wheel->hit.reset();
        if (wheel->component.brake_torque > 0) wheel->spin = 0;
        wheel->spin = std::clamp(wheel->spin, -kMostAirSpin, kMostAirSpin);
      }
    }
    if (whole.inverse_mass > 0) {
      SolveStops(contacts, whole, time);
      PairDifferentials(contacts, vehicle);
      SolveGrip(contacts, whole, time);
      ShareOut(bodies, before, whole, time);
    }
    for (const Contact& contact : contacts) {
      PushGround(contact, time);
      Record(contact);
    }
  }
}

WheelCollider::State::State(PhysicsWorld& physics_world, WheelCollider& owner)
    : world(physics_world), component(owner), id(physics_world.NextId()) {}

WheelCollider::WheelCollider(Physics& physics) : state_(std::make_unique<State>(physics.World(), *this)) {}

WheelCollider::~WheelCollider() = default;

void WheelCollider::OnAttach() {
  state_->world.Add(*state_);
}

void WheelCollider::OnDetach() {
  state_->world.Remove(*state_);
}

void WheelCollider::OnShownChanged(bool /*shown*/) {
  state_->world.MarkChanged();
}

void WheelCollider::OnParentChanged() {
  state_->world.MarkChanged();
}

float WheelCollider::Rpm() const {
  return static_cast<float>(state_->spin * kRadPerSecondToRpm);
}

std::optional<WheelHit> WheelCollider::GroundHit() const {
  return state_->hit;
}

std::optional<Vec3> WheelCollider::GroundBelow(float above, float beyond) const {
  const std::optional<RayResult> ground = state_->world.GroundBelow(*state_, above, beyond);
  if (!ground) return std::nullopt;
  return FromBt(ground->point);
}

}  // namespace engine
