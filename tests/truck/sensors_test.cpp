/*
 * Calls the truck sensors' trigger and collision callbacks by hand, with colliders and contact
 * records made in a bare scene, and checks the flags and numbers they leave behind. The physics is
 * never stepped, so each result comes from one call and the object names, slots and bodies given
 * to it. Sensors keep their last reading between calls, so the table tests put the fields back
 * before each case.
 */
#include "truck/sensors.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "fake_host.h"

namespace game {
namespace {

// GoogleTest builds a new fixture for each test, so objects with the same name in different tests
// never meet.
class SensorsTest : public testing::Test {
 protected:
  // A truck of slot `slot` as the build lays it out: the root with its slot, a wheel object named "wheel" and under it
  // the rim mesh named after the wheel and the truck, each with a collider.
  struct Truck {
    Handle<Object> root, wheel, wheel_m;
  };
  // The slot is put on the root alone: a part has to be traced up through its parents to find its
  // truck.
  Truck MakeTruck(int slot) {
    Truck truck;
    truck.root = scene.Create("truck root");
    truck.root->Add<TruckSlot>(slot);
    truck.wheel = truck.root->CreateChild("wheel");
    truck.wheel->Add<BoxCollider>(physics, Vec3{0}, Vec3{1});
    truck.wheel_m = truck.wheel->CreateChild("wheel_m[1][0]_tractor[" + std::to_string(slot) + "]");
    truck.wheel_m->Add<BoxCollider>(physics, Vec3{0}, Vec3{1});
    return truck;
  }

  // The object must already have a collider, as the result of Get is dereferenced unchecked.
  static Collider& ColliderOf(const Handle<Object>& object) { return *object->Get<Collider>(); }

  // Declared before the scene so that it is destroyed after it: the scene's colliders and bodies
  // were made with this physics.
  Physics physics;
  Scene scene;
};

// Any wheel part of either event truck names that truck's own slot, whatever the part is called; other things are no
// wheel and leave the sensor alone.
TEST_F(SensorsTest, OutOfCourseNamesTheSlotOfTheTruckThatOwnsTheWheel) {
  const Truck first = MakeTruck(0);
  const Truck second = MakeTruck(1);
  Handle<oobcollider> oob = scene.Create("terrain_ooc")->Add<oobcollider>();
  struct Case {
    Handle<Object> part;
    int slot;
  };
  // The slots alternate and the first part comes round again, so a sensor that stuck to one truck
  // would fail.
  for (const Case& c : {Case{first.wheel, 0}, Case{second.wheel, 1}, Case{first.wheel_m, 0}, Case{second.wheel_m, 1},
                        Case{first.wheel, 0}}) {
    SCOPED_TRACE(c.part->name + " of slot " + std::to_string(c.slot));
    oob->collided = false;
    // Starts at the other truck's slot, 1 for slot 0 and 0 for slot 1, so a callback that leaves
    // the number alone can't pass.
    oob->collided_num = 1 - c.slot;
    oob->OnTriggerEnter(ColliderOf(c.part));
    EXPECT_TRUE(oob->collided);
    EXPECT_EQ(oob->collided_num, c.slot);
  }
  // It hangs under a root that has a slot, so belonging to a truck is not enough to set the sensor
  // off.
  Handle<Object> chassis = first.root->CreateChild("chassis");
  chassis->Add<BoxCollider>(physics, Vec3{0}, Vec3{1});
  oob->collided = false;
  oob->OnTriggerEnter(ColliderOf(chassis));
  EXPECT_FALSE(oob->collided);
}

// Both names have the same [0][1] after wheel_m, so only the last bracket can tell 0 from 1.
TEST_F(SensorsTest, WithoutATruckSlotTheMeshNameStillTellsTheEventTrucksApart) {
  Handle<Object> zero = scene.Create("wheel_m[0][1]_tractor[0]");
  Handle<Object> one = scene.Create("wheel_m[0][1]_tractor[1]");
  EXPECT_EQ(SlotOf(*zero), 0);
  EXPECT_EQ(SlotOf(*one), 1);
}

TEST_F(SensorsTest, BridgeHearsOnlyWheelBodiesAndLetsGoAtTheEnd) {
  Handle<bridgecollider> bridge = scene.Create("bridge_deck")->Add<bridgecollider>();
  Handle<Object> wheel = scene.Create("wheel");
  Handle<RigidBody> wheel_rb = wheel->Add<RigidBody>(physics);
  Handle<Object> chassis = scene.Create("chassis");
  Handle<RigidBody> chassis_rb = chassis->Add<RigidBody>(physics);
  Handle<Object> rock = scene.Create("wheel_stop");  // named like a wheel, but fixed ground

  bridge->OnCollisionEnter({.other = *rock, .other_body = nullptr, .contacts = {}});
  bridge->OnCollisionStay({.other = *chassis, .other_body = chassis_rb, .contacts = {}});
  EXPECT_FALSE(bridge->collided);
  // A stay with no enter before it is enough to set the flag.
  bridge->OnCollisionStay({.other = *wheel, .other_body = wheel_rb, .contacts = {}});
  EXPECT_TRUE(bridge->collided);
  bridge->OnCollisionExit({.other = *wheel, .other_body = wheel_rb, .contacts = {}});
  EXPECT_FALSE(bridge->collided);
}

TEST_F(SensorsTest, TyreMarkSensorReadsTheNumberAfterTheSeparatorOrNothing) {
  Handle<tiremarkcollider> sensor = scene.Create("wheel_m")->Add<tiremarkcollider>();
  struct Case {
    const char* name;
    bool reads;
    int index;
  };
  // The number must fill the whole piece after the first underscore: "zone_12_east" gives 12,
  // while "3x" and "m[0][1]" give nothing.
  for (const Case& c :
       {Case{"mark_7", true, 7}, Case{"zone_12_east", true, 12}, Case{"wheel_m[0][1]_tractor[0]", false, 0},
        Case{"mark", false, 0}, Case{"mark_", false, 0}, Case{"mark_3x", false, 0}}) {
    SCOPED_TRACE(c.name);
    // Without the reset, the 12 read from "zone_12_east" would still be there for the names that
    // read nothing.
    sensor->triggered = false;
    sensor->tire_mark_index = 0;
    Handle<Object> other = scene.Create(c.name);
    other->Add<BoxCollider>(physics, Vec3{0}, Vec3{1});
    sensor->OnTriggerEnter(ColliderOf(other));
    EXPECT_EQ(sensor->triggered, c.reads);
    EXPECT_EQ(sensor->tire_mark_index, c.index);
  }
}

}  // namespace
}  // namespace game
