/*
 * Objects, bodies and joints are destroyed while the world is being stepped, first from a step
 * callback and then from collision, trigger and joint-break notifications. Callbacks capture the
 * tests' handles by reference, and those handles turn false once their object is gone, which is
 * how the outcome is read. What survives is stepped further, to show that the simulation still
 * runs properly without the rest.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/test_world.h"

namespace engine {
namespace {

using testing::Rig;
using testing::TestWorld;

// Runs a given callback from the step, or from the physics' notifications.
struct Hook final : Behaviour {
  // Any of these may be left unset. Calling an empty std::function throws, so each override tests
  // its own first.
  std::function<void()> on_step;
  std::function<void(const Collision&)> on_enter;
  std::function<void(Collider&)> on_trigger;
  std::function<void()> on_break;
  int enters = 0;

  void Step() override {
    if (on_step) on_step();
  }
  void OnCollisionEnter(const Collision& collision) override {
    ++enters;
    if (on_enter) on_enter(collision);
  }
  // A lasting contact runs the same callback again, so callbacks must bear repeats, even with a
  // handle that they have already emptied.
  void OnCollisionStay(const Collision& collision) override {
    if (on_enter) on_enter(collision);
  }
  void OnTriggerEnter(Collider& other) override {
    if (on_trigger) on_trigger(other);
  }
  void OnJointBreak() override {
    if (on_break) on_break();
  }
};

// A cube with edges of `size` centred on `at`; the mass is 50 whatever the size.
Handle<Object> Crate(TestWorld& world, Vec3 at, float size = 1) {
  Handle<Object> crate = world.scene.Create("crate", {at});
  crate->Add<RigidBody>(world.physics, 50);
  crate->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{size});
  return crate;
}

TEST(Lifetime, DestroyingFromAStepIsSafe) {
  TestWorld world;
  world.Ground();
  Rig rig(world);
  // A chain of three crates, the middle one to go, and a rig to go wheel by wheel and then whole.
  Handle<Object> first = Crate(world, {5, 3, 0});
  Handle<Object> middle = Crate(world, {5, 4.5f, 0});
  Handle<Object> last = Crate(world, {5, 6, 0});
  middle->Add<FixedJoint>(world.physics, first->Get<RigidBody>());
  // The middle crate now carries one joint and is the far end of another, so destroying it tests
  // both sides.
  last->Add<HingeJoint>(world.physics, middle->Get<RigidBody>());
  Handle<Object> trigger = world.scene.Create("zone", {{-5, 0.5f, 0}});
  trigger->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{3})->SetTrigger(true);

  int step = 0;
  Handle<Hook> hook = world.scene.Create("hook")->Add<Hook>();
  hook->on_step = [&] {
    ++step;
    if (step == 5) Destroy(middle);
    // Only the body goes here, leaving its object with the joint and wheel collider that used it.
    // Five steps later another wheel goes as a whole object.
    if (step == 10) Destroy(rig.wheel_objects[0]->Get<RigidBody>());
    if (step == 15) Destroy(rig.wheel_objects[1]);
    if (step == 20) Destroy(rig.root);
    if (step == 25) Destroy(trigger);
    if (step == 30) Destroy(world.scene.Find("ground"));
  };
  world.Seconds(2);
  EXPECT_FALSE(middle);
  EXPECT_FALSE(rig.root);
  EXPECT_TRUE(first && last);
  EXPECT_LT(last->Position().y, -2) << "with the ground gone the crates fall";
  // The ray runs straight down through the origin, where it would meet any collider left behind by
  // the ground or the chassis.
  EXPECT_FALSE(world.physics.Raycast({{0, 10, 0}, -kUp}));
}

TEST(Lifetime, DestroyingFromNotificationsIsSafe) {
  TestWorld world;
  world.Ground();
  // One crate destroys itself and what it hits, another destroys a jointed partner, a third leaves through a trigger
  // that destroys both sides, and a breaking joint destroys its own object.
  Handle<Object> lower = Crate(world, {0, 0.5f, 0});
  // The lower crate's top is at 1 and this one's bottom at 1.1, so they touch after a short fall
  // and not at the start.
  Handle<Object> upper = Crate(world, {0, 1.6f, 0});
  Handle<Hook> upper_hook = upper->Add<Hook>();
  upper_hook->on_enter = [&](const Collision& collision) {
    Destroy(&collision.other);
    Destroy(upper);
  };
  Handle<Hook> lower_hook = lower->Add<Hook>();
  lower_hook->on_enter = [&](const Collision& collision) {
    // The ground has no body, so this check keeps the crate from destroying the ground that it
    // rests on.
    if (collision.other_body) Destroy(&collision.other);
  };

  Handle<Object> partner = Crate(world, {4, 3, 0});
  Handle<Object> faller = Crate(world, {4, 0.6f, 0});
  // The limit is far beyond any load here, so the joint ends because its partner is destroyed and
  // not by breaking.
  faller->Add<FixedJoint>(world.physics, partner->Get<RigidBody>())->SetBreakForce(1e9f);
  faller->Add<Hook>()->on_enter = [&](const Collision&) { Destroy(partner); };

  Handle<Object> zone = world.scene.Create("zone", {{-4, 1, 0}});
  zone->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{2})->SetTrigger(true);
  // Its bottom is at 2.75 and the zone's top at 2, so it falls in after about 0.4 s, within the
  // first second.
  Handle<Object> visitor = Crate(world, {-4, 3, 0}, 0.5f);
  zone->Add<Hook>()->on_trigger = [&](Collider& other) {
    Destroy(&other.Owner());
    Destroy(zone);
  };

  Handle<Object> hook = world.scene.Create("hook", {{8, 5, 0}});
  hook->Add<RigidBody>(world.physics)->SetKinematic(true);
  Handle<Object> snapping = Crate(world, {8, 4, 0});
  // The crate weighs about 490 N, so its own weight snaps this joint.
  snapping->Add<FixedJoint>(world.physics, hook->Get<RigidBody>())->SetBreakForce(10);
  snapping->Add<Hook>()->on_break = [&] { Destroy(snapping); };

  world.Seconds(1);
  EXPECT_FALSE(upper);
  EXPECT_TRUE(lower) << "the crate told first destroys the other, which then hears nothing";
  EXPECT_FALSE(partner);
  EXPECT_TRUE(faller);
  EXPECT_FALSE(zone);
  EXPECT_FALSE(visitor);
  EXPECT_FALSE(snapping);
  world.Seconds(1);
  // Resting at half its height shows that the faller, freed of its partner, still collides with
  // the ground.
  EXPECT_NEAR(faller->Position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine
