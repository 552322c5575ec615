#include "controller/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "career/season_screen.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "events/spawners.h"
#include "truck/sensors.h"
#include "truck/vehicle.h"

namespace game {

namespace {

constexpr float kRigRadius = 0.4f;
constexpr float k = 0.017453292f;          // degrees to radians
constexpr float kBaseFieldOfView = 60;     // degrees
constexpr float kFieldOfViewPerSpeed = 4;  // degrees per unit a second

// The orbits round the truck at the start and the end of a run: degrees a step, height, and radius bounds.
constexpr float kOrbitStep = 0.5f;
constexpr float kOrbitHeight = 3;
constexpr float kIntroWide = 20.5f, kIntroNarrow = 8.5f;
constexpr float kFinishWide = 12.5f, kFinishNarrow = 4.5f;
constexpr float kSettleLow = 8.3f, kSettleHigh = 8.5f;
constexpr float kRadiusStep = 0.1f;
constexpr int kHoldMode = 10000;
constexpr int kModeChangeOdds = 100;  // one step in this many picks a new radius mode

constexpr Vec3 kWeightViewOffset{2, 2, 2};

constexpr float kUpBack = 1.5f, kUpHeight = 1.5f;
// The close chase begins to look along a tipped truck past this pitch, and looks all along it past the second.
constexpr float kUpFollowFrom = 15, kUpFollowFull = 35;  // degrees
constexpr float kUpLookAhead = 8;                        // units along the truck
constexpr float kAngleSide = 5, kAngleBack = -12, kAngleAboveSled = 4.49f;
constexpr float kFarmBack = 4.5f, kFarmHeight = 2.5f, kFarmLookHeight = 1;
// Added to the heading after the conversion, so in radians: some 27.9 degrees off the truck's axis.
constexpr float kFarmAngle = 145;

constexpr float kHaySize = 3, kHayHighSize = 7;  // half heights of the orthographic hay views
constexpr float kHayAngle = 15, kHayBack = 8, kHayHeight = 3.5f, kHayLook = 1.5f;
constexpr float kForkAngle = 20, kForkLowBack = 2.15f, kForkLowHeight = 1.5f;
constexpr float kForkHighBack = 8.15f, kForkHighHeight = 6.5f;
constexpr float kForkAhead = 2.15f, kForkLookHeight = 0.5f;

constexpr float kChaseAngle = 35, kChaseBack = 8;
constexpr float kHillLook = 1.5f, kChaseLook = 2.5f;
constexpr float kAboveGround = 3.5f;
constexpr float kHillProbe = 100, kGizaProbe = 3;
constexpr float kHillPullHeight = 4, kLongHeight = 1.5f;
// The hill chases never look up at the truck: a rig left low on the slope below a truck that has climbed over the
// crest stands as high as the point that it looks at, rather than frame the sky. It eases onto that height over a
// band this deep, so that it rises and settles smoothly.
constexpr float kLookLevelEase = 1;  // units

constexpr float kSwingDeadBand = 2;  // degrees
constexpr float kSwingStep = 0.25f;
constexpr float kSwingDecay = 0.97f;

// The rig keeps this far above the top of a truck's or a sled's box; past the box's sides the height that it must
// keep falls away as a dome of this radius, and it eases on to that height over a band this deep, so that riding
// over a sled is a smooth rise and fall rather than a jump.
constexpr float kClearance = 0.4f;
constexpr float kDomeRadius = 1.2f;
constexpr float kEaseBand = 0.3f;
constexpr float kNearVehicle = 40;  // a truck farther than this from the rig is not looked at

// Between the truck and where an orbit would stand, the rig keeps this far in front of the ground, a stand or a wall;
// pulled in, it goes back out no faster than this a step, and it comes no nearer than this.
constexpr float kSurfaceGap = 0.5f;
constexpr float kLeastFacing = 0.25f;  // a surface met more slantwise than this is kept off as if met at this
constexpr float kArmEase = 0.1f;
constexpr float kArmShortest = 1;
// Beside a stand the orbit keeps at least this far from the truck: where the stand would draw it in nearer, the orbit
// turns back and goes round the other way, so that it swings to and fro on the truck's open side. When the truck has
// moved so that the stand closes both ways, the nearest open angle is looked for in steps of this many degrees.
constexpr float kLeastStandArm = 5;
constexpr float kOpenSearchStep = 1;
// Turned back, the orbit steps this far against cam_rot each step, so that it goes round the other way as fast.
constexpr float kTurnedStep = 2 * kOrbitStep;
constexpr float kHalfTurn = 180;      // degrees: the farthest that an open angle is looked for either way
constexpr int kMostPassedBodies = 4;  // trucks, sleds and weights that a ray passes through to the scenery beyond
constexpr float kPastBody = 0.05f;  // units that a ray steps on past what it passes through, so as not to meet it again

constexpr float kShakeDrift = 1000;  // a drawn drift is r / 1000 - bound / 2000
constexpr float kShakeCrossShare = 0.1f;

Vec3 ChassisAt(const vehicle& v) {
  return v.chassis->Position();
}

float Yaw(const vehicle& v) {
  return v.chassis->EulerAngles().y;
}

float SpeedOf(const vehicle& v) {
  return v.chassis_rb ? v.chassis_rb->Speed() : 0;
}

bool IsZero(Vec3 value) {
  return value.x == 0 && value.y == 0 && value.z == 0;
}

bool Contains(const Bounds& box, Vec3 point) {
  return glm::all(glm::greaterThanEqual(point, box.min)) && glm::all(glm::lessThanEqual(point, box.max));
}

// The greater of the two, rounded off over a band of `ease` either side of where they meet, so that a rig that comes
// onto a bound moves on smoothly.
float SmoothMax(float a, float b, float ease) {
  const float d = a - b;
  if (d >= ease) return a;
  if (d <= -ease) return b;
  return (a + b) / 2 + (d * d / ease + ease) / 4;
}

// How far along a ray from `from` it enters the box, within `reach`, and the outward normal of the face that it enters
// by; nothing when it passes the box by or starts inside it.
std::optional<std::pair<float, Vec3>> EntersBox(const Bounds& box, Vec3 from, Vec3 along, float reach) {
  float enter = 0, leave = reach;
  Vec3 normal{0};
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(along[axis]) < 1e-6f) {
      if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return std::nullopt;
      continue;
    }
    float near = (box.min[axis] - from[axis]) / along[axis];
    float far = (box.max[axis] - from[axis]) / along[axis];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      normal = Vec3{0};
      normal[axis] = along[axis] > 0 ? -1.0f : 1.0f;
    }
    leave = std::min(leave, far);
    if (enter > leave) return std::nullopt;
  }
  if (IsZero(normal)) return std::nullopt;
  return std::pair{enter, normal};
}

// How far along a ray the rig can go and still keep kSurfaceGap in front of a surface met that far along it.
float ShortOf(float distance, Vec3 along, Vec3 normal) {
  return distance - kSurfaceGap / std::max(-glm::dot(along, normal), kLeastFacing);
}

// Whether a stand would keep a rig that looks at `c` from `at` nearer to it than the orbit may come: it would draw the
// rig in nearer than that, or, with the truck gone into the stand, leave the rig inside it too.
bool StandTooNear(Vec3 c, Vec3 at, const std::vector<Bounds>& stands) {
  const float full = glm::distance(c, at);
  if (full <= kArmShortest) return false;
  const Vec3 along = (at - c) / full;
  const float least = std::min(full, kLeastStandArm);
  for (const Bounds& box : stands) {
    if (Contains(box, c)) {
      if (Contains({box.min - Vec3{kSurfaceGap}, box.max + Vec3{kSurfaceGap}}, at)) return true;
    } else if (const auto entry = EntersBox(box, c, along, full)) {
      if (ShortOf(entry->first, along, entry->second) < least) return true;
    }
  }
  return false;
}

// The boxes of the parts drawn in `from`'s hierarchy, each in the frame of `frame`, leaving out the `skipped` branches.
void AddBoxes(std::vector<Bounds>& boxes, const Mat4& to_frame, const Object& from,
              const std::vector<const Object*>& skipped) {
  if (std::ranges::find(skipped, &from) != skipped.end() || !from.IsShown()) return;
  if (const Handle<MeshRenderer> renderer = from.Get<MeshRenderer>()) {
    const Bounds part = renderer->LocalBounds().Transformed(to_frame * from.WorldMatrix());
    if (!part.IsEmpty()) boxes.push_back(part);
  }
  for (const Object* child : from.Children()) AddBoxes(boxes, to_frame, *child, skipped);
}

// How far up, along the body's own up, a point must go to stand clear of its box: nothing far from it, and on
// the box's height at least over it. Smooth in the point, so that a rig moving smoothly stays smooth.
float LiftClearOf(const Object& body, const Bounds& box, Vec3 at) {
  if (box.IsEmpty()) return 0;
  const Vec3 p = body.ToLocal(at);
  if (p.y < box.min.y - kClearance) return 0;  // below it: under a bridge, not in a truck
  const Vec2 centre{box.Center().x, box.Center().z};
  const Vec2 half = Vec2{box.Size().x, box.Size().z} * 0.5f;
  const float outside = glm::length(glm::max(glm::abs(Vec2{p.x, p.z} - centre) - half, Vec2{0}));
  const float needed = box.max.y + kClearance - outside * outside / (2 * kDomeRadius) - p.y;
  if (needed <= -kEaseBand) return 0;
  if (needed >= kEaseBand) return needed;
  return (needed + kEaseBand) * (needed + kEaseBand) / (4 * kEaseBand);
}

}  // namespace

void CameraRig::Attach(Object& rig, Physics& physics) {
  cam = rig.Get<Camera>();
  rig.Add<camcollider>();
  cam_rb = rig.Add<RigidBody>(physics);
  cam_rb->SetKinematic(true);
  cam_collider = rig.Add<SphereCollider>(physics, Vec3{0}, kRigRadius);
  cam_collider->SetTrigger(true);
}

Object& CameraRig::Rig() const {
  return kelm_.Owner();
}

void CameraRig::Place(std::optional<Vec3> looking_at) {
  Vec3 at = cam_pos;
  if (looking_at) at = ClearOfScenery(*looking_at, cam_pos);
  Rig().SetPosition(ClearOfVehicles(at));
}

Vec3 CameraRig::ClearOfScenery(Vec3 from, Vec3 to) {
  const float full = glm::distance(from, to);
  if (full <= kArmShortest) return to;
  const Vec3 along = (to - from) / full;
  float reach = full;
  float gone = 0;
  for (int passed = 0; passed <= kMostPassedBodies; ++passed) {
    const std::optional<RaycastHit> hit = kelm_.GetEngine().physics.Raycast({from + along * gone, along}, full - gone);
    if (!hit) break;
    gone += hit->distance;
    // What moves (a truck, a sled, a weight) the rig rises over; only what stands still stands in its way.
    if (hit->collider && hit->collider->Owner().GetInParents<RigidBody>()) {
      gone += kPastBody;
      continue;
    }
    reach = std::max(ShortOf(gone, along, hit->normal), kArmShortest);
    break;
  }
  // The stands are drawn, not solid, so that a truck or a sled swung wide passes through as it always has; the rig
  // keeps out of their boxes.
  for (const Bounds& box : StandBoxes()) {
    if (const auto entry = EntersBox(box, from, along, full)) {
      reach = std::min(reach, std::max(ShortOf(entry->first, along, entry->second), kArmShortest));
    }
  }
  // Drawn in, it goes back out by steps; standing where it should, it keeps to that however that moves.
  arm_ = std::min(reach, held_in_ ? arm_ + kArmEase : full);
  held_in_ = arm_ < full;
  return from + along * std::min(arm_, full);
}

std::vector<Bounds> CameraRig::StandBoxes() const {
  std::vector<Bounds> boxes;
  const auto venue = static_cast<size_t>(kelm_.venue);
  const auto& stands = kelm_.scenery.ui.stands_go;
  if (venue >= stands.size()) return boxes;
  for (const Handle<Object>& stand : stands[venue]) {
    const Handle<MeshRenderer> drawn = stand ? stand->Get<MeshRenderer>() : nullptr;
    if (drawn && stand->IsShown()) boxes.push_back(drawn->WorldBounds());
  }
  return boxes;
}

Vec3 CameraRig::ClearOfVehicles(Vec3 at) const {
  std::vector<const vehicle*> near;
  for (const Handle<vehicle>& v : {kelm_.tractor[0], kelm_.tractor[1], kelm_.main_tractor}) {
    if (!v || !v->chassis || std::ranges::find(near, v.Get()) != near.end()) continue;
    if (glm::distance(v->chassis->Position(), at) < kNearVehicle) near.push_back(v.Get());
  }
  std::vector<Bounds> boxes;
  const auto lift_clear_of = [&](const Object& body, const std::vector<const Object*>& skipped) {
    boxes.clear();
    AddBoxes(boxes, glm::inverse(body.WorldMatrix()), body, skipped);
    const float up = std::max(body.Up().y, 0.5f);
    for (const Bounds& box : boxes) at.y += LiftClearOf(body, box, at) / up;
  };
  for (const vehicle* v : near) {
    // The chain hangs from the chassis to the sled, and the drop weights fall from high above it: neither is a part
    // that the rig keeps out of.
    const SledGroup& sled = v->sled;
    lift_clear_of(*v->chassis, {sled.sledchain_go[0].Get()});
    if (!sled.sled) continue;
    std::vector<const Object*> falling;
    for (const Handle<Object>& weight : sled.sledweight) falling.push_back(weight.Get());
    lift_clear_of(*sled.sled, falling);
  }
  return at;
}

void CameraRig::MakePerspective() {
  if (cam) cam->orthographic = false;
}

void CameraRig::SetFieldOfView(float degrees) {
  if (cam && cam->field_of_view != degrees) cam->field_of_view = degrees;
}

void CameraRig::FieldOfViewBySpeed(const vehicle& v) {
  SetFieldOfView(kBaseFieldOfView + kFieldOfViewPerSpeed * SpeedOf(v));
}

// ---- The camera update ----

void CameraRig::UpdateCamera(const Handle<vehicle>& handle) {
  // A truck or a part that is gone leaves the rig where it is for this step.
  if (!handle || !handle->chassis || !cam) return;
  const vehicle& v = *handle;
  if (do_intro_cam) {
    Orbit(v, kIntroWide, kIntroNarrow);
  } else if (kelm_.done) {
    Orbit(v, kFinishWide, kFinishNarrow);
  } else if (!kelm_.show_add_weight || !WeightView(v)) {
    ByKind(v);
  }
}

void CameraRig::Orbit(const vehicle& v, float wide, float narrow) {
  MakePerspective();
  SetFieldOfView(kBaseFieldOfView);
  cam_rot += kOrbitStep;
  const Vec3 c = ChassisAt(v);
  rad = OrbitAngle(c) * k;
  cam_pos = OrbitPlace(c, rad);
  // Wherever the truck has come to rest, beside a stand after an out-of-course or on a hillside, the orbit is drawn in
  // on its side of them; it turns back rather than be drawn in on top of the truck. The chases, which follow behind the
  // truck along its lane, need no such care.
  Place(c);
  Rig().LookAt(c);  // from the new place, so that the truck holds still at the centre of the picture
  OrbitRadius(wide, narrow);
  CameraShake(c);
}

Vec3 CameraRig::OrbitPlace(Vec3 c, float radians) const {
  return {c.x + std::sin(radians) * rotate_zoom, c.y + kOrbitHeight, c.z + std::cos(radians) * rotate_zoom};
}

float CameraRig::OrbitAngle(Vec3 c) {
  const std::vector<Bounds> stands = StandBoxes();
  // Clear of every stand, whichever way it looks, the orbit goes round as cam_rot does.
  const float reach = glm::distance(c, OrbitPlace(c, 0)) + glm::length(camera_shake_total) + kSurfaceGap;
  const auto near = [&](const Bounds& box) { return glm::distance(glm::clamp(c, box.min, box.max), c) < reach; };
  if (std::ranges::none_of(stands, near)) {
    turned_ = false;
    return cam_rot + swing_;
  }
  // The place tried is shaken as the rig will be.
  const auto closed = [&](float degrees) {
    return StandTooNear(c, OrbitPlace(c, degrees * k) + camera_shake_total, stands);
  };
  if (turned_) swing_ -= kTurnedStep;
  if (closed(cam_rot + swing_)) {
    turned_ = !turned_;
    swing_ += turned_ ? -kTurnedStep : kTurnedStep;
    for (float off = kOpenSearchStep; off <= kHalfTurn && closed(cam_rot + swing_); off += kOpenSearchStep) {
      if (!closed(cam_rot + swing_ + off)) {
        swing_ += off;
      } else if (!closed(cam_rot + swing_ - off)) {
        swing_ -= off;
      }
    }
  }
  swing_ = std::remainder(swing_, 360.0f);
  return cam_rot + swing_;
}

void CameraRig::OrbitRadius(float wide, float narrow) {
  switch (rotate_zoom_dir) {
    case -1:
      rotate_zoom += kRadiusStep;
      if (rotate_zoom > wide) rotate_zoom_dir = 0;
      break;
    case 0:
      if (rotate_zoom < kSettleLow) rotate_zoom += kRadiusStep;
      if (rotate_zoom > kSettleHigh) rotate_zoom -= kRadiusStep;
      if (rotate_zoom >= kSettleLow && rotate_zoom <= kSettleHigh) rotate_zoom_dir = kHoldMode;
      break;
    case 1:
      rotate_zoom -= kRadiusStep;
      if (rotate_zoom < narrow) rotate_zoom_dir = kHoldMode;
      break;
    default: {
      Random& random = kelm_.GetEngine().random;
      if (random.Int(0, kModeChangeOdds) == 0) rotate_zoom_dir = random.Int(-1, 2);
      break;
    }
  }
}

// The drop weights falling into the sled; without a weight box the camera kind shows the truck instead.
bool CameraRig::WeightView(const vehicle& v) {
  const Handle<Object>& box = v.sled.weightbox;
  if (!box) return false;
  cam_pos = box->Position() + kWeightViewOffset;
  Place();
  Rig().LookAt(box->Position());
  return true;
}

void CameraRig::ByKind(const vehicle& v) {
  // A kind that has nothing to look at here (no sled, no camera of the venue's) shows the farm's chase view.
  switch (cam_type) {
    case KelmIds::CAM_UP:
      Up(v);
      break;
    case KelmIds::CAM_SIDE:
      if (!Side(v)) Farm(v);
      break;
    case KelmIds::CAM_ANGLE:
      if (!Angle(v)) Farm(v);
      break;
    case KelmIds::CAM_TOY:
      if (!Toy()) Farm(v);
      break;
    case KelmIds::CAM_FARM:
      Farm(v);
      break;
    case KelmIds::CAM_TUG:
      if (!TugView(v)) Farm(v);
      break;
    case KelmIds::CAM_HAY:
      Hay(v);
      break;
    case KelmIds::CAM_HAY_1:
      HayLow();
      break;
    case KelmIds::CAM_HAY_2:
      HayHigh();
      break;
    case KelmIds::CAM_HILL:
    case KelmIds::CAM_GIZA:
    case KelmIds::CAM_HILL_PULL:
    case KelmIds::CAM_LONG:
      Chase(cam_type);
      break;
    case KelmIds::CAM_STORE:
      CameraShake();
      break;
    default:  // CAM_DONE: the rig stays
      break;
  }
}

void CameraRig::Up(const vehicle& v) {
  MakePerspective();
  rad = Yaw(v) * k;
  const Vec3 c = ChassisAt(v);
  cam_pos = {c.x - kUpBack * std::sin(rad), c.y + kUpHeight, c.z - kUpBack * std::cos(rad)};
  Place();
  // Level, from the height that the rig keeps clear of the cab; but past a truck tipped steeply up or down, as it is on
  // a hill, the rig looks over its roof to the ground ahead of it, rather than at the roof that stands up before it.
  const Vec3 eye = Rig().Position();
  const Vec3 forward = v.chassis->Forward();
  const float tipped = std::abs(std::asin(std::clamp(forward.y, -1.0f, 1.0f))) / k;
  const float t = std::clamp((tipped - kUpFollowFrom) / (kUpFollowFull - kUpFollowFrom), 0.0f, 1.0f);
  const Vec3 ahead = c + forward * kUpLookAhead - eye;
  const float to_ahead = std::atan2(ahead.y, glm::length(Vec2{ahead.x, ahead.z}));
  const float follow = to_ahead * t * t * (3 - 2 * t);
  const float across = glm::length(Vec2{c.x - eye.x, c.z - eye.z});
  Rig().LookAt({c.x, eye.y + across * std::tan(follow), c.z});
}

bool CameraRig::Side(const vehicle& v) {
  const Vec3 offset = Terrains::side_cam_pos[kelm_.venue];
  if (IsZero(offset)) return false;
  MakePerspective();
  cam_pos = ChassisAt(v) + offset;
  Place();
  Rig().SetEulerAngles(Terrains::side_cam_rot[kelm_.venue]);
  FieldOfViewBySpeed(v);
  return true;
}

bool CameraRig::Angle(const vehicle& v) {
  const Handle<Object>& sled = v.sled.sled;
  if (!sled) return false;
  MakePerspective();
  const Vec3 c = ChassisAt(v);
  const Vec3 s = sled->Position();
  cam_pos = {c.x + kAngleSide, s.y + kAngleAboveSled, c.z + kAngleBack};
  Place();
  Rig().LookAt(s);
  return true;
}

bool CameraRig::Toy() {
  const int venue = kelm_.venue;
  if (IsZero(Terrains::toy_camera_pos[venue])) return false;
  cam->orthographic = true;
  cam_pos = Terrains::toy_camera_pos[venue];
  Place();
  Rig().SetEulerAngles(Terrains::toy_camera_rot[venue]);
  cam->orthographic_size = Terrains::toy_camera_size[venue];
  return true;
}

void CameraRig::Farm(const vehicle& v) {
  MakePerspective();
  rad = Yaw(v) * k + kFarmAngle;
  const Vec3 c = ChassisAt(v);
  cam_pos = {c.x - kFarmBack * std::sin(rad), c.y + kFarmHeight, c.z - kFarmBack * std::cos(rad)};
  Place();
  Rig().LookAt({c.x, c.y + kFarmLookHeight, c.z});
}

bool CameraRig::TugView(const vehicle& v) {
  const Handle<vehicle>& mine = kelm_.tractor[kelm_.me];
  const int venue = kelm_.venue;
  const Vec3 offset = Terrains::side_cam_pos[venue];
  if (!mine || !mine->chassis || IsZero(offset)) return false;
  const Handle<Object>& terrain = kelm_.scenery.ui.terrain_go[venue];
  const float ground = terrain ? terrain->Position().y : 0;
  MakePerspective();
  const Vec3 m = ChassisAt(*mine);
  cam_pos = {m.x + offset.x, ground + offset.y, ChassisAt(v).z + offset.z};
  Place();
  Rig().LookAt(m);
  FieldOfViewBySpeed(v);
  return true;
}

void CameraRig::Hay(const vehicle& v) {
  const Handle<vehicle>& farm_truck = kelm_.main_tractor;
  if (!farm_truck || !farm_truck->chassis) return;
  const vehicle& f = *farm_truck;
  if (cam->orthographic_size != kHaySize) {
    cam->orthographic = true;
    cam->orthographic_size = kHaySize;
  }
  const Vec3 c = ChassisAt(f);
  SwingAfter(f.steer, Swing::kAway);
  rad = (Yaw(f) + kHayAngle - steer_angle_adjust) * k;
  cam_pos = {c.x - kHayBack * std::sin(rad), kHayHeight, c.z - kHayBack * std::cos(rad)};
  Place();
  Rig().LookAt({c.x, c.y + kHayLook, c.z});  // from the new place, as the chases look
  FieldOfViewBySpeed(v);
}

void CameraRig::HayLow() {
  const Handle<vehicle>& farm_truck = kelm_.main_tractor;
  if (!farm_truck || !farm_truck->chassis) return;
  if (cam->orthographic) {
    MakePerspective();
    cam->orthographic_size = kHaySize;
  }
  const float yaw = Yaw(*farm_truck);
  const Vec3 c = ChassisAt(*farm_truck);
  rad = (yaw + kForkAngle) * k;
  cam_pos = {c.x - kForkLowBack * std::sin(rad), kForkLowHeight, c.z - kForkLowBack * std::cos(rad)};
  Place();
  Rig().LookAt({c.x + kForkAhead * std::sin(yaw * k), kForkLookHeight, c.z + kForkAhead * std::cos(yaw * k)});
}

void CameraRig::HayHigh() {
  const Handle<vehicle>& farm_truck = kelm_.main_tractor;
  if (!farm_truck || !farm_truck->chassis) return;
  if (!cam->orthographic) {
    cam->orthographic = true;
    cam->orthographic_size = kHayHighSize;
  }
  const float yaw = Yaw(*farm_truck);
  const Vec3 c = ChassisAt(*farm_truck);
  rad = (yaw + kForkAngle) * k;
  cam_pos = {c.x - kForkHighBack * std::sin(rad), kForkHighHeight, c.z - kForkHighBack * std::cos(rad)};
  Place();
  Rig().LookAt({c.x + kForkAhead * std::sin(yaw * k), kForkLookHeight, c.z + kForkAhead * std::cos(yaw * k)});
}

// The long chases behind the player's event truck, off its axis, swinging with the steering.
void CameraRig::Chase(int kind) {
  const Handle<vehicle>& mine = kelm_.tractor[kelm_.me];
  if (!mine || !mine->chassis) return;
  if (kind == KelmIds::CAM_LONG && cam->orthographic) {
    MakePerspective();
    SetFieldOfView(kBaseFieldOfView);
  }
  const Vec3 m = ChassisAt(*mine);
  SwingAfter(mine->steer, Swing::kToward);
  rad = (Yaw(*mine) + kChaseAngle + steer_angle_adjust) * k;
  cam_pos.x = m.x - kChaseBack * std::sin(rad);
  cam_pos.z = m.z - kChaseBack * std::cos(rad);
  switch (kind) {
    case KelmIds::CAM_HILL:
      cam_pos.y = GroundBelowRig(kHillProbe).value_or(m.y) + kAboveGround;
      break;
    case KelmIds::CAM_GIZA:
      // Without ground close below, the rig keeps its height rather than jump.
      if (const std::optional<float> ground = GroundBelowRig(kGizaProbe)) cam_pos.y = *ground + kAboveGround;
      break;
    case KelmIds::CAM_HILL_PULL:
      cam_pos.y = m.y + kHillPullHeight;
      break;
    default:
      cam_pos.y = m.y + kLongHeight;
      break;
  }
  const float look_y = m.y + (kind == KelmIds::CAM_HILL ? kHillLook : kChaseLook);
  if (kind == KelmIds::CAM_HILL || kind == KelmIds::CAM_GIZA) {
    // The heights that follow the ground are kept from looking up into the sky; the others keep to the truck's.
    cam_pos.y = SmoothMax(cam_pos.y, look_y, kLookLevelEase);
  }
  Place();
  // Looked at from where the rig now stands: looked at from where it stood, the truck would drift off the centre of
  // the picture by each step's move, and shudder whenever the swing starts or stops.
  Rig().LookAt({m.x, look_y, m.z});
}

std::optional<float> CameraRig::GroundBelowRig(float reach) {
  const Object& rig = Rig();
  const std::optional<RaycastHit> hit = kelm_.GetEngine().physics.Raycast({rig.Position(), -rig.Up()}, reach);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

void CameraRig::SwingAfter(float steer, Swing way) {
  float& s = steer_angle_adjust;
  const float toward = way == Swing::kToward ? kSwingStep : -kSwingStep;
  if (s < steer - kSwingDeadBand) {
    s += toward;
  } else if (s > steer + kSwingDeadBand) {
    s -= toward;
  }
  s *= kSwingDecay;
}

void CameraRig::CameraShake(std::optional<Vec3> looking_at) {
  const Vec3 base = Rig().Position();
  Random& random = kelm_.GetEngine().random;
  const Vec3 bound{shake_amt, shake_amt * kShakeCrossShare, shake_amt * kShakeCrossShare};
  for (int axis = 0; axis < 3; ++axis) {
    float& total = camera_shake_total[axis];
    const float a = bound[axis];
    if (-a < total && total < a) {
      total -= camera_shake_vel[axis];
    } else {
      // Past the bound the offset turns back only by a new drift, so it can overshoot for a few calls.
      camera_shake_vel[axis] = random.Float(0, a) / kShakeDrift - a / (2 * kShakeDrift);
    }
  }
  cam_pos = base + camera_shake_total;
  Place(looking_at);
}

// ---- The tug-of-war's own camera ----

void CameraRig::UpdateTugCamera() {
  const Handle<vehicle>& mine = kelm_.tractor[kelm_.me];
  if (!mine || !mine->chassis || !cam) return;
  const int venue = kelm_.venue;
  if (IsZero(Terrains::side_cam_pos[venue])) {
    Farm(*mine);
    return;
  }
  cam_pos = ChassisAt(*mine) + Terrains::side_cam_pos[venue];
  Place();
  if (kelm_.tug_done) return;
  constexpr size_t kTugSlot = 1;
  const std::vector<Handle<Object>>& chain = kelm_.spawners->tug_chain_go[kelm_.me];
  const auto& starts = Terrains::start_pos[kelm_.RaceVenue()];
  if (!chain.empty() && chain.back() && starts.size() > kTugSlot) {
    const Vec3 tug_start = starts[kTugSlot];
    hold = chain.back()->Position();
    hold.x = tug_start.x;
    hold.y = tug_start.y;
    Rig().LookAt(hold);
  }
  SetFieldOfView(kBaseFieldOfView + kFieldOfViewPerSpeed * SpeedOf(*mine));
}

void CameraRig::camselect() {
  do_intro_cam = false;
  cam_current = (cam_current + 1) % static_cast<int>(cam_views.size());
  cam_type = last_cam_type = cam_views[cam_current];
}

}  // namespace game
