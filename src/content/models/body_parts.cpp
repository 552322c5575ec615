/*
 * Measures a catalog truck's wheels and adds the pieces that its body shares to a mesh builder.
 * WheelbaseOf gathers the axles that ArchesOver and WheelieTip read; the other functions need only
 * the points and sizes they are given. Lofts and arches use the builder's current paint, so set it
 * before calling them. The fitted details, from Stack to WheelieBar, choose their own paints and
 * put the caller's back at the end.
 */
#include "content/models/body_parts.h"

#include <algorithm>
#include <cmath>

#include "catalogs/vehicles.h"

namespace content::models {

namespace {

constexpr float kTyreModelDiameter = 1;  // across, before the wheel's scale
constexpr float kTyreModelWidth = 0.6f;  // along the axle, before the wheel's scale
constexpr int kRoundSides = 12;
constexpr float kSkidWheelRadius = 0.07f;
constexpr float kDentSpacing = 0.2f;  // the farthest apart that a body's sections may lie

float Radians(float degrees) {
  return degrees * engine::kDegToRad;
}

}  // namespace

// Sizes come from the first wheel of each axle. The second wheel counts as the one on the negative
// side, and half_track takes whichever sits farther out. At least one axle is needed, since the
// average divides by their number.
Wheelbase WheelbaseOf(int c, int i) {
  using game::Vehicles;
  Wheelbase wheels;
  const auto& positions = Vehicles::wheel_pos[c][i];
  float ground = 0;
  const float travel = Vehicles::suspensionDistance[c][i];
  for (size_t a = 0; a < positions.size(); ++a) {
    const Vec3 pos = positions[a][0];
    const Vec3 scale = Vehicles::wheel_scale[c][i][a][0];
    const float grip = Vehicles::wheel_wc_radius[c][i][a][0];
    // The physics radius counts here, not the visible tyre's: with pos.y 0.1, grip 0.5, travel 0.4
    // and jointtarget 0.5, the ground lies at -0.6.
    const float under = pos.y - grip - travel * Vehicles::jointtarget[c][i];
    wheels.axles.push_back({pos.z, pos.y, std::max(pos.x, -positions[a][1].x), scale.y * kTyreModelDiameter / 2,
                            scale.x * kTyreModelWidth, grip, Vehicles::wheels_per_axle[c][i][a] == 4, under});
    ground += under;
  }
  wheels.ground = ground / static_cast<float>(positions.size());
  return wheels;
}

void LoftStations(Builder& b, const std::vector<Station>& stations, int points_per_corner) {
  std::vector<Section> sections;
  for (size_t n = 0; n < stations.size(); ++n) {
    const Station& s = stations[n];
    const float top_width = s.top_width < 0 ? s.width : s.top_width;
    Section section{s.z, Trapezoid(s.width, top_width, s.bottom, s.top, s.radius, points_per_corner)};
    // Sections between stations, so that a panel has vertices enough to dent where it is struck.
    if (!sections.empty()) {
      const Section& last = sections.back();
      // Stations 0.5 apart give ceil(2.5) = 3 steps, hence two extra sections, at t = 1/3 and 2/3.
      // Stations at the same z get none.
      const int steps = static_cast<int>(std::ceil(std::abs(section.z - last.z) / kDentSpacing));
      // A copy, because push_back below can move the vector's storage and leave last dangling.
      const Section from = last;
      for (int k = 1; k < steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        Section between{from.z + (section.z - from.z) * t, {}};
        // Points are paired by index, so both rings must have the same number of them.
        for (size_t j = 0; j < section.ring.size(); ++j)
          between.ring.push_back(glm::mix(from.ring[j], section.ring[j], t));
        sections.push_back(std::move(between));
      }
    }
    sections.push_back(std::move(section));
  }
  b.Loft(sections);
}

// The path has 15 points, both ends included, so the default span of 190 degrees is cut into steps
// of about 13.6.
void Arch(Builder& b, Vec3 wheel, float radius, float width, float thickness, float from_degrees, float to_degrees) {
  std::vector<Vec3> path;
  constexpr int kSteps = 14;
  for (int n = 0; n <= kSteps; ++n) {
    const float angle = Radians(from_degrees + (to_degrees - from_degrees) * static_cast<float>(n) / kSteps);
    path.push_back(wheel + radius * Vec3{0, std::sin(angle), std::cos(angle)});
  }
  const Vec2 ring[] = {{-width / 2, -thickness / 2},
                       {width / 2, -thickness / 2},
                       {width / 2, thickness / 2},
                       {-width / 2, thickness / 2}};
  b.Sweep(path, ring, Vec3{1, 0, 0});
}

void ArchesOver(Builder& b, const Wheelbase& wheels, float gap, float thickness, float from_degrees, float to_degrees) {
  for (const auto& axle : wheels.axles) {
    // One wide guard covers both tyres of a dual: at half_track 1 and tyre width 0.5 it is 1.15
    // wide and centred on x = 0.725, spanning 0.15 to 1.3.
    const float width = axle.width * (axle.dual ? 2.3f : 1.15f);
    const float x = axle.half_track - (axle.dual ? axle.width * 0.55f : 0);
    for (float side : {1.0f, -1.0f}) {
      Arch(b, {side * x, axle.y, axle.z}, axle.radius + gap, width, thickness, from_degrees, to_degrees);
    }
  }
}

void Stack(Builder& b, Vec3 base, Vec3 tip, float radius) {
  const Paint paint = b.CurrentPaint();
  b.SetPaint(Paint::kChrome);
  // With base.y 1 and tip.y 2 the bend is at 1.58. It shares the tip's x and z, so the last
  // stretch stands upright and the lip's offsets need only y.
  const Vec3 bend{tip.x, base.y + 0.6f * (tip.y - base.y) - 0.02f, tip.z};
  const Vec3 path[] = {base, Vec3{base.x, bend.y - 0.08f, base.z} * 0.5f + bend * 0.5f, bend, tip};
  b.Tube(path, radius, 10);
  // The flared lip at the open end.
  b.SetPaint(Paint::kDark);
  const Vec3 lip[] = {tip - Vec3{0, 0.03f, 0}, tip + Vec3{0, 0.005f, 0}};
  b.Tube(lip, radius * 1.25f, 10);
  b.SetPaint(paint);
}

// Give facing unit length, as it also scales the rim's setback. Measured along it from center, the
// rim ends at -0.015 and the lens starts at -0.01, so the lens stands in front.
void Lamp(Builder& b, Vec3 center, Vec3 facing, float radius, Paint paint) {
  const Paint before = b.CurrentPaint();
  b.SetPaint(Paint::kChrome);
  const Vec2 rim[] = {{-0.03f, radius * 1.2f}, {0.0f, radius * 1.2f}};
  b.Lathe(center - facing * 0.015f, facing, rim, kRoundSides);
  b.SetPaint(paint);
  const Vec2 lens[] = {{-0.01f, radius}, {0.012f, radius}, {0.02f, radius * 0.6f}};
  b.Lathe(center, facing, lens, kRoundSides);
  b.SetPaint(before);
}

void Grille(Builder& b, Vec3 center, float width, float height, int bars, float facing) {
  const Paint before = b.CurrentPaint();
  b.SetPaint(Paint::kGrille);
  b.Box(center, {width, height, 0.04f});
  // A surround round the dark mesh, and the bars across it.
  b.SetPaint(Paint::kChrome);
  const Vec3 front = center + Vec3{0, 0, 0.02f * facing};
  for (const float side : {-1.0f, 1.0f}) {
    b.Box(front + Vec3{0, side * (height / 2 + 0.01f), 0}, {width + 0.06f, 0.04f, 0.03f});
    b.Box(front + Vec3{side * (width / 2 + 0.01f), 0, 0}, {0.04f, height, 0.03f});
  }
  for (int n = 0; n < bars; ++n) {
    // Each bar is centred in its own equal band: height 0.4 with 4 bars puts them 0.05 and 0.15
    // above and below the middle.
    const float y = center.y - height / 2 + height * (static_cast<float>(n) + 0.5f) / static_cast<float>(bars);
    b.Box({center.x, y, center.z + 0.035f * facing}, {width, height / static_cast<float>(bars) * 0.35f, 0.03f});
  }
  b.SetPaint(before);
}

// The corners must run in order round the pane and lie in one plane, because the normal comes from
// the two edges at a alone. Those edges must not be parallel, or there is no normal.
void Pane(Builder& b, Vec3 a, Vec3 b_point, Vec3 c, Vec3 d) {
  const Paint before = b.CurrentPaint();
  b.SetPaint(Paint::kGlass);
  // A thin slab, so that it is closed and shows from both sides.
  const Vec3 normal = glm::normalize(glm::cross(b_point - a, d - a));
  const Vec3 lift = normal * 0.012f;
  const Vec3 slab[][4] = {{a + lift, b_point + lift, c + lift, d + lift},
                          {a - lift, b_point - lift, c - lift, d - lift},
                          {a + lift, b_point + lift, b_point - lift, a - lift},
                          {b_point + lift, c + lift, c - lift, b_point - lift},
                          {c + lift, d + lift, d - lift, c - lift},
                          {d + lift, a + lift, a - lift, d - lift}};
  const Vec3 inside = (a + b_point + c + d) * 0.25f;
  for (const auto& face : slab) b.Face(face, inside);
  b.SetPaint(before);
}

// The cushion fills the 0.1 below at, and the post goes on from its underside down to 0.3 below.
void Seat(Builder& b, Vec3 at, float width) {
  const Paint before = b.CurrentPaint();
  b.SetPaint(Paint::kSeat);
  b.Box(at + Vec3{0, -0.05f, 0.02f}, {width, 0.1f, width * 0.9f}, 0.03f);
  b.Frustum(at + Vec3{0, 0.22f, -width * 0.45f}, {width, 0.42f, 0.1f}, {0.85f, 1});
  b.SetPaint(Paint::kFrame);
  b.Box(at + Vec3{0, -0.2f, 0.02f}, {0.08f, 0.2f, 0.08f});
  b.SetPaint(before);
}

void SteeringWheel(Builder& b, Vec3 seat) {
  const Paint before = b.CurrentPaint();
  b.SetPaint(Paint::kDark);
  const Vec3 hub = seat + Vec3{0, 0.36f, 0.36f};
  const Vec3 column[] = {seat + Vec3{0, -0.05f, 0.62f}, hub};
  b.Tube(column, 0.02f, 6);
  std::vector<Vec3> rim;
  const Vec3 facing = glm::normalize(hub - column[0]);
  const Vec3 u{1, 0, 0};
  // The column has no sideways lean, so u is square to facing and v has unit length; with an x
  // offset the rim would become an ellipse.
  const Vec3 v = glm::cross(facing, u);
  for (int n = 0; n <= 16; ++n) {
    const float angle = 2 * engine::kPi * static_cast<float>(n) / 16;
    rim.push_back(hub + 0.11f * (u * std::cos(angle) + v * std::sin(angle)));
  }
  b.Tube(rim, 0.014f, 6);
  b.SetPaint(before);
}

void FrameRails(Builder& b, float half_gap, float y, float z0, float z1, float height) {
  const Paint before = b.CurrentPaint();
  b.SetPaint(Paint::kFrame);
  for (float side : {1.0f, -1.0f}) {
    // The absolute length lets z0 and z1 come in either order.
    b.Box({side * half_gap, y, (z0 + z1) / 2}, {0.07f, height, std::abs(z1 - z0)}, 0.01f, 6);
  }
  b.SetPaint(before);
}

// Scaling x by 0.92 draws the top in evenly only if the cage is centred on x = 0. The upper front
// corner sits back by a tenth of the length: from z 0.5 to -0.5, it is at 0.4.
void RollCage(Builder& b, Vec3 low, Vec3 high, float radius) {
  const Paint before = b.CurrentPaint();
  b.SetPaint(Paint::kDark);
  const float x0 = low.x, x1 = high.x, y0 = low.y, y1 = high.y, zf = low.z, zb = high.z;
  for (float x : {x0, x1}) {
    const Vec3 side[] = {{x, y0, zf}, {x * 0.92f, y1, zf - 0.1f * (zf - zb)}, {x * 0.92f, y1, zb}, {x, y0, zb}};
    b.Tube(side, radius, 8);
  }
  const Vec3 front_bar[] = {{x0 * 0.92f, y1, zf - 0.1f * (zf - zb)}, {x1 * 0.92f, y1, zf - 0.1f * (zf - zb)}};
  const Vec3 back_bar[] = {{x0 * 0.92f, y1, zb}, {x1 * 0.92f, y1, zb}};
  const Vec3 cross[] = {{x0, y0, zb}, {x1 * 0.92f, y1, zb}};
  b.Tube(front_bar, radius, 8);
  b.Tube(back_bar, radius, 8);
  b.Tube(cross, radius, 8);
  b.SetPaint(before);
}

// The struts converge toward the tip: a half_gap of 0.4 narrows to 0.28, and the skid wheels are
// centred at 0.36.
void WheelieBar(Builder& b, float half_gap, Vec3 frame_point, Vec3 tip) {
  const Paint before = b.CurrentPaint();
  tip.y += kSkidWheelRadius;  // the skid wheels stand on the line that the hull's corner follows
  b.SetPaint(Paint::kChrome);
  for (float side : {1.0f, -1.0f}) {
    const Vec3 strut[] = {{side * half_gap, frame_point.y, frame_point.z},
                          {side * (half_gap * 0.6f + 0.04f), tip.y + 0.02f, tip.z + 0.03f}};
    b.Tube(strut, 0.025f, 8);
    const Vec3 brace[] = {{side * half_gap, frame_point.y - 0.12f, frame_point.z + 0.1f},
                          {side * (half_gap * 0.6f + 0.04f), tip.y + 0.02f, tip.z + 0.03f}};
    b.Tube(brace, 0.018f, 6);
  }
  const Vec3 axle[] = {{-(half_gap * 0.6f + 0.1f), tip.y, tip.z}, {half_gap * 0.6f + 0.1f, tip.y, tip.z}};
  b.Tube(axle, 0.02f, 6);
  b.SetPaint(Paint::kRubber);
  for (float side : {1.0f, -1.0f}) {
    b.Cylinder({side * (half_gap * 0.6f + 0.12f), tip.y, tip.z}, {1, 0, 0}, 0.05f, kSkidWheelRadius, 10);
  }
  b.SetPaint(before);
}

// An axle at z = -0.5 gets length 0.5, so the tip is at z = -1 and about 0.13 above the ground.
// That is the rear axle's own ground, not the average, since the truck tips about those tyres. For
// an axle behind z = -0.65 the lower limit of 0.35 takes over from kReach.
Vec3 WheelieTip(const Wheelbase& wheels) {
  const auto& rear = wheels.Rear();
  constexpr float kReach = 1.0f;  // how far behind the chassis the bar may end, for the trucks behind it
  const float length = std::clamp(rear.z + kReach, 0.35f, 1.2f);
  return {0, rear.ground + length * std::tan(Radians(kWheelieAngle)), rear.z - length};
}

}  // namespace content::models
