/*
 * Steps a scene and checks how many particles its systems hold, where they go and how they look.
 * Add puts a system on a new object, Run takes the scene through pairs of BeginStep and EndStep,
 * and the tests then read the live particles. Expected numbers follow from rate, lifetime and
 * speed, with tolerances for random ranges and whole steps. Where a position is measured, the
 * tests mostly set the shape's radius to zero so that particles start at the object itself.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr int kStepsPerSecond = 50;

class ParticleSystemTest : public testing::Test {
 protected:
  Handle<ParticleSystem> Add(ParticleSettings settings, std::string name = "smoke") {
    return scene.Create(std::move(name))->Add<ParticleSystem>(std::move(settings));
  }

  // Rounds to whole steps, so that a product a hair under a whole number, as 0.98f * 50 might be,
  // doesn't lose a step. Run(0.02f) is a single step.
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * kStepsPerSecond)); ++i) {
      scene.BeginStep();
      scene.EndStep();
    }
  }

  // The mean of no particles is zero, which avoids a division by zero.
  static Vec3 Mean(std::span<const Particle> particles) {
    Vec3 sum{0};
    for (const Particle& particle : particles) sum += particle.position;
    return particles.empty() ? sum : sum / static_cast<float>(particles.size());
  }

  Scene scene;
};

TEST_F(ParticleSystemTest, CountFollowsRateTimesLifetimeUpToTheMaximum) {
  struct Case {
    Range rate;
    Range lifetime;
    int max;
    float expected;
    float tolerance;
  };
  for (const Case& c : {Case{50, 2, 1000, 100, 2}, Case{{40, 60}, 2, 1000, 100, 12}, Case{50, {1, 3}, 1000, 100, 15},
                        Case{50, 2, 30, 30, 0}, Case{400, 2, 1000, 800, 2}}) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate.min << " lifetime " << c.lifetime.min << " max " << c.max);
    Handle<ParticleSystem> system =
        Add({.emission_rate = c.rate, .max_particles = c.max, .start_lifetime = c.lifetime});
    // Longer than the longest lifetime, 3 s, so births and deaths balance: 50 a second x 2 s = 100
    // alive. With ranges the middles count, and the tolerance is wider.
    Run(4);
    EXPECT_NEAR(static_cast<float>(system->ParticleCount()), c.expected, c.tolerance);
    EXPECT_EQ(system->Particles().size(), system->ParticleCount());
    Destroy(system->Owner().GetScene().Find("smoke"));
  }
}

TEST_F(ParticleSystemTest, BurstAndDurationThenItStops) {
  Handle<ParticleSystem> system = Add({.emission_rate = 10, .burst = 20, .duration = 1, .start_lifetime = 0.5f});
  Run(0.02f);
  // The burst alone: at 10 a second, one step is worth just 0.2 of a particle.
  EXPECT_EQ(system->ParticleCount(), 20u);
  Run(0.98f);
  // The burst died at half a second; what is left is the last 0.5 s of emission, 10 x 0.5 = 5.
  EXPECT_NEAR(static_cast<float>(system->ParticleCount()), 5, 1);
  EXPECT_TRUE(system->IsPlaying());
  Run(0.6f);
  EXPECT_EQ(system->ParticleCount(), 0u);
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, StopLetsTheLiveOnesRunOut) {
  Handle<ParticleSystem> system = Add({.emission_rate = 50, .start_lifetime = 1});
  Run(2);
  system->Stop();
  // Stopping by hand ends the playing at once, though particles are still alive.
  EXPECT_FALSE(system->IsPlaying());
  Run(0.5f);
  // The 50 alive at the stop were evenly spread in age over one second, so half a second later
  // half of them are gone.
  EXPECT_NEAR(static_cast<float>(system->ParticleCount()), 25, 1);
  Run(0.6f);
  EXPECT_EQ(system->ParticleCount(), 0u);
  system->Play();
  Run(1);
  EXPECT_NEAR(static_cast<float>(system->ParticleCount()), 50, 1);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhenTheObjectMoves) {
  // Without speed or radius the particles stay where they were born, and none dies within the
  // test, so the mean shows just the effect of the space.
  const ParticleSettings still{.emission_rate = 100, .start_lifetime = 10, .start_speed = 0, .shape_radius = 0};
  ParticleSettings in_world = still;
  in_world.world_space = true;
  Handle<ParticleSystem> local = Add(still, "local");
  Handle<ParticleSystem> world = Add(in_world, "world");
  Run(1);
  // No step runs between the move and the reading: local particles must follow their object at
  // once, in the positions that Particles gives.
  local->Owner().SetPosition({10, 0, 0});
  world->Owner().SetPosition({10, 0, 0});
  EXPECT_NEAR(Mean(local->Particles()).x, 10, 1e-4f);
  EXPECT_NEAR(Mean(world->Particles()).x, 0, 1e-4f);
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheObjectsZWithinTheCone) {
  struct Case {
    float angle;
    float lowest_cosine;  // of a direction's angle from the axis
  };
  for (const Case& c : {Case{0, 0.9999f}, Case{25, std::cos(25 * kDegToRad) - 1e-4f}, Case{180, -1}}) {
    SCOPED_TRACE(c.angle);
    Handle<ParticleSystem> system =
        Add({.emission_rate = 500, .start_lifetime = 1, .start_speed = 1, .shape_angle = c.angle, .shape_radius = 0},
            "cone");
    // With the axis along +x, the x of a normalised direction is the cosine of its angle from the
    // axis; the lowest x is the widest particle.
    system->Owner().SetEulerAngles({0, 90, 0});  // facing +x
    Run(0.5f);
    float lowest = 1;
    for (const Particle& particle : system->Particles()) {
      lowest = std::min(lowest, glm::normalize(particle.position - system->Owner().Position()).x);
    }
    EXPECT_GE(lowest, c.lowest_cosine);
    // The bound of -1 can't fail, so this case also needs some particle that left almost straight
    // backwards.
    if (c.angle == 180) {
      EXPECT_LT(lowest, -0.9f);  // every way
    }
    Destroy(scene.Find("cone"));
  }
}

TEST_F(ParticleSystemTest, GravityWindAndTheSpeedLimit) {
  Handle<ParticleSystem> falling = Add({.emission_rate = 0,
                                        .burst = 1,
                                        .start_lifetime = 10,
                                        .start_speed = 0,
                                        .shape_radius = 0,
                                        .gravity_modifier = 1},
                                       "falling");
  Handle<ParticleSystem> blown =
      Add({.emission_rate = 0, .burst = 1, .start_speed = 0, .velocity_over_lifetime = {2, 0, 0}}, "blown");
  Handle<ParticleSystem> limited =
      Add({.emission_rate = 0, .burst = 1, .start_speed = 10, .shape_angle = 0, .shape_radius = 0, .limit_velocity = 2},
          "limited");
  // Turned over, but gravity and wind stay in the world.
  falling->Owner().SetEulerAngles({180, 0, 0});
  blown->Owner().SetEulerAngles({0, 0, 90});
  Run(0.02f);
  const float start_z = limited->Particles()[0].position.z;
  Run(1);
  // Stepped: half of g t (t + one step), for 1.02 s.
  EXPECT_NEAR(falling->Particles()[0].position.y, -0.5f * 9.81f * 1.02f * 1.04f, 0.01f);
  // This system keeps the default shape radius, so the particle may start off the centre; hence
  // the wide tolerance.
  EXPECT_NEAR(blown->Particles()[0].position.x - blown->Owner().Position().x, 2, 1.1f);
  Run(2);
  const float z = limited->Particles()[0].position.z;
  Run(1);
  // By now the speed has settled at the limit, so one more second adds 2.
  EXPECT_NEAR(limited->Particles()[0].position.z - z, 2, 0.1f);
  // Held to the limit from the start, it would have gone 2 x 3 = 6 in these three seconds; going
  // further shows that the slowing is gradual.
  EXPECT_GT(z - start_z, 2 * 3);  // it was slowed, not stopped dead
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  const ParticleSettings settings{.emission_rate = {5, 30}, .start_lifetime = {1, 3}, .start_speed = {1, 4}};
  ParticleSettings reseeded = settings;
  reseeded.seed = 7;
  Handle<ParticleSystem> a = Add(settings, "stack");
  Scene other;
  Handle<ParticleSystem> b = other.Create("stack")->Add<ParticleSystem>(settings);
  Handle<ParticleSystem> c = other.Create("stack")->Add<ParticleSystem>(reseeded);
  // The same settings and seed under another name: the object's name has a part in the randomness
  // too.
  Handle<ParticleSystem> d = other.Create("stack 2")->Add<ParticleSystem>(settings);
  for (int i = 0; i < 100; ++i) {
    scene.BeginStep();
    other.BeginStep();
  }
  // An ASSERT, since the loop below indexes both systems by the count of the first.
  ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
  for (size_t i = 0; i < a->ParticleCount(); ++i) EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
  EXPECT_NE(a->Particles()[0].position, c->Particles()[0].position);
  EXPECT_NE(a->Particles()[0].position, d->Particles()[0].position);
}

TEST_F(ParticleSystemTest, PrewarmStartsAsThoughLongPlaying) {
  const ParticleSettings settings{.emission_rate = 200, .start_lifetime = 2, .start_speed = 1, .shape_radius = 0};
  ParticleSettings warm = settings;
  warm.prewarm = true;
  Handle<ParticleSystem> cold = Add(settings, "cold");
  // Past the lifetime of 2 s, so the cold system has reached its steady 200 x 2 = 400 before the
  // warm one is added.
  Run(3);
  Handle<ParticleSystem> warmed = Add(warm, "warm");
  Run(0.02f);
  EXPECT_NEAR(static_cast<float>(warmed->ParticleCount()), static_cast<float>(cold->ParticleCount()), 4);
  // Both objects stand at the origin and particles move at 1 a second from there, so a particle's
  // distance is its age and the mean tells how the ages are spread.
  const auto reach = [](const ParticleSystem& system) {
    float sum = 0;
    for (const Particle& particle : system.Particles()) sum += glm::length(particle.position);
    return sum / static_cast<float>(system.ParticleCount());
  };
  // Of every age: about halfway out to where the oldest are, a metre a second for two seconds.
  EXPECT_NEAR(reach(*warmed), reach(*cold), 0.05f);
  // Checked against the number as well, since two systems could agree and both be wrong.
  EXPECT_NEAR(reach(*warmed), 1, 0.05f);
}

TEST_F(ParticleSystemTest, HidingClearsAndShowingStartsAfresh) {
  Handle<ParticleSystem> system = Add({.emission_rate = 10, .burst = 30, .start_lifetime = 5});
  Run(1);
  // The burst of 30 and one second at 10; with a lifetime of 5 s none has died yet.
  EXPECT_EQ(system->ParticleCount(), 40u);
  // Stopped before it is hidden, to show that showing it again starts even a stopped system.
  system->Stop();
  system->Owner().SetActive(false);
  EXPECT_EQ(system->ParticleCount(), 0u);
  Run(1);
  EXPECT_EQ(system->ParticleCount(), 0u);
  // Shown within a step, it bursts at once, in time to be drawn after that step.
  system->Owner().SetActive(true);
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_EQ(system->ParticleCount(), 30u);
  Run(0.02f);
  EXPECT_EQ(system->ParticleCount(), 30u);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheLifetime) {
  Handle<ParticleSystem> system =
      Add({.emission_rate = 0,
           .burst = 1,
           .start_lifetime = 1,
           .start_size = 4,
           .start_color = Color{1, 0.5f, 1, 1},
           .color_over_lifetime = {.colors = {{0, kWhite}, {1, kBlack}}, .alphas = {{0, 1}, {1, 0}}},
           .size_over_lifetime = {.keys = {{0, 1}, {1, 0}}, .multiplier = 2}});
  // Half of the lifetime, where both the colour and the size curves are midway between their two
  // keys.
  Run(0.5f);
  const Particle& particle = system->Particles()[0];
  EXPECT_NEAR(particle.size, 4, 0.1f);  // 4 x 2 x (half of the way from 1 to 0)
  EXPECT_NEAR(particle.color.r, 0.5f, 0.02f);
  // The start colour is multiplied by the gradient: green is 0.5 x 0.5 = 0.25, while red, starting
  // at 1, is 0.5.
  EXPECT_NEAR(particle.color.g, 0.25f, 0.01f);
  EXPECT_NEAR(particle.color.a, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine
