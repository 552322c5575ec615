/*
 * Checks the vehicle tables, which are indexed by class and then by truck within the class.
 * AllTrucks turns the shape of one table into a list of index pairs, the fleet-wide tests loop
 * over that list, and Name labels the truck in a failure message. Some tests state rules that hold
 * across the fleet, such as one entry per axle in the per-axle tables, while others pin single
 * values so that an edit to a table shows up by name. The tests only read the tables and share no
 * state, so their order does not matter.
 */
#include "catalogs/vehicles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogs/levels.h"
#include "catalogs/wheels.h"
#include "printers.h"

namespace game {
namespace {

// Index pair of one truck: c is the class, 0 to 4, and i its place in that class, 0 to 2. Tables
// kept per truck are read as table[c][i].
struct Truck {
  int c, i;
};

// The bounds come from truck_object_string alone, so every other table read with these pairs must
// have at least the same shape. The order is class by class: (0, 0), (0, 1), (0, 2), (1, 0) and so
// on.
std::vector<Truck> AllTrucks() {
  std::vector<Truck> trucks;
  for (int c = 0; c < static_cast<int>(Vehicles::truck_object_string.size()); ++c) {
    for (int i = 0; i < static_cast<int>(Vehicles::truck_object_string[c].size()); ++i) trucks.push_back({c, i});
  }
  return trucks;
}

// Truck {3, 2} gives "truck (3, 2)", the same index order as in the tables.
std::string Name(Truck t) {
  return "truck (" + std::to_string(t.c) + ", " + std::to_string(t.i) + ")";
}

// Pins the 5 by 3 shape that the expected[5][3] arrays in this file rely on. A new class or a
// fourth truck must be added to those arrays too, since the loops take their bounds from the table
// and not from the arrays.
TEST(Vehicles, FiveClassesOfThreeTrucks) {
  EXPECT_EQ(Vehicles::truck_object_string.size(), 5u);
  for (const auto& trucks : Vehicles::truck_object_string) EXPECT_EQ(trucks.size(), 3u);
  EXPECT_EQ(AllTrucks().size(), 15u);
  // Fuel is stored per class, not per truck, so its size is compared with the outer dimension.
  EXPECT_EQ(Vehicles::fuel_type.size(), Vehicles::truck_object_string.size());
}

// The trucks with three axles are (3, 2), (4, 1) and (4, 2).
TEST(Vehicles, ThreeAxlesOnlyOnTheM1AndTwoSemis) {
  const int expected[5][3] = {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {2, 2, 3}, {2, 3, 3}};
  for (Truck t : AllTrucks()) {
    SCOPED_TRACE(Name(t));
    // The length of wheel_pos is the reference for the axle count. The other per-axle tables are
    // held against it, because code that walks the axles of one table uses the same index in the
    // next.
    const std::size_t axles = Vehicles::wheel_pos[t.c][t.i].size();
    EXPECT_EQ(axles, static_cast<std::size_t>(expected[t.c][t.i]));
    EXPECT_EQ(Vehicles::AxleCount(t.c, t.i), expected[t.c][t.i]);
    // Every per-axle table has one entry per axle.
    EXPECT_EQ(Vehicles::wheel_scale[t.c][t.i].size(), axles);
    EXPECT_EQ(Vehicles::wheels_per_axle[t.c][t.i].size(), axles);
    EXPECT_EQ(Vehicles::wheel_is_drive_axel[t.c][t.i].size(), axles);
    EXPECT_EQ(Vehicles::rim[t.c][t.i].size(), axles);
    EXPECT_EQ(Vehicles::tire[t.c][t.i].size(), axles);
    EXPECT_EQ(Vehicles::wheel_wc_radius[t.c][t.i].size(), axles);
    EXPECT_EQ(Vehicles::wheel_cc_radius[t.c][t.i].size(), axles);
  }
}

// Axle 0 is the steering axle, forward is positive z, and side 0 lies at positive x. The two sides
// share y and z but need not mirror in x: the front wheels of (1, 1) stand at 1 and -1.05.
TEST(Vehicles, SteeringAxleLeadsAndSideZeroIsOnPositiveX) {
  for (Truck t : AllTrucks()) {
    SCOPED_TRACE(Name(t));
    const auto& axles = Vehicles::wheel_pos[t.c][t.i];
    for (std::size_t a = 0; a < axles.size(); ++a) {
      EXPECT_GT(axles[a][0].x, 0);
      EXPECT_LT(axles[a][1].x, 0);
      EXPECT_EQ(axles[a][0].y, axles[a][1].y);
      EXPECT_EQ(axles[a][0].z, axles[a][1].z);
      // Each later axle is compared with axle 0 only, so the order of a middle and a rear axle
      // between themselves is not checked here.
      if (a > 0) {
        EXPECT_LT(axles[a].front().z, axles[0].front().z) << "axle " << a << " is not behind the steering axle";
      }
      // Both radii must be the same float on the two sides of an axle, with no tolerance; a change
      // to one side needs the same change to the other.
      EXPECT_EQ(Vehicles::wheel_wc_radius[t.c][t.i][a][0], Vehicles::wheel_wc_radius[t.c][t.i][a][1]);
      EXPECT_EQ(Vehicles::wheel_cc_radius[t.c][t.i][a][0], Vehicles::wheel_cc_radius[t.c][t.i][a][1]);
    }
  }
}

// Class 4 holds the semis. Their front axle has 2 wheels on rim 6, and the axles behind it have 4
// wheels on rim 0. The third axle of (3, 2) gets no duals: it has 2 wheels like the rest.
TEST(Vehicles, DualTyresAndRimSixOnlyOnTheSemis) {
  for (Truck t : AllTrucks()) {
    SCOPED_TRACE(Name(t));
    const bool semi = t.c == 4;
    for (std::size_t a = 0; a < Vehicles::wheel_pos[t.c][t.i].size(); ++a) {
      EXPECT_EQ(Vehicles::wheels_per_axle[t.c][t.i][a], semi && a > 0 ? 4 : 2) << "axle " << a;
      EXPECT_EQ(Vehicles::rim[t.c][t.i][a], semi && a == 0 ? 6 : 0) << "axle " << a;
      // A tire entry is an index into Wheels::tire_string. The cast makes one comparison cover
      // both ends of the range, as -1 would become a huge unsigned number and fail.
      EXPECT_LT(static_cast<std::size_t>(Vehicles::tire[t.c][t.i][a]), Wheels::tire_string.size());
    }
  }
}

// The front axle is driven on all of class 1 and on (3, 1) and (3, 2). Axles from index 1 on are
// driven on every truck, so they need no table of their own.
TEST(Vehicles, RearAxlesAreDrivenAndSomeFrontOnes) {
  const bool front_driven[5][3] = {
      {false, false, false}, {true, true, true}, {false, false, false}, {false, true, true}, {false, false, false}};
  for (Truck t : AllTrucks()) {
    SCOPED_TRACE(Name(t));
    const auto& driven = Vehicles::wheel_is_drive_axel[t.c][t.i];
    EXPECT_EQ(driven[0], front_driven[t.c][t.i]);
    for (std::size_t a = 1; a < driven.size(); ++a) EXPECT_TRUE(driven[a]) << "axle " << a;
  }
}

// particle_systems holds a count, and the lists of locations and rotations must each have exactly
// that many entries, since an emitter takes its place and its direction from the same index.
TEST(Vehicles, ExhaustEmittersMatchTheirCount) {
  for (Truck t : AllTrucks()) {
    SCOPED_TRACE(Name(t));
    const int count = Vehicles::particle_systems[t.c][t.i];
    EXPECT_EQ(Vehicles::particle_system_locations[t.c][t.i].size(), static_cast<std::size_t>(count));
    EXPECT_EQ(Vehicles::particle_system_rotations[t.c][t.i].size(), static_cast<std::size_t>(count));
    // Nitro trucks have whole banks: 16 outlets are 2 banks and 24 are 3. A count of 0 would also
    // pass the remainder check, which is why the exact counts of class 2 are pinned after the
    // loop.
    if (Vehicles::fuel_type[t.c] == Vehicles::FUEL_NITRO) {
      EXPECT_EQ(count % 8, 0) << "flame outlets come in banks of 8";
    } else {
      // Trucks on other fuel have two stacks, both turned by the same -90 degrees about x.
      EXPECT_EQ(count, 2);
      for (Vec3 rotation : Vehicles::particle_system_rotations[t.c][t.i]) EXPECT_EQ(rotation, Vec3(-90, 0, 0));
    }
  }
  EXPECT_EQ(Vehicles::particle_systems[2][0], 16);
  EXPECT_EQ(Vehicles::particle_systems[2][1], 24);
  EXPECT_EQ(Vehicles::particle_systems[2][2], 24);
}

// In a bank, outlets 0 to 3 lie at x -0.37 and outlets 4 to 7 at 0.37, and z grows by 0.1 along
// each side. Outlet 15 of truck 0 is place 7 of bank 1, the fourth on the positive side: that bank
// starts at z 1.58, so 1.58 + 0.3 gives 1.88. Height and starting z change from bank to bank.
TEST(Vehicles, FlameOutletsLieInBanksOfEight) {
  struct Case {
    int i, e;
    Vec3 location, rotation;
  };
  const Case cases[] = {
      {0, 0, {-0.37f, 0.622f, 0.88f}, {-55, -90, 90}},  {0, 3, {-0.37f, 0.622f, 1.18f}, {-55, -90, 90}},
      {0, 4, {0.37f, 0.622f, 0.88f}, {-125, -90, 90}},  {0, 9, {-0.37f, 0.565f, 1.68f}, {-55, -90, 90}},
      {0, 15, {0.37f, 0.565f, 1.88f}, {-125, -90, 90}}, {1, 10, {-0.37f, 0.67f, 1.38f}, {-55, -90, 90}},
      {1, 17, {-0.37f, 0.65f, 1.88f}, {-55, -90, 90}},  {1, 23, {0.37f, 0.65f, 2.08f}, {-125, -90, 90}},
      {2, 6, {0.37f, 0.8f, 0.78f}, {-125, -90, 90}},    {2, 20, {0.37f, 0.65f, 1.78f}, {-125, -90, 90}},
  };
  // The class index is fixed at 2, so a case names only the truck i and the outlet e, counted from
  // 0 through all banks.
  for (const Case& x : cases) {
    SCOPED_TRACE("super mod " + std::to_string(x.i) + ", outlet " + std::to_string(x.e));
    EXPECT_EQ(Vehicles::particle_system_locations[2][x.i][x.e], x.location);
    EXPECT_EQ(Vehicles::particle_system_rotations[2][x.i][x.e], x.rotation);
  }
}

// The index here is the class alone; class 2 is the one that also has flame outlets in banks.
TEST(Vehicles, OnlyTheSuperModsBurnNitro) {
  for (std::size_t c = 0; c < Vehicles::fuel_type.size(); ++c) {
    EXPECT_EQ(Vehicles::fuel_type[c], c == 2 ? Vehicles::FUEL_NITRO : Vehicles::FUEL_GAS) << "class " << c;
  }
}

// Most of these flags are uniform, and the conditions name the exceptions. A truck that departs
// from the rule needs its own condition here.
TEST(Vehicles, FlagsThatSetTrucksApart) {
  for (Truck t : AllTrucks()) {
    SCOPED_TRACE(Name(t));
    const bool m1 = t.c == 3 && t.i == 2;
    const bool lunchbox = t.c == 3 && t.i == 0;
    EXPECT_EQ(Vehicles::advanced_sound[t.c][t.i], !m1);
    // The inequality works as an exclusive or: the two flags differ on class 2 and on (3, 0) and
    // agree elsewhere. As fwd is false only for class 0, is_fwd comes out true for class 1, (3,
    // 1), (3, 2) and class 4. The semis therefore have it set although their front axle is not
    // driven, so it cannot stand in for wheel_is_drive_axel.
    EXPECT_EQ(Vehicles::is_fwd[t.c][t.i] != Vehicles::fwd[t.c][t.i], t.c == 2 || lunchbox);
    EXPECT_EQ(Vehicles::fwd[t.c][t.i], t.c != 0);
    EXPECT_EQ(Vehicles::shell_rotation[t.c][t.i], Vec3(0, 90, 0));
    EXPECT_FALSE(Vehicles::shell_mesh[t.c][t.i]);
    EXPECT_EQ(Vehicles::weight_mass[t.c][t.i][0], 500);
    EXPECT_EQ(Vehicles::weight_mass[t.c][t.i][1], 500);
    EXPECT_LT(Vehicles::pull_chain_loc[t.c][t.i].z, 0) << "the hitch is behind the chassis";
  }
}

// Engine types run from 1 to 6, and each is used by at least one truck. The number is an index
// into the eng_ tables, where entry 0 stays empty.
TEST(Vehicles, EngineTypeOfEveryTruck) {
  const int expected[5][3] = {{1, 1, 2}, {1, 1, 2}, {3, 4, 5}, {3, 4, 6}, {4, 4, 4}};
  for (Truck t : AllTrucks()) EXPECT_EQ(Vehicles::motor[t.c][t.i], expected[t.c][t.i]) << Name(t);
}

// Seven entries are six engine types plus the empty entry 0, which lets a type be used as an index
// without subtracting 1. sound_string has no such leading entry, so it is one shorter.
TEST(Vehicles, EveryEngineTypeHasItsSounds) {
  EXPECT_EQ(Vehicles::eng_audio_idle.size(), 7u);
  EXPECT_TRUE(Vehicles::eng_audio_idle[0].empty()) << "entry 0 is no engine type";
  for (std::size_t m = 1; m < Vehicles::eng_audio_idle.size(); ++m) {
    SCOPED_TRACE("engine type " + std::to_string(m));
    for (std::string_view clip : {Vehicles::eng_audio_idle[m], Vehicles::eng_audio_start[m], Vehicles::eng_audio_fo[m],
                                  Vehicles::eng_audio_stop[m]}) {
      EXPECT_FALSE(clip.empty());
    }
    EXPECT_GT(Vehicles::eng_idle_wait_reset[m], 0);
    EXPECT_GT(Vehicles::eng_fo_wait_reset[m], 0);
    EXPECT_GT(Vehicles::eng_vol[m], 0);
    EXPECT_GT(Vehicles::pitch_min[m], 0);
  }
  // Every engine type selects a sound set of seven named clips of known length.
  ASSERT_EQ(Vehicles::sound_string.size(), Vehicles::eng_audio_idle.size() - 1);
  // The set number appears twice in a clip's name: set 2, slot 3 must read
  // "badger_2/badger_2_start".
  for (std::size_t set = 0; set < Vehicles::sound_string.size(); ++set) {
    const std::string prefix = "badger_" + std::to_string(set) + "/badger_" + std::to_string(set) + "_";
    // Slots 0 to 2 are idle, 3 is start, 4 and 5 are fo and 6 is stop. sound_times uses the same
    // slots, so sound_times[0][6] is the length of the stop clip of set 0.
    const char* slots[] = {"idle", "idle", "idle", "start", "fo", "fo", "stop"};
    for (std::size_t slot = 0; slot < 7; ++slot) {
      EXPECT_EQ(Vehicles::sound_string[set][slot], prefix + slots[slot]) << "set " << set << ", slot " << slot;
      EXPECT_GT(Vehicles::sound_times[set][slot], 0) << "set " << set << ", slot " << slot;
    }
  }
}

TEST(Vehicles, ResourcesAreNamed) {
  for (Truck t : AllTrucks()) {
    SCOPED_TRACE(Name(t));
    EXPECT_FALSE(Vehicles::truck_name[t.c][t.i].empty());
    EXPECT_TRUE(Vehicles::truck_object_string[t.c][t.i].starts_with("Prefab/"));
    // The prefix alone would pass starts_with, so the length check demands a name after it.
    EXPECT_GT(Vehicles::truck_object_string[t.c][t.i].size(), std::string_view("Prefab/").size());
    EXPECT_FALSE(Vehicles::truck_texture_string[t.c][t.i].empty());
    EXPECT_GT(Vehicles::truck_cost[t.c][t.i], 0);
  }
}

// Name, object and texture are separate strings that need not resemble each other: (0, 2) is shown
// as "hanomag" but uses "Prefab/newholland_tm150" and the texture "newholland". Renaming one does
// not rename the others.
TEST(Vehicles, NamesAndResources) {
  struct Case {
    int c, i;
    std::string_view name, object, texture;
    int cost;
  };
  const Case cases[] = {
      {0, 0, "international", "Prefab/ih_1064", "international", 8000},
      {0, 2, "hanomag", "Prefab/newholland_tm150", "newholland", 12000},
      {1, 0, "'61 chev", "Prefab/chevy_61", "61chevy", 21000},
      {2, 2, "Seein' Red", "Prefab/seeinred", "supermod_three", 68000},
      {3, 1, "Big Boy", "Prefab/bigboy", "bigbud", 125000},
      {3, 2, "M1", "Prefab/m1tank", "m1tank", 225000},
      {4, 0, "MH 612", "Prefab/mackmh612", "mackmh612", 73000},
      {4, 2, "Brockasaurus", "Prefab/brock", "brockasaurus", 235000},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(Name({x.c, x.i}));
    EXPECT_EQ(Vehicles::truck_name[x.c][x.i], x.name);
    EXPECT_EQ(Vehicles::truck_object_string[x.c][x.i], x.object);
    EXPECT_EQ(Vehicles::truck_texture_string[x.c][x.i], x.texture);
    EXPECT_EQ(Vehicles::truck_cost[x.c][x.i], x.cost);
  }
}

// Spot checks of scalar tables, compared exactly as floats. Whole numbers up to 16777216 fit a
// float without rounding, so 1600000 is still exact. In the radius tables the indexes are class,
// truck, axle and side.
TEST(Vehicles, NumbersOfSingleTrucks) {
  struct Case {
    const char* what;
    float got, want;
  };
  const Case cases[] = {
      {"mass (3, 1)", Vehicles::mass[3][1], 4000},
      {"mass (2, 2)", Vehicles::mass[2][2], 950},
      {"power (0, 0)", Vehicles::power[0][0], 2050},
      {"motortorque_max (3, 0)", Vehicles::motortorque_max[3][0], 5550},
      {"brake (2, 1)", Vehicles::brake[2][1], 2},
      {"brake (4, 1)", Vehicles::brake[4][1], 50},
      {"temp_heat_rate (0, 2)", Vehicles::temp_heat_rate[0][2], 0.0018f},
      {"temp_heat_rate (4, 2)", Vehicles::temp_heat_rate[4][2], 0.001f},
      {"suspensionDistance (4, 0)", Vehicles::suspensionDistance[4][0], 0.25f},
      {"jointspring (0, 1)", Vehicles::jointspring[0][1], 105000},
      {"jointspring (3, 1)", Vehicles::jointspring[3][1], 185000},
      {"jointdamper (3, 2)", Vehicles::jointdamper[3][2], 1},
      {"jointtarget (3, 1)", Vehicles::jointtarget[3][1], 0.25f},
      {"wheel_mass (3, 0)", Vehicles::wheel_mass[3][0], 800},
      {"wheel_breakforce (1, 0)", Vehicles::wheel_breakforce[1][0], 1600000},
      {"wheel_breakforce (4, 2)", Vehicles::wheel_breakforce[4][2], 1100000},
      {"wheel_size_range (2, 2)", Vehicles::wheel_size_range[2][2], 0.8f},
      {"wheel_size_range (3, 2)", Vehicles::wheel_size_range[3][2], 0.2f},
      {"wheel_wc_radius (0, 2) rear", Vehicles::wheel_wc_radius[0][2][1][0], 0.55f},
      {"wheel_wc_radius (4, 2) middle", Vehicles::wheel_wc_radius[4][2][1][1], 0.2f},
      {"wheel_cc_radius (1, 1) front", Vehicles::wheel_cc_radius[1][1][0][1], 0.44f},
      {"wheel_cc_radius (2, 2) rear", Vehicles::wheel_cc_radius[2][2][1][0], 0.48f},
      {"eng_idle_wait_reset 1", Vehicles::eng_idle_wait_reset[1], 0.18f},
      {"eng_fo_wait_reset 6", Vehicles::eng_fo_wait_reset[6], 0.08f},
      {"eng_fo_wait_random_seed 5", Vehicles::eng_fo_wait_random_seed[5], 30},
      {"eng_stop_wait 5", Vehicles::eng_stop_wait[5], 1},
      {"pitch_min 2", Vehicles::pitch_min[2], 0.7f},
      {"pitch_range 2", Vehicles::pitch_range[2], 0.75f},
      {"sound_times 0 stop", Vehicles::sound_times[0][6], 3.148f},
      {"sound_times 2 start", Vehicles::sound_times[2][3], 2.663f},
      {"sound_times 5 fo", Vehicles::sound_times[5][5], 0.309f},
      {"Levels.fuel", Levels::fuel[0], 0.75f},
      {"Levels.max_rpm", Levels::max_rpm[0], 10000},
  };
  for (const Case& x : cases) EXPECT_EQ(x.got, x.want) << x.what;
}

// The same spot checks for vectors. wheel_pos and wheel_scale are indexed by class, truck, axle
// and side, while the third index of weight_pos and weight_rot is 0 for front and 1 for rear. The
// sides may differ in scale: the rear wheels of (1, 2) are 0.65 and 0.6 wide in x.
TEST(Vehicles, VectorsOfSingleTrucks) {
  struct Case {
    const char* what;
    Vec3 got, want;
  };
  const Case cases[] = {
      {"wheel_pos (1, 1) front left", Vehicles::wheel_pos[1][1][0][0], {1, 0, 3.02f}},
      {"wheel_pos (1, 1) front right", Vehicles::wheel_pos[1][1][0][1], {-1.05f, 0, 3.02f}},
      {"wheel_pos (0, 0) rear", Vehicles::wheel_pos[0][0][1][1], {-0.72f, 0.1f, -0.07f}},
      {"wheel_pos (4, 1) rear", Vehicles::wheel_pos[4][1][2][0], {0.97f, 0, -0.1f}},
      {"wheel_pos (4, 2) middle", Vehicles::wheel_pos[4][2][1][1], {-0.97f, 0.16f, 0.79f}},
      {"wheel_scale (1, 2) rear side 0", Vehicles::wheel_scale[1][2][1][0], {0.65f, 0.8f, 0.8f}},
      {"wheel_scale (1, 2) rear side 1", Vehicles::wheel_scale[1][2][1][1], {0.6f, 0.8f, 0.8f}},
      {"wheel_scale (3, 0) rear side 1", Vehicles::wheel_scale[3][0][1][1], {0.95f, 1.2f, 1.2f}},
      {"wheel_scale (2, 0) rear", Vehicles::wheel_scale[2][0][1][0], {1.25f, 1.7f, 1.7f}},
      {"chassis_position (3, 1)", Vehicles::chassis_position[3][1], {0, 0.3f, 1.13f}},
      {"chassis_scale (2, 2)", Vehicles::chassis_scale[2][2], {0.7f, 1, 0.6f}},
      {"shell_position (0, 0)", Vehicles::shell_position[0][0], {0, -0.872f, -0.8f}},
      {"shell_scale (0, 2)", Vehicles::shell_scale[0][2], {1.1f, 1, 1}},
      {"dude_position (0, 0)", Vehicles::dude_position[0][0], {0, 0.01f, 0.25f}},
      {"a_arm_scale (1, 1)", Vehicles::a_arm_scale[1][1], {0.9f, 0.7f, 0.9f}},
      {"a_arm_scale (0, 1)", Vehicles::a_arm_scale[0][1], {0.7f, 0.4f, 0.7f}},
      {"pull_chain_loc (4, 2)", Vehicles::pull_chain_loc[4][2], {0, 0.05f, -1.7f}},
      {"pull_chain_loc (3, 2)", Vehicles::pull_chain_loc[3][2], {0, 0, -2.1f}},
      {"weight_pos (0, 2) front", Vehicles::weight_pos[0][2][0], {0, -0.2f, 2.229f}},
      {"weight_pos (0, 1) rear", Vehicles::weight_pos[0][1][1], {0, 0, 1}},
      {"weight_pos (3, 0) rear", Vehicles::weight_pos[3][0][1], {0, 0.2f, 1}},
      {"weight_rot (1, 1) front", Vehicles::weight_rot[1][1][0], {0, 0, 2.6f}},
      {"weight_rot (4, 2) rear", Vehicles::weight_rot[4][2][1], {90, 0, 0}},
      {"weight_localScale 0", Vehicles::weight_localScale[0], {0.75f, 0.75f, 0.5f}},
      {"weight_localScale 2", Vehicles::weight_localScale[2], {0.75f, 0.75f, 0.9f}},
      {"weight_localScale 6", Vehicles::weight_localScale[6], {1, 1, 1.2f}},
      {"stack (0, 0) 1", Vehicles::particle_system_locations[0][0][1], {-0.14f, 1.8f, 1.3f}},
      {"stack (0, 1) 1", Vehicles::particle_system_locations[0][1][1], {0.152f, 1.8f, 1}},
      {"stack (0, 2) 1", Vehicles::particle_system_locations[0][2][1], {-0.07f, 0.774f, 2.131f}},
      {"stack (4, 1) 0", Vehicles::particle_system_locations[4][1][0], {-0.85f, 2.54f, 3.25f}},
  };
  for (const Case& x : cases) EXPECT_EQ(x.got, x.want) << x.what;
}

// The checks are done by the compiler: a wrong value, or a table that is no longer a constant
// expression, stops the build instead of failing a test. SUCCEED only marks that the test ran.
TEST(Vehicles, TablesAreBuiltWhenTheProgramIsCompiled) {
  static_assert(Vehicles::AxleCount(3, 2) == 3);
  static_assert(Vehicles::wheel_pos[4][0].size() == 2);
  static_assert(Vehicles::truck_name[4][1] == "Peterbilt");
  static_assert(Vehicles::particle_system_locations[2][1].size() == 24);
  SUCCEED();
}

}  // namespace
}  // namespace game
