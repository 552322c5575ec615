// The truck's wheels: rims, tyres, arms, their bodies and joints, the sprung rays, and the wheel sensors.

#include "catalogs/wheels.h"

#include <algorithm>
#include <cmath>

#include "catalogs/vehicles.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/truck_keys.h"
#include "truck/vehicle.h"

namespace game {
namespace {

// It is multiplied by the wheel's catalog x scale and by the side sign. With a scale of 0.5, the
// left outer tyre lands at -0.55 in x from the inner one and the right at +0.55.
constexpr float kDualOffset = -1.1f;  // wheel-scale widths from a dual axle's inner tyre to its outer one
// The trigger box round a rim: as wide as the tyre, and a little larger than its collider all round.
constexpr float kTriggerWidth = 0.5f;

// Gives a table the catalog's [axle][side] shape for this truck, with every cell a null handle or
// zero. Whatever the table held before is dropped, so it must run before any cell is filled.
template <class T>
void Allocate(PerWheel<T>& table, int c, int i) {
  table.assign(Vehicles::wheel_pos[c][i].size(), {});
  for (size_t a = 0; a < table.size(); ++a) table[a].assign(Vehicles::wheel_pos[c][i][a].size(), T{});
}

}  // namespace

// Looks come first, then bodies, then the tuning that needs the colliders. The chassis body and
// any wheelie bar collider must exist beforehand, because BuildWheelBody joins each wheel to the
// one and excludes collisions with the other.
void vehicle::CreateWheels() {
  TruckServices engine = Services();
  AllocateWheels();
  const Vec3 p = chassis->Position();
  const Vec3 s = spawn_position;
  WheelGroup& g = wheels;
  for (int a = 0; a < g.Axles(); ++a) {
    const auto& axle = Vehicles::wheel_pos[c][i][static_cast<size_t>(a)];
    g.wheel_is_drive_axel[a] = Vehicles::wheel_is_drive_axel[c][i][static_cast<size_t>(a)];
    g.rim_index[a] = truck_keys::ReadRim(engine.prefs, c, i, a);
    g.tire_index[a] = truck_keys::ReadTire(engine.prefs, c, i, a);
    float d = 1;
    // The side sign starts at 1 for the left wheel and drops to -1 for the right one.
    for (int w = 0; w < static_cast<int>(axle.size()); ++w, d -= 2) {
      const Vec3 pos = axle[static_cast<size_t>(w)];
      // The height is taken from the spawn position, while x and z follow the chassis. A wheel
      // whose rim template is missing gets no body either, so its handles stay null and the
      // setters below pass over it.
      if (BuildWheelLooks(a, w, {p.x + pos.x, s.y + pos.y, p.z + pos.z}, d)) BuildWheelBody(a, w);
    }
  }
  // The stored size is centred on 0.5, which gives the catalog scale unchanged. A stored 0.75
  // becomes 0.25, adding a quarter of the catalog's size range.
  SetWheelSize(truck_keys::ReadWheelSize(engine.prefs, c, i) - 0.5f);
  SetWheelFrictionCurve();
  // The main truck runs on the plain catalog spring. Any other truck also adds the offset stored
  // for each axle.
  if (is_main) {
    SetMainJointSpring();
  } else {
    SetJointSpring();
  }
  SetSuspensionDistance(Vehicles::suspensionDistance[c][i]);
  // The table copies the tyre radii by value, so it is filled after SetWheelSize has measured them
  // and before the tyre marks receive it.
  FillWheelTable();
  tire_marks.CreateTireMarks(engine.scene, engine.resources, kelm_ref->venue, wheel_table, engine.random);
  mud.CreateTireMudBits(engine.scene, engine.resources, kelm_ref->venue, engine.random);
}

void vehicle::AllocateWheels() {
  WheelGroup& g = wheels;
  for (auto* table : {&g.wheel, &g.wheel_m, &g.tire, &g.tire_m, &g.tire_dually, &g.tire_dually_m, &g.a_arm}) {
    Allocate(*table, c, i);
  }
  Allocate(g.wheel_mr, c, i);
  Allocate(g.wheel_rb, c, i);
  Allocate(g.wheel_fj, c, i);
  Allocate(g.wheel_wc, c, i);
  Allocate(g.wheel_wc_c, c, i);
  Allocate(g.wheel_cc, c, i);
  Allocate(g.wheel_bc, c, i);
  Allocate(g.tire_life, c, i);
  Allocate(g.wheel_m_radius, c, i);
  const auto axles = Vehicles::wheel_pos[c][i].size();
  g.wheel_is_drive_axel.assign(axles, false);
  g.rim_index.assign(axles, 0);
  g.tire_index.assign(axles, 0);
  // The break force is only kept here. The joints start out unbreakable and take this value in
  // SetWheelBreakforce.
  g.wheel_fj_breakforce_wanted = truck_keys::ReadBreakForce(Services().prefs, c, i);
}

// The drawn wheel at `at`: its rim, its tyre and any dual tyre beside it (`side` 1 on the left, -1 on the right), and
// its arm. False where the rim has no template.
bool vehicle::BuildWheelLooks(int a, int w, Vec3 at, float side) {
  Resources& resources = Services().resources;
  WheelGroup& g = wheels;
  Handle<Object> wheel = g.wheel[a][w] = resources.Instantiate(Wheels::rim_string[g.rim_index[a]], at);
  if (!wheel) return false;
  // The template's first child serves as the rim mesh. If there is none, an empty child stands in,
  // because the body and sizing code use this handle without a check.
  Handle<Object> rim_mesh = g.wheel_m[a][w] = wheel->Child(0);
  if (!rim_mesh) rim_mesh = g.wheel_m[a][w] = wheel->CreateChild("wheel_m");
  rim_mesh->SetRotation(kNoRotation);

  const int t = g.tire_index[a];
  const std::string tire_path{Wheels::tire_string[t]};
  if (Handle<Object> tire = g.tire[a][w] = resources.Instantiate(tire_path, at)) {
    tire->name = "tire_" + std::to_string(t);
    // Under the rim mesh, the tyre follows its travel, its roll and the scale set in SetWheelSize.
    tire->SetParent(rim_mesh);
    if ((g.tire_m[a][w] = tire->Child(0))) {
      g.tire_m[a][w]->SetRotation(kNoRotation);
      g.tire_m[a][w]->name = "tire_m" + std::to_string(t);
    }
    // Four wheels on an axle means a second tyre on each side. It hangs under the inner tyre and
    // moves with it.
    if (Vehicles::wheels_per_axle[c][i][static_cast<size_t>(a)] == 4) {
      const Vec3 scale = Vehicles::wheel_scale[c][i][static_cast<size_t>(a)][static_cast<size_t>(w)];
      const Vec3 dual_at{at.x + scale.x * kDualOffset * side, at.y, at.z};
      if (Handle<Object> dual = g.tire_dually[a][w] = resources.Instantiate(tire_path, dual_at)) {
        dual->SetParent(tire);
        if ((g.tire_dually_m[a][w] = dual->Child(0))) {
          g.tire_dually_m[a][w]->name = "tire_dually_m" + std::to_string(t);
        }
      }
    }
  }
  if (Handle<Object> arm = g.a_arm[a][w] = resources.Instantiate("a_arm", at)) {
    arm->name = "a_arm";
    arm->SetRotation(Euler(0, w % 2 == 1 ? 90.0f : -90.0f, 0));
    // The arm hangs from the wheel and not from the rim mesh, so the rim's roll does not turn it.
    arm->SetParent(wheel);
    arm->SetLocalScale(Vehicles::a_arm_scale[c][i]);
  }
  g.wheel_mr[a][w] = wheel->GetInHierarchy<MeshRenderer>();
  // The indices and truck number make each rim's name distinct: axle 0, wheel 1 of truck 3 is
  // "wheel_m[0][1]_tractor[3]".
  rim_mesh->name =
      "wheel_m[" + std::to_string(a) + "][" + std::to_string(w) + "]_tractor[" + std::to_string(number) + "]";
  wheel->name = "wheel";
  return true;
}

// The wheel's body, held to the chassis, its sprung ray, its sensor, the rim's collider and its trigger box.
void vehicle::BuildWheelBody(int a, int w) {
  TruckServices engine = Services();
  WheelGroup& g = wheels;
  const Handle<Object>& wheel = g.wheel[a][w];
  const Handle<Object>& rim_mesh = g.wheel_m[a][w];
  g.wheel_rb[a][w] = wheel->Add<RigidBody>(engine.physics, Vehicles::wheel_mass[c][i]);
  // No wheel can break off while the rig settles.
  g.wheel_fj[a][w] = wheel->Add<FixedJoint>(engine.physics, chassis_rb);
  g.wheel_fj[a][w]->SetBreakForce(kInfinity);
  Handle<WheelCollider> collider = g.wheel_wc[a][w] = wheel->Add<WheelCollider>(engine.physics);
  collider->mass = Vehicles::wheel_mass[c][i];
  // The steered axle's two wheels are driven through an open differential.
  if (a == FRONT && w < 2) collider->differential = FRONT;
  // Tyre life is read before SetWheelFrictionCurve, which multiplies the grip values by it.
  g.tire_life[a][w] = truck_keys::ReadTireLife(engine.prefs, c, i, a, w);
  Handle<wheelcollide> sensor = g.wheel_wc_c[a][w] = wheel->Add<wheelcollide>();
  // The sensor shares the joint and body made above, so both have to be in place by now.
  sensor->f = g.wheel_fj[a][w];
  sensor->rb = g.wheel_rb[a][w];
  sensor->host = kelm_ref;
  sensor->role = Role();
  sensor->truck_cost = Vehicles::truck_cost[c][i];
  // PlaceWheel casts its ray from the wheel's centre, where the rim's own collider sits. On this
  // layer the rim cannot be mistaken for ground.
  rim_mesh->layer = kIgnoreRaycastLayer;
  const float radius = Vehicles::wheel_cc_radius[c][i][static_cast<size_t>(a)][static_cast<size_t>(w)];
  g.wheel_cc[a][w] = rim_mesh->Add<CapsuleCollider>(engine.physics, Vec3{0}, radius, 0, Axis::kX);
  // The tyre's grip is the sprung ray's: where the rim's collider touches the ground, it must not drag.
  g.wheel_cc[a][w]->SetMaterial(engine.resources.physic_materials.Load("Materials/none"));
  // The rims ride up and down on the ground beside the wheelie bar's tail, which is no knock for either.
  if (wheelie_bar_mc) engine.physics.IgnoreCollision(*g.wheel_cc[a][w], *wheelie_bar_mc);
  // The box stands 2.2 radii high and deep against the collider's diameter of 2. A radius of 0.5
  // gives 1.1, which leaves 0.05 to spare on each side.
  g.wheel_bc[a][w] =
      rim_mesh->Add<BoxCollider>(engine.physics, Vec3{0}, Vec3{kTriggerWidth, radius * 2.2f, radius * 2.2f});
  g.wheel_bc[a][w]->SetTrigger(true);
}

// Missing wheels still get an entry, with null handles, so that [axle][side] means the same here
// as in the wheel group. The assign empties the old rows first, so a second call replaces entries
// and does not append to them.
void vehicle::FillWheelTable() {
  const WheelGroup& g = wheels;
  wheel_table.assign(static_cast<size_t>(g.Axles()), {});
  for (int a = 0; a < g.Axles(); ++a) {
    for (int w = 0; w < g.WheelsOn(a); ++w) {
      wheel_table[a].push_back({.wheel = g.wheel[a][w],
                                .wheel_wc = g.wheel_wc[a][w],
                                .wheel_rb = g.wheel_rb[a][w],
                                .wheel_wc_c = g.wheel_wc_c[a][w],
                                .wheel_m = g.wheel_m[a][w],
                                .tire_m = g.tire_m[a][w],
                                .a_arm = g.a_arm[a][w],
                                .wheel_m_radius = g.wheel_m_radius[a][w],
                                .drive_axle = g.wheel_is_drive_axel[a]});
    }
  }
}

// Only height and depth change with the amount; the width stays at the catalog's. With a y scale
// of 1, a range of 0.2 and an amount of 0.25, the new y scale is 1.05.
void vehicle::SetWheelSize(float amt) {
  const float range = Vehicles::wheel_size_range[c][i];
  for (int a = 0; a < wheels.Axles(); ++a) {
    for (int w = 0; w < wheels.WheelsOn(a); ++w) {
      Handle<Object> wheel = wheels.wheel[a][w];
      if (!wheel) continue;
      if (Handle<Object> arm = wheels.a_arm[a][w]) {
        // PlaceWheel moves the arm along with the rim. Here it returns to the wheel's centre,
        // placed in world space while it has no parent.
        arm->SetParent(nullptr);
        arm->SetPosition(wheel->Position());
        arm->SetParent(wheel);
      }
      const Vec3 scale = Vehicles::wheel_scale[c][i][static_cast<size_t>(a)][static_cast<size_t>(w)];
      wheels.wheel_m[a][w]->SetLocalScale({scale.x, scale.y + range * amt, scale.z + range * amt});
      if (Handle<Object> tire = wheels.tire_m[a][w]) {
        if (Handle<MeshRenderer> renderer = tire->GetInHierarchy<MeshRenderer>()) {
          // Half the tyre's height as drawn, so the rim must already have its new scale. Without a
          // tyre mesh or renderer the previous value stands.
          wheels.wheel_m_radius[a][w] = renderer->WorldBounds().Size().y * 0.5f;
        }
      }
      const float tyre = Vehicles::wheel_wc_radius[c][i][static_cast<size_t>(a)][static_cast<size_t>(w)];
      wheels.wheel_wc[a][w]->radius = tyre;
      // The rim's collider, grown with the drawn wheel, stays inside the tyre's ray: a wheel hung at full travel then
      // meets the ground on its spring first, and never strikes it with the rim, a blow that would snap its joint.
      if (Handle<CapsuleCollider> capsule = wheels.wheel_cc[a][w]) {
        // The capsule's radius is in the rim's local units, so the tyre's radius is divided by the
        // larger of the drawn y and z scales. A tyre of 0.5 at scale 1.25 allows 0.4, which cuts a
        // catalog radius of 0.45 but leaves 0.35 alone. The absolute value handles mirrored
        // scales, and the 1e-3 floor prevents division by zero.
        const Vec3 drawn = glm::abs(wheels.wheel_m[a][w]->WorldScale());
        const float most = tyre / std::max({drawn.y, drawn.z, 1e-3f});
        capsule->SetRadius(
            std::min(Vehicles::wheel_cc_radius[c][i][static_cast<size_t>(a)][static_cast<size_t>(w)], most));
      }
    }
  }
}

// Wear scales the friction values and leaves the slips as they are: a life of 0.5 halves the grip
// at the same slip points. The tyre type is chosen per axle, the life per wheel.
void vehicle::SetWheelFrictionCurve() {
  for (int a = 0; a < wheels.Axles(); ++a) {
    const int t = wheels.tire_index[a];
    for (int w = 0; w < wheels.WheelsOn(a); ++w) {
      Handle<WheelCollider> collider = wheels.wheel_wc[a][w];
      if (!collider) continue;
      const float life = wheels.tire_life[a][w];
      collider->forward_friction = {Wheels::tire_fe_slip[t], Wheels::tire_fe_value[t] * life, Wheels::tire_fa_slip[t],
                                    Wheels::tire_fa_value[t] * life};
      collider->sideways_friction = {Wheels::tire_se_slip[t], Wheels::tire_se_value[t] * life, Wheels::tire_sa_slip[t],
                                     Wheels::tire_sa_value[t] * life};
    }
  }
}

namespace {

// The offset changes the spring alone; damper and target come straight from the catalog.
SuspensionSpring CatalogSpring(int c, int i, float offset) {
  return {Vehicles::jointspring[c][i] + offset, Vehicles::jointdamper[c][i], Vehicles::jointtarget[c][i]};
}

}  // namespace

void vehicle::SetMainJointSpring() {
  for (auto& axle : wheels.wheel_wc) {
    for (Handle<WheelCollider>& collider : axle) {
      if (collider) collider->suspension = CatalogSpring(c, i, 0);
    }
  }
}

void vehicle::SetJointSpring() {
  const Prefs& prefs = Services().prefs;
  for (int a = 0; a < wheels.Axles(); ++a) {
    const float offset = truck_keys::ReadJointSpring(prefs, c, i, a);
    for (Handle<WheelCollider>& collider : wheels.wheel_wc[a]) {
      if (collider) collider->suspension = CatalogSpring(c, i, offset);
    }
  }
}

// PlaceWheel reads this distance back from the collider, both for the length of its ray and for
// where a wheel hangs in the air.
void vehicle::SetSuspensionDistance(float amt) {
  for (auto& axle : wheels.wheel_wc) {
    for (Handle<WheelCollider>& collider : axle) {
      if (collider) collider->suspension_distance = amt;
    }
  }
}

// The argument is an offset from the catalog spring, not a total, so repeated calls do not add up:
// 200 followed by 300 leaves the catalog value plus 300. An axle beyond the last returns early,
// with nothing changed or stored.
void vehicle::AdjustJointSpring(int axle, float spring) {
  if (axle >= wheels.Axles()) return;
  for (Handle<WheelCollider>& collider : wheels.wheel_wc[axle]) {
    if (collider) collider->suspension = CatalogSpring(c, i, spring);
  }
  Services().prefs.Set(truck_keys::JointSpring(c, i, axle), spring);
}

// Ends the unbreakable state that BuildWheelBody gave the joints. Joints that no longer exist are
// skipped.
void vehicle::SetWheelBreakforce() {
  for (auto& axle : wheels.wheel_fj) {
    for (Handle<FixedJoint>& joint : axle) {
      if (joint) joint->SetBreakForce(wheels.wheel_fj_breakforce_wanted);
    }
  }
}

}  // namespace game
