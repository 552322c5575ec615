#include "truck/exhaust.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalogs/vehicles.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "exhaust_rig.h"

namespace game {
namespace {

class ExhaustTest : public testing::Test, public ExhaustRig {
 protected:
  ParticleSystem& Smoke(int set, int k) { return *exhaust.exhaust_smoke_ps[set][k]; }
};

TEST_F(ExhaustTest, GasolineStacksStandAtTheCatalogsEmittersOnTheChassis) {
  Build(0, 0);
  for (int set = 0; set < Exhaust::kSmokeSets; ++set) {
    ASSERT_EQ(exhaust.exhaust_smoke_go[set].size(), 2u);
    for (int k = 0; k < 2; ++k) {
      Object& go = *exhaust.exhaust_smoke_go[set][k];
      EXPECT_EQ(go.name, "exhaust_smoke_go [" + std::to_string(k) + "]");
      EXPECT_EQ(go.Parent().Get(), chassis.Get());
      const Vec3 expected = truck->Position() + Vehicles::particle_system_locations[0][0][k];
      EXPECT_NEAR(glm::distance(go.Position(), expected), 0, 1e-5f);
      EXPECT_TRUE(Smoke(set, k).settings.world_space);
    }
  }
  EXPECT_TRUE(exhaust.engine_flame_ps_go.empty());
}

// Released, the stacks puff white; pressed, the idle set stops and the gassing set puffs in the clutch's shade, fading
// by the rpm. The fork tractor's fades at a fixed 0.2 of its life.
TEST_F(ExhaustTest, SmokeTurnsFromIdleWhiteToTheClutchsShadeWhenGassing) {
  struct Case {
    float clutch, rpm;
    bool fork;
    float grey, fade_at;
  };
  for (const Case& c : {Case{0.5f, 0.2f, false, 0.5f, 0.86f}, Case{1, 1, false, 0, 0.46f},
                        Case{0, 0.2f, false, 1, 0.86f}, Case{1, 0.6f, true, 0, 0.2f}}) {
    SCOPED_TRACE(testing::Message() << "clutch " << c.clutch << " rpm " << c.rpm << " fork " << c.fork);
    exhaust = Exhaust{};
    Build(0, 0);
    DriveState drive{.clutch = c.clutch, .rpm = c.rpm, .switch_gas = true, .has_fork = c.fork};
    exhaust.SetExhaustRate(drive);
    RunFor(3);
    EXPECT_GT(Smoke(0, 1).ParticleCount(), 15u);
    for (const Particle& p : Smoke(0, 1).Particles()) EXPECT_EQ(p.color.r, 1);

    drive.switch_gas_dir = 1;
    exhaust.SetExhaustRate(drive);
    for (int k = 0; k < 2; ++k) {
      const ParticleSettings& gas = Smoke(1, k).settings;
      EXPECT_EQ(Smoke(0, k).settings.emission_rate, Range(0));
      EXPECT_EQ(gas.emission_rate, Range(8, 12));
      EXPECT_NEAR(gas.start_speed.min, 3 * c.rpm, 1e-6f);
      EXPECT_NEAR(gas.start_speed.max, 3 * c.rpm + 2, 1e-6f);
      EXPECT_FLOAT_EQ(gas.color_over_lifetime.At(0.01f).r, c.grey);
      EXPECT_GT(gas.color_over_lifetime.At(c.fade_at - 0.02f).a, 0);
      EXPECT_NEAR(gas.color_over_lifetime.At(c.fade_at).a, 0, 1e-5f);
    }
    const size_t idle_before = Smoke(0, 0).ParticleCount();
    RunFor(1.5f);
    EXPECT_LT(Smoke(0, 0).ParticleCount(), idle_before);  // none new, the old ones dying
    // Every gassing puff out now was born after the switch, in the new shade.
    ASSERT_GT(Smoke(1, 0).ParticleCount(), 5u);
    for (const Particle& p : Smoke(1, 0).Particles()) EXPECT_NEAR(p.color.r, c.grey, 1e-5f);

    drive.switch_gas_dir = 0;
    exhaust.SetExhaustRate(drive);
    EXPECT_EQ(Smoke(0, 0).settings.emission_rate, Range(8, 12));
    EXPECT_EQ(Smoke(1, 0).settings.emission_rate, Range(0));
    EXPECT_EQ(Smoke(0, 0).settings.start_speed, Range(1, 3));
  }
}

TEST_F(ExhaustTest, AWreckPutsOutEverySmokeObjectAndABlownEngineStopsTheSmoke) {
  Build(0, 0);
  exhaust.HideParticleSystems();
  for (int set = 0; set < 2; ++set) {
    EXPECT_EQ(Smoke(set, 0).settings.emission_rate, Range(0));
    EXPECT_TRUE(exhaust.exhaust_smoke_go[set][0]->IsActive());
  }
  exhaust.SetExhaustRate({.switch_gas = true, .crashed = true});
  for (int set = 0; set < 2; ++set) {
    for (int k = 0; k < 2; ++k) EXPECT_FALSE(exhaust.exhaust_smoke_go[set][k]->IsActive());
  }
}

TEST_F(ExhaustTest, NitroPipesBurnUntilTheirFirstFiringAndIgnoreTheSmokeSwitch) {
  Build(2, 1);  // Bad Mother: three banks
  ASSERT_EQ(exhaust.engine_flame_ps_go.size(), 24u);
  EXPECT_TRUE(exhaust.exhaust_smoke_go[0].empty());
  exhaust.SetExhaustRate({.switch_gas = true, .switch_gas_dir = 1, .crashed = true});
  for (const Handle<Object>& go : exhaust.engine_flame_ps_go) {
    EXPECT_TRUE(go->IsActive());
    EXPECT_EQ(go->Parent().Get(), truck.Get());
  }
  // At idle rpm with no throttle, cylinder 4 of every bank first fires at 0.45 s and then every 0.108 s.
  const DriveState idle{.clutch = 1, .rpm = 0.2f};
  std::vector<int> fired;
  for (int n = 1; n <= 40; ++n) {
    exhaust.RunEngineFlame(idle, random);
    if (exhaust.flame_on[2][4]) fired.push_back(n);
  }
  ASSERT_GE(fired.size(), 3u);
  EXPECT_EQ(fired[0], 23);  // 0.45 s of 0.02 s steps, counted down to 0 or below
  EXPECT_EQ(fired[1] - fired[0], 6);
}

// Flat out with no turbo the interval is 0.0039 s, so every cylinder fires at every step and about one in five firings
// shows a burst, for one step. With the clutch in every burst is yellow and still; with it out grey, with a kick.
TEST_F(ExhaustTest, NitroBurstsLastOneStepAndTheirColourAndKickFollowTheClutch) {
  Build(2, 0);
  struct Case {
    float clutch;
    Color color;
    bool kicks;
  };
  for (const Case& c : {Case{1, kYellow, false}, Case{0, kGrey, true}}) {
    SCOPED_TRACE(testing::Message() << "clutch " << c.clutch);
    const DriveState flat_out{.gas = 1, .clutch = c.clutch, .rpm = 1, .switch_gas = true, .switch_gas_dir = 1};
    int bursts = 0;
    int firings = 0;
    bool kicked = false;
    for (int n = 0; n < 100; ++n) {
      const Vec3 kick = exhaust.RunEngineFlame(flat_out, random);
      kicked = kicked || kick.x != 0;
      if (n < 25) continue;  // every cylinder past its first wait
      for (size_t e = 0; e < 16; ++e) {
        EXPECT_TRUE(exhaust.flame_on[e / 8][e % 8]);
        ++firings;
        if (!exhaust.engine_flame_ps_go[e]->IsActive()) continue;
        ++bursts;
        EXPECT_EQ(exhaust.engine_flame_ps[e]->settings.start_color, c.color);
      }
    }
    EXPECT_NEAR(static_cast<float>(bursts) / static_cast<float>(firings), 0.2f, 0.04f);
    EXPECT_EQ(kicked, c.kicks);
  }
  exhaust.HideEngineFlame();
  for (const Handle<Object>& go : exhaust.engine_flame_ps_go) EXPECT_FALSE(go->IsActive());
}

}  // namespace
}  // namespace game
