#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "truck/mud.h"
#include "truck/tyre_marks.h"
#include "wheel_rig.h"

namespace game {
namespace {

class MudAndMarksTest : public ::testing::Test {
 protected:
  MudAndMarksTest() { AddPieceTemplates(resources); }

  // A physics step of the rig, with its wheel visuals after it as the truck step runs them.
  void Step() {
    world.Step();
    visuals.WheelMUpdate(
        rig.wheels,
        {.drive = drive, .fwd = true, .play_idle = false, .physics = world.physics, .chassis_rb = rig.rig.body.Get()});
  }

  // Settled on the ground and driven for a second.
  void Roll() {
    world.Seconds(1);
    rig.rig.Drive(600);
    for (int n = 0; n < 50; ++n) Step();
  }

  engine::testing::TestWorld world;
  Resources resources{world.scene};
  WheelRig rig{(world.Ground(), world)};
  WheelVisuals visuals;
  Random random{9};
  DriveState drive{.gas = 1, .clutch = 1, .motor = 160};
};

TEST_F(MudAndMarksTest, EveryWheelHasTenMarksOutOfSightAllDrawnAlike) {
  TireMarks marks;
  marks.CreateTireMarks(world.scene, resources, 3, rig.wheels, random);
  EXPECT_EQ(marks.tire_mark_holder->name, "tire_mark_holder");
  ASSERT_EQ(marks.tire_mark_holder->Children().size(), 40u);
  const Material& first = marks.tire_marks[0][0][0]->Child(0)->Get<MeshRenderer>()->materials.at(0);
  EXPECT_EQ(first.shininess, 0.7f);
  for (const Object* mark : marks.tire_mark_holder->Children()) {
    EXPECT_EQ(mark->Position().y, -1000);
    EXPECT_EQ(mark->Child(0)->name, "mark");
    EXPECT_EQ(mark->Child(0)->Get<MeshRenderer>()->materials.at(0), first);  // one batch
  }
}

// Marks go down under the wheels on the ground, only on dirt and only while the truck is whole, each wheel reusing its
// ten in turn, stretched by the speed.
TEST_F(MudAndMarksTest, MarksAreLaidOnlyOnDirtUnderGroundedWheelsInARingOfTen) {
  TireMarks marks;
  marks.CreateTireMarks(world.scene, resources, 0, rig.wheels, random);
  Roll();
  const auto laid = [&] {
    int count = 0;
    for (const Object* mark : marks.tire_mark_holder->Children()) count += mark->Position().y > -1000 ? 1 : 0;
    return count;
  };
  marks.MoveTireMarks(rig.wheels, drive, false, random);
  DriveState wrecked = drive;
  wrecked.crashed = true;
  marks.MoveTireMarks(rig.wheels, wrecked, true, random);
  EXPECT_EQ(laid(), 0);

  rig.wheels[0][0].wheel_wc_c->tire_on_ground = false;  // this one is in the air
  drive.chassis_speed = rig.rig.body->Speed();
  ASSERT_GT(drive.chassis_speed, 1);
  for (int n = 0; n < 10; ++n) {
    marks.MoveTireMarks(rig.wheels, drive, true, random);
    Step();
    rig.wheels[0][0].wheel_wc_c->tire_on_ground = false;
  }
  EXPECT_EQ(laid(), 30);
  EXPECT_EQ(marks.tire_mark_last[0][0], 0);
  EXPECT_EQ(marks.tire_mark_last[1][1], 0);
  const Object& first = *marks.tire_marks[1][1][0];
  const Vec3 first_spot = first.Position();
  EXPECT_NEAR(first_spot.y, 0, 1e-3f);  // on the ground
  EXPECT_GE(first.LocalScale().z, drive.chassis_speed / 10);
  EXPECT_LE(first.LocalScale().z, drive.chassis_speed / 10 + 0.091f);
  marks.MoveTireMarks(rig.wheels, drive, true, random);  // the eleventh takes the first one's place
  EXPECT_GT(glm::distance(first.Position(), first_spot), 0.05f);
  EXPECT_NEAR(first.Position().x, rig.wheels[1][1].wheel->Position().x, 1e-4f);
  EXPECT_EQ(laid(), 30);
  EXPECT_EQ(marks.tire_mark_holder->Children().size(), 40u);
}

TEST_F(MudAndMarksTest, ThePoolHoldsFourHundredBitsDrawnAlike) {
  TireMudBits mud;
  mud.CreateTireMudBits(world.scene, resources, 2, random);
  ASSERT_EQ(mud.tire_mud_bits_holder->Children().size(), 400u);
  const Material& first = mud.tire_mud_bits_mat[0][0];
  EXPECT_EQ(first.shininess, 0.8f);
  for (const Object* bit : mud.tire_mud_bits_holder->Children()) {
    EXPECT_EQ(bit->Child(0)->name, "bob");
    EXPECT_EQ(bit->Child(0)->Get<MeshRenderer>()->materials.at(0), first);
    for (int axis = 0; axis < 3; ++axis) {
      const float scale = bit->LocalScale()[axis];
      EXPECT_GE(scale, 0);
      EXPECT_LE(scale, 3.98f);
      EXPECT_NEAR(scale * 50, std::round(scale * 50), 1e-3f);
    }
  }
}

// A truck whose front wheels throw no mud moves only the rear slots: they fall from the origin, are thrown up at their
// wheels and fall again. Once it is wrecked, what flies falls on and nothing more is thrown.
TEST_F(MudAndMarksTest, OnlyRollingRearWheelsThrowMudAndAWreckThrowsNoMore) {
  TireMudBits mud;
  mud.CreateTireMudBits(world.scene, resources, 0, random);
  Roll();
  bool thrown = false;
  for (int n = 0; n < 150; ++n) {
    mud.MoveTireMudBits(rig.wheels, drive, false, random);
    Step();
    for (int g = 0; g < TireMudBits::total_tire_mud_bits; ++g) {
      for (int k = 0; k < 2; ++k) ASSERT_EQ(mud.tire_mud_bits[g][k]->Position(), Vec3(0)) << g;
      thrown = thrown || mud.tire_mud_bits_vel[g][2].y > 0;
    }
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(mud.powered_axles, 2);

  drive.crashed = true;
  std::vector<float> heights;
  for (int n = 0; n < 100; ++n) {
    std::vector<float> now;
    for (int g = 0; g < TireMudBits::total_tire_mud_bits; ++g) {
      for (int k = 2; k < 4; ++k) now.push_back(mud.tire_mud_bits[g][k]->Position().y);
    }
    if (n > 60) {  // by now the last throws have peaked
      for (size_t b = 0; b < now.size(); ++b) ASSERT_LE(now[b], heights[b] + 1e-5f) << b;
    }
    heights = now;
    mud.MoveTireMudBits(rig.wheels, drive, false, random);
    Step();
  }

  mud.MoveTireMudBits(rig.wheels, drive, true, random);
  EXPECT_EQ(mud.powered_axles, 0);
  EXPECT_EQ(mud.tire_mud_bits_holder->Children().size(), 400u);
}

}  // namespace
}  // namespace game
