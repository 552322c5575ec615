#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/math/math.h"

// Where each venue's grounds lie, worked out from the start positions of the events that the season holds there. The
// scenery is built from these, and the tests hold the starts to them.
namespace content::venues {

using engine::Vec2;
using engine::Vec3;

inline constexpr int kVenueCount = 12;
inline constexpr float kFeetPerUnit = 4.8f;
inline constexpr float kGroundBelowStart = 1.05f;  // a truck built at its start rests its tyres on ground this far down
inline constexpr float kLaneHalfWidth = 4;         // between the chalk lines
inline constexpr float kRunOutFeet = 420;          // a pull that gets this far is out of course
inline constexpr float kBehindStart = 16;          // in bounds behind the start: the sled and its chain

enum class Landmark {
  kStadium,
  kRedMesas,
  kRedHill,
  kSavannah,
  kFairground,
  kGoldenTemple,
  kCanyon,
  kCity,
  kPyramids,
  kWoodedRidge,
  kCastle,
};

// The kinds of event that the season holds at a venue.
struct Held {
  bool pull = false;
  bool tug = false;
  bool hill = false;
};
Held HeldAt(int venue);

// A flat piece of ground at one height. Outside its rectangle it eases back to what lies round it over `falloff`.
struct Pad {
  Vec2 min, max;  // x, z
  float height;
  float falloff;
};

// An axis-aligned box on the ground plan: x and z.
struct Area {
  Vec2 min, max;
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct PullLane {
  Vec3 start;
  float direction;  // +1 along +z, -1 along -z
  float Z(float feet) const { return start.z + direction * feet / kFeetPerUnit; }
  Area Surface() const;  // the dirt of the lane, from behind the start to the end of the run-out
};

struct HillClimb {
  Vec3 start;
  Vec2 uphill;  // x, z: the way that the climb rises
};

struct VenuePlan {
  int venue;
  Landmark landmark;
  Held held;
  float base;  // height of the ground round about
  std::optional<PullLane> lane;
  std::optional<Vec3> tug;  // the tug-of-war start
  std::optional<HillClimb> hill;
  std::vector<Pad> pads;  // in the order that they are laid
  // Where the tug-of-war starts in the pull lane but higher than the lane's ground, its ground is a deck laid over the
  // lane for the tug alone, so that the lane stays level for the pull.
  std::optional<Pad> tug_stage;
  Area in_bounds;   // inside the out-of-course trigger
  bool deformable;  // the lane takes ruts

  // The ground's height at a point of the plan, hills apart.
  float GroundAt(Vec2 xz) const;
  // The top of the tug's deck at a point, ramps and all; the ground itself where the deck doesn't reach.
  float StageAt(Vec2 xz) const;
  // The plan's extent: every pad and its falloff.
  Area Extent() const;
};

VenuePlan PlanVenue(int venue);

// The climb's height above its start at a distance along it, and the length that it runs.
float HillRise(float along);
inline constexpr float kHillLength = 70;
inline constexpr float kHillHalfWidth = 9;

}  // namespace content::venues
