// The faults that were mended, each held by a test, and the saved keys' defaults.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "catalogs/vehicles.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "rig.h"
#include "truck/truck_keys.h"

namespace game {
namespace {

// Overheats the engine to its explosion, with the throttle held in neutral.
void Blow(rig::Track& track) {
  // Starts just short of the end, with damage at 0.99 and a hot engine, so few steps are needed.
  // The loop stops at the step that wrecks the truck, or after 200 steps (4 s at 0.02 s each), so
  // callers must check `crashed` themselves.
  vehicle& truck = *track.truck;
  truck.damage = 0.99f;
  truck.temp = 1.2f;
  const rig::Driver driver;
  for (int step = 0; step < 200 && !truck.crashed; ++step) {
    driver.Press(truck, 1);
    track.Step();
  }
}

// Both trucks go through the same broken wheel, explosion and teardown, and both must report one
// explosion. What differs is the lasting effect on the player: saved damage, bars, repair offer
// and charge.
TEST(PlayerOnly, OnlyThePlayersTruckSavesDamageMovesTheBarsOffersRepairAndPaysForWheels) {
  for (const bool opponent : {false, true}) {
    SCOPED_TRACE(opponent ? "tug opponent" : "player");
    rig::Track track({.c = 0, .i = 1, .tug_opponent = opponent});
    track.Seconds(1.5f);
    // Calling the break notice directly spares the test from having to load the joint until it
    // gives way.
    track.truck->wheels.wheel_wc_c[0][0]->OnJointBreak();
    Blow(track);
    ASSERT_TRUE(track.truck->crashed);
    EXPECT_EQ(track.host.explosions, 1);
    track.truck->TruckDestroy();
    // Read after TruckDestroy, so that a save made at any point of the truck's life, teardown
    // included, is caught.
    const bool saved = track.engine.prefs.Get(truck_keys::Damage(0, 1)).has_value();
    EXPECT_EQ(saved, !opponent);
    EXPECT_EQ(track.host.damage_bar_moves > 0, !opponent);
    EXPECT_EQ(track.host.repair_offer.has_value(), !opponent);
    EXPECT_EQ(track.host.charges.size(), opponent ? 0u : 1u);
  }
}

// A tenth of -5000 would be a charge of -500, which would pay the player for losing a wheel; the
// amount has to stop at 0. The repair price is held to the same floor, while the offer's second
// figure must stay above zero despite the debt.
TEST(Money, PricesWorkedOutFromMoneyBelowZeroAreNothing) {
  rig::Track track({.c = 0, .i = 1});
  track.host.money = -5000;
  track.Seconds(1.5f);
  track.truck->wheels.wheel_wc_c[0][0]->OnJointBreak();
  track.truck->wheels.wheel_wc_c[0][0]->OnJointBreak();  // a second notice charges nothing more
  ASSERT_EQ(track.host.charges.size(), 1u);
  EXPECT_EQ(track.host.charges[0].first, 0);
  Blow(track);
  ASSERT_TRUE(track.host.repair_offer.has_value());
  EXPECT_EQ(track.host.repair_offer->first, 0);
  EXPECT_GT(track.host.repair_offer->second, 0);
}

// Both cases agree with taking the smaller figure: 15000 / 100 = 150 against 10000 / 10 = 1000
// gives 150, and 150 against 100 / 10 = 10 gives 10.
TEST(Money, AWheelCostsAHundredthOfThePriceOrATenthOfTheMoney) {
  struct Case {
    int money, amount, rate;
  };
  // (0, 1) costs 15000.
  for (const Case& test : {Case{10000, 150, 7}, Case{100, 10, 0}}) {
    rig::Track track({.c = 0, .i = 1});
    // Set once the truck is already built, so the charge has to come from the money held when the
    // wheel breaks.
    track.host.money = test.money;
    track.truck->wheels.wheel_wc_c[1][1]->OnJointBreak();
    ASSERT_EQ(track.host.charges.size(), 1u);
    EXPECT_EQ(track.host.charges[0], std::pair(test.amount, test.rate)) << test.money;
  }
}

// A truck built by itself on the rig's world, with the host's sled mass as the schedule gives it.
struct Bare {
  // Declared first because the host is built from its services, and members are initialised in
  // order of declaration.
  rig::World world;
  rig::Host host{world.Services()};
  Handle<vehicle> truck;

  // The host's mass and sled object, and the truck's pointer to the host, are all set before
  // TruckCreate so that the build can use them. That pointer leads into this same object, so a
  // Bare must stay where it was constructed.
  Bare(float sled_mass, int slot, int c, int i, bool sled) {
    rig::AddResources(world.resources);
    host.sled_mass = sled_mass;
    host.sled_go = world.scene.Create("sled_go");
    Handle<Object> root = world.scene.Create("tractor_go");
    truck = root->Add<vehicle>();
    truck->kelm_ref = &host;
    truck->TruckCreate(0, slot, root, c, i, 0, 0, 1, rig::BuildPosition(c, i), Vec3{0}, sled, sled, 0);
  }
};

TEST(Sled, AScheduleMassThatIsNotPositiveGives700) {
  // Zero and a negative mass both fall back to 700; 2100 shows that a positive mass is taken as it
  // is. No step is run, so the mass is the one given at build.
  for (const float mass : {0.0f, -100.0f, 2100.0f}) {
    Bare bare(mass, 0, 0, 1, true);
    EXPECT_FLOAT_EQ(bare.truck->sled.sled_rb->Mass(), mass > 0 ? mass : 700) << mass;
  }
}

// The mass ends at 700 + 6 * 25 = 850. Thirty labels, from 5 to 25, fit six weights that each
// count 5, 10, 15, 20, 25: the label starts again with each weight instead of running on to 150.
TEST(Sled, LoadingCountsUpSixWeightsOf25) {
  rig::Track track({.c = 0, .i = 1, .sled_mass = 700});
  // The test only raises the flag; finding it down after six seconds shows that loading ends by
  // itself.
  track.host.show_add_weight = true;
  track.host.show_add_weight_wait = 1;
  track.Seconds(6);
  EXPECT_FALSE(track.host.show_add_weight);
  ASSERT_EQ(track.host.sled_label.size(), 30u);
  EXPECT_EQ(track.host.sled_label.front(), 5);
  EXPECT_EQ(track.host.sled_label.back(), 25);
  EXPECT_FLOAT_EQ(track.truck->sled.sled_rb->Mass(), 850);
}

TEST(Sled, TheDrawOfTheSettlingRigIsNotPullDistance) {
  rig::Track track({.c = 0, .i = 1, .sled_mass = 1600});
  const float start = track.truck->sled.sled->Position().z;
  track.Seconds(4);
  // Checked first, because a sled that had stayed put would let the distance check below pass
  // without proving anything.
  EXPECT_GT(std::abs(track.truck->sled.sled->Position().z - start), 0.05f) << "the sled was drawn along";
  EXPECT_LT(track.truck->chassis_total, 1);
}

TEST(Wheels, EveryWheelMeshNamesTheTruckThatOwnsIt) {
  for (const int slot : {0, 1}) {
    // This truck has three axles and is built without a sled. In slot 1, for example, the first
    // wheel of the second axle must be called "wheel_m[1][0]_tractor[1]", so that two trucks in
    // one scene don't share mesh names.
    Bare bare(0, slot, 4, 1, false);
    const vehicle& truck = *bare.truck;
    for (int a = 0; a < truck.wheels.Axles(); ++a) {
      for (int w = 0; w < truck.wheels.WheelsOn(a); ++w) {
        EXPECT_EQ(truck.wheels.wheel_m[a][w]->name, "wheel_m[" + std::to_string(a) + "][" + std::to_string(w) +
                                                        "]_tractor[" + std::to_string(slot) + "]");
      }
    }
    EXPECT_EQ(truck.truck->name, "truck[" + std::to_string(slot) + "]");
  }
}

// Which wheels throw mud is the catalog's choice for the truck, not the drive flag that the wheel step sets on its
// first pass: a stock tractor throws from its rear wheels only, a super mod from all four.
TEST(Mud, OnlyTrucksThatTheCatalogMarksThrowMudFromTheirFrontWheels) {
  for (const auto& [c, i] : {std::pair{0, 1}, std::pair{2, 0}}) {
    SCOPED_TRACE(testing::Message() << "truck (" << c << ", " << i << ")");
    rig::Track track({.c = c, .i = i});
    const rig::Driver driver;
    for (int step = 0; step < 150; ++step) {
      driver.Drive(track, *track.truck);
      track.Step();
    }
    // Without this the stock tractor would prove little: its drive flag has to be set while its
    // front wheels still throw nothing, which shows that the mud follows the catalog and not the
    // flag.
    ASSERT_TRUE(track.truck->fwd) << "the wheel step has set the drive flag";
    const TireMudBits& mud = track.truck->mud;
    // Works as the first slot that throws: 0 takes in the front slots 0 and 1, while 2 leaves them
    // out.
    EXPECT_EQ(mud.powered_axles, Vehicles::fwd[c][i] ? 0 : 2);
    bool front_moved = false;
    for (int g = 0; g < TireMudBits::total_tire_mud_bits; ++g) {
      // Bits start at the origin and an unused slot is never moved, so an exact comparison is
      // enough to tell whether a front bit has been in use.
      for (int k = 0; k < 2; ++k) front_moved = front_moved || mud.tire_mud_bits[g][k]->Position() != Vec3(0);
    }
    EXPECT_EQ(front_moved, Vehicles::fwd[c][i]);
  }
}

TEST(Keys, ValuesOutOfRangeOrNotFiniteReadAsTheirDefaults) {
  Prefs prefs;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  prefs.Set(truck_keys::Rim(4, 0, 0), 7);
  prefs.Set(truck_keys::Tire(4, 0, 1), -1);
  // Masses above and below the range both read as index 0, so a bad value goes to the default and
  // isn't pulled to the nearer end.
  prefs.Set(truck_keys::WeightMass(4, 0, 0), 700);
  prefs.Set(truck_keys::WeightMass(4, 0, 1), -100);
  // NaN compares false with every number, so a check for below the minimum or above the maximum
  // lets it through; it needs a test of its own.
  prefs.Set(truck_keys::Damage(4, 0), nan);
  prefs.Set(truck_keys::Power(4, 0), std::numeric_limits<float>::infinity());
  prefs.Set(truck_keys::BreakForce(4, 0), nan);
  prefs.Set(truck_keys::TireLife(4, 0, 0, 1), nan);
  prefs.Set(truck_keys::WheelSize(4, 0), -std::numeric_limits<float>::infinity());
  prefs.Set(truck_keys::JointSpring(4, 0, 1), nan);
  EXPECT_EQ(truck_keys::ReadRim(prefs, 4, 0, 0), 6);
  EXPECT_EQ(truck_keys::ReadTire(prefs, 4, 0, 1), 1);
  EXPECT_EQ(truck_keys::ReadWeightScaleIndex(prefs, 4, 0, 0), 0);
  EXPECT_EQ(truck_keys::ReadWeightScaleIndex(prefs, 4, 0, 1), 0);
  EXPECT_EQ(truck_keys::ReadDamage(prefs, 4, 0), 0);
  // The same doubled catalog power that a truck gets from an empty store.
  EXPECT_EQ(truck_keys::ReadPower(prefs, 4, 0), 2 * Vehicles::power[4][0]);
  EXPECT_EQ(truck_keys::ReadBreakForce(prefs, 4, 0), Vehicles::wheel_breakforce[4][0]);
  EXPECT_EQ(truck_keys::ReadTireLife(prefs, 4, 0, 0, 1), 1);
  EXPECT_EQ(truck_keys::ReadWheelSize(prefs, 4, 0), 0.5f);
  EXPECT_EQ(truck_keys::ReadJointSpring(prefs, 4, 0, 1), 0);
  // In range, the stored values stand.
  prefs.Set(truck_keys::Rim(4, 0, 0), 3);
  prefs.Set(truck_keys::WeightMass(4, 0, 0), 650);
  EXPECT_EQ(truck_keys::ReadRim(prefs, 4, 0, 0), 3);
  // Fits steps of 25 above the 500 that an empty store gives: (650 - 500) / 25 = 6.
  EXPECT_EQ(truck_keys::ReadWeightScaleIndex(prefs, 4, 0, 0), 6);
}

// Nothing is written to the store beforehand, so each figure here comes from the catalog or a
// default, and a key that has a value afterwards was saved by the build.
TEST(Build, AnEmptyStoreGivesTheCatalogTruckAndBuildSavesTheFirstTwoSprings) {
  rig::Track track({.c = 4, .i = 1});
  vehicle& truck = *track.truck;
  EXPECT_EQ(truck.power, 2 * Vehicles::power[4][1]);
  EXPECT_EQ(truck.damage, 0);
  EXPECT_EQ(truck.value, 0.8f * Vehicles::truck_cost[4][1]);
  EXPECT_EQ(truck.wheels.Axles(), 3);
  EXPECT_EQ(truck.weight_rb[0]->Mass(), 500);
  EXPECT_TRUE(track.engine.prefs.Get(truck_keys::JointSpring(4, 1, 0)).has_value());
  EXPECT_TRUE(track.engine.prefs.Get(truck_keys::JointSpring(4, 1, 1)).has_value());
  // The third spring stays out of the store even though this truck has three axles.
  EXPECT_FALSE(track.engine.prefs.Get(truck_keys::JointSpring(4, 1, 2)).has_value());
  EXPECT_TRUE(truck.wheels.tire_dually[1][0]) << "a dual rear axle has its outer tyres";
  EXPECT_FALSE(truck.wheels.tire_dually[0][0]);
}

}  // namespace
}  // namespace game
