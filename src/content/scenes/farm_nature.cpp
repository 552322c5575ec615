// What stands round the farm's buildings: the fence, the trees and the hills on the horizon.

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/scenes/farm_layout.h"
#include "content/scenes/farm_parts.h"
#include "content/scenes/farm_textures.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::scenes {

namespace {

using models::Paint;

// Builds the farm's outer scenery by gathering many simple shapes into a few meshes and hanging
// each mesh under the farm object as one drawn child. The fence round the farm and the straw rolls
// also get box colliders, while the paddock, trees and hills are drawn only. Ground points are
// Vec2, whose y is the world's z. Trees come from a fixed-seed random sequence filtered by a
// keep-clear test, so the order of the draws is part of the result. The Add functions share no
// state with one another.
constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kPostSpacing = 4;
constexpr float kFenceHeight = 1.3f;
constexpr uint64_t kTreeSeed = 1847;  // the farm's trees stand where this seed puts them, every run

// Posts and two rails from a to b.
void FenceRun(models::Builder& fence, Vec2 a, Vec2 b) {
  const Vec2 along = b - a;
  const float length = glm::length(along);
  // Counts the gaps, not the posts: a run of 10 gets 10 / 4 = 2 gaps of 5 and so three posts.
  // Rounding down stretches the gaps beyond kPostSpacing instead of squeezing them, and the
  // minimum of 1 keeps the division below from being by zero.
  const int posts = std::max(1, static_cast<int>(length / kPostSpacing));
  for (int p = 0; p <= posts; ++p) {
    const Vec2 at = a + along * (static_cast<float>(p) / static_cast<float>(posts));
    fence.Box({at.x, kFenceHeight / 2, at.y}, {0.22f, kFenceHeight, 0.22f});
  }
  const Vec2 mid = (a + b) * 0.5f;
  // The rails are unturned boxes of the run's full length, so a run has to lie along x or z; only
  // the posts would follow a slanting one.
  const bool along_x = std::abs(along.x) > std::abs(along.y);
  for (const float y : {0.55f, 1.1f}) {
    const Vec3 size = along_x ? Vec3{length, 0.12f, 0.08f} : Vec3{0.08f, 0.12f, length};
    fence.Box({mid.x, y, mid.y}, size);
  }
}

// True where a tree may not stand. It tests the point given, not the tree's spread, so the margins
// have to leave room for the crown.
bool NearAnything(Vec2 p) {
  const auto inside = [p](Vec2 min, Vec2 max, float margin) {
    return p.x > min.x - margin && p.x < max.x + margin && p.y > min.y - margin && p.y < max.y + margin;
  };
  constexpr float kClear = 12;
  if (inside(kFieldZeroMin, kFieldZeroMax, kClear) || inside(kFieldOneMin, kFieldOneMax, kClear)) return true;
  // The 14 added on the east keeps the ground before the garage door open: with the margin, trees
  // stay out as far as x = -8 + 14 + 12 = 18.
  if (inside({kGarageMin.x, kGarageMin.z}, {kGarageMax.x + 14, kGarageMax.z}, kClear)) return true;
  if (inside({kShowroomMin.x, kShowroomMin.z}, {kShowroomMax.x, kShowroomMax.z}, kClear)) return true;
  if (inside({kPracticeStart.x - 15, kPracticeStart.z - 10}, {kPracticeStart.x + 80, kPracticeStart.z + 12}, 4)) {
    return true;
  }
  if (inside({kBarn.x - 16, kBarn.z - 16}, {kSilo.x + 8, kBarn.z + 14}, 4)) return true;
  // No lower bound on z, so the whole creek is covered from its south end to z = 90, past the
  // pond's edge at 86.
  if (std::abs(p.x - kCreekX) < 9 && p.y < kPond.z + 12) return true;
  for (const auto& road : {kMainRoad}) {
    for (size_t k = 0; k + 1 < road.size(); ++k) {
      const Vec2 a = road[k];
      const Vec2 ab = road[k + 1] - a;
      // The share of the way along the segment to the point nearest p. The clamp holds it between
      // the two ends; two equal neighbouring points in the road would make the divisor zero.
      const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
      if (glm::length(p - (a + ab * t)) < kRoadHalfWidth + 9) return true;
    }
  }
  return glm::length(p - Vec2{kSemiTrailer.x, kSemiTrailer.z}) < 14 ||
         glm::length(p - Vec2{kZoneSigns[1].ring.x, kZoneSigns[1].ring.z}) < 14;
}

// Every measure scales with `size`. The paint is set anew for each part, which lets a caller pass
// the same builder for trunks and crowns, as the woods do.
void Tree(models::Builder& trunks, models::Builder& crowns, Vec2 at, float size, bool conifer) {
  trunks.SetPaint(Paint::kBody);
  trunks.Cylinder({at.x, size * 1.1f, at.y}, {0, 1, 0}, size * 2.2f, size * 0.22f, 7);
  crowns.SetPaint(Paint::kAccent);
  if (conifer) {
    for (int tier = 0; tier < 3; ++tier) {
      // For size 1 the tiers start at 1.4, 2.7 and 4.0 and are 2 high, so each overlaps the one
      // below by 0.7 and no trunk shows between them.
      const float base = size * (1.4f + 1.3f * static_cast<float>(tier));
      const float radius = size * (1.5f - 0.35f * static_cast<float>(tier));
      const std::vector<Vec2> profile{{0, radius}, {size * 2.0f, 0}};
      crowns.Lathe({at.x, base, at.y}, {0, 1, 0}, profile, 9);
    }
  } else {
    crowns.Sphere({at.x, size * 3.2f, at.y}, Vec3{size * 1.7f, size * 1.4f, size * 1.7f}, 9);
    crowns.Sphere({at.x + size * 0.8f, size * 2.7f, at.y + size * 0.5f}, Vec3{size * 1.1f}, 8);
  }
}

}  // namespace

void AddFences(Engine& engine, Object& farm) {
  models::Builder fence;
  fence.SetPaint(Paint::kTrim);
  // In order round the rectangle, so that each corner and the next make one side; the wrap to
  // index 0 closes the fence.
  const Vec2 corners[] = {kFenceMin, {kFenceMax.x, kFenceMin.y}, kFenceMax, {kFenceMin.x, kFenceMax.y}};
  const Handle<Object> fences = farm.CreateChild("fence");
  for (int side = 0; side < 4; ++side) {
    const Vec2 a = corners[side];
    const Vec2 b = corners[(side + 1) % 4];
    FenceRun(fence, a, b);
    const Vec2 mid = (a + b) * 0.5f;
    const Vec2 extent = glm::abs(b - a);
    // A side has no extent across its run, so the collider gets a thickness of 0.3 there: the
    // first side is 200 by 1.3 by 0.3.
    fences->Add<BoxCollider>(engine.physics, Vec3{mid.x, kFenceHeight / 2, mid.y},
                             Vec3{std::max(extent.x, 0.3f), kFenceHeight, std::max(extent.y, 0.3f)});
  }
  fences->Add<MeshRenderer>(fence.Take())->materials = {PropsMaterial(engine.resources)};
  // A paddock by the barn, which stops nothing and is left out at the lower quality levels.
  models::Builder paddock;
  paddock.SetPaint(Paint::kTrim);
  FenceRun(paddock, {kBarn.x - 20, kBarn.z + 16}, {kBarn.x + 20, kBarn.z + 16});
  FenceRun(paddock, {kBarn.x - 20, kBarn.z + 16}, {kBarn.x - 20, kBarn.z + 36});
  AddDrawn(farm, "paddock_fence", paddock.Take(), {PropsMaterial(engine.resources)})
      ->Get<MeshRenderer>()
      ->lowest_quality = kMinorSceneryQuality;
}

void AddTrees(Engine& engine, Object& farm) {
  Random random(kTreeSeed);
  // Every other tree inside the fence, and the woods round it, are left out at the lower quality levels.
  models::Builder trunks[2];
  models::Builder crowns[2];
  constexpr int kInside = 70;
  constexpr int kOutside = 160;
  // The cap on tries ends the loop even if the layout leaves too little free ground; there are
  // then fewer than 70 trees.
  for (int placed = 0, tries = 0; placed < kInside && tries < 4000; ++tries) {
    const Vec2 at{random.Float(kFenceMin.x + 4, kFenceMax.x - 4), random.Float(kFenceMin.y + 4, kFenceMax.y - 4)};
    // A rejected spot has already used two draws, so a change to the layout or to NearAnything
    // shifts the trees after it, and the woods too, which go on with the same sequence.
    if (NearAnything(at)) continue;
    // Alternating by `placed`, not by `tries`, splits the trees evenly between the two halves.
    Tree(trunks[placed % 2], crowns[placed % 2], at, random.Float(0.8f, 1.4f), random.Float(0, 1) < 0.35f);
    ++placed;
  }
  Material leaves = PropsMaterial(engine.resources);
  leaves.shininess = 0.05f;
  for (int half = 0; half < 2; ++half) {
    const std::string more = half == 0 ? "" : "more_";
    const Handle<Object> trunk =
        AddDrawn(farm, more + "tree_trunks", trunks[half].Take(), {PropsMaterial(engine.resources)});
    const Handle<Object> crown = AddDrawn(farm, more + "tree_crowns", crowns[half].Take(), {leaves});
    const int lowest = half == 0 ? 0 : kMinorSceneryQuality;
    trunk->Get<MeshRenderer>()->lowest_quality = lowest;
    crown->Get<MeshRenderer>()->lowest_quality = lowest;
  }

  // A belt of woods round the fence, so that the farm sits in its own country.
  models::Builder woods;
  for (int t = 0; t < kOutside; ++t) {
    const float a = random.Float(0, kTau);
    const float d = random.Float(140, 230);
    // The centre is the middle of the fence's rectangle. Its corners lie about 132 away, so a
    // least distance of 140 puts every one of these trees outside without a NearAnything test.
    const Vec2 at = Vec2{58, 50} + Vec2{std::sin(a), std::cos(a)} * d;
    Tree(woods, woods, at, random.Float(1.0f, 1.9f), random.Float(0, 1) < 0.5f);
  }
  AddDrawn(farm, "woods", woods.Take(), {leaves})->Get<MeshRenderer>()->lowest_quality = kMinorSceneryQuality;
}

void AddStrawRolls(Engine& engine, Object& farm) {
  // Last year's round bales, lying in the paddock by the barn; the loose hay of the fields is the hay run's.
  constexpr std::array<Vec3, 7> kRolls{{{112, 0, 100},
                                        {114.2f, 0, 100.4f},
                                        {113.1f, 0, 102.4f},
                                        {120, 0, 108},
                                        {140, 0, 104},
                                        {142.3f, 0, 104.6f},
                                        {105, 0, 112}}};
  constexpr float kRadius = 1.1f;
  constexpr float kLength = 1.4f;
  models::Builder rolls;
  rolls.SetPaint(Paint::kSkin);
  for (size_t k = 0; k < kRolls.size(); ++k) {
    const float turn = static_cast<float>(k) * 0.7f;
    const Vec3 axis{std::sin(turn), 0, std::cos(turn)};
    // Lifts the third roll by 1.87, to a centre height of 2.97. The choice goes by index, so the
    // order of kRolls matters.
    const float stacked = k == 2 ? 2 * kRadius * 0.85f : 0;
    rolls.Cylinder(kRolls[k] + Vec3{0, kRadius + stacked, 0}, axis, kLength, kRadius, 14);
  }
  const Handle<Object> straw = AddDrawn(farm, "straw_rolls", rolls.Take(), {PropsMaterial(engine.resources)});
  for (const Vec3& at : kRolls) straw->Add<BoxCollider>(engine.physics, at + Vec3{0, kRadius, 0}, Vec3{2 * kRadius});
}

void AddHills(Engine& engine, Object& farm) {
  constexpr int kHills = 14;
  // A generator of its own, so that changes to the trees leave the hills where they are.
  Random random(kTreeSeed + 1);
  AtlasMesh hills;
  for (int h = 0; h < kHills; ++h) {
    // One hill to each fourteenth of the circle, pushed on by at most 0.6 of its share, so hills
    // keep their order and neighbours stay at least 0.4 of a share, about 10 degrees, apart.
    const float a = (static_cast<float>(h) + random.Float(0, 0.6f)) / kHills * kTau;
    const float d = random.Float(420, 620);
    const Vec3 at{58 + std::sin(a) * d, -6, 50 + std::cos(a) * d};
    hills.Dome(at, random.Float(140, 240), random.Float(45, 95), 20, {Vec2{0}, Vec2{6, 2}});
  }
  const Handle<Object> horizon =
      AddDrawn(farm, "hills", hills.Take(), {FarmMaterial(engine.resources, kFarmHills, Shader::kBumpedDiffuse)});
  horizon->Get<MeshRenderer>()->casts_shadow = false;
}

}  // namespace content::scenes
