#pragma once

#include <array>
#include <string_view>

#include "engine/math/math.h"

// Where things stand on the farm, in world units (one shows as 4.8 feet), y up. The menu zones, the truck's spots and
// the practice start are the game's own numbers; the farm is laid out round them.
namespace content::scenes {

using engine::Vec2;
using engine::Vec3;

inline constexpr float kFeetPerUnit = 4.8f;
inline constexpr int kBoardSpacingFeet = 50;
inline constexpr int kFullPullFeet = 300;

// The practice lane starts where the practice pull does and runs along +x.
inline constexpr Vec3 kPracticeStart{2.4f, 0, 85};
inline constexpr float kPracticeSledHeading = 94;  // degrees about the up axis: the sled stands behind the truck
inline constexpr float kLaneHalfWidth = 4;

// A zone's sign and glowing ring: the ring marks where the zone opens, the sign stands beside it.
struct ZoneSign {
  std::string_view word;
  Vec3 ring;           // the zone's centre on the ground
  float ring_radius;   // drawn a little inside the zone's own radius
  Vec3 sign;           // the foot of the sign
  float sign_heading;  // degrees: the way that the sign's face looks
};

inline constexpr std::array<ZoneSign, 7> kZoneSigns{{
    {"garage", {-2, 0, 64.3f}, 3.5f, {-4, 0, 74}, 90},  // the ring at the door: the zone reaches out to it
    {"season", {24.37f, 0, 27}, 5, {31, 0, 22}, 230},
    {"hay", {97.6f, 0, 32.1f}, 5, {104, 0, 36}, 270},
    {"store", {38.9f, 0, 0.18f}, 5, {44, 0, 9}, 90},
    {"store", {12.94f, 0, 0.18f}, 5, {8, 0, 9}, 270},
    {"practice", {-6.6f, 0, 84.5f}, 5, {-8, 0, 93}, 120},
    {"hay", {91, 0, 115}, 5, {96, 0, 108}, 270},
}};

// The dirt road: one chain of points through the farm, and the branches off it. The main road keeps well clear of
// the season's and the garage's zones, which open the moment a truck touches them; a short branch leads into each.
inline constexpr std::array<Vec2, 11> kMainRoad{{{136, 44},
                                                 {100, 44},
                                                 {75, 40},
                                                 {48, 32},
                                                 {40, 17},
                                                 {24, 13},
                                                 {9, 21},
                                                 {10, 40},
                                                 {3, 56},
                                                 {1, 68},
                                                 {-6.6f, 84.5f}}};
inline constexpr std::array<Vec2, 2> kSeasonRoad{{{30, 14.5f}, {24.37f, 27}}};
inline constexpr std::array<Vec2, 2> kGarageRoad{{{2, 62}, {-2, 64.3f}}};
inline constexpr std::array<Vec2, 3> kStoreRoad{{{48, 32}, {44, 8}, {39, 0.18f}}};
inline constexpr std::array<Vec2, 2> kShowroomFloor{{{39, 0.18f}, {12.94f, 0.18f}}};
inline constexpr std::array<Vec2, 2> kHayRoad{{{100, 44}, {98, 32}}};
inline constexpr std::array<Vec2, 3> kHayOneRoad{{{100, 44}, {98, 100}, {91, 115}}};
inline constexpr float kRoadHalfWidth = 3.5f;

// The hay fields: their corners on the ground.
inline constexpr Vec2 kFieldZeroMin{84, -22}, kFieldZeroMax{120, 26};
inline constexpr Vec2 kFieldOneMin{46, 88}, kFieldOneMax{88, 124};

// The creek runs north from the edge of the farm into a pond, and the main road crosses it on the bridge.
inline constexpr float kCreekX = 75;
inline constexpr float kCreekSouth = -60;
inline constexpr Vec3 kPond{75, 0, 78};
inline constexpr float kPondRadius = 8;
inline constexpr Vec3 kBridge{75, 0, 40};

// The buildings: the garage with its door to the east, the barn and silo by the start, the showroom that the truck
// store is walked through, and an old semi trailer parked by the season's way out.
inline constexpr Vec3 kGarageMin{-34, 0, 53}, kGarageMax{-8, 9, 75};
inline constexpr float kGarageDoorHalfWidth = 6;  // along z, round the zone's centre
inline constexpr float kGarageDoorHeight = 5;
inline constexpr Vec3 kBarn{128, 0, 80};
inline constexpr Vec3 kSilo{142, 0, 68};
inline constexpr Vec3 kShowroomMin{12.5f, 0, -7}, kShowroomMax{39.5f, 6, 7};
inline constexpr Vec3 kSemiTrailer{30, 0, 42};

// The fence round the farm, inside the two far corners whose zones stop a truck that runs away.
inline constexpr Vec2 kFenceMin{-42, -36}, kFenceMax{158, 136};

}  // namespace content::scenes
