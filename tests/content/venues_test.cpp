#include "content/venues/venues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "content/content.h"
#include "content/scenes/game_scene.h"
#include "content/venues/venue_parts.h"
#include "controller/ferris_wheel.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "truck/deformable_ground.h"
#include "truck/sensors.h"

namespace content::venues {
namespace {

constexpr int kPullSlot = 0;
constexpr int kTugSlot = 1;
constexpr int kHillSlot = 2;
constexpr float kHeightTolerance = 0.03f;
constexpr float kFootprint = 1.5f;  // units from a truck's middle to its wheels, each way
constexpr float kClearHeight = 4;   // nothing hangs over a start this high
constexpr float kBestHillFeet = 110;
constexpr float kWheelStride = 0.5f;  // units a step, slower than the trigger is thick

// The eleven venues, built once, each shown alone when a test asks for it.
class VenuesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = new Engine();
    AddSurfaces(engine_->resources);
    AddModels(engine_->resources);
    AddGameSceneResources(engine_->resources);
    for (int v = 1; v < kVenueCount; ++v) parts_[v] = BuildVenue(*engine_, v);
  }
  static void TearDownTestSuite() {
    parts_ = {};
    delete engine_;
    engine_ = nullptr;
  }

  // Venue v alone, as a pull or a climb finds it, or with the tug-of-war's deck laid where it has one.
  static void Show(int v, bool tug = false) {
    for (int k = 1; k < kVenueCount; ++k) {
      parts_[k].terrain->SetActive(k == v);
      if (parts_[k].deformable) parts_[k].deformable->SetActive(k == v);
      if (parts_[k].tug_stage) parts_[k].tug_stage->SetActive(k == v && tug);
    }
    engine_->Step();
  }

  static std::optional<float> GroundBelow(Vec3 from) {
    const auto hit = engine_->physics.Raycast({from, -kUp}, 200);
    if (!hit) return std::nullopt;
    return hit->point.y;
  }

  // A wheel's trigger box on a body that goes where it is put, as a truck's wheel meshes do.
  static Handle<Object> Wheel(Vec3 at, float width = 0.5f) {
    const Handle<Object> wheel = engine_->scene.Create("wheel_m[0][0]_tractor[0]", {at});
    wheel->Add<RigidBody>(engine_->physics)->SetKinematic(true);
    wheel->Add<BoxCollider>(engine_->physics, Vec3{0}, Vec3{width, 1.1f, 1.1f})->SetTrigger(true);
    return wheel;
  }

  static Engine* engine_;
  static std::array<VenueParts, kVenueCount> parts_;
};

Engine* VenuesTest::engine_ = nullptr;
std::array<VenueParts, kVenueCount> VenuesTest::parts_;

int SlotOf(int race_type) {
  if (race_type == SLib::RACE_TYPE_TUG) return kTugSlot;
  if (race_type == SLib::RACE_TYPE_HILL) return kHillSlot;
  return kPullSlot;
}

// Every race of the six seasons starts its truck 1.05 above level ground with nothing over it, and a pull's lane has
// the out-of-course trigger round it: on both sides and across the end of its run-out.
TEST_F(VenuesTest, EveryScheduledRaceStartsAboveClearGroundInsideItsCourse) {
  int races = 0;
  for (size_t l = 0; l < SLib::race_venue.size(); ++l) {
    for (size_t r = 0; r < SLib::race_venue[l].size(); ++r) {
      const int v = SLib::race_venue[l][r];
      const int slot = SlotOf(SLib::race_type[l][r]);
      SCOPED_TRACE("league " + std::to_string(l) + " race " + std::to_string(r) + " venue " + std::to_string(v));
      Show(v, slot == kTugSlot);
      const Vec3 start = Terrains::start_pos[static_cast<size_t>(v)][static_cast<size_t>(slot)];
      const auto ground = GroundBelow(start);
      ASSERT_TRUE(ground);
      EXPECT_NEAR(start.y - *ground, kGroundBelowStart, kHeightTolerance);
      for (const float dx : {-kFootprint, kFootprint}) {
        for (const float dz : {-2 * kFootprint, 2 * kFootprint}) {
          const auto under = GroundBelow(start + Vec3{dx, 0, dz});
          ASSERT_TRUE(under);
          EXPECT_NEAR(start.y - *under, kGroundBelowStart, 0.15f) << dx << ", " << dz;
        }
      }
      const Vec3 above_ground{start.x, *ground + 0.3f, start.z};
      EXPECT_FALSE(engine_->physics.Raycast({above_ground, kUp}, kClearHeight)) << "something over the start";
      if (slot != kPullSlot) {
        ++races;
        continue;
      }
      const Handle<Collider>& trigger = parts_[v].out_of_course;
      ASSERT_TRUE(trigger);
      const PullLane lane = *PlanVenue(v).lane;
      // A wheel driven from one point to another: whether it ran into the trigger on the way.
      const auto runs_out = [&](Vec3 from, Vec3 to) {
        Handle<oobcollider> ooc = trigger->Owner().Get<oobcollider>();
        if (!ooc) ooc = trigger->Owner().Add<oobcollider>();
        ooc->collided = false;
        const Handle<Object> wheel = Wheel(from);
        const int steps = static_cast<int>(glm::length(to - from) / kWheelStride) + 1;
        for (int k = 0; k <= steps && !ooc->collided; ++k) {
          wheel->SetPosition(from + (to - from) * (static_cast<float>(k) / static_cast<float>(steps)));
          engine_->Step();
        }
        Destroy(wheel);
        engine_->Step();
        return ooc->collided;
      };
      // The lane is level from behind the start to the end of its run-out: no step where a tug starts higher.
      for (float feet = -40; feet <= kRunOutFeet; feet += 10) {
        for (const float dx : {-kLaneHalfWidth + 0.5f, 0.0f, kLaneHalfWidth - 0.5f}) {
          const auto under = GroundBelow({start.x + dx, start.y + 2, lane.Z(feet)});
          ASSERT_TRUE(under);
          EXPECT_NEAR(*under, *ground, 0.02f) << "at " << feet << " ft, " << dx << " across";
        }
      }
      const float y = start.y - 0.6f;
      const Vec3 middle{start.x, y, start.z};
      EXPECT_FALSE(runs_out(middle, {start.x, y, lane.Z(300)})) << "down the lane to the full pull";
      EXPECT_TRUE(runs_out({start.x, y, lane.Z(300)}, {start.x, y, lane.Z(kRunOutFeet + 10)})) << "across the end";
      for (const float side : {-1.0f, 1.0f}) {
        const Vec3 along{start.x, y, lane.Z(150)};
        EXPECT_FALSE(runs_out(along, along + Vec3{side * kLaneHalfWidth, 0, 0}));
        EXPECT_TRUE(runs_out(along, along + Vec3{side * 30, 0, 0})) << "at the side " << side;
      }
      ++races;
    }
  }
  EXPECT_EQ(races, 54);
}

// A tug-of-war stays in bounds for 10 units past either boundary, which lie 10 from its start along z.
TEST_F(VenuesTest, TheTugOfWarGroundIsInBoundsTenPastItsBoundaries) {
  for (int v = 1; v < kVenueCount; ++v) {
    if (!HeldAt(v).tug) continue;
    SCOPED_TRACE("venue " + std::to_string(v));
    const VenuePlan plan = PlanVenue(v);
    const Vec3 tug = *plan.tug;
    for (const float dz : {-20.0f, 0.0f, 20.0f}) {
      EXPECT_TRUE(plan.in_bounds.Contains({tug.x - 3, tug.z + dz})) << dz;
      EXPECT_TRUE(plan.in_bounds.Contains({tug.x + 3, tug.z + dz})) << dz;
    }
    Show(v, true);
    // Both trucks stand on ground as level as a tug needs within the boundaries.
    const float middle = *GroundBelow(tug);
    for (const float dz : {-10.0f, -5.0f, 5.0f}) EXPECT_NEAR(*GroundBelow(tug + Vec3{0, 0, dz}), middle, 0.35f) << dz;
  }
}

// Every climb rises higher than the best team of the season gets, ever steeper, so that the trucks spread out.
TEST_F(VenuesTest, EveryClimbSteepensAndRisesPastTheBestScore) {
  for (int v = 1; v < kVenueCount; ++v) {
    if (!HeldAt(v).hill) continue;
    SCOPED_TRACE("venue " + std::to_string(v));
    Show(v);
    const HillClimb hill = *PlanVenue(v).hill;
    const auto height = [&](float along) {
      const Vec3 at = hill.start + Vec3{hill.uphill.x * along, 60, hill.uphill.y * along};
      return *GroundBelow(at) - (hill.start.y - kGroundBelowStart);
    };
    float top = 0;
    for (float s = 0; s < kHillLength; s += 1) top = std::max(top, height(s));
    EXPECT_GE(top * kFeetPerUnit, kBestHillFeet);
    EXPECT_LT(height(10) - height(5), 0.5f * (height(25) - height(20)));
  }
}

// A flag man stands by the 300 ft line of every venue that has one, with the three moves that the pull asks of him;
// the fairground's Ferris wheel turns; several lanes take ruts.
TEST_F(VenuesTest, FlagMenFerrisWheelAndRuttingLanesAreInPlace) {
  int rutting = 0;
  for (int v = 1; v < kVenueCount; ++v) {
    SCOPED_TRACE("venue " + std::to_string(v));
    Show(v);
    const std::string_view name = Terrains::flag_man_name[static_cast<size_t>(v)];
    if (name != "null") {
      const Handle<Object> man = engine_->scene.Find(name);
      ASSERT_TRUE(man);
      const PullLane lane = *PlanVenue(v).lane;
      EXPECT_NEAR(std::abs(man->Position().z - lane.Z(300)), 3, 1);
      const Handle<Animator> animator = man->GetInHierarchy<Animator>();
      ASSERT_TRUE(animator);
      for (const char* move : {"hold_green", "hold_red", "dodge"}) {
        animator->SetTrigger(move);
        EXPECT_EQ(animator->Playing(), move);
      }
    }
    if (const Handle<Object>& ground = parts_[v].deformable) {
      // A wheel's box that stays on the lane for a while leaves a rut in it.
      ++rutting;
      const Handle<game::DeformableMesh> ruts = ground->Get<game::DeformableMesh>();
      ASSERT_TRUE(ruts);
      const Vec3 start = PlanVenue(v).lane->start;
      // A big tyre's hub, half a unit over the hard ground.
      const Handle<Object> wheel = Wheel(start - Vec3{0, 0.55f, 0}, 0.8f);
      for (int k = 0; k < 20; ++k) engine_->RunFrame(kStepTime);
      Destroy(wheel);
      ASSERT_TRUE(ruts->ok_deform);
      int sunk = 0;
      for (size_t i = 0; i < ruts->originalVertices.size(); ++i) {
        sunk += ruts->modifiedVertices[i].y < ruts->originalVertices[i].y ? 1 : 0;
      }
      EXPECT_GT(sunk, 0);
    }
  }
  EXPECT_GE(rutting, 3);

  Show(5);
  Handle<game::Ferriswheel> wheel;
  for (const Handle<Object>& part : parts_[5].terrain->Hierarchy()) {
    if (!wheel) wheel = part->Get<game::Ferriswheel>();
  }
  ASSERT_TRUE(wheel);
  const Quat before = wheel->Owner().Rotation();
  engine_->RunFrame(1.0f / 60);
  EXPECT_NE(wheel->Owner().Rotation(), before);
}

// The side and overview cameras stand over the ground, and nothing solid stands between them and the truck.
TEST_F(VenuesTest, TheCatalogCamerasOverlookTheGroundAndSeeTheTruck) {
  for (int v = 1; v < kVenueCount; ++v) {
    SCOPED_TRACE("venue " + std::to_string(v));
    Show(v);
    const auto i = static_cast<size_t>(v);
    const VenuePlan plan = PlanVenue(v);
    std::vector<std::pair<Vec3, Vec3>> sights;  // camera, truck
    if (plan.lane) {
      sights.push_back({plan.lane->start + Terrains::side_cam_pos[i], plan.lane->start});
      // A venue without an overview has none in the catalog: zero, which the camera takes for no camera.
      const Vec3 toy = Terrains::toy_camera_pos[i];
      if (toy != Vec3{0}) sights.push_back({toy, plan.lane->start});
    }
    if (plan.tug) {
      const Vec3 side = Terrains::side_cam_pos[i];
      sights.push_back(
          {{plan.tug->x + side.x, parts_[v].terrain->Position().y + side.y, plan.tug->z + side.z}, *plan.tug});
    }
    for (const auto& [camera, truck] : sights) {
      const auto ground = GroundBelow(camera);
      ASSERT_TRUE(ground) << camera.x << ", " << camera.y << ", " << camera.z;
      EXPECT_GT(camera.y - *ground, 1);
      const Vec3 to = truck - camera;
      EXPECT_FALSE(engine_->physics.Raycast({camera, glm::normalize(to)}, glm::length(to) - 1.2f));
    }
  }
}

// The height of a mesh of ground at a point of the plan, from whichever of its triangles covers it.
std::optional<float> HeightOn(const engine::Mesh& mesh, Vec2 p) {
  for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
    const Vec3 a = mesh.positions[mesh.indices[k]];
    const Vec3 b = mesh.positions[mesh.indices[k + 1]];
    const Vec3 c = mesh.positions[mesh.indices[k + 2]];
    const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    if (area == 0) continue;
    const float u = ((p.x - a.x) * (c.z - a.z) - (c.x - a.x) * (p.y - a.z)) / area;
    const float v = ((b.x - a.x) * (p.y - a.z) - (p.x - a.x) * (b.z - a.z)) / area;
    constexpr float kOnEdge = 1e-5f;
    if (u >= -kOnEdge && v >= -kOnEdge && u + v <= 1 + kOnEdge) return a.y + u * (b.y - a.y) + v * (c.y - a.y);
  }
  return std::nullopt;
}

// The ground that trucks touch, made of big squares where it lies level, is the grid of cells that it stands for: a
// level pad, the slope round it and the level land beyond have the same height everywhere, with no gap at the seams
// between squares and cells, in far fewer triangles.
TEST(VenueGround, LevelSquaresKeepTheGridsSurface) {
  const HeightAt height = [](Vec2 p) {
    const float out = std::max({std::abs(p.x) - 10, std::abs(p.y) - 30, 0.0f});
    const float t = std::min(out / 9, 1.0f);
    return 1.5f - 1.5f * t * t * (3 - 2 * t);
  };
  const Area area{{-41, -57}, {43, 55}};
  Sheet cells;
  cells.Grid(area, 2, height, 0, 1);
  Sheet squares;
  squares.LevelGrid(area, 2, height, 8);
  const std::shared_ptr<engine::Mesh> fine = cells.Take();
  const std::shared_ptr<engine::Mesh> merged = squares.Take();
  EXPECT_LT(merged->indices.size() * 3, fine->indices.size());
  for (float x = area.min.x; x <= area.max.x; x += 0.7f) {
    for (float z = area.min.y; z <= area.max.y; z += 0.9f) {
      const auto want = HeightOn(*fine, {x, z});
      const auto got = HeightOn(*merged, {x, z});
      ASSERT_TRUE(want && got) << x << ", " << z;
      ASSERT_NEAR(*got, *want, 1e-4f) << x << ", " << z;
    }
  }
}

}  // namespace
}  // namespace content::venues
