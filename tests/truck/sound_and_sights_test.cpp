// The truck step drives the truck's own sound and sights, and its parts tell the sensors whose they are.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "rig.h"
#include "truck/sensors.h"

namespace game {
namespace {

size_t SmokeParticles(const vehicle& truck) {
  size_t count = 0;
  for (const auto& set : truck.exhaust.exhaust_smoke_ps) {
    for (const Handle<ParticleSystem>& ps : set) count += ps ? ps->ParticleCount() : 0;
  }
  return count;
}

size_t FlameParticles(const vehicle& truck) {
  size_t count = 0;
  for (const Handle<ParticleSystem>& ps : truck.exhaust.engine_flame_ps) count += ps ? ps->ParticleCount() : 0;
  return count;
}

// A gas pickup smokes and a nitro super mod throws flames; both roll their rims and step their engine sound.
TEST(SoundAndSights, DrivingSmokesOrFlamesRollsTheRimsAndPlaysTheEngine) {
  struct Case {
    int c, i;
    bool nitro;
  };
  for (const Case& test : {Case{1, 0, false}, Case{2, 0, true}}) {
    SCOPED_TRACE(testing::Message() << test.c << ", " << test.i);
    rig::Track track({.c = test.c, .i = test.i});
    vehicle& truck = *track.truck;
    ASSERT_EQ(truck.wheel_table.size(), truck.wheels.wheel.size());
    ASSERT_TRUE(truck.shell);
    track.Seconds(1.5f);
    const Quat rim_before = truck.wheels.wheel_m[1][0]->LocalRotation();
    const rig::Driver driver{.throttle = 0.8f};
    size_t flames = 0;
    for (int step = 0; step < 100; ++step) {
      driver.Drive(track, truck);
      track.Step();
      flames = std::max(flames, FlameParticles(truck));
    }
    if (test.nitro) {
      EXPECT_GT(flames, 0u);
    } else {
      EXPECT_GT(SmokeParticles(truck), 0u);
    }
    EXPECT_NE(truck.wheels.wheel_m[1][0]->LocalRotation(), rim_before) << "the rear rim rolls";
    EXPECT_TRUE(truck.engine_sound.e_idle) << "the engine's clips are the truck's";
    EXPECT_TRUE(truck.motor_audio->pitch != 1 || truck.motor_audio->volume != 1) << "the engine sound is stepped";
  }
}

// The physics wheel is named plainly "wheel": only the truck's slot on its root says whose it is.
TEST(SoundAndSights, EveryPartOfABuiltTruckNamesItsSlot) {
  rig::Track track({.c = 0, .i = 1});
  vehicle& truck = *track.truck;
  EXPECT_EQ(SlotOf(*truck.wheels.wheel[0][0]), 0);  // by its name alone it would be 1
  EXPECT_EQ(SlotOf(*truck.chassis), 0);
}

}  // namespace
}  // namespace game
