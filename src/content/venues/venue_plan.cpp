#include "content/venues/venue_plan.h"

#include <algorithm>
#include <cmath>

#include "catalogs/slib.h"
#include "catalogs/terrains.h"

namespace content::venues {

namespace {

using game::SLib;
using game::Terrains;

constexpr float kLanePadHalfWidth = 10;
constexpr float kLaneFalloff = 24;
constexpr float kTugPadHalfWidth = 8;
constexpr float kTugPadReach = 24;       // along z each way: the boundary at 10 and as far again
constexpr float kTugInBoundsReach = 20;  // the boundary at 10 and 10 past it
constexpr float kTugInBoundsHalfWidth = 6;
constexpr float kTugFalloff = 16;
constexpr float kTugFlatNearLane = 3;  // where a tug shares the pull lane: flat this far towards the pull's start
constexpr float kWheelsClear = 2.5f;   // units from a start to where the ground may begin to slope
constexpr float kHillPadRadius = 10;
constexpr float kHillFalloff = 30;
constexpr float kRedHillFalloff = 90;  // the red hill's shoulders run far out
constexpr float kLaneSideInBounds = 8;
constexpr float kStageRamp = 8;        // units over which the tug's deck comes down to the lane
constexpr float kLevelEnough = 0.05f;  // a tug start this near the lane's own ground stands on the lane

// The climb: level for a truck length, then ever steeper until it stands at 45 degrees, then up to its crest.
constexpr float kHillFlat = 4;
constexpr float kHillFirstAngle = 4;     // degrees
constexpr float kHillSteepening = 2.5f;  // degrees a unit
constexpr float kHillSteepest = 60;      // degrees
constexpr float kHillCrestHeight = 32;   // units: 154 ft, above any score of the season
constexpr float kHillCrestRounding = 8;  // units over which it levels off

constexpr std::array<Landmark, kVenueCount> kLandmarks = {
    Landmark::kStadium,  // the farm has its own scenery; never read
    Landmark::kStadium,    Landmark::kRedMesas,     Landmark::kRedHill, Landmark::kSavannah,
    Landmark::kFairground, Landmark::kGoldenTemple, Landmark::kCanyon,  Landmark::kCity,
    Landmark::kPyramids,   Landmark::kWoodedRidge,  Landmark::kCastle,
};
constexpr std::array<bool, kVenueCount> kDeformable = {false, true,  true,  false, true,  false,
                                                       false, false, false, false, false, true};

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float DistanceOutside(const Pad& pad, Vec2 p) {
  const float dx = std::max({pad.min.x - p.x, 0.0f, p.x - pad.max.x});
  const float dz = std::max({pad.min.y - p.y, 0.0f, p.y - pad.max.y});
  return std::sqrt(dx * dx + dz * dz);
}

Area Around(Vec2 center, Vec2 half) {
  return {center - half, center + half};
}

Area Union(const Area& a, const Area& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

Vec2 Plan(Vec3 p) {
  return {p.x, p.z};
}

// The tug's pad. Where it stands in the pull lane it reaches on to the lane's end, and eases down towards the pull's
// start in the room between them, so that neither start stands on the other's ramp.
Pad TugPad(Vec3 tug, float ground, const std::optional<PullLane>& lane) {
  Pad pad{Plan(tug) - Vec2{kTugPadHalfWidth, kTugPadReach}, Plan(tug) + Vec2{kTugPadHalfWidth, kTugPadReach}, ground,
          kTugFalloff};
  if (!lane) return pad;
  const float gap = std::abs(lane->start.x - tug.x);
  if (gap > kLaneHalfWidth) {
    // Beside the lane: narrow, and level again at the lane's edge.
    if (gap > 2 * (kTugPadHalfWidth + kTugFalloff)) return pad;
    const float half = std::min(kTugPadHalfWidth, gap / 2 - kWheelsClear);
    pad.min.x = tug.x - half;
    pad.max.x = tug.x + half;
    pad.falloff = gap - half - kLaneHalfWidth;  // down to the lane's ground at its chalk line
    return pad;
  }
  const float end = lane->Z(kRunOutFeet);
  const float near = tug.z - lane->direction * kTugFlatNearLane;
  pad.min.y = std::min(end, near);
  pad.max.y = std::max(end, near);
  pad.falloff = std::min(kLaneFalloff, std::abs(lane->start.z - near) - 1);
  return pad;
}

}  // namespace

Held HeldAt(int venue) {
  Held held;
  for (size_t l = 0; l < SLib::race_venue.size(); ++l) {
    for (size_t r = 0; r < SLib::race_venue[l].size(); ++r) {
      if (SLib::race_venue[l][r] != venue) continue;
      const int type = SLib::race_type[l][r];
      held.pull |= type == SLib::RACE_TYPE_PULL;
      held.tug |= type == SLib::RACE_TYPE_TUG;
      held.hill |= type == SLib::RACE_TYPE_HILL;
    }
  }
  return held;
}

Area PullLane::Surface() const {
  const float back = start.z - direction * kBehindStart;
  const float end = Z(kRunOutFeet);
  return {{start.x - kLanePadHalfWidth, std::min(back, end)}, {start.x + kLanePadHalfWidth, std::max(back, end)}};
}

float HillRise(float along) {
  constexpr float kStep = 0.25f;
  float height = 0;
  float angle = kHillFirstAngle;
  bool cresting = false;
  float crest_from = 0;
  for (float s = kHillFlat; s < along; s += kStep) {
    if (!cresting && height >= kHillCrestHeight) {
      cresting = true;
      crest_from = s;
    }
    const float steep = std::min(kHillSteepest, kHillFirstAngle + (s - kHillFlat) * kHillSteepening);
    angle = cresting ? kHillSteepest * std::max(0.0f, 1 - (s - crest_from) / kHillCrestRounding) : steep;
    height += std::tan(angle * engine::kDegToRad) * std::min(kStep, along - s);
  }
  return height;
}

VenuePlan PlanVenue(int venue) {
  const auto v = static_cast<size_t>(venue);
  VenuePlan plan{.venue = venue, .landmark = kLandmarks[v], .held = HeldAt(venue), .deformable = kDeformable[v]};
  std::vector<float> grounds;
  if (plan.held.pull) {
    const Vec3 start = Terrains::start_pos[v][Terrains::kPullStart];
    plan.lane = PullLane{start, Terrains::start_rot[v][Terrains::kPullStart].y == 0 ? 1.0f : -1.0f};
    grounds.push_back(start.y - kGroundBelowStart);
  }
  if (plan.held.tug) {
    plan.tug = Terrains::start_pos[v][Terrains::kTugStart];
    grounds.push_back(plan.tug->y - kGroundBelowStart);
  }
  if (plan.held.hill) {
    const Vec3 start = Terrains::start_pos[v][Terrains::kHillStart];
    // Climbing trucks are built under a root turned by 90 degrees.
    const float heading = (Terrains::start_rot[v][Terrains::kHillStart].y - 90) * engine::kDegToRad;
    plan.hill = HillClimb{start, {std::sin(heading), std::cos(heading)}};
    grounds.push_back(start.y - kGroundBelowStart);
  }
  plan.base = *std::min_element(grounds.begin(), grounds.end());
  // An overview camera left at the world's middle must look out over the ground, not from under it.
  if (Terrains::toy_camera_pos[v] == Vec3{0}) plan.base = std::min(plan.base, -kGroundBelowStart);
  plan.deformable = plan.deformable && plan.lane.has_value();

  bool have_area = false;
  const auto include = [&plan, &have_area](const Area& area) {
    plan.in_bounds = have_area ? Union(plan.in_bounds, area) : area;
    have_area = true;
  };
  if (plan.lane) {
    const Area surface = plan.lane->Surface();
    plan.pads.push_back({surface.min, surface.max, plan.lane->start.y - kGroundBelowStart, kLaneFalloff});
    include({{plan.lane->start.x - kLaneSideInBounds, surface.min.y},
             {plan.lane->start.x + kLaneSideInBounds, surface.max.y}});
  }
  if (plan.tug) {
    const float ground = plan.tug->y - kGroundBelowStart;
    const bool in_lane = plan.lane && std::abs(plan.lane->start.x - plan.tug->x) <= kLaneHalfWidth;
    if (in_lane && std::abs(ground - (plan.lane->start.y - kGroundBelowStart)) > kLevelEnough) {
      const Vec2 half{kTugPadHalfWidth, kTugPadReach};
      plan.tug_stage = Pad{Plan(*plan.tug) - half, Plan(*plan.tug) + half, ground, kStageRamp};
    } else {
      plan.pads.push_back(TugPad(*plan.tug, ground, plan.lane));
    }
    include(Around(Plan(*plan.tug), {kTugInBoundsHalfWidth, kTugInBoundsReach}));
  }
  if (plan.hill) {
    const Vec2 at = Plan(plan.hill->start);
    const float falloff = plan.landmark == Landmark::kRedHill ? kRedHillFalloff : kHillFalloff;
    plan.pads.push_back(
        {at - Vec2{kHillPadRadius}, at + Vec2{kHillPadRadius}, plan.hill->start.y - kGroundBelowStart, falloff});
  }
  return plan;
}

float VenuePlan::GroundAt(Vec2 xz) const {
  float height = base;
  for (const Pad& pad : pads) {
    const float d = DistanceOutside(pad, xz);
    const float weight = pad.falloff > 0 ? 1 - Smooth(d / pad.falloff) : (d > 0 ? 0.0f : 1.0f);
    height += (pad.height - height) * weight;
  }
  return height;
}

float VenuePlan::StageAt(Vec2 xz) const {
  const float ground = GroundAt(xz);
  if (!tug_stage) return ground;
  const float d = DistanceOutside(*tug_stage, xz);
  return ground + (tug_stage->height - ground) * (1 - Smooth(d / tug_stage->falloff));
}

Area VenuePlan::Extent() const {
  Area area = {Vec2{pads.front().min}, Vec2{pads.front().max}};
  for (const Pad& pad : pads) area = Union(area, {pad.min - Vec2{pad.falloff}, pad.max + Vec2{pad.falloff}});
  return area;
}

}  // namespace content::venues
