// The weight sled, its drop weights and the pull chain.

#include <cmath>

#include "catalogs/sleds.h"
#include "catalogs/terrains.h"
#include "catalogs/vehicles.h"
#include "catalogs/wheels.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/vehicle.h"

namespace game {
namespace {

constexpr float kDefaultSledMass = 700;  // outside a season, and for a schedule entry that is not positive
constexpr float kDropWeightMass = 25;
// The count has to reach kDropWeightMass in whole steps: 25 / 5 makes five steps for each drop
// weight.
constexpr int kCountPerStep = 5;       // pounds a step on the sled label
constexpr float kDropInterval = 0.5f;  // s between drop weights
constexpr float kDropHeight = 3;       // above the weight box
// A local z on the sled. Below it the box still slides forward; from there on the box stays put
// and the pan's friction grows instead.
constexpr float kWeightBoxFrontStop = -1.69f;
constexpr float kWeightBoxTravel = 7;  // sled travel for each unit that the weight box slides
// Applied once a step, so it compounds: 100 steps multiply the friction by about 1.105, which
// takes 0.8 to about 0.88.
constexpr float kPanFrictionGrowth = 1.001f;
constexpr float kSledReturnSpeed = 0.02f;  // units a step
constexpr float kLinkSpacing = 0.08f;
constexpr float kLinkMassShare = 1.0f / 20;
constexpr float kLinkBaseMass = 50;
constexpr float kLinkBreakForce = 7500000;
// A link turns like the small thing that it is: a link with a large inertia makes the rig wander and hop.
constexpr Vec3 kLinkInertiaBox{0.1f, 0.1f, 0.1f};
// The sled's centre of mass follows the weight box for this share of its mass; the rest sits at the frame's middle.
constexpr float kWeightBoxShare = 0.7f;
constexpr Vec3 kFrameCenter{0, -0.25f, -7.0f};

// Offsets in x and z from the weight box, the z kept in the Vec2's y. Neighbours stand 0.38 apart
// and their colliders are 0.3 wide, which leaves a gap of 0.08; closer offsets would let the
// weights push each other as they fall.
constexpr std::array<Vec2, kDropWeights> kDropOffsets{
    {{-0.44f, 0.08f}, {-0.44f, 0.46f}, {-0.06f, 0.08f}, {-0.06f, 0.46f}, {0.32f, 0.08f}, {0.32f, 0.46f}}};
constexpr std::array<float, 3> kRearRows{-6, -6.8f, -7.6f};
constexpr std::array<std::array<float, 2>, 2> kRearPairs{{{1.1f, -1.1f}, {0.6f, -0.6f}}};  // [pair][side]

struct WallBox {
  Vec3 center, size;
};
// An open tray, the floor first and then the four sides, so that the drop weights can land in it.
// SledGroup::weightbox_bc has one slot for each entry, so a box added here needs a wider array
// there.
constexpr std::array<WallBox, 5> kWeightBoxWalls{{{{0, -0.09f, 0}, {0.7f, 0.02f, 0.7f}},
                                                  {{0, 0.046f, 0.32f}, {0.7f, 0.26f, 0.05f}},
                                                  {{0, 0.046f, -0.32f}, {0.7f, 0.26f, 0.05f}},
                                                  {{0.32f, 0.046f, 0}, {0.05f, 0.26f, 0.5f}},
                                                  {{-0.32f, 0.046f, 0}, {0.05f, 0.26f, 0.5f}}}};

// The normal map is found by name, the texture's own with "_nm" added. An empty name gives a bare
// material with nothing loaded.
Material Bumped(Resources& resources, Shader shader, const std::string& texture) {
  Material material{.shader = shader};
  if (texture.empty()) return material;
  material.main_texture = resources.textures.Load(texture);
  material.normal_map = resources.textures.Load(texture + "_nm");
  return material;
}

// Replaces the renderer's whole material list with this one. A null object or one without a
// renderer is passed over, so callers can hand in prefabs that failed to load.
void Paint(Handle<Object> object, const Material& material) {
  if (!object) return;
  if (Handle<MeshRenderer> renderer = object->GetInHierarchy<MeshRenderer>()) renderer->materials = {material};
}

// Null when the object or its renderer is missing; the callers then leave the collider out.
std::shared_ptr<const Mesh> MeshOf(Handle<Object> object) {
  if (!object) return nullptr;
  Handle<MeshRenderer> renderer = object->GetInHierarchy<MeshRenderer>();
  return renderer ? renderer->SharedMesh() : nullptr;
}

}  // namespace

// A collision sets the flag and no collision end clears it; leaving any trigger does, even when it
// was a collision that set it.
void sledweightcollide::OnCollisionEnter(const Collision& collision) {
  if (collision.other.NameContains("weightbox")) collided = true;
}

void sledweightcollide::OnTriggerEnter(Collider& /*other*/) {
  collided = true;
}

void sledweightcollide::OnTriggerExit(Collider& /*other*/) {
  collided = false;
}

// Builds the sled from the body outwards. The body comes first because the other parts are
// parented to it and switch off collisions with its collider; if its prefab fails, nothing more is
// built and StepSled returns at once. The start position is noted last, as the place that
// ReturnSledHome heads for.
void vehicle::CreateSled(int s, int sw) {
  if (!BuildSledBody(s)) return;
  BuildSledPan();
  WeighSled();
  BuildSledRearWheels();
  BuildSledFrontWheels(sw);
  BuildWeightBox(s);
  sled_home = sled.sled->Position();
}

// The sled's body and its collider, under the sled holder.
bool vehicle::BuildSledBody(int s) {
  TruckServices engine = Services();
  Resources& resources = engine.resources;
  Physics& physics = engine.physics;
  SledGroup& g = sled;
  const auto smooth = resources.physic_materials.Load("Materials/smooth");
  g.sled = resources.Instantiate("Prefab/" + std::string{Sleds::sled_string[s]});
  if (!g.sled) return false;
  g.sled->SetLocalScale({1.4f, 1, 1});
  Material body = Bumped(resources, Shader::kBumpedSpecular, "Textures/" + std::string{Sleds::sled_texture[s]});
  // Whatever sled is drawn, its bumps come from sled 0's normal map, in place of the one that
  // Bumped looked up under the sled's own name.
  body.normal_map = resources.textures.Load("Textures/" + std::string{Sleds::sled_texture[0]} + "_nm");
  body.shininess = 1;
  Paint(g.sled, body);
  g.sled->SetParent(kelm_ref->sled_go);
  // Without a mesh sled_mc stays null, which is why the later parts test it before they ask
  // physics to ignore it.
  if (auto mesh = MeshOf(g.sled)) {
    g.sled_mc = g.sled->Add<MeshCollider>(physics, mesh, MeshShape::kConvex);
    g.sled_mc->SetMaterial(smooth);
  }
  return true;
}

// The pan under the sled, its two skids dragging on the ground.
void vehicle::BuildSledPan() {
  TruckServices engine = Services();
  Resources& resources = engine.resources;
  Physics& physics = engine.physics;
  SledGroup& g = sled;
  g.sledpan = resources.Instantiate("Prefab/sledpan", {0, -0.02f, -0.1f});
  if (g.sledpan) {
    g.sledpan->SetParent(g.sled);
    g.sledpan->SetLocalScale({1.1f, 1, 1.1f});
    // Made here and not loaded, because WeightTransfer raises its dynamic friction during the run
    // and that must stay with this sled.
    g.sled_pan_pm = std::make_shared<PhysicMaterial>(PhysicMaterial{.dynamic_friction = 0.8f, .static_friction = 1.3f});
    g.sled_pan_f_cc = g.sledpan->Add<CapsuleCollider>(physics, Vec3{0, -0.4f, -0.55f}, 0.08f, 2.2f, Axis::kX);
    g.sled_pan_r_cc = g.sledpan->Add<CapsuleCollider>(physics, Vec3{0, -0.4f, -8}, 0.1f, 2.2f, Axis::kX);
    for (Handle<CapsuleCollider> skid : {g.sled_pan_f_cc, g.sled_pan_r_cc}) {
      skid->SetMaterial(g.sled_pan_pm);
      // The skids sit against the body's convex hull; if the two could collide, the sled would
      // push against its own parts.
      if (g.sled_mc) physics.IgnoreCollision(*skid, *g.sled_mc);
    }
  }
}

// The sled's mass for this run, and its chain to the truck.
void vehicle::WeighSled() {
  Physics& physics = Services().physics;
  SledGroup& g = sled;
  const float season_mass = kelm_ref->SledMass();
  // The rigid body must exist before CreateChain, which works out the link mass from it. A season
  // mass of zero or less gives way to the default.
  g.sled_rb = g.sled->Add<RigidBody>(physics, season_mass > 0 ? season_mass : kDefaultSledMass);
  g.sled_rb->SetDrag(1000);
  g.sled_rb->SetAngularDrag(1000);
  if (chain_sled) {
    CreateChain();
    // The last link is null when CreateChain stopped early on a missing prefab; the sled then gets
    // no hinge. Otherwise the hinge ties the sled's front to the last link's origin.
    if (Handle<RigidBody> last = sled.sledchain_rb.back()) {
      g.sled_hj = g.sled->Add<HingeJoint>(
          physics, last, Hinge{.anchor = {0, -0.2f, -0.9f}, .axis = {1, 1, 1}, .connected_anchor = Vec3{0}});
    }
  }
}

// The three rows of paired rear wheels, each colliding as its tyre.
void vehicle::BuildSledRearWheels() {
  TruckServices engine = Services();
  Resources& resources = engine.resources;
  Physics& physics = engine.physics;
  SledGroup& g = sled;
  const auto smooth = resources.physic_materials.Load("Materials/smooth");
  const Material rim_material = Bumped(resources, Shader::kBumpedSpecular, "Textures/wheels_tires/rim_6");
  const Material tire_material = Bumped(resources, Shader::kBumpedSpecular, "Textures/wheels_tires/tire_0");
  for (int row = 0; row < 3; ++row) {
    for (int pair = 0; pair < 2; ++pair) {
      for (int side = 0; side < 2; ++side) {
        const Vec3 at{kRearPairs[pair][side], -0.14f, kRearRows[row]};
        Handle<Object> rim = g.sledwheel[row][pair][side] = resources.Instantiate("rim_2", at);
        if (!rim) continue;
        Paint(rim, rim_material);
        rim->SetParent(g.sled);
        rim->name = "sledwl[" + std::to_string(row) + "][" + std::to_string(pair) + "]";
        // Some rims carry their mesh in a child and others on the root itself; the tyre is hung
        // under whichever holds it.
        Handle<Object> rim_mesh = g.sledwheel_m[row][pair][side] = rim->Child(0) ? rim->Child(0) : rim;
        Handle<Object> tire = g.sledtire[row][pair][side] = resources.Instantiate("tire_1", at);
        if (tire) {
          tire->name = "sledtire_" + tire->name;
          tire->SetParent(rim_mesh);
        }
        // Scaled once the tyre hangs below the rim, so that the tyre shrinks along with it.
        rim->SetLocalScale({0.4f, 0.9f, 0.9f});
        g.sledtire_m[row][pair][side] = tire ? tire->Child(0) : nullptr;
        Paint(g.sledtire_m[row][pair][side], tire_material);
        // The collider sits on the rim but takes the tyre's shape, so a wheel whose tyre failed to
        // load has none.
        if (auto mesh = MeshOf(g.sledtire_m[row][pair][side])) {
          Handle<MeshCollider> wheel = g.sledwheel_mc[row][pair][side] =
              rim->Add<MeshCollider>(physics, mesh, MeshShape::kConvex);
          wheel->SetMaterial(smooth);
          if (g.sled_mc) physics.IgnoreCollision(*wheel, *g.sled_mc);
        }
      }
    }
  }
}

// The two front wheels, folded up off the ground, drawn only.
void vehicle::BuildSledFrontWheels(int sw) {
  TruckServices engine = Services();
  Resources& resources = engine.resources;
  SledGroup& g = sled;
  const Material tire_material = Bumped(resources, Shader::kBumpedSpecular, "Textures/wheels_tires/tire_0");
  const std::string front_rim{Wheels::rim_string[sw]};
  for (int k = 0; k < 2; ++k) {
    const Vec3 at{k == 0 ? 1.3f : -1.3f, 0, -1.5f};
    // The start angles, 90 and -90, are the ones that FoldFrontWheels later counts down to 0.
    const Quat turn = Euler(0, 0, g.sledwheel_front_rotation[k]);
    Handle<Object> wheel = g.sledwheel_front[k] = resources.Instantiate(front_rim, at, turn);
    if (!wheel) continue;
    Paint(wheel, Bumped(resources, Shader::kBumpedSpecular, "Textures/" + front_rim));
    wheel->SetParent(g.sled);
    wheel->name = "sledwl_front[" + std::to_string(k) + "]";
    if (Handle<Object> tire = resources.Instantiate("tire_1", at, turn)) {
      tire->name = "sledtire_front" + tire->name;
      tire->SetParent(wheel);
      g.sledtire_front[k] = tire->Child(0);
      Paint(g.sledtire_front[k], tire_material);
    }
    wheel->SetLocalScale({0.5f, 0.75f, 0.75f});
  }
}

// The weight box that the sled's weight rides in, its walls, and the drop weights held above it.
void vehicle::BuildWeightBox(int s) {
  TruckServices engine = Services();
  Resources& resources = engine.resources;
  Physics& physics = engine.physics;
  SledGroup& g = sled;
  g.weightbox = resources.Instantiate("Prefab/weightbox", Vec3{0}, Euler(0, 90, 0));
  if (g.weightbox) {
    g.weightbox->name = "weightbox";
    g.weightbox->SetParent(g.sled);
    g.weightbox->SetLocalScale({2, 2.5f, 2.2f});
    // Set as a world position after the parenting. The drop weights below are placed from where
    // the box stands, so this has to come before them.
    g.weightbox->SetPosition(Sleds::sledweight_pos[s]);
    Paint(g.weightbox, Bumped(resources, Shader::kBumpedDiffuse, "Textures/" + std::string{Sleds::sled_texture[s]}));
    const auto pan = resources.physic_materials.Load("Materials/pan");
    for (size_t k = 0; k < kWeightBoxWalls.size(); ++k) {
      g.weightbox_bc[k] = g.weightbox->Add<BoxCollider>(physics, kWeightBoxWalls[k].center, kWeightBoxWalls[k].size);
      g.weightbox_bc[k]->SetMaterial(pan);
      if (g.sled_mc) physics.IgnoreCollision(*g.weightbox_bc[k], *g.sled_mc);
    }
    for (int k = 0; k < kDropWeights; ++k) {
      const Vec3 box = g.weightbox->Position();
      const Vec3 at = box + Vec3{kDropOffsets[k].x, kDropHeight, kDropOffsets[k].y};
      Handle<Object> drop = g.sledweight[k] = resources.Instantiate("sledweight", at, Euler(0, 90, 0));
      if (!drop) continue;
      g.sledweight_rb[k] = drop->Add<RigidBody>(physics, kDropWeightMass);
      // Kinematic, so it hangs in the air and rides with the sled until LoadSled releases it.
      g.sledweight_rb[k]->SetKinematic(true);
      g.sledweight_bc[k] = drop->Add<BoxCollider>(physics, Vec3{0}, Vec3{0.3f});
      g.sledweight_bc[k]->SetMaterial(pan);
      if (g.sled_mc) physics.IgnoreCollision(*g.sledweight_bc[k], *g.sled_mc);
      g.sledweight_swc[k] = drop->Add<sledweightcollide>();
      drop->SetParent(g.sled);
      Material plain{.shader = Shader::kDiffuse};
      plain.main_texture = resources.textures.Load("Textures/weights/250");
      Paint(drop, plain);
    }
  }
}

// Builds the links from the truck backwards, each jointed to the one before, so the order of the
// loop matters. A missing prefab ends the build early: has_chain stays as it was and the last link
// stays null, which WeighSled checks.
void vehicle::CreateChain() {
  TruckServices engine = Services();
  SledGroup& g = sled;
  // A heavier sled gets heavier links: at 700 each weighs 700 / 20 + 50 = 85.
  const float link_mass = g.sled_rb->Mass() * kLinkMassShare + kLinkBaseMass;
  for (int k = 0; k < kChainLinks; ++k) {
    Handle<Object> link = g.sledchain_go[k] =
        engine.resources.Instantiate("chain_link", {0, 0, -kLinkSpacing * static_cast<float>(k)});
    if (!link) return;
    link->name = "link[" + std::to_string(k) + "]";
    g.sledchain_m[k] = link->Child(0);
    Paint(g.sledchain_m[k], Material{.shader = Shader::kBumpedSpecular});
    g.sledchain_rb[k] = link->Add<RigidBody>(engine.physics, link_mass);
    g.sledchain_rb[k]->SetInertiaBox(kLinkInertiaBox);
    // Link 0 hangs from the hitch, a point in the chassis' own frame near the rear axle.
    const bool first = k == 0;
    // Without chain_sled the first link gets no partner body; the later links take their
    // neighbour, built in the previous pass.
    Handle<RigidBody> to = first ? (chain_sled ? chassis_rb : nullptr) : g.sledchain_rb[k - 1];
    // Each link hangs where it was placed behind the one before: a chain that starts out straight, so that the
    // snap margin measures stretch and not a folded chain coming straight.
    const Vec3 connected = first ? Vehicles::pull_chain_loc[c][i] : Vec3{0, 0, -kLinkSpacing};
    g.sledchain_hj[k] = link->Add<HingeJoint>(engine.physics, to, Hinge{.connected_anchor = connected});
    g.sledchain_hj[k]->SetBreakForce(kLinkBreakForce);
    link->SetParent(first ? chassis : g.sledchain_go[k - 1]);
  }
  has_chain = true;
}

// One physics step of the sled. Loading runs on its own flag, beside either phase: while the run
// lasts the weight moves forward, and once done is set the front wheels turn and then the sled
// drives back. ReturnSledHome waits for the wheels, so it follows FoldFrontWheels.
void vehicle::StepSled() {
  if (!sled.sled) return;
  if (kelm_ref->show_add_weight) LoadSled();
  if (!kelm_ref->done) {
    WeightTransfer();
  } else {
    FoldFrontWheels();
    ReturnSledHome();
  }
  // Puts each link's drawn mesh back on its link during the run.
  if (has_chain && !kelm_ref->done) {
    for (int k = 0; k < kChainLinks; ++k) {
      if (sled.sledchain_m[k] && sled.sledchain_go[k])
        sled.sledchain_m[k]->SetPosition(sled.sledchain_go[k]->Position());
    }
  }
}

// Drops one weight every kDropInterval and counts it onto the label and into the sled's mass. The
// number moves on only when a count is complete, so the five counting steps must fit into the
// interval; otherwise the same weight would be released again.
void vehicle::LoadSled() {
  SledGroup& g = sled;
  TruckHost& host = *kelm_ref;
  if (host.show_add_weight_wait > 0) host.show_add_weight_wait -= kStepTime;
  if (host.show_add_weight_wait <= 0) {
    const int n = host.show_add_weight_number;
    if (n < kDropWeights && g.sledweight[n]) {
      if (g.sledweight_rb[n]) g.sledweight_rb[n]->SetKinematic(false);
      // Handed to the debris holder, so that it falls by itself and is no longer carried along as
      // a child of the sled.
      g.sledweight[n]->SetParent(host.junk_go);
    }
    g.do_add_weight = true;
    host.show_add_weight_wait = kDropInterval;
  }
  if (!g.do_add_weight) return;
  g.this_sled_weight_added += kCountPerStep;
  host.SetSledWeight(g.this_sled_weight_added);
  // Counting starts in the step of the release: 5, 10, 15, 20, and at 25 the test lets the fifth
  // step through to the bookkeeping.
  if (kDropWeightMass > static_cast<float>(g.this_sled_weight_added)) return;
  g.do_add_weight = false;
  host.show_add_weight_number += 1;
  // The mass grows by the full 25 at once, not step by step, so six weights take a sled of 700 to
  // 850.
  g.sled_rb->SetMass(g.sled_rb->Mass() + static_cast<float>(g.this_sled_weight_added));
  g.this_sled_weight_added = 0;
  if (++g.sledweightcollide_check >= kDropWeights) host.show_add_weight = false;
}

// Makes the pull harder the further the truck gets: the box slides forward and takes the centre of
// mass along, and when it reaches its stop the pan's friction starts to climb.
void vehicle::WeightTransfer() {
  SledGroup& g = sled;
  if (g.weightbox) {
    const Vec3 p = g.weightbox->LocalPosition();
    if (p.z < kWeightBoxFrontStop) {
      // A chassis_move of 0.7 slides the box by 0.1. The last slide isn't clamped, so the box may
      // come to rest slightly past the stop.
      g.weightbox->SetLocalPosition({p.x, p.y, p.z + chassis_move / kWeightBoxTravel});
    } else if (g.sled_pan_pm) {
      g.sled_pan_pm->dynamic_friction *= kPanFrictionGrowth;
    }
    // Worked out anew each step because the box moves. With the box at z -7 the centre lies at -7;
    // at the stop it is 0.7 * -1.69 + 0.3 * -7 = -3.28.
    g.sled_rb->SetCenterOfMass(kWeightBoxShare * g.weightbox->LocalPosition() + (1 - kWeightBoxShare) * kFrameCenter);
  }
  // The rear wheels roll by the sled's speed, in degrees.
  const float speed = g.sled_rb->Speed();
  for (auto& row : g.sledwheel) {
    for (auto& pair : row) {
      for (Handle<Object>& wheel : pair) {
        if (wheel) wheel->Rotate({speed, 0, 0});
      }
    }
  }
  // At a sledpan_rate of 600, a chassis_move of 6 lowers the pan by 0.01.
  if (g.weightbox && g.sledpan && g.weightbox->LocalPosition().x > -5) {
    g.sledpan->Translate({0, -chassis_move / g.sledpan_rate, 0});
  }
}

// Turns both wheels one degree a step towards 0. From 90 and -90 that takes 90 steps, and the call
// after them finds nothing left to turn and frees the sled from the chain.
void vehicle::FoldFrontWheels() {
  SledGroup& g = sled;
  if (!g.sledwheel_front_rotated) return;
  // Cleared first and set again by any wheel that still turns, so it drops only when both are at
  // 0. The start angles must be whole degrees: 0.5 would swing to -0.5 and back without end.
  g.sledwheel_front_rotated = false;
  for (int k = 0; k < 2; ++k) {
    float& angle = g.sledwheel_front_rotation[k];
    if (angle < 0) {
      angle += 1;
      g.sledwheel_front_rotated = true;
    } else if (angle > 0) {
      angle -= 1;
      g.sledwheel_front_rotated = true;
    }
    if (Handle<Object> wheel = g.sledwheel_front[k]) {
      const Vec3 now = wheel->EulerAngles();
      wheel->SetEulerAngles({now.x, now.y, angle});
    }
  }
  // Folded down: the sled lets go of the chain.
  if (!g.sledwheel_front_rotated && chain_sled && g.sled_hj) g.sled_hj->SetBreakForce(0);
}

// Moves the sled 0.02 a step along one axis, so 2 units take 100 steps. It does nothing until the
// front wheels have finished turning.
void vehicle::ReturnSledHome() {
  SledGroup& g = sled;
  if (g.sledwheel_front_rotated) return;
  Vec3 at = g.sled->Position();
  // The venue's entry picks the axis and the sign: 0 runs down z, 1 up z, 2 down x, and any other
  // value leaves the sled where it is. Each case tests one side only, so the sled stops within one
  // step past home and doesn't jitter around it.
  switch (Terrains::sled_dir[static_cast<size_t>(kelm_ref->venue)]) {
    case 0:
      if (at.z > sled_home.z) at.z -= kSledReturnSpeed;
      break;
    case 1:
      if (at.z < sled_home.z) at.z += kSledReturnSpeed;
      break;
    case 2:
      if (at.x > sled_home.x) at.x -= kSledReturnSpeed;
      break;
    default:
      break;
  }
  g.sled->SetPosition(at);
}

}  // namespace game
