// The stands and their crowd, and the flag man at the 300 ft line.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "catalogs/terrains.h"
#include "content/venues/venue_parts.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace content::venues {

namespace {

constexpr int kTiers = 4;
constexpr float kTierDepth = 1.6f;  // units across a row
constexpr float kTierRise = 0.9f;   // units up a row
constexpr float kSeatSpacing = 0.9f;
constexpr float kStandGap = 2;         // between the out-of-course trigger and the first row
constexpr float kEmptySeats = 0.25f;   // of the seats
constexpr float kFlagManAside = 4.5f;  // from the lane's middle, on the side that he steps away to
constexpr float kFlagManBeyond = 3;    // units past the 300 ft line
constexpr int kFullPullFeet = 300;
constexpr uint32_t kCrowdSeed = 4242;
constexpr float kCrowdDrawDistance = 160;  // units: past that a fan is a speck
constexpr int kFullCrowdQuality = 3;       // below it, every other row is empty; the rest stay at every level

constexpr std::array<uint32_t, 6> kShirts = {0xd23c2a, 0x2a62c8, 0xf2c314, 0xf4f2ea, 0x3a8a3a, 0x2a2a2a};
constexpr uint32_t kSkin = 0xd9a57c;

// A seated fan: shirt, head and cap, coloured by its vertices so that every fan of one shirt is one draw.
std::shared_ptr<const Mesh> Fan(uint32_t shirt) {
  models::Builder body;
  body.Box({0, 0.35f, 0}, {0.5f, 0.7f, 0.32f});
  const size_t shirt_end = body.VertexCount();
  body.Box({0, 0.86f, 0.02f}, {0.26f, 0.28f, 0.26f});
  std::shared_ptr<Mesh> mesh = body.Take();
  mesh->colors.assign(mesh->positions.size(), Rgb(kSkin));
  std::fill(mesh->colors.begin(), mesh->colors.begin() + static_cast<std::ptrdiff_t>(shirt_end), Rgb(shirt));
  return mesh;
}

// One stand beside the lane: its tiers merged into one mesh, facing the lane from `side` (-1 or +1).
Handle<Object> AddStand(Object& frame, const VenuePlan& plan, float side, Random& random,
                        const std::array<std::shared_ptr<const Mesh>, kShirts.size()>& fans) {
  const PullLane& lane = *plan.lane;
  const float inner = side < 0 ? plan.in_bounds.min.x - kStandGap - 2 : plan.in_bounds.max.x + kStandGap + 2;
  const float z0 = std::min(lane.Z(-10), lane.Z(kFullPullFeet + 30));
  const float z1 = std::max(lane.Z(-10), lane.Z(kFullPullFeet + 30));
  float floor = plan.GroundAt({inner, z0});
  for (float z = z0; z <= z1; z += 4) floor = std::min(floor, plan.GroundAt({inner, z}));
  models::Builder tiers;
  for (int r = 0; r < kTiers; ++r) {
    const float top = floor + kTierRise * static_cast<float>(r + 1);
    const float x = inner + side * kTierDepth * (static_cast<float>(r) + 0.5f);
    tiers.Box({x, top - kTierRise / 2, (z0 + z1) / 2}, {kTierDepth, kTierRise, z1 - z0}, 0.05f);
  }
  // One wedge fills the stand under its steps, so that no step hides another's face.
  const float depth = kTierDepth * kTiers;
  const float under = kTierRise * (kTiers - 1) + 1;
  tiers.Frustum({inner + side * depth / 2, floor - 1 + under / 2, (z0 + z1) / 2}, {depth, under, z1 - z0}, {0.02f, 1},
                {side * depth / 2, 0});
  const float back = inner + side * kTierDepth * kTiers;
  tiers.Box({back + side * 0.15f, floor + kTierRise * kTiers + 0.6f, (z0 + z1) / 2}, {0.3f, 1.2f, z1 - z0});
  const Handle<Object> stand =
      Drawn(frame, side < 0 ? "stand_west" : "stand_east", tiers.Take(), Colour(0x8c95a3, 0.2f));

  const Handle<Object> crowd = frame.CreateChild(side < 0 ? "crowd_west" : "crowd_east");
  const float facing = side < 0 ? 90 : 270;
  for (int r = 0; r < kTiers; ++r) {
    const float x = inner + side * kTierDepth * (static_cast<float>(r) + 0.5f);
    const float seat = floor + kTierRise * static_cast<float>(r + 1);
    for (float z = z0 + 0.5f; z < z1; z += kSeatSpacing) {
      if (random.Float(0, 1) < kEmptySeats) continue;
      const Handle<Object> fan = crowd->CreateChild("fan");
      fan->SetPosition({x + random.Float(-0.15f, 0.15f), seat, z});
      fan->SetLocalRotation(Euler(0, facing + random.Float(-20, 20), 0));
      const Handle<MeshRenderer> look = fan->Add<MeshRenderer>(random.Pick(fans), Colour(0xffffff, 0.05f));
      look->casts_shadow = false;
      look->draw_distance = kCrowdDrawDistance;
      look->lowest_quality = r % 2 == 0 ? 0 : kFullCrowdQuality;
    }
  }
  return stand;
}

AnimationKey Key(float time, Vec3 turn, Vec3 move = Vec3{0}) {
  return {time, turn, move};
}

// The flag man's three moves: the green flag held up and waved, the red one, and a jump aside.
Animator::Clips FlagManClips() {
  constexpr Vec3 kUp{0, 0, 160};
  const AnimationTrack green_up{"arm_green", {Key(0, kUp), Key(0.5f, kUp + Vec3{0, 0, -12}), Key(1, kUp)}};
  const AnimationTrack red_up{"arm_red", {Key(0, -kUp), Key(0.4f, -kUp + Vec3{0, 0, 14}), Key(0.8f, -kUp)}};
  Animator::Clips clips;
  clips["hold_green"] = {{green_up}, true};
  clips["hold_red"] = {{red_up}, true};
  // A hop aside: he leans into it in the air and lands on both feet, upright, to stand where he landed.
  clips["dodge"] = {{{"body",
                      {Key(0, Vec3{0}), Key(0.15f, Vec3{0, 0, -14}, Vec3{0.3f, 0.32f, 0}),
                       Key(0.35f, Vec3{0, 0, -6}, Vec3{0.75f, 0.2f, 0}), Key(0.5f, Vec3{0}, Vec3{0.9f, 0, 0})}},
                     {"arm_red", {Key(0, -kUp)}}},
                    false};
  return clips;
}

}  // namespace

std::vector<Handle<Object>> AddStandsAndCrowd(Object& frame, const VenuePlan& plan) {
  if (!plan.lane) return {};
  Random random(kCrowdSeed + static_cast<uint32_t>(plan.venue));
  std::array<std::shared_ptr<const Mesh>, kShirts.size()> fans;
  for (size_t k = 0; k < kShirts.size(); ++k) fans[k] = Fan(kShirts[k]);
  return {AddStand(frame, plan, -1, random, fans), AddStand(frame, plan, 1, random, fans)};
}

void AddFlagMan(Object& frame, const VenuePlan& plan) {
  const std::string_view name = game::Terrains::flag_man_name[static_cast<size_t>(plan.venue)];
  if (!plan.lane || name == "null") return;
  const PullLane& lane = *plan.lane;
  const Vec2 at{lane.start.x + kFlagManAside, lane.Z(kFullPullFeet) + lane.direction * kFlagManBeyond};
  const Handle<Object> man = frame.CreateChild(std::string{name});
  // He stands on the lane's dirt, which lies over the ground.
  const bool on_lane = lane.Surface().Contains(at);
  man->SetPosition({at.x, plan.GroundAt(at) + (on_lane ? LaneLift(plan) : 0) + 0.02f, at.y});
  man->SetLocalRotation(Euler(0, lane.direction > 0 ? 180 : 0, 0));

  const Handle<Object> body = man->CreateChild("body");
  models::Builder figure;
  figure.Box({-0.13f, 0.45f, 0}, {0.2f, 0.9f, 0.22f}, 0.03f);  // legs
  figure.Box({0.13f, 0.45f, 0}, {0.2f, 0.9f, 0.22f}, 0.03f);
  const size_t legs_end = figure.VertexCount();
  figure.Box({0, 1.25f, 0}, {0.52f, 0.72f, 0.3f}, 0.05f);  // a striped official's shirt
  const size_t shirt_end = figure.VertexCount();
  figure.Sphere({0, 1.78f, 0}, {0.15f, 0.17f, 0.15f}, 8);
  figure.Cylinder({0, 1.92f, 0}, engine::kUp, 0.06f, 0.2f, 10);  // cap
  std::shared_ptr<Mesh> look = figure.Take();
  look->colors.assign(look->positions.size(), Rgb(kSkin));
  std::fill_n(look->colors.begin(), legs_end, Rgb(0x1e2430));
  std::fill(look->colors.begin() + static_cast<std::ptrdiff_t>(legs_end),
            look->colors.begin() + static_cast<std::ptrdiff_t>(shirt_end), Rgb(0xf4f2ea));
  Drawn(*body, "figure", look, Colour(0xffffff, 0.1f));

  // The arms hang from the shoulders, each with its flag; held up they turn about z.
  const auto arm = [&](const char* arm_name, float side, uint32_t flag) {
    const Handle<Object> pivot = body->CreateChild(arm_name);
    pivot->SetLocalPosition({side * 0.32f, 1.55f, 0});
    models::Builder limb;
    limb.Box({0, -0.33f, 0}, {0.13f, 0.66f, 0.13f}, 0.03f);
    limb.Cylinder({0, -0.85f, 0}, engine::kUp, 0.6f, 0.02f, 6);  // the stick, down from the hand
    Drawn(*pivot, "arm", limb.Take(), Colour(0x1e2430));
    models::Builder cloth;
    cloth.Box({side * 0.28f, -0.95f, 0}, {0.5f, 0.34f, 0.02f});
    Drawn(*pivot, "flag", cloth.Take(), Colour(flag, 0.2f));
  };
  arm("arm_green", 1, 0x2fb34a);
  arm("arm_red", -1, 0xd42a1e);
  man->Add<Animator>(FlagManClips());
}

}  // namespace content::venues
