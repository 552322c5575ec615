/*
 * Holds the constant data of the fifteen trucks as several arrays of rows, split by theme and tied
 * together by the key pair (c, i). Vehicles picks one column at a time through a pointer to
 * member, so the field types here become the element types of its tables. Exhaust data takes a
 * longer path: Exhaust() expands smoke stacks and flame banks into one position and one rotation
 * per emitter, and the result is kept in kExhaust. Engine types and sound sets have their own
 * keys, which a truck reaches through its motor number. All of it is constexpr, so the tables are
 * built by the compiler and nothing has to be initialised at run time.
 */
#pragma once

// The rows of the truck catalog, one per truck (or per axle, engine type, sound set), as the trucks were laid out.
// Vehicles gathers them into its tables; nothing else reads them.

#include <array>
#include <string_view>

#include "catalogs/table.h"

namespace game::catalog_rows {

// The two wheels of an axle at x0 and x1 with the same height and length offsets.
constexpr PerSide<Vec3> Across(float x0, float x1, float y, float z) {
  // Side 0 takes x0 and side 1 takes x1. The rows put side 0 at positive x and side 1 at negative
  // x; the two need not mirror exactly, as with 1 and -1.05 on the front axle of truck (1, 1).
  return {Vec3{x0, y, z}, Vec3{x1, y, z}};
}
// For an axle whose two wheels differ, such as the rear of truck (3, 0) with widths 1.2 and 0.95.
// The Vec3 parameters let the rows pass plain braced lists.
constexpr PerSide<Vec3> Sides(Vec3 side0, Vec3 side1) {
  return {side0, side1};
}
// Gives both sides the same vector. A braced list of three numbers cannot initialise a float, so
// such a call selects this overload and not the one below.
constexpr PerSide<Vec3> Both(Vec3 value) {
  return {value, value};
}
// Chosen for a bare number such as Both(0.3); the double literal is converted to float in the
// call.
constexpr PerSide<float> Both(float value) {
  return {value, value};
}
// Fixes the order of a ballast pair: index 0 is the front weight, index 1 the rear one.
constexpr std::array<Vec3, 2> FrontRear(Vec3 front, Vec3 rear) {
  return {front, rear};
}

// The string_views point at string literals, which live as long as the program, so rows and the
// tables copied from them own no text.
struct TruckIdentity {
  int c, i;
  std::string_view truck_name, truck_object_string, truck_texture_string;
  int truck_cost;  // dollars
};

// Rows run by class and then by index, three to a class, so truck (c, i) sits at 3c + i: (3, 1) is
// row 10. Keep this order in the other arrays that have one row per truck. Name, prefab and
// texture are independent strings: "hanomag" uses a newholland prefab and texture.
inline constexpr auto kTruckIdentity = std::to_array<TruckIdentity>({
    {0, 0, "international", "Prefab/ih_1064", "international", 8000},
    {0, 1, "deere", "Prefab/deer_7930", "deere7930", 15000},
    {0, 2, "hanomag", "Prefab/newholland_tm150", "newholland", 12000},
    {1, 0, "'61 chev", "Prefab/chevy_61", "61chevy", 21000},
    {1, 1, "'72 chev", "Prefab/chevy_72", "72chevy", 18000},
    {1, 2, "'91 chev", "Prefab/chevy_91", "91chevy", 16000},
    {2, 0, "Interceptor", "Prefab/blackfire", "supermod_one", 80000},
    {2, 1, "Bad Mother", "Prefab/badmother", "supermod_two", 85000},
    {2, 2, "Seein' Red", "Prefab/seeinred", "supermod_three", 68000},
    {3, 0, "Lunchbox", "Prefab/hotlunch", "yellowvan", 75000},
    {3, 1, "Big Boy", "Prefab/bigboy", "bigbud", 125000},
    {3, 2, "M1", "Prefab/m1tank", "m1tank", 225000},
    {4, 0, "MH 612", "Prefab/mackmh612", "mackmh612", 73000},
    {4, 1, "Peterbilt", "Prefab/peterbilt", "peterbilt", 199000},
    {4, 2, "Brockasaurus", "Prefab/brock", "brockasaurus", 235000},
});

// Rows are filled by position, and neighbouring numeric columns convert to one another, so two
// swapped values still compile.
struct TruckDrive {
  int c, i;
  // temp_heat_rate is applied per truck step, so small changes add up. At a temperature of 1.0 the
  // gap to 1.4 is 0.4, and a rate of 0.0015 closes 0.0006 of it in one step.
  float mass, power, motortorque_max, brake, temp_heat_rate;
  // Engine type 1 to 6, matching EngineType::m. The sound set is one lower: motor 4 uses set 3.
  int motor;
  // is_fwd and fwd are separate switches: the class 2 trucks have the first false and the second
  // true. Neither follows from the axle rows, since the semis have is_fwd true while their front
  // axle is not a drive axle.
  bool is_fwd, fwd, advanced_sound;
  // Has to equal the number of emitters that Exhaust() produces for the truck: 2 for a pair of
  // stacks, or 8 per flame bank, so 16 for the two banks of (2, 0) and 24 for three banks. Change
  // it together with the exhaust rows.
  int particle_systems;
};

inline constexpr auto kTruckDrive = std::to_array<TruckDrive>({
    {0, 0, 1000, 2050, 2550, 10, 0.0015, 1, false, false, true, 2},
    {0, 1, 1000, 2250, 2550, 5, 0.002, 1, false, false, true, 2},
    {0, 2, 1100, 2250, 2550, 10, 0.0018, 2, false, false, true, 2},
    {1, 0, 1100, 3250, 8550, 10, 0.002, 1, true, true, true, 2},
    {1, 1, 1250, 3250, 8550, 7, 0.0015, 1, true, true, true, 2},
    {1, 2, 1250, 3250, 8550, 10, 0.0018, 2, true, true, true, 2},
    {2, 0, 1000, 5250, 8550, 5, 0.0015, 3, false, true, true, 16},
    {2, 1, 1000, 4250, 8550, 2, 0.0019, 4, false, true, true, 24},
    {2, 2, 950, 3250, 8550, 5, 0.002, 5, false, true, true, 24},
    {3, 0, 2000, 5250, 5550, 7, 0.0017, 3, false, true, true, 2},
    {3, 1, 4000, 5250, 8550, 7, 0.0013, 4, true, true, true, 2},
    {3, 2, 3500, 5250, 8550, 10, 0.002, 6, true, true, false, 2},
    {4, 0, 2050, 2250, 8550, 50, 0.0015, 4, true, true, true, 2},
    {4, 1, 2550, 2250, 8550, 50, 0.0019, 4, true, true, true, 2},
    {4, 2, 2550, 2250, 8550, 50, 0.001, 4, true, true, true, 2},
});

// One set of values serves all wheels of a truck; only the fields of TruckAxle can differ between
// axles. With a wheel_size_range of 0.5, raising the wheel-size setting by 0.4 grows the y and z
// scale by 0.2.
struct TruckSuspension {
  int c, i;
  float suspensionDistance, jointspring, jointdamper, jointtarget, wheel_mass, wheel_breakforce, wheel_size_range;
};

// Integer literals may stand in float columns inside braces only because they are constants that a
// float holds exactly. The largest here, 1600000, is well below 16777216, up to which every whole
// number is exact.
inline constexpr auto kTruckSuspension = std::to_array<TruckSuspension>({
    {0, 0, 0.2, 85000, 1500, 0.5, 400, 600000, 0.5},
    {0, 1, 0.3, 105000, 1500, 0.5, 400, 600000, 0.5},
    {0, 2, 0.5, 75000, 1500, 0.5, 400, 600000, 0.5},
    {1, 0, 0.5, 85000, 1500, 0.5, 400, 1600000, 0.5},
    {1, 1, 0.5, 65000, 1500, 0.5, 400, 600000, 0.5},
    {1, 2, 0.5, 75000, 1500, 0.5, 400, 600000, 0.5},
    {2, 0, 0.4, 65000, 1500, 0.5, 400, 600000, 0.5},
    {2, 1, 0.3, 55000, 1500, 0.5, 400, 600000, 0.7},
    {2, 2, 0.4, 45000, 1500, 0.5, 400, 600000, 0.8},
    {3, 0, 0.5, 85000, 1500, 0.5, 800, 1100000, 0.5},
    {3, 1, 0.3, 185000, 1500, 0.25, 400, 600000, 0.5},
    {3, 2, 0.2, 285000, 1, 0.5, 400, 600000, 0.2},
    {4, 0, 0.25, 285000, 1, 0.5, 400, 600000, 0.5},
    {4, 1, 0.3, 285000, 1, 0.5, 400, 600000, 0.5},
    {4, 2, 0.35, 285000, 1, 0.5, 400, 1100000, 0.5},
});

// The number of rows a truck has here decides its axle count, because Vehicles::AxleCount() reads
// the length of the gathered wheel_pos list. Adding or removing a row therefore changes the
// truck's layout, with no separate count to update.
struct TruckAxle {
  int c, i, axle;
  PerSide<Vec3> wheel_pos, wheel_scale;
  // Counts tyres over both sides. With 4, each side still has a single entry in wheel_pos,
  // wheel_scale and the radii, which then stands for a dual pair.
  int wheels_per_axle;
  bool wheel_is_drive_axel;
  int rim, tire;
  // Set by hand and not computed from wheel_scale: the trucks (4, 1) and (4, 2) share the scale
  // {0.6, 0.8, 0.8} but have physics radii of 0.38 and 0.2. A change of scale leaves both radii as
  // they are.
  PerSide<float> wheel_wc_radius, wheel_cc_radius;
};

inline constexpr auto kTruckAxles = std::to_array<TruckAxle>({
    {0, 0, 0, Across(0.5, -0.5, -0.3, 2.1), Both({0.6, 0.65, 0.65}), 2, false, 0, 0, Both(0.3), Both(0.4)},
    {0, 0, 1, Across(0.72, -0.72, 0.1, -0.07), Both({0.85, 1.2, 1.2}), 2, true, 0, 0, Both(0.6), Both(0.45)},
    {0, 1, 0, Across(0.5, -0.5, -0.6, 2.25), Both({0.6, 0.65, 0.65}), 2, false, 0, 0, Both(0.3), Both(0.4)},
    {0, 1, 1, Across(0.72, -0.72, -0.15, 0.14), Both({0.85, 1.3, 1.3}), 2, true, 0, 0, Both(0.6), Both(0.45)},
    {0, 2, 0, Across(0.5, -0.5, -0.2, 2.05), Both({0.4, 0.55, 0.55}), 2, false, 0, 0, Both(0.28), Both(0.45)},
    {0, 2, 1, Across(0.72, -0.72, 0, 0.14), Both({0.95, 1.1, 1.1}), 2, true, 0, 0, Both(0.55), Both(0.45)},
    {1, 0, 0, Across(0.9, -0.9, 0, 2.83), Both({0.6, 0.9, 0.9}), 2, true, 0, 0, Both(0.42), Both(0.47)},
    {1, 0, 1, Across(0.9, -0.9, 0, 0.2), Both({0.6, 0.9, 0.9}), 2, true, 0, 0, Both(0.42), Both(0.47)},
    {1, 1, 0, Across(1, -1.05, 0, 3.02), Both({0.55, 0.85, 0.85}), 2, true, 0, 0, Both(0.47), Both(0.44)},
    {1, 1, 1, Across(1, -1, 0, 0.5), Both({0.65, 0.9, 0.9}), 2, true, 0, 0, Both(0.47), Both(0.47)},
    {1, 2, 0, Across(0.9, -0.9, 0, 2.65), Both({0.6, 0.8, 0.8}), 2, true, 0, 0, Both(0.42), Both(0.47)},
    {1, 2, 1, Across(0.9, -0.9, 0, 0.21), Sides({0.65, 0.8, 0.8}, {0.6, 0.8, 0.8}), 2, true, 0, 0, Both(0.42),
     Both(0.47)},
    {2, 0, 0, Across(0.7, -0.7, 0, 1.95), Both({0.55, 0.9, 0.9}), 2, false, 0, 0, Both(0.4), Both(0.4)},
    {2, 0, 1, Across(1, -1, 0, -0.3), Both({1.25, 1.7, 1.7}), 2, true, 0, 0, Both(0.7), Both(0.45)},
    {2, 1, 0, Across(1, -1, -0.2, 1.95), Both({0.55, 0.9, 0.9}), 2, false, 0, 0, Both(0.4), Both(0.46)},
    {2, 1, 1, Across(1, -1, -0.2, 0), Both({1, 1.3, 1.3}), 2, true, 0, 0, Both(0.6), Both(0.46)},
    {2, 2, 0, Across(0.6, -0.6, -0.15, 2.65), Both({0.55, 0.65, 0.65}), 2, false, 0, 0, Both(0.3), Both(0.45)},
    {2, 2, 1, Across(0.75, -0.75, 0, 0), Both({1.1, 1.3, 1.3}), 2, true, 0, 0, Both(0.62), Both(0.48)},
    {3, 0, 0, Across(1, -1, 0, 1.95), Both({1.2, 1.2, 1.2}), 2, false, 0, 1, Both(0.6), Both(0.42)},
    {3, 0, 1, Across(1, -1, 0, 0), Sides({1.2, 1.2, 1.2}, {0.95, 1.2, 1.2}), 2, true, 0, 1, Both(0.6), Both(0.42)},
    {3, 1, 0, Across(1, -1, 0, 2.29), Both({1.25, 1.5, 1.5}), 2, true, 0, 0, Both(0.5), Both(0.42)},
    {3, 1, 1, Across(1, -1, 0, -0.11), Both({1.25, 1.5, 1.5}), 2, true, 0, 0, Both(0.55), Both(0.48)},
    {3, 2, 0, Across(1, -1, 0, 1.95), Both({0.95, 0.8, 0.8}), 2, true, 0, 0, Both(0.47), Both(0.4)},
    {3, 2, 1, Across(1, -1, 0, 0.92), Both({0.95, 0.8, 0.8}), 2, true, 0, 0, Both(0.47), Both(0.4)},
    {3, 2, 2, Across(1, -1, 0, 0), Both({0.95, 0.8, 0.8}), 2, true, 0, 0, Both(0.47), Both(0.4)},
    {4, 0, 0, Across(0.72, -0.72, 0, 2.8), Both({0.8, 1, 1}), 2, false, 6, 1, Both(0.65), Both(0.45)},
    {4, 0, 1, Across(0.77, -0.77, 0, 0.3), Both({0.7, 1, 1}), 4, true, 0, 1, Both(0.65), Both(0.45)},
    {4, 1, 0, Across(0.9, -0.9, 0, 4.3), Both({0.6, 0.8, 0.8}), 2, false, 6, 1, Both(0.38), Both(0.42)},
    {4, 1, 1, Across(0.9, -0.9, 0, -0.9), Both({0.6, 0.8, 0.8}), 4, true, 0, 1, Both(0.38), Both(0.42)},
    {4, 1, 2, Across(0.97, -0.97, 0, -0.1), Both({0.6, 0.8, 0.8}), 4, true, 0, 1, Both(0.38), Both(0.42)},
    {4, 2, 0, Across(0.92, -0.92, 0.16, 3.17), Both({0.6, 0.8, 0.8}), 2, false, 6, 1, Both(0.2), Both(0.4)},
    {4, 2, 1, Across(0.97, -0.97, 0.16, 0.79), Both({0.6, 0.8, 0.8}), 4, true, 0, 1, Both(0.2), Both(0.4)},
    {4, 2, 2, Across(0.97, -0.97, 0.16, 0), Both({0.6, 0.8, 0.8}), 4, true, 0, 1, Both(0.2), Both(0.4)},
});

// The vectors do not share one origin: shell_position is measured from the chassis mesh,
// dude_position and pull_chain_loc from the chassis's world position.
struct TruckBody {
  int c, i;
  Vec3 chassis_position, chassis_scale;
  bool chassis_visible;
  Vec3 shell_position, shell_scale;
  // True for the tractors and super mods only. The other rows still carry a dude_position, because
  // the values after it are matched by position.
  bool has_dude;
  // Each row has a negative z for pull_chain_loc, which puts the hitch behind the chassis. At 4.8
  // feet per unit, the -1.5 of truck (0, 2) is 7.2 feet.
  Vec3 dude_position, a_arm_scale, pull_chain_loc;
};

// The eleven values of a row follow the member order of TruckBody. Five of the six vectors stand
// next to another vector, so an exchange of two neighbours compiles and shows only in the game.
inline constexpr auto kTruckBody = std::to_array<TruckBody>({
    {0,
     0,
     {0, 0.3, 1},
     {1, 1, 1},
     false,
     {0, -0.872, -0.8},
     {1.3, 1.3, 1.3},
     true,
     {0, 0.01, 0.25},
     {0.7, 0.5, 0.7},
     {0, 0, -1}},
    {0,
     1,
     {0, 0.1, 1},
     {1, 1, 1},
     false,
     {0, -0.9, -0.8},
     {1.5, 1.5, 1.5},
     true,
     {0, -0.15, 0.4},
     {0.7, 0.4, 0.7},
     {0, 0, -1}},
    {0,
     2,
     {0, 0.1, 1},
     {1, 1, 1},
     false,
     {0, -0.44, -1.05},
     {1.1, 1, 1},
     true,
     {0, -0.2, 0.29},
     {0.7, 0.5, 0.7},
     {0, 0, -1.5}},
    {1,
     0,
     {0, -0.1, 1},
     {1.2, 1.2, 1.2},
     false,
     {0, -0.15, -0.8},
     {1.2, 1.2, 1.2},
     false,
     {0, 0.1, 1},
     {0.7, 0.5, 0.7},
     {0, 0.5, -1.8}},
    {1,
     1,
     {0, -0.1, 1},
     {1, 1, 1},
     false,
     {0, -0.14, -0.51},
     {1.2, 1.2, 1.2},
     false,
     {0, 0.1, 1},
     {0.9, 0.7, 0.9},
     {0, 0.5, -1.8}},
    {1,
     2,
     {0, -0.4, 0.7},
     {1, 1, 1},
     false,
     {0, 0, -0.5},
     {1.2, 1.2, 1.2},
     false,
     {0, 0.1, 1},
     {0.7, 0.5, 0.7},
     {0, 0.5, -1.8}},
    {2,
     0,
     {0, 0.1, 0.8},
     {1, 1, 1},
     true,
     {0, 0, -1.15},
     {1, 0.75, 0.75},
     true,
     {0, 0, 0},
     {0.7, 0.5, 0.7},
     {0, 0, -1.7}},
    {2,
     1,
     {0, 0, 1},
     {1, 1, 1},
     true,
     {0, -0.2, -1.2},
     {0.75, 0.75, 0.75},
     true,
     {0, -0.1, -0.1},
     {0.7, 0.5, 0.7},
     {0, 0, -1.7}},
    {2,
     2,
     {0, 0, 0.6},
     {0.7, 1, 0.6},
     true,
     {0, -0.3, -0.25},
     {0.75, 0.75, 0.75},
     true,
     {0, -0.15, 0.4},
     {0.7, 0.5, 0.7},
     {0, 0, -1}},
    {3,
     0,
     {0, 0.3, 1},
     {1, 1, 1},
     true,
     {0, -0.4, -0.8},
     {0.75, 0.75, 0.75},
     false,
     {0, -0.1, 1},
     {0.7, 0.5, 0.7},
     {0, 0, -1.7}},
    {3,
     1,
     {0, 0.3, 1.13},
     {1, 1, 1.1},
     true,
     {0, -0.6, -1.4},
     {0.75, 0.75, 0.75},
     false,
     {0, 0.1, 0.5},
     {0.7, 0.5, 0.7},
     {0, 0, -1.9}},
    {3,
     2,
     {0, 0, 1},
     {1, 1, 1},
     true,
     {0, 0, -1.2},
     {0.75, 0.75, 0.75},
     false,
     {0, 0, 1},
     {0.7, 0.5, 0.7},
     {0, 0, -2.1}},
    {4,
     0,
     {0, 0.16, 1},
     {1, 0.3, 1},
     true,
     {0, -0.36, -0.8},
     {1.2, 1.2, 1.2},
     false,
     {0, 0.3, 1},
     {0.7, 0.5, 0.7},
     {0, 0, -1}},
    {4,
     1,
     {0, 0, 1},
     {1, 0.3, 1},
     false,
     {0, -0.2, -1.6},
     {1.4, 1.4, 1.4},
     false,
     {0, 0, 0.4},
     {0.7, 0.5, 0.7},
     {0, 0, -2}},
    {4,
     2,
     {0, 0.6, 1},
     {1, 0.3, 1},
     true,
     {0, -0.6, -1},
     {1.4, 1.4, 1.4},
     false,
     {0, 0.4, 1},
     {0.7, 0.5, 0.7},
     {0, 0.05, -1.7}},
});

struct TruckBallast {
  int c, i;
  std::array<Vec3, 2> weight_pos, weight_rot;  // front, rear
};

// Each row reads front position, rear position, front rotation, rear rotation. The rear weight is
// turned 90 degrees about x on every truck, while the front one is turned by at most a few degrees
// about z.
inline constexpr auto kTruckBallast = std::to_array<TruckBallast>({
    {0, 0, FrontRear({0, 0, 2.69}, {0, 0, 0}), FrontRear({0, 0, 2}, {90, 0, 0})},
    {0, 1, FrontRear({0, 0, 2.6}, {0, 0, 1}), FrontRear({0, 0, 2.6}, {90, 0, 0})},
    {0, 2, FrontRear({0, -0.2, 2.229}, {0, 0, 0}), FrontRear({0, 0, 2}, {90, 0, 0})},
    {1, 0, FrontRear({0, 0, 2.69}, {0, 0, 0}), FrontRear({0, 0, 2}, {90, 0, 0})},
    {1, 1, FrontRear({0, 0, 2.6}, {0, 0, 0}), FrontRear({0, 0, 2.6}, {90, 0, 0})},
    {1, 2, FrontRear({0, 0, 2.629}, {0, 0, 0}), FrontRear({0, 0, 2}, {90, 0, 0})},
    {2, 0, FrontRear({0, 0, 2.43}, {0, -0.3, 1}), FrontRear({0, 0, 0}, {90, 0, 0})},
    {2, 1, FrontRear({0, 0, 2.73}, {0, -0.3, 1}), FrontRear({0, 0, 0}, {90, 0, 0})},
    {2, 2, FrontRear({0, 0, 2.73}, {0, -0.3, 1}), FrontRear({0, 0, 0}, {90, 0, 0})},
    {3, 0, FrontRear({0, 0.4, 2.73}, {0, 0.2, 1}), FrontRear({0, 0, 0}, {90, 0, 0})},
    {3, 1, FrontRear({0, 0, 2.73}, {0, 0.3, 1}), FrontRear({0, 0, 0}, {90, 0, 0})},
    {3, 2, FrontRear({0, 0, 2.73}, {0, -0.3, 1}), FrontRear({0, 0, 0}, {90, 0, 0})},
    {4, 0, FrontRear({0, -0.3, 2.73}, {0, -0.3, 1}), FrontRear({0, 0, 0}, {90, 0, 0})},
    {4, 1, FrontRear({0, -0.3, 2.73}, {0, -0.3, 1}), FrontRear({0, 0, 0}, {90, 0, 0})},
    {4, 2, FrontRear({0, 0.3, 2.73}, {0, 0.3, 1}), FrontRear({0, 0, 0}, {90, 0, 0})},
});

// Exhaust emitters: two smoke stacks on every gasoline truck, pointing up.
struct SmokeStacks {
  int c, i;
  // Both positions become emitters of their own even where they coincide, as in the row of truck
  // (0, 0).
  Vec3 stack0, stack1;
};

// Shared by every stack, so the rows store positions only.
inline constexpr Vec3 kSmokeStackRotation{-90, 0, 0};

// Class 2 has no rows because its fuel is nitro. The position of a row is thus not 3c + i here
// ((3, 0) is row 6), and Exhaust() goes by the keys c and i stored in the row.
inline constexpr auto kSmokeStacks = std::to_array<SmokeStacks>({
    {0, 0, {-0.14, 1.8, 1.3}, {-0.14, 1.8, 1.3}},
    {0, 1, {0.15, 1.6, 1}, {0.152, 1.8, 1}},
    {0, 2, {0.109, 0.784, 2.131}, {-0.07, 0.774, 2.131}},
    {1, 0, {-0.543, 0.2, -1.1}, {0.543, 0.2, -1.1}},
    {1, 1, {-0.343, 1.5, 2.11}, {0.343, 1.5, 2.11}},
    {1, 2, {-0.443, 0.2, -0.6}, {0.443, 0.2, -0.6}},
    {3, 0, {-0.323, 0.35, -0.55}, {0.323, 0.35, -0.55}},
    {3, 1, {-0.514, 2, 1.97}, {0.514, 2, 1.97}},
    {3, 2, {-0.3, 0.3, -0.1}, {0.3, 0.3, -0.1}},
    {4, 0, {-0.76, 2.3, 1.5}, {0.76, 2.3, 1.5}},
    {4, 1, {-0.85, 2.54, 3.25}, {0.85, 2.54, 3.25}},
    {4, 2, {-0.8, 2.9, 2.25}, {0.8, 2.9, 2.25}},
});

// Flame outlets of the nitro trucks, in banks of eight along the engine: four down the left side and four down the
// right, 0.1 apart from the bank's first outlet at z0.
struct FlameBank {
  float y;
  // Kept as double so that the outlet offsets are added in double and rounded to float once, at
  // the end.
  double z0;
};

struct FlameOutlets {
  int c, i;
  // Three banks of eight outlets exactly fill the 24 places of Emitters. A fourth bank would need
  // both capacities raised.
  FixedList<FlameBank, 3> banks;
};

// Must stay even, since Exhaust() gives the first half of a bank to the left side and the second
// half to the right.
inline constexpr int kOutletsPerBank = 8;
// Distance from the centre line; Exhaust() negates it for the left side.
inline constexpr float kFlameOutletX = 0.37f;
inline constexpr double kFlameOutletSpacing = 0.1;
inline constexpr Vec3 kLeftFlameRotation{-55, -90, 90};
inline constexpr Vec3 kRightFlameRotation{-125, -90, 90};

// Four outlets 0.1 apart cover 0.3 in z, so the first bank of (2, 0) runs from 0.88 to 1.18 and
// the next one begins at 1.58.
inline constexpr auto kFlameOutlets = std::to_array<FlameOutlets>({
    {2, 0, {{0.622, 0.88}, {0.565, 1.58}}},
    {2, 1, {{0.8, 0.58}, {0.67, 1.18}, {0.65, 1.78}}},
    {2, 2, {{0.8, 0.58}, {0.67, 1.18}, {0.65, 1.78}}},
});

// Up to three banks of flame outlets.
using Emitters = FixedList<Vec3, 24>;

// Parallel lists: entry n of locations and entry n of rotations describe the same emitter, so
// whatever adds to one must add to the other.
struct ExhaustTable {
  PerTruck<Emitters> locations, rotations;
};

// A truck should have a row in just one of the two source arrays. With rows in both, the flame
// outlets would be appended behind its two stacks; with a row in neither, its lists would stay
// empty.
constexpr ExhaustTable Exhaust() {
  ExhaustTable table{};
  for (const SmokeStacks& row : kSmokeStacks) {
    // Assignment replaces the whole list, so this loop has to come before the flame loop, which
    // appends.
    table.locations[row.c][row.i] = {row.stack0, row.stack1};
    table.rotations[row.c][row.i] = {kSmokeStackRotation, kSmokeStackRotation};
  }
  for (const FlameOutlets& row : kFlameOutlets) {
    // Banks are appended in row order, so bank b holds emitters 8b to 8b + 7, the left four first.
    for (const FlameBank& bank : row.banks) {
      for (int k = 0; k < kOutletsPerBank; ++k) {
        const bool left = k < kOutletsPerBank / 2;
        // The remainder restarts the spacing at z0 for the right side, so left and right outlets
        // face each other. In the bank {0.622, 0.88}, k = 5 is a right outlet with remainder 1,
        // which gives z = 0.98 and the position {0.37, 0.622, 0.98}; its left partner is k = 1.
        const auto z = static_cast<float>(bank.z0 + kFlameOutletSpacing * (k % (kOutletsPerBank / 2)));
        table.locations[row.c][row.i].push_back(Vec3{left ? -kFlameOutletX : kFlameOutletX, bank.y, z});
        table.rotations[row.c][row.i].push_back(left ? kLeftFlameRotation : kRightFlameRotation);
      }
    }
  }
  return table;
}

// Built once, and both emitter tables of Vehicles are taken from it. It must stay below the row
// arrays and Exhaust(), which have to be defined before a constant expression can use them.
inline constexpr ExhaustTable kExhaust = Exhaust();

// Engine types 1..6; entry 0 of the tables gathered from these rows stays empty.
struct EngineType {
  int m;
  std::string_view eng_audio_idle, eng_audio_start, eng_audio_fo, eng_audio_stop;
  // The wait_reset values are seconds, but the two random_seed values are spreads in hundredths of
  // a second and do not seed a generator: 20 means 0.2 s. pitch_range scales with rpm, so the 0.75
  // of type 2 adds 0.6 at an rpm of 0.8.
  float eng_idle_wait_reset, eng_idle_wait_random_seed, eng_fo_wait_reset, eng_fo_wait_random_seed, eng_start_wait,
      eng_stop_wait, eng_vol, pitch_min, pitch_range;
};

// Types are shared between trucks, across classes too. An edit to type 4, for example, is heard on
// five of them: (2, 1), (3, 1) and the three semis.
inline constexpr auto kEngineTypes = std::to_array<EngineType>({
    {1, "chevy/chevy_idle", "chevy/chevy_start", "chevy/chevy_fo", "chevy/chevy_stop", 0.18, 10, 0.3, 20, 0.5, 0.5, 0.1,
     0.5, 1},
    {2, "brock/brock_idle", "brock/brock_start", "brock/brock_fo", "brock/brock_stop", 0.25, 10, 0.18, 10, 0.5, 0.5,
     0.1, 0.7, 0.75},
    {3, "eng_a1/aidle", "eng_a1/astart", "eng_a1/afo", "eng_a1/astop", 0.25, 10, 0.21, 10, 0.5, 0.5, 0.1, 0.5, 0.5},
    {4, "diesel/modified_idle", "diesel/modified_start", "diesel/modified_fo", "diesel/modified_stop", 0.25, 10, 0.21,
     10, 0.5, 0.5, 0.1, 0.7, 0.5},
    {5, "super/super_idle", "super/super_start", "super/super_fo", "super/super_stop", 0.25, 10, 0.3, 30, 0.2, 1, 0.1,
     0.5, 0.5},
    {6, "m1/m1_idle", "m1/m1_start", "m1/m1_fo", "m1/m1_stop", 0.25, 10, 0.08, 10, 0.2, 1, 0.1, 0.5, 0.5},
});

// Gathers one column of kEngineTypes; T is deduced from the member pointer, string_view for the
// clips and float for the timings and levels.
template <typename T>
constexpr PerEngineType<T> EngineColumn(T EngineType::*column) {
  // Seven entries for six types, because the numbering starts at 1. This lets a truck's motor
  // value index the table directly; a further engine type needs a larger size.
  return ByIndex<7>(kEngineTypes, &EngineType::m, column);
}

// The pull sound's seven clips per engine sound set, in the order idle, idle again, rev, start, firing, firing again,
// stop.
struct SoundSet {
  // Counts from 0, unlike EngineType::m, so engine type 1 plays set 0 and type 6 belongs to set 5.
  int set;
  std::array<std::string_view, 7> sound_string;
  // Runs parallel to sound_string: entry n is the time for clip n.
  std::array<float, 7> sound_times;  // seconds
};

// In all six sets the rev slot reuses the idle clip, so slots 0 to 2 hold the same clip and time,
// as do the firing slots 4 and 5. When replacing a clip, change every slot that repeats it along
// with its time.
inline constexpr auto kSoundSets = std::to_array<SoundSet>({
    {0,
     {"badger_0/badger_0_idle", "badger_0/badger_0_idle", "badger_0/badger_0_idle", "badger_0/badger_0_start",
      "badger_0/badger_0_fo", "badger_0/badger_0_fo", "badger_0/badger_0_stop"},
     {0.758, 0.758, 0.758, 1.437, 0.209, 0.209, 3.148}},
    {1,
     {"badger_1/badger_1_idle", "badger_1/badger_1_idle", "badger_1/badger_1_idle", "badger_1/badger_1_start",
      "badger_1/badger_1_fo", "badger_1/badger_1_fo", "badger_1/badger_1_stop"},
     {0.716, 0.716, 0.716, 1.611, 0.376, 0.376, 1.86}},
    {2,
     {"badger_2/badger_2_idle", "badger_2/badger_2_idle", "badger_2/badger_2_idle", "badger_2/badger_2_start",
      "badger_2/badger_2_fo", "badger_2/badger_2_fo", "badger_2/badger_2_stop"},
     {0.408, 0.408, 0.408, 2.663, 0.424, 0.424, 0.455}},
    {3,
     {"badger_3/badger_3_idle", "badger_3/badger_3_idle", "badger_3/badger_3_idle", "badger_3/badger_3_start",
      "badger_3/badger_3_fo", "badger_3/badger_3_fo", "badger_3/badger_3_stop"},
     {0.413, 0.413, 0.413, 3.097, 0.448, 0.448, 1.691}},
    {4,
     {"badger_4/badger_4_idle", "badger_4/badger_4_idle", "badger_4/badger_4_idle", "badger_4/badger_4_start",
      "badger_4/badger_4_fo", "badger_4/badger_4_fo", "badger_4/badger_4_stop"},
     {0.342, 0.342, 0.342, 2.884, 0.348, 0.348, 2.746}},
    {5,
     {"badger_5/badger_5_idle", "badger_5/badger_5_idle", "badger_5/badger_5_idle", "badger_5/badger_5_start",
      "badger_5/badger_5_fo", "badger_5/badger_5_fo", "badger_5/badger_5_stop"},
     {0.229, 0.229, 0.229, 1.765, 0.309, 0.309, 3.191}},
});

}  // namespace game::catalog_rows
