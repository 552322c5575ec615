#include "content/models/parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/body_parts.h"
#include "content/models/kit.h"

namespace content::models {

namespace {

constexpr int kWheelSegments = 28;
constexpr int kFarWheelSegments = 20;  // round a wheel small on screen: its outline still looks round
constexpr float kRimRadius = 0.3f;

Mat4 Placed(Vec3 at, float yaw_degrees = 0, float roll_degrees = 0, float pitch_degrees = 0) {
  Mat4 m = glm::translate(Mat4{1}, at);
  m = glm::rotate(m, glm::radians(yaw_degrees), Vec3{0, 1, 0});
  m = glm::rotate(m, glm::radians(pitch_degrees), Vec3{1, 0, 0});
  return glm::rotate(m, glm::radians(roll_degrees), Vec3{0, 0, 1});
}

// Nuts round a hub on the outboard face, at x.
void Nuts(Builder& b, float x, float ring, int count, float size) {
  b.SetPaint(Paint::kChrome);
  for (int n = 0; n < count; ++n) {
    const float a = 2 * engine::kPi * static_cast<float>(n) / static_cast<float>(count);
    b.Cylinder({x, ring * std::cos(a), ring * std::sin(a)}, {1, 0, 0}, size, size * 0.7f, 6);
  }
}

// `whole`: as seen near; else with fewer sides round and no nuts, for far off.
void BuildRim(Builder& b, int style, bool whole) {
  b.SetPaint(Paint::kBody);
  const float r = kRimRadius;
  const float half = kTyreWidth / 2 - 0.06f;
  // The barrel and its flanges, dished the same on both faces: the wheels of both sides are the same model, unturned,
  // so each must show a dish and a hub on its outer face.
  const float dish = style == 2 ? 0.02f : 0.1f;
  const std::vector<Vec2> barrel = {{-dish - 0.06f, 0},        {-dish - 0.06f, r * 0.26f}, {-dish, r * 0.3f},
                                    {-dish, r * 0.62f},        {-half, r - 0.04f},         {-half - 0.02f, r + 0.02f},
                                    {-half + 0.03f, r},        {half - 0.03f, r},          {half + 0.02f, r + 0.02f},
                                    {half, r - 0.04f},         {dish, r * 0.62f},          {dish, r * 0.3f},
                                    {dish + 0.06f, r * 0.26f}, {dish + 0.06f, 0}};
  // Far off, the flanges and the step at the hub go: the dish and the barrel's outline stay.
  const std::vector<Vec2> plain_barrel = {
      {-dish - 0.06f, 0}, {-dish - 0.06f, r * 0.26f}, {-dish, r * 0.62f},        {-half, r},
      {half, r},          {dish, r * 0.62f},          {dish + 0.06f, r * 0.26f}, {dish + 0.06f, 0}};
  b.Lathe(Vec3{0}, {1, 0, 0}, whole ? barrel : plain_barrel, whole ? kWheelSegments : kFarWheelSegments);
  for (const float face : {1.0f, -1.0f}) {
    b.SetPaint(Paint::kChrome);
    // A lathe's outline runs along +x with the solid on its inner side, so the inner face's cap is given backwards.
    std::vector<Vec2> cap = {{dish + 0.05f, r * 0.18f}, {dish + 0.12f, r * 0.14f}, {dish + 0.14f, 0}};
    if (face < 0) {
      std::reverse(cap.begin(), cap.end());
      for (Vec2& point : cap) point.x = -point.x;
    }
    b.Lathe(Vec3{0}, {1, 0, 0}, cap, whole ? 16 : 8);
    if (style == 1) {
      for (int n = 0; n < 5; ++n) {
        Builder spoke;
        spoke.SetPaint(Paint::kTrim);
        spoke.Box({0, r * 0.6f, 0}, {0.05f, r * 0.72f, 0.07f}, 0.015f);
        b.Append(spoke, Placed({face * (dish + 0.02f), 0, 0}, 0, 0, 72.0f * static_cast<float>(n)));
      }
    }
    if (whole) Nuts(b, face * (dish + 0.065f), r * 0.2f, style == 2 ? 10 : 8, 0.025f);
  }
}

// A tread lug of `size`, centred on the origin: a block whose top edges are chamfered by `chamfer` all round, each
// face flat. Ten faces give the bevelled block's look at a third of the triangles. Its top face's corners are the
// bevelled box's own, worked out as Builder::Box() works them out, so that the tyre's bounds, which size its wheel,
// stay the same to the last bit.
void ChamferedLug(Builder& b, Vec3 size, float chamfer) {
  const Vec3 h = size / 2.0f;
  const float c = std::min({chamfer, h.x * 0.9f, h.y * 0.9f, h.z * 0.9f});
  const std::vector<Vec2> bevelled = RoundedRect(size.x, -h.y, h.y, c, 2);
  const Vec2 top_right = bevelled[5];  // where the top-right corner's arc meets the top
  const Vec2 top_left = bevelled[6];
  const float z0 = -h.z;
  const float near_z = z0 + c + 0.0f * (size.z - 2 * c);
  const float far_z = z0 + c + 1.0f * (size.z - 2 * c);
  const std::array<Vec3, 4> top = {Vec3{top_left.x, top_left.y, near_z}, Vec3{top_right.x, top_right.y, near_z},
                                   Vec3{top_right.x, top_right.y, far_z}, Vec3{top_left.x, top_left.y, far_z}};
  const auto rect = [&](float y) {
    return std::array<Vec3, 4>{Vec3{-h.x, y, -h.z}, Vec3{h.x, y, -h.z}, Vec3{h.x, y, h.z}, Vec3{-h.x, y, h.z}};
  };
  const auto bottom = rect(-h.y);
  const auto shoulder = rect(h.y - c);
  const Vec3 inside{0};
  b.Face(bottom, inside);
  b.Face(top, inside);
  for (size_t n = 0; n < 4; ++n) {
    const size_t m = (n + 1) % 4;
    const Vec3 side[] = {bottom[n], bottom[m], shoulder[m], shoulder[n]};
    b.Face(side, inside);
    const Vec3 bevel[] = {shoulder[n], shoulder[m], top[m], top[n]};
    b.Face(bevel, inside);
  }
}

// `whole`: as seen near; else with fewer sides round, no grooves and plain lugs, for far off.
void BuildTyre(Builder& b, int style, bool whole) {
  b.SetPaint(Paint::kRubber);
  const float half = kTyreWidth / 2;
  const float tread = style == 0 ? 0.44f : 0.49f;
  // The carcass: a closed outline round the section, from the bead round the shoulder and back.
  std::vector<Vec2> section = {
      {-half + 0.03f, kRimRadius}, {-half, 0.36f}, {-half + 0.01f, tread - 0.05f}, {-half + 0.06f, tread}};
  if (style == 1 && whole) {
    // Three grooves round the tread.
    for (float x : {-0.12f, 0.0f, 0.12f}) {
      section.push_back({x - 0.02f, tread});
      section.push_back({x - 0.015f, tread - 0.03f});
      section.push_back({x + 0.015f, tread - 0.03f});
      section.push_back({x + 0.02f, tread});
    }
  }
  section.insert(section.end(), {{half - 0.06f, tread},
                                 {half - 0.01f, tread - 0.05f},
                                 {half, 0.36f},
                                 {half - 0.03f, kRimRadius},
                                 {-half + 0.03f, kRimRadius}});
  // The whole carcass's points are the sled wheels' colliders: they stay as they are.
  b.Lathe(Vec3{0}, {1, 0, 0}, section, whole ? kWheelSegments * 2 : kFarWheelSegments);
  if (style == 0) {
    // Chevron lugs, staggered on the two halves of the tread.
    constexpr int kLugs = 22;
    constexpr float kLugHeight = 0.06f;
    for (int n = 0; n < kLugs; ++n) {
      const float angle = 360.0f * static_cast<float>(n) / kLugs;
      for (float side : {1.0f, -1.0f}) {
        Builder lug;
        lug.SetPaint(Paint::kRubber);
        // A plain lug is kept within the chamfered one, so that the wheel's bounds stay as they are.
        constexpr Vec3 kLug{0.07f, kLugHeight, 0.26f};
        constexpr float kBevel = 0.012f;
        if (whole) {
          ChamferedLug(lug, kLug, kBevel);
        } else {
          lug.Box({0, 0, 0}, kLug - Vec3{2 * kBevel});
        }
        const float stagger = side > 0 ? 0 : 180.0f / kLugs;
        Mat4 m = glm::rotate(Mat4{1}, glm::radians(angle + stagger), Vec3{1, 0, 0});
        m = glm::translate(m, Vec3{side * 0.14f, tread + kLugHeight / 2 - 0.01f, 0});
        m = glm::rotate(m, glm::radians(side * 55.0f), Vec3{0, 1, 0});
        b.Append(lug, m);
      }
    }
  }
}

// `whole`: as seen near; else with fewer sides round and a coarser coil, for far off.
void BuildSuspensionArm(Builder& b, int /*style*/, bool whole) {
  b.SetPaint(Paint::kBody);
  for (float side : {1.0f, -1.0f}) {
    const Vec3 tube[] = {{0, 0, 0.08f}, {side * 0.12f, 0, 0.6f}, {side * 0.16f, 0, 0.95f}};
    b.Tube(tube, 0.03f, whole ? 8 : 5);
    b.Cylinder({side * 0.16f, 0, 0.97f}, {0, 0, 1}, 0.08f, 0.05f, whole ? 10 : 6);  // the pivot bush
  }
  b.SetPaint(Paint::kChrome);
  b.Sphere({0, 0, 0.06f}, Vec3{0.06f}, whole ? 10 : 6);  // the ball joint
  // The coil-over shock, leaning in to the frame.
  b.SetPaint(Paint::kTrim);
  std::vector<Vec3> coil;
  const int steps = whole ? 48 : 28;
  for (int n = 0; n <= steps; ++n) {
    const float t = static_cast<float>(n) / static_cast<float>(steps);
    const float a = t * 7 * 2 * engine::kPi;
    const Vec3 axis_point{0, t * 0.55f, 0.35f + t * 0.3f};
    coil.push_back(axis_point + 0.07f * Vec3{std::cos(a), 0, std::sin(a)});
  }
  b.Tube(coil, 0.014f, whole ? 5 : 3);
  b.SetPaint(Paint::kChrome);
  const Vec3 damper[] = {{0, -0.02f, 0.33f}, {0, 0.6f, 0.68f}};
  b.Tube(damper, 0.03f, whole ? 8 : 5);
}

// `whole`: as seen near; else with fewer steps round and sides, for far off.
void BuildChainLink(Builder& b, int /*style*/, bool whole) {
  b.SetPaint(Paint::kChrome);
  std::vector<Vec3> loop;
  const int steps = whole ? 20 : 10;
  for (int n = 0; n <= steps; ++n) {
    const float a = 2 * engine::kPi * static_cast<float>(n) / static_cast<float>(steps);
    // A stadium: straight along z, round at the ends.
    const float z = std::cos(a) * 0.045f + (std::cos(a) > 0 ? 0.02f : -0.02f);
    loop.push_back({std::sin(a) * 0.028f, 0, z - 0.04f});
  }
  b.Tube(loop, 0.009f, whole ? 6 : 4);
}

// The part in full, carrying its plain build for when it is small on screen.
MeshPtr WithFar(void (*build)(Builder&, int, bool), int style) {
  Builder whole;
  Builder few;
  build(whole, style, true);
  build(few, style, false);
  return whole.TakeWithFar(few);
}

}  // namespace

MeshPtr Rim(int style) {
  return WithFar(BuildRim, style);
}

MeshPtr Tyre(int style) {
  return WithFar(BuildTyre, style);
}

MeshPtr SuspensionArm() {
  return WithFar(BuildSuspensionArm, 0);
}

MeshPtr ChassisFrame() {
  Builder b;
  b.SetPaint(Paint::kFrame);
  constexpr float kFront = 1.4f;
  constexpr float kBack = -1.6f;
  constexpr float kY = -0.2f;
  for (float side : {1.0f, -1.0f})
    b.Box({side * 0.3f, kY, (kFront + kBack) / 2}, {0.08f, 0.16f, kFront - kBack}, 0.015f, 8);
  for (float z : {kFront - 0.1f, 0.6f, -0.3f, kBack + 0.1f}) b.Box({0, kY, z}, {0.6f, 0.1f, 0.08f}, 0.01f);
  b.SetPaint(Paint::kChrome);
  b.Box({0, kY - 0.02f, kBack - 0.05f}, {0.3f, 0.08f, 0.1f}, 0.02f);  // the hitch plate
  return b.Take();
}

namespace {

// `whole`: as seen near; else with plain plates and a coarser bar, for far off.
void BuildBallast(Builder& b, int /*style*/, bool whole) {
  // Suitcase weights: plates side by side along z, each with a handle on top, on a bar through them.
  constexpr int kPlates = 6;
  for (int n = 0; n < kPlates; ++n) {
    const float z = -0.4f + 0.8f * (static_cast<float>(n) + 0.5f) / kPlates;
    b.SetPaint(n % 2 == 0 ? Paint::kBody : Paint::kTrim);
    b.Box({0, 0, z}, {0.7f, 0.5f, 0.8f / kPlates - 0.01f}, whole ? 0.03f : 0);
    b.SetPaint(Paint::kDark);
    const Vec3 handle[] = {{-0.12f, 0.25f, z}, {-0.1f, 0.36f, z}, {0.1f, 0.36f, z}, {0.12f, 0.25f, z}};
    b.Tube(handle, 0.025f, 6);
  }
  b.SetPaint(Paint::kChrome);
  b.Cylinder({0, 0, 0}, {0, 0, 1}, 0.9f, 0.05f, whole ? 10 : 6);
}

}  // namespace

MeshPtr Ballast() {
  return WithFar(BuildBallast, 0);
}

MeshPtr ChainLink() {
  return WithFar(BuildChainLink, 0);
}

std::vector<BearPart> BearParts() {
  std::vector<BearPart> parts;
  {
    Builder b;
    b.SetPaint(Paint::kAccent);  // his overalls
    b.Sphere({0, 0.12f, -0.02f}, {0.17f, 0.13f, 0.15f}, 12);
    for (float side : {1.0f, -1.0f}) {
      const Vec3 thigh[] = {{side * 0.09f, 0.08f, 0.02f}, {side * 0.1f, 0.09f, 0.28f}};
      b.Tube(thigh, 0.07f, 8);
      const Vec3 shin[] = {{side * 0.1f, 0.09f, 0.28f}, {side * 0.1f, -0.2f, 0.34f}};
      b.Tube(shin, 0.06f, 8);
      b.SetPaint(Paint::kDark);
      b.Box({side * 0.1f, -0.24f, 0.38f}, {0.1f, 0.06f, 0.16f}, 0.02f);
      b.SetPaint(Paint::kAccent);
    }
    parts.push_back({"hips", Vec3{0}, b.Take()});
  }
  {
    Builder b;
    b.SetPaint(Paint::kSkin);
    b.Sphere({0, 0.2f, 0}, {0.17f, 0.22f, 0.14f}, 12);
    b.SetPaint(Paint::kAccent);
    b.Sphere({0, 0.12f, 0.01f}, {0.175f, 0.14f, 0.145f}, 12);  // the bib of the overalls
    b.SetPaint(Paint::kWhite);
    b.Sphere({0, 0.26f, 0.1f}, {0.09f, 0.1f, 0.05f}, 10);  // a pale chest
    parts.push_back({"torso", {0, 0.2f, 0}, b.Take()});
  }
  {
    Builder b;
    b.SetPaint(Paint::kSkin);
    b.Sphere({0, 0.1f, 0}, {0.13f, 0.12f, 0.12f}, 12);
    for (float side : {1.0f, -1.0f}) b.Sphere({side * 0.1f, 0.21f, -0.01f}, {0.045f, 0.045f, 0.025f}, 8);
    b.SetPaint(Paint::kWhite);
    b.Sphere({0, 0.07f, 0.11f}, {0.06f, 0.045f, 0.06f}, 10);  // muzzle
    b.SetPaint(Paint::kDark);
    b.Sphere({0, 0.09f, 0.165f}, {0.022f, 0.016f, 0.014f}, 6);  // nose
    for (float side : {1.0f, -1.0f}) b.Sphere({side * 0.05f, 0.14f, 0.105f}, Vec3{0.015f}, 6);
    // A cap with its peak to the front.
    b.SetPaint(Paint::kTrim);
    b.Sphere({0, 0.17f, -0.005f}, {0.125f, 0.07f, 0.12f}, 12);
    b.Box({0, 0.16f, 0.13f}, {0.18f, 0.015f, 0.1f}, 0.005f);
    parts.push_back({"head", {0, 0.6f, 0}, b.Take()});
  }
  for (float side : {1.0f, -1.0f}) {
    Builder b;
    b.SetPaint(Paint::kSkin);
    // From the shoulder forward and down to the hand on the rim of the wheel.
    const Vec3 arm[] = {{0, 0, 0}, {side * 0.02f, -0.13f, 0.12f}, {-side * 0.08f, -0.1f, 0.34f}};
    b.Tube(arm, 0.05f, 8);
    b.Sphere({-side * 0.085f, -0.1f, 0.35f}, Vec3{0.05f}, 8);
    parts.push_back({side > 0 ? "arm_r" : "arm_l", {side * 0.19f, 0.47f, 0}, b.Take()});
  }
  return parts;
}

engine::Animator::Clips BearClips() {
  using engine::AnimationClip;
  using engine::AnimationKey;
  using engine::AnimationTrack;
  constexpr float kTurnTime = 0.3f;  // s to swing into a turn
  const auto lean = [](float side) {
    // side 1 steers right: the wheel's rim goes down on the right, so the right arm drops and the left one rises.
    AnimationClip clip;
    clip.tracks = {
        {"torso", {{0, {}}, {kTurnTime, {0, 8 * side, -6 * side}}}},
        {"head", {{0, {}}, {kTurnTime, {0, 18 * side, -4 * side}}}},
        {"arm_r", {{0, {}}, {kTurnTime, {25 * side, 0, 0}}}},
        {"arm_l", {{0, {}}, {kTurnTime, {-25 * side, 0, 0}}}},
    };
    return clip;
  };
  engine::Animator::Clips clips;
  clips["steer_left"] = lean(-1);
  clips["steer_right"] = lean(1);
  // Sitting straight, with a slow breath.
  AnimationClip still;
  still.loops = true;
  still.tracks = {{"torso", {{0, {}}, {1.5f, {-2, 0, 0}, {0, 0.005f, 0}}, {3, {}}}}};
  clips["no_steer"] = still;
  return clips;
}

namespace {

constexpr float kSledFront = -0.55f;
constexpr float kSledRailY = 0.35f;

// The steel deck plates that the front wheels are stowed under, lying flat, and that they swing down from after a run;
// their hubs are at (+-0.93, 0, -1.5) in this frame. Near, each plate has its edge strip and its lifting ram. They are
// painted in colours that every sled's livery shares.
void SledWheelDecks(Builder& b, bool whole) {
  constexpr float kInner = 0.68f;  // the side beams' outer faces
  constexpr float kOuter = 1.34f;  // just clear of the stowed tyre's rim
  constexpr float kDeckY = 0.185f;
  constexpr float kHubZ = -1.5f;
  constexpr float kHalfLength = 0.42f;
  for (float side : {1.0f, -1.0f}) {
    b.SetPaint(Paint::kFrame);
    b.Box({side * (kInner + kOuter) / 2, kDeckY, kHubZ}, {kOuter - kInner, 0.03f, 2 * kHalfLength}, whole ? 0.008f : 0);
    if (!whole) continue;
    b.SetPaint(Paint::kChrome);
    b.Box({side * kOuter, kDeckY - 0.04f, kHubZ}, {0.03f, 0.1f, 2 * kHalfLength}, 0.008f);
    for (float end : {-1.0f, 1.0f}) {
      b.Box({side * (kInner + kOuter) / 2, kDeckY - 0.03f, kHubZ + end * kHalfLength}, {kOuter - kInner, 0.08f, 0.03f},
            0.008f);
    }
    // The ram that swings the wheel: from a lug on the beam to the pivot over the hub.
    b.SetPaint(Paint::kDark);
    b.Box({side * 0.64f, kSledRailY + 0.06f, kHubZ}, {0.1f, 0.1f, 0.12f}, 0.01f);
    const Vec3 ram[] = {{side * 0.66f, kSledRailY + 0.06f, kHubZ}, {side * 0.93f, kDeckY + 0.05f, kHubZ}};
    b.Tube(ram, 0.035f, 8);
    b.SetPaint(Paint::kChrome);
    const Vec3 rod[] = {{side * 0.8f, kSledRailY - 0.01f, kHubZ}, {side * 0.95f, kDeckY + 0.04f, kHubZ}};
    b.Tube(rod, 0.02f, 6);
    b.SetPaint(Paint::kDark);
    b.Cylinder({side * 0.93f, kDeckY + 0.03f, kHubZ}, {0, 0, 1}, 0.14f, 0.04f, 8);
  }
}

void BuildSledFrame(Builder& b) {
  b.SetPaint(Paint::kBody);
  constexpr float kFront = kSledFront;
  constexpr float kBack = -8.5f;
  constexpr float kRailY = kSledRailY;
  // Two deep side beams that the weight box slides on, joined by cross members.
  for (float side : {1.0f, -1.0f}) {
    b.Box({side * 0.62f, kRailY - 0.12f, (kFront + kBack) / 2}, {0.12f, 0.28f, kFront - kBack}, 0.02f, 20);
    b.SetPaint(Paint::kChrome);
    b.Box({side * 0.62f, kRailY + 0.03f, (kFront + kBack) / 2 - 0.2f}, {0.14f, 0.03f, kFront - kBack - 0.6f}, 0, 12);
    b.SetPaint(Paint::kBody);
  }
  for (float z = kFront - 0.3f; z > kBack; z -= 1.1f) b.Box({0, kRailY - 0.2f, z}, {1.2f, 0.1f, 0.1f}, 0.01f);
  // The front: a bumper and the hitch tongue, kept low so that a camera behind the truck sees over them.
  b.SetPaint(Paint::kTrim);
  b.Box({0, 0.1f, kFront - 0.02f}, {1.45f, 0.22f, 0.1f}, 0.03f, 3);
  b.SetPaint(Paint::kFrame);
  b.Box({0, -0.15f, -0.75f}, {0.2f, 0.1f, 0.5f}, 0.02f);
  // The operator's cab stands at the rear, behind the weight box's starting place, and watches the box come forward.
  b.SetPaint(Paint::kBody);
  constexpr float kCabFront = kBack + 1.15f;
  constexpr float kCabBack = kBack + 0.3f;
  LoftStations(b, {{kCabFront, 0.75f, 0.45f, 1.55f, 0.7f, 0.06f}, {kCabBack, 0.75f, 0.45f, 1.55f, 0.7f, 0.06f}});
  b.SetPaint(Paint::kTrim);
  b.Box({0, 1.6f, (kCabFront + kCabBack) / 2}, {0.82f, 0.08f, 0.9f}, 0.03f);
  Pane(b, {-0.32f, 0.95f, kCabFront + 0.005f}, {0.32f, 0.95f, kCabFront + 0.005f}, {0.32f, 1.45f, kCabFront + 0.005f},
       {-0.32f, 1.45f, kCabFront + 0.005f});
  Pane(b, {-0.32f, 0.95f, kCabBack - 0.005f}, {0.32f, 0.95f, kCabBack - 0.005f}, {0.32f, 1.45f, kCabBack - 0.005f},
       {-0.32f, 1.45f, kCabBack - 0.005f});
  for (float side : {1.0f, -1.0f}) {
    Pane(b, {side * 0.376f, 0.95f, kCabFront - 0.1f}, {side * 0.376f, 0.95f, kCabBack + 0.1f},
         {side * 0.352f, 1.45f, kCabBack + 0.1f}, {side * 0.352f, 1.45f, kCabFront - 0.1f});
  }
  b.SetPaint(Paint::kTaillight);
  b.Box({0, 1.66f, (kCabFront + kCabBack) / 2}, {0.12f, 0.06f, 0.12f}, 0.02f);  // the beacon
  // The rear: a tail frame over the wheels with the lamps and a sign board.
  b.SetPaint(Paint::kTrim);
  b.Box({0, kRailY + 0.1f, kBack + 0.05f}, {1.45f, 0.35f, 0.1f}, 0.03f, 3);
  for (float side : {1.0f, -1.0f}) Lamp(b, {side * 0.55f, kRailY + 0.1f, kBack}, {0, 0, -1}, 0.05f, Paint::kTaillight);
  b.SetPaint(Paint::kStripe);
  b.Box({0, kRailY + 0.12f, kBack - 0.005f}, {0.8f, 0.18f, 0.01f});
}

}  // namespace

MeshPtr SledBody() {
  Builder b;
  BuildSledFrame(b);
  return b.Take();
}

MeshPtr SledWheelDecks() {
  Builder b;
  Builder far;
  SledWheelDecks(b, true);
  SledWheelDecks(far, false);
  return b.TakeWithFar(far);
}

MeshPtr SledPan() {
  Builder b;
  b.SetPaint(Paint::kFrame);
  // A wide plate dragged along the ground, turned up at the front like a ski.
  LoftStations(b,
               {{-0.2f, 1.1f, -0.12f, -0.08f, 1.1f, 0.01f},
                {-0.45f, 1.2f, -0.32f, -0.28f, 1.2f, 0.01f},
                {-0.7f, 1.2f, -0.4f, -0.36f, 1.2f, 0.01f},
                {-8.0f, 1.2f, -0.4f, -0.36f, 1.2f, 0.01f}},
               1);
  b.SetPaint(Paint::kChrome);
  for (float side : {1.0f, -1.0f}) b.Box({side * 0.55f, -0.3f, -4.3f}, {0.06f, 0.14f, 7.2f}, 0.01f, 12);
  return b.Take();
}

MeshPtr WeightBox() {
  Builder b;
  b.SetPaint(Paint::kBody);
  b.Box({0, -0.09f, 0}, {0.7f, 0.02f, 0.7f}, 0, 4);
  b.Box({0, 0.046f, 0.32f}, {0.7f, 0.26f, 0.05f}, 0.005f, 2);
  b.Box({0, 0.046f, -0.32f}, {0.7f, 0.26f, 0.05f}, 0.005f, 2);
  b.Box({0.32f, 0.046f, 0}, {0.05f, 0.26f, 0.5f}, 0.005f, 2);
  b.Box({-0.32f, 0.046f, 0}, {0.05f, 0.26f, 0.5f}, 0.005f, 2);
  // The steel load it always carries, stacked on its floor.
  b.SetPaint(Paint::kFrame);
  for (int n = 0; n < 4; ++n) {
    const float x = -0.15f + 0.3f * static_cast<float>(n % 2);
    const int row = n / 2;
    const float z = -0.15f + 0.3f * static_cast<float>(row);
    b.Box({x, -0.04f, z}, {0.26f, 0.08f, 0.26f}, 0.01f);
  }
  b.SetPaint(Paint::kTrim);
  b.Box({0, 0.18f, 0.345f}, {0.7f, 0.02f, 0.01f});
  b.Box({0, 0.18f, -0.345f}, {0.7f, 0.02f, 0.01f});
  return b.Take();
}

MeshPtr DropWeight() {
  Builder b;
  b.SetPaint(Paint::kBody);
  b.Box({0, 0, 0}, {0.3f, 0.3f, 0.3f}, 0.03f, 2);
  b.SetPaint(Paint::kDark);
  const Vec3 eye[] = {{-0.06f, 0.14f, 0}, {-0.05f, 0.22f, 0}, {0.05f, 0.22f, 0}, {0.06f, 0.14f, 0}};
  b.Tube(eye, 0.018f, 6);
  return b.Take();
}

MeshPtr MudBit(int style) {
  Builder b;
  b.SetPaint(Paint::kBody);
  switch (style) {
    case 0:
      b.Sphere(Vec3{0}, {0.04f, 0.032f, 0.036f}, 6);
      break;
    case 1:
      b.Box(Vec3{0}, {0.06f, 0.05f, 0.055f}, 0.01f);
      break;
    case 2:
      b.Sphere(Vec3{0}, {0.06f, 0.015f, 0.045f}, 6);
      break;
    default:
      b.Frustum(Vec3{0}, {0.07f, 0.02f, 0.05f}, {0.6f, 0.5f}, {0.01f, 0});
      break;
  }
  return b.Take();
}

MeshPtr TyreMark(int style) {
  // A strip pressed into the ground, its ridges the lugs' imprint; the three styles differ in their ridges. Far off,
  // where a ridge is a pixel across, the strip alone.
  Builder b;
  Builder plain;
  for (Builder* build : {&b, &plain}) {
    build->SetPaint(Paint::kBody);
    build->Box({0, 0.004f, 0}, {0.5f, 0.008f, 1});
  }
  constexpr int kRidges = 5;
  for (int n = 0; n < kRidges; ++n) {
    const float z = -0.5f + (static_cast<float>(n) + 0.5f) / kRidges;
    for (float side : {1.0f, -1.0f}) {
      Builder ridge;
      ridge.Box(Vec3{0}, {0.2f, 0.012f, 0.04f}, 0);
      b.Append(ridge,
               Placed({side * 0.12f, 0.008f, z + 0.05f * static_cast<float>(style)}, side * (30.0f + 10 * style)));
    }
  }
  return b.TakeWithFar(plain);
}

}  // namespace content::models
