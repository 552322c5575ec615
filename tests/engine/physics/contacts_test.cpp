#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/physics/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// Counts what it hears, by kind and by the other party's name.
struct Listener final : Behaviour {
  std::map<std::string, int> heard;
  Vec3 last_normal{0};
  bool other_had_body = false;

  void Note(const std::string& what, const Collision& collision) {
    ++heard[what + " " + collision.other.name];
    if (!collision.contacts.empty()) last_normal = collision.contacts.front().normal;
    other_had_body = static_cast<bool>(collision.other_body);
  }
  void OnCollisionEnter(const Collision& collision) override { Note("enter", collision); }
  void OnCollisionStay(const Collision& collision) override { Note("stay", collision); }
  void OnCollisionExit(const Collision& collision) override { Note("exit", collision); }
  void OnTriggerEnter(Collider& other) override { ++heard["trigger enter " + other.Owner().name]; }
  void OnTriggerStay(Collider& other) override { ++heard["trigger stay " + other.Owner().name]; }
  void OnTriggerExit(Collider& other) override { ++heard["trigger exit " + other.Owner().name]; }
};

TEST(Contacts, CollisionsAreToldOncePerPairOfBodiesAndNotOnHiding) {
  TestWorld world;
  world.Ground();
  // A body with two feet, both on the ground: still one pair.
  Handle<Object> table = world.scene.Create("table", {{0, 0.6f, 0}});
  table->Add<RigidBody>(world.physics, 20);
  for (const float x : {-1.0f, 1.0f}) {
    Handle<Object> foot = table->CreateChild("foot");
    foot->SetLocalPosition({x, -0.3f, 0});
    foot->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{0.2f, 0.6f, 0.2f});
  }
  Handle<Listener> listener = table->Add<Listener>();
  world.Seconds(1);
  EXPECT_EQ(listener->heard["enter ground"], 1);
  EXPECT_GT(listener->heard["stay ground"], 30);
  EXPECT_FALSE(listener->other_had_body);
  EXPECT_NEAR(listener->last_normal.y, 1, 1e-3f) << "the normal points away from the ground";

  table->SetPosition({0, 5, 0});  // lifted by hand
  world.Step();
  EXPECT_EQ(listener->heard["exit ground"], 1);
  world.Seconds(2);
  EXPECT_EQ(listener->heard["enter ground"], 2);

  table->SetActive(false);
  world.Step(3);
  table->SetActive(true);
  world.Step(3);
  EXPECT_EQ(listener->heard["exit ground"], 1) << "hiding sends no exit";
  EXPECT_EQ(listener->heard["enter ground"], 3);
}

TEST(Contacts, BothBodiesHearOfEachOther) {
  TestWorld world;
  world.Ground();
  Handle<Object> lower = world.scene.Create("lower", {{0, 0.5f, 0}});
  lower->Add<RigidBody>(world.physics, 10);
  lower->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{1});
  Handle<Object> upper = world.scene.Create("upper", {{0, 1.7f, 0}});
  upper->Add<RigidBody>(world.physics, 10);
  upper->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{1});
  Handle<Listener> lower_listener = lower->Add<Listener>();
  Handle<Listener> upper_listener = upper->Add<Listener>();
  world.Seconds(1);
  EXPECT_EQ(lower_listener->heard["enter upper"], 1);
  EXPECT_EQ(upper_listener->heard["enter lower"], 1);
  EXPECT_TRUE(upper_listener->other_had_body);
  EXPECT_NEAR(upper_listener->last_normal.y, 1, 1e-3f);
}

TEST(Contacts, TriggersTellBothSidesAndKinematicBodiesSetThemOff) {
  TestWorld world;
  Handle<Object> zone = world.scene.Create("zone");
  zone->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{2})->SetTrigger(true);
  Handle<Listener> zone_listener = zone->Add<Listener>();
  // A walker moved by hand, with its collider on a child.
  Handle<Object> walker = world.scene.Create("walker", {{-5, 0, 0}});
  walker->Add<RigidBody>(world.physics)->SetKinematic(true);
  Handle<Object> feet = walker->CreateChild("feet");
  feet->Add<SphereCollider>(world.physics, Vec3{0}, 0.3f);
  Handle<Listener> feet_listener = feet->Add<Listener>();
  // A fixed wall within the zone hears nothing: neither has a body.
  Handle<Object> wall = world.scene.Create("wall");
  wall->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{0.5f});
  Handle<Listener> wall_listener = wall->Add<Listener>();

  world.Step();
  walker->SetPosition({0, 0, 0.8f});
  world.Step(3);
  // It is carried there over the sub-steps of the next step, and leaves in the step after.
  walker->SetPosition({5, 0, 0});
  world.Step(2);
  EXPECT_EQ(zone_listener->heard["trigger enter feet"], 1);
  EXPECT_EQ(zone_listener->heard["trigger stay feet"], 3);
  EXPECT_EQ(zone_listener->heard["trigger exit feet"], 1);
  EXPECT_EQ(feet_listener->heard["trigger enter zone"], 1);
  EXPECT_EQ(feet_listener->heard["trigger exit zone"], 1);
  EXPECT_TRUE(wall_listener->heard.empty());
}

// A trigger hears of what it truly overlaps, by the shapes themselves: a box's edge a hair inside, a mesh ground just
// under a ball, and only the child of a hull that it reaches.
TEST(Contacts, TriggersOverlapByTheShapesThemselves) {
  struct Case {
    const char* what;
    float trigger_y;  // of the middle of the trigger, on a kinematic body
    bool hears_left;
    bool hears_right;
  };
  // A fixed box of 1 turned 45 degrees about z, its top edge at y = sqrt(1/2), at x = -1, under a flat trigger box 0.2
  // high; a mesh ground at y = 0 at x = 1, under a trigger ball of radius 0.5.
  const Case cases[] = {
      {"slab a hair into the box's edge", 0.707f + 0.1f - 0.004f, true, false},
      {"slab a hair above the box's edge", 0.707f + 0.1f + 0.004f, false, false},
      {"ball a hair into the ground", 0.49f, false, true},
      {"ball a hair above the ground", 0.51f, false, false},
  };
  for (const Case& c : cases) {
    TestWorld world;
    Handle<Object> left = world.scene.Create("left", {{-1, 0, 0}, Euler(0, 0, 45)});
    left->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{1});
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0.5f, 0, -2}, {1.5f, 0, -2}, {1.5f, 0, 2}, {0.5f, 0, 2}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    Handle<Object> right = world.scene.Create("right");
    right->Add<MeshCollider>(world.physics, mesh, MeshShape::kTriangles);
    const bool over_box = std::string(c.what).find("box") != std::string::npos;
    Handle<Object> probe = world.scene.Create("probe", {{over_box ? -1.0f : 1.0f, c.trigger_y, 0}});
    probe->Add<RigidBody>(world.physics)->SetKinematic(true);
    if (over_box) {
      probe->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{1, 0.2f, 1})->SetTrigger(true);
    } else {
      probe->Add<SphereCollider>(world.physics, Vec3{0}, 0.5f)->SetTrigger(true);
    }
    Handle<Listener> listener = probe->Add<Listener>();
    world.Step(2);
    EXPECT_EQ(listener->heard.contains("trigger enter left"), c.hears_left) << c.what;
    EXPECT_EQ(listener->heard.contains("trigger enter right"), c.hears_right) << c.what;
  }

  // A body's hull of two colliders: the trigger names the one that it reaches, and both sides hear.
  TestWorld world;
  Handle<Object> cart = world.scene.Create("cart", {{0, 5, 0}});
  cart->Add<RigidBody>(world.physics)->SetKinematic(true);
  Handle<Object> front = cart->CreateChild("front");
  front->SetLocalPosition({0, 0, 1});
  front->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{0.5f});
  Handle<Listener> front_listener = front->Add<Listener>();
  Handle<Object> back = cart->CreateChild("back");
  back->SetLocalPosition({0, 0, -1});
  back->Add<SphereCollider>(world.physics, Vec3{0}, 0.25f);
  Handle<Object> zone = world.scene.Create("zone", {{0, 5, 1.4f}});
  zone->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{0.5f})->SetTrigger(true);
  Handle<Listener> zone_listener = zone->Add<Listener>();
  world.Step(2);
  EXPECT_EQ(zone_listener->heard["trigger enter front"], 1);
  EXPECT_FALSE(zone_listener->heard.contains("trigger enter back"));
  EXPECT_EQ(front_listener->heard["trigger enter zone"], 1);
}

TEST(Contacts, IgnoredPairsPassThrough) {
  TestWorld world;
  Handle<Object> floor = world.scene.Create("floor");
  Handle<Collider> floor_collider = floor->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{10, 1, 10});
  Handle<Object> ghost = world.scene.Create("ghost", {{0, 2, 0}});
  ghost->Add<RigidBody>(world.physics);
  world.physics.IgnoreCollision(*floor_collider, *ghost->Add<SphereCollider>(world.physics, Vec3{0}, 0.5f));
  Handle<Object> solid = world.scene.Create("solid", {{3, 2, 0}});
  solid->Add<RigidBody>(world.physics);
  solid->Add<SphereCollider>(world.physics, Vec3{0}, 0.5f);
  world.Seconds(1.5f);
  EXPECT_LT(ghost->Position().y, -2);
  EXPECT_NEAR(solid->Position().y, 1, 0.02f);
}

TEST(Contacts, FrictionIsTheProductOfTheTwoMaterials) {
  // A box given a push slides the further the less its ground grips.
  const auto slide = [](float ground_friction, float box_friction) {
    TestWorld world;
    world.Ground(std::make_shared<PhysicMaterial>(PhysicMaterial{ground_friction, ground_friction}));
    Handle<Object> box = world.scene.Create("box", {{0, 0.5f, 0}});
    Handle<RigidBody> body = box->Add<RigidBody>(world.physics, 10);
    box->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{1})
        ->SetMaterial(std::make_shared<PhysicMaterial>(PhysicMaterial{box_friction, box_friction}));
    world.Step(10);
    body->SetVelocity({0, 0, 4});
    world.Seconds(4);
    return box->Position().z;
  };
  const float expected = 4 * 4 / (2 * 0.25f * kGravity);  // v^2 / 2 mu g
  EXPECT_NEAR(slide(0.5f, 0.5f), expected, 0.1f * expected);
  EXPECT_NEAR(slide(0.25f, 1), expected, 0.1f * expected);
}

TEST(Contacts, RaysSkipLayerTwoTriggersAndWhatTheyStartIn) {
  TestWorld world;
  world.Ground();
  const auto box = [&](const char* name, Vec3 at) {
    Handle<Object> object = world.scene.Create(name, {at});
    object->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{1});
    return object;
  };
  box("plain", {0, 3, 0});
  box("skipped", {2, 3, 0})->layer = kIgnoreRaycastLayer;
  box("trigger", {4, 3, 0})->Get<Collider>()->SetTrigger(true);
  Handle<Object> around = box("around", {6, 10, 0});
  struct Case {
    float x;
    float y;
    const char* hits;
    float distance;
  };
  for (const Case& test :
       {Case{0, 10, "plain", 6.5f}, Case{2, 10, "ground", 10}, Case{4, 10, "ground", 10}, Case{6, 10, "ground", 10}}) {
    const std::optional<RaycastHit> hit = world.physics.Raycast({{test.x, test.y, 0}, -kUp}, 50);
    ASSERT_TRUE(hit) << test.hits;
    EXPECT_EQ(hit->collider->Owner().name, test.hits);
    EXPECT_NEAR(hit->distance, test.distance, 1e-3f) << test.hits;
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
  }
  EXPECT_FALSE(world.physics.Raycast({{0, 10, 0}, kUp}, 50));
  EXPECT_FALSE(world.physics.Raycast({{0, 10, 0}, -kUp}, 5)) << "too short";
  (void)around;
}

TEST(Contacts, CollidersFollowAndScaleWithTheirObjectsWithinABody) {
  TestWorld world;
  Handle<Object> cart = world.scene.Create("cart", {{0, 5, 0}});
  cart->Add<RigidBody>(world.physics)->SetKinematic(true);
  Handle<Object> part = cart->CreateChild("part");
  part->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{1});
  const auto height_below = [&](float x) {
    const std::optional<RaycastHit> hit = world.physics.Raycast({{x, 20, 0}, -kUp}, 50);
    return hit ? 20 - hit->distance : -1;
  };
  world.Step();
  EXPECT_NEAR(height_below(0), 5.5f, 1e-3f);
  part->SetLocalPosition({3, 0, 0});
  world.Step();
  EXPECT_NEAR(height_below(0), -1, 1e-3f);
  EXPECT_NEAR(height_below(3), 5.5f, 1e-3f);
  part->SetLocalScale(Vec3{2});
  world.Step();
  EXPECT_NEAR(height_below(3), 6, 1e-3f);
}

// A convex mesh collides as the hull of its vertices, whatever inner and repeated vertices the mesh also has:
// only the hull's corners are kept.
TEST(Contacts, AConvexMeshIsTheHullOfItsVertices) {
  auto mesh = std::make_shared<Mesh>();
  // A pyramid 2 high on a 4 by 4 base, its apex over the origin.
  mesh->positions = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}, {0, 2, 0}};
  for (int k = 0; k < 200; ++k) {
    const float share = static_cast<float>(k) / 200;
    const Vec3 corner = mesh->positions[k % 5];
    mesh->positions.push_back({share - 0.5f, 0.5f * share, 0.3f});  // inside
    mesh->positions.push_back(corner);                              // repeated
  }
  TestWorld world;
  world.scene.Create("pyramid")->Add<MeshCollider>(world.physics, mesh, MeshShape::kConvex);
  world.Step();
  const auto height_at = [&](float x) {
    const std::optional<RaycastHit> hit = world.physics.Raycast({{x, 20, 0}, -kUp}, 50);
    return hit ? 20 - hit->distance : -1;
  };
  constexpr float kMargin = 0.06f;  // the hull's rounded skin
  for (const auto& [x, height] : {std::pair{0.0f, 2.0f}, {1.0f, 1.0f}, {-1.5f, 0.5f}, {3.0f, -1.0f}}) {
    EXPECT_NEAR(height_at(x), height, kMargin) << x;
  }
}

// Vertices that only the mesh's far triangles use, drawn when it is small on screen, are no part of its hull.
TEST(Contacts, AConvexMeshLeavesOutWhatOnlyItsFarTrianglesUse) {
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}, {0, 2, 0}, {0, 5, 0}};
  mesh->indices = {0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0, 0, 1, 2, 0, 2, 3};
  mesh->far_indices = {0, 5, 1, 1, 5, 2, 2, 5, 3, 3, 5, 0};
  TestWorld world;
  world.scene.Create("pyramid")->Add<MeshCollider>(world.physics, mesh, MeshShape::kConvex);
  world.Step();
  const std::optional<RaycastHit> hit = world.physics.Raycast({{0, 20, 0}, -kUp}, 50);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(20 - hit->distance, 2, 0.06f);
}
}  // namespace
}  // namespace engine
