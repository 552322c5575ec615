#include "truck/explosion.h"

#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/test_world.h"

namespace game {
namespace {

// The two effects as the scene holds them: hidden, each with its particle system one level down.
Handle<Object> Effect(Scene& scene, const char* name) {
  Handle<Object> effect = scene.Create(name);
  effect->CreateChild("flames")->Add<ParticleSystem>(ParticleSettings{.emission_rate = 50});
  effect->SetActive(false);
  return effect;
}

TEST(ExplosionTest, PlaysOnTheWreckRidesWithItPushesItUpAndStopsWhenAsked) {
  engine::testing::TestWorld world;
  Explosion explosion(Effect(world.scene, "explosion_ps"), Effect(world.scene, "burn_ps"));
  Handle<Object> chassis = world.scene.Create("chassis", {Vec3{3, 2, 5}});
  Handle<RigidBody> body = chassis->Add<RigidBody>(world.physics, 1);

  explosion.DoExplosion(*chassis);
  world.Step();
  for (const Handle<Object>& effect : {explosion.explosion_ps, explosion.burn_ps}) {
    EXPECT_TRUE(effect->IsShown());
    EXPECT_EQ(effect->Parent().Get(), chassis.Get());
    EXPECT_TRUE(effect->GetInHierarchy<ParticleSystem>()->IsPlaying());
    EXPECT_GT(effect->GetInHierarchy<ParticleSystem>()->ParticleCount(), 0u);
    EXPECT_NEAR(glm::distance(effect->Position(), chassis->Position()), 0, 1e-4f);
  }
  // A push of 100 for one step on a body of mass 1, against a step of gravity.
  EXPECT_NEAR(body->Velocity().y, Explosion::kLift * kStepTime - kGravity * kStepTime, 0.05f);

  explosion.StopExplosion();
  for (const Handle<Object>& effect : {explosion.explosion_ps, explosion.burn_ps}) {
    EXPECT_FALSE(effect->IsActive());
    EXPECT_FALSE(effect->Parent());
    EXPECT_FALSE(effect->GetInHierarchy<ParticleSystem>()->IsPlaying());
  }
  Destroy(chassis);
  world.Step();
  EXPECT_TRUE(explosion.explosion_ps);  // taken off the wreck, it outlives it
}

}  // namespace
}  // namespace game
