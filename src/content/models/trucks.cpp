#include "content/models/trucks.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "catalogs/vehicles.h"
#include "content/models/body_parts.h"

namespace content::models {

namespace {

using engine::kInfinity;
using game::Vehicles;

constexpr float kHullClearance = 0.06f;  // between a hull's floor and the ground under fully pressed tyres

struct Hull {
  std::vector<Vec2> outline;  // (z, y), the top and ends of the body
  float half_width = 0.5f;
};

// Everything a body builder needs to know of its truck.
struct Truck {
  int c;
  int i;
  Wheelbase wheels;
  Vec3 body_origin;  // in the truck's frame

  Vec3 Emitter(int e) const { return body_origin + Vehicles::particle_system_locations[c][i][static_cast<size_t>(e)]; }
  Vec3 Dude() const { return Vehicles::dude_position[c][i]; }
  float HullFloor() const {
    float floor = -kInfinity;
    for (const auto& axle : wheels.axles) floor = std::max(floor, axle.y - axle.grip_radius);
    return floor + kHullClearance;
  }
};

// The two stacks of a gasoline truck, rising from `base_y` to the catalog's emitters (one stack where both agree).
void Stacks(Builder& b, const Truck& t, float base_y, float radius, float base_shift_z = 0) {
  const Vec3 first = t.Emitter(0);
  const Vec3 second = t.Emitter(1);
  const bool one = glm::length(first - second) < 0.05f;
  for (const Vec3 tip : one ? std::vector<Vec3>{first} : std::vector<Vec3>{first, second}) {
    Stack(b, {tip.x, base_y, tip.z + base_shift_z}, tip, radius);
  }
}

// Tail pipes that end at the emitters, running forward under the body.
void TailPipes(Builder& b, const Truck& t, float length) {
  const Paint before = b.CurrentPaint();
  b.SetPaint(Paint::kChrome);
  for (int e = 0; e < 2; ++e) {
    const Vec3 tip = t.Emitter(e);
    const Vec3 path[] = {tip + Vec3{0, 0.02f, length}, tip + Vec3{0, 0, 0.05f}, tip};
    b.Tube(path, 0.04f, 8);
  }
  b.SetPaint(before);
}

void Headlights(Builder& b, float x, float y, float z, float radius) {
  for (float side : {1.0f, -1.0f}) Lamp(b, {side * x, y, z}, {0, 0, 1}, radius);
}

void Taillights(Builder& b, float x, float y, float z, float radius) {
  for (float side : {1.0f, -1.0f}) Lamp(b, {side * x, y, z}, {0, 0, -1}, radius, Paint::kTaillight);
}

// Flat-topped tractor fenders over the rear tyres, with a lamp on each.
void TractorFenders(Builder& b, const Wheelbase& w, float gap) {
  const auto& rear = w.Rear();
  for (float side : {1.0f, -1.0f}) {
    const Vec3 wheel{side * rear.half_track, rear.y, rear.z};
    Arch(b, wheel, rear.radius + gap, rear.width * 1.2f, 0.04f, -10, 190);
    Lamp(b, wheel + Vec3{side * 0.1f, rear.radius + gap + 0.06f, 0.25f}, {0, 0, 1}, 0.05f);
  }
}

// The hull: the body's outline with the floor under it and the wheelie bar's tip behind it.
Hull HullOf(const Truck& t, std::vector<Vec2> outline, float half_width) {
  const float floor = t.HullFloor();
  const Vec3 tip = WheelieTip(t.wheels);
  const auto& rear = t.wheels.Rear();
  const float slope = std::tan(kWheelieAngle * engine::kDegToRad);
  float front = -kInfinity;
  float back = kInfinity;
  for (Vec2& p : outline) {
    p.y = std::max(p.y, floor);
    front = std::max(front, p.x);
    back = std::min(back, p.x);
  }
  // Behind the rear axle the hull may come down to the line from the rear tyres' contact to the bar's tip.
  const float tail_floor = rear.ground + (rear.z - back) * slope + 0.02f;
  outline.push_back({front, floor});
  outline.push_back({rear.z, floor});
  outline.push_back({back, std::max(floor, tail_floor)});
  outline.push_back({tip.z, tip.y});
  return {outline, half_width};
}

void Bar(Builder& b, const Truck& t, float half_gap, float frame_y) {
  const Vec3 tip = WheelieTip(t.wheels);
  WheelieBar(b, half_gap, {0, frame_y, t.wheels.Rear().z - 0.15f}, tip);
}

// ---- Farm tractors ----

Hull Farmall(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const Vec3 seat = t.Dude();
  const float nose = w.Front().z + 0.38f;
  b.SetPaint(Paint::kBody);
  // A tall narrow bonnet from the grille back to the dash.
  LoftStations(b, {{nose, 0.46f, -0.32f, 0.36f, 0.42f, 0.07f},
                   {nose - 0.1f, 0.5f, -0.34f, 0.42f, 0.46f, 0.08f},
                   {1.0f, 0.52f, -0.34f, 0.46f, 0.48f, 0.09f},
                   {0.62f, 0.56f, -0.3f, 0.5f, 0.52f, 0.09f}});
  b.SetPaint(Paint::kTrim);
  b.Box({0, 0.47f, 0.82f}, {0.5f, 0.04f, 0.4f});  // a stripe down the bonnet's top
  Grille(b, {0, 0.02f, nose + 0.01f}, 0.36f, 0.5f, 6);
  Headlights(b, 0.2f, 0.3f, nose - 0.02f, 0.05f);
  b.SetPaint(Paint::kEngine);
  b.Box({0, -0.42f, 1.35f}, {0.4f, 0.22f, 1.3f}, 0.03f, 4);
  for (float side : {1.0f, -1.0f}) b.Box({side * 0.23f, -0.2f, 1.1f}, {0.04f, 0.18f, 0.7f}, 0.01f);
  // Front axle and its pedestal.
  b.SetPaint(Paint::kFrame);
  const Vec3 axle[] = {{-w.Front().half_track, w.Front().y, w.Front().z},
                       {w.Front().half_track, w.Front().y, w.Front().z}};
  b.Tube(axle, 0.05f, 8);
  b.Box({0, -0.35f, w.Front().z}, {0.22f, 0.2f, 0.3f});
  b.Box({0, -0.1f, nose + 0.12f}, {0.4f, 0.12f, 0.16f});  // the weight bracket
  // Operator's platform, rear axle housing and the fenders.
  b.SetPaint(Paint::kBody);
  b.Box({0, w.Rear().y - 0.02f, w.Rear().z}, {1.0f, 0.28f, 0.44f}, 0.05f, 2);
  b.SetPaint(Paint::kDark);
  b.Box({0, seat.y - 0.25f, 0.2f}, {0.95f, 0.05f, 0.9f}, 0.01f, 3);
  b.SetPaint(Paint::kBody);
  TractorFenders(b, w, 0.05f);
  Seat(b, seat, 0.36f);
  SteeringWheel(b, seat);
  // The roll bar behind the seat.
  b.SetPaint(Paint::kDark);
  for (float side : {1.0f, -1.0f}) {
    const Vec3 post[] = {{side * 0.5f, w.Rear().y + w.Rear().radius * 0.7f, seat.z - 0.42f},
                         {side * 0.5f, seat.y + 1.25f, seat.z - 0.42f}};
    b.Tube(post, 0.035f, 8);
  }
  const Vec3 top[] = {{-0.5f, seat.y + 1.25f, seat.z - 0.42f}, {0.5f, seat.y + 1.25f, seat.z - 0.42f}};
  b.Tube(top, 0.035f, 8);
  // Three-point hitch and drawbar.
  b.SetPaint(Paint::kFrame);
  b.Box({0, w.Rear().y - 0.3f, w.Rear().z - 0.45f}, {0.16f, 0.1f, 0.5f});
  Stacks(b, t, 0.4f, 0.045f);
  Bar(b, t, 0.3f, w.Rear().y - 0.2f);
  return HullOf(t,
                {{nose + 0.05f, 0.36f},
                 {0.6f, 0.52f},
                 {seat.z - 0.3f, seat.y + 1.25f},
                 {seat.z - 0.5f, seat.y + 1.25f},
                 {w.Rear().z - 0.45f, w.Rear().y}},
                0.5f);
}

// A row-crop tractor's cab between `cab_front` and `cab_back`, from its deck at `floor` to its roof at `roof`: a framed
// glass house on four posts, and a roof in the body's colour with a white top.
void GlassCab(Builder& b, float cab_front, float cab_back, float floor, float roof) {
  b.SetPaint(Paint::kBody);
  b.Box({0, floor - 0.06f, (cab_front + cab_back) / 2}, {1.1f, 0.12f, cab_front - cab_back}, 0.03f, 3);
  const float belt = floor + 0.35f;  // the glass starts here, over low panels in the body's colour
  const float half = 0.5f;
  b.Box({0, (floor + belt) / 2, cab_back + 0.03f}, {2 * half, belt - floor, 0.06f}, 0.02f, 2);
  b.SetPaint(Paint::kDark);
  for (float x : {half + 0.02f, -half - 0.02f}) {
    for (float z : {cab_front - 0.02f, cab_back + 0.02f}) {
      const Vec3 post[] = {{x, floor, z}, {x * 0.96f, roof, z}};
      b.Tube(post, 0.045f, 8);
    }
    // The door's frame: the sill, the belt rail, the pillar behind the door and its handle.
    const Vec3 rail[] = {{x, belt, cab_front - 0.02f}, {x, belt, cab_back + 0.02f}};
    b.Tube(rail, 0.03f, 6);
    const Vec3 sill[] = {{x, floor + 0.02f, cab_front - 0.02f}, {x, floor + 0.02f, cab_back + 0.02f}};
    b.Tube(sill, 0.03f, 6);
    const float pillar_z = cab_back + 0.35f;
    const Vec3 pillar[] = {{x, floor, pillar_z}, {x * 0.97f, roof, pillar_z}};
    b.Tube(pillar, 0.025f, 6);
    b.SetPaint(Paint::kChrome);
    b.Box({x * 1.04f, belt + 0.1f, pillar_z + 0.1f}, {0.03f, 0.03f, 0.12f});
    b.SetPaint(Paint::kDark);
  }
  for (float z : {cab_front - 0.02f, cab_back + 0.02f}) {
    const Vec3 top[] = {{-half, roof - 0.03f, z}, {half, roof - 0.03f, z}};
    b.Tube(top, 0.03f, 6);
  }
  const Vec3 rear_rail[] = {{-half, belt, cab_back + 0.02f}, {half, belt, cab_back + 0.02f}};
  b.Tube(rear_rail, 0.03f, 6);
  // Glass all round: the rear window, the screen and the two doors.
  Pane(b, {-half, belt, cab_back}, {half, belt, cab_back}, {half * 0.96f, roof - 0.04f, cab_back},
       {-half * 0.96f, roof - 0.04f, cab_back});
  Pane(b, {-half, floor + 0.55f, cab_front}, {half, floor + 0.55f, cab_front}, {half * 0.96f, roof - 0.04f, cab_front},
       {-half * 0.96f, roof - 0.04f, cab_front});
  for (float x : {half + 0.02f, -half - 0.02f}) {
    Pane(b, {x, floor + 0.05f, cab_front - 0.04f}, {x, floor + 0.05f, cab_back + 0.04f},
         {x * 0.96f, roof - 0.04f, cab_back + 0.04f}, {x * 0.96f, roof - 0.04f, cab_front - 0.04f});
  }
  // The roof: a body-coloured shell that overhangs the glass, a white top, and the dark visor over the screen.
  const float roof_mid = (cab_front + cab_back) / 2 - 0.05f;
  const float roof_long = cab_front - cab_back + 0.3f;
  b.SetPaint(Paint::kBody);
  b.Box({0, roof + 0.03f, roof_mid}, {1.2f, 0.08f, roof_long}, 0.035f, 4);
  b.SetPaint(Paint::kWhite);
  b.Box({0, roof + 0.09f, roof_mid - 0.02f}, {1.02f, 0.06f, roof_long - 0.2f}, 0.03f, 4);
  b.SetPaint(Paint::kDark);
  b.Box({0, roof - 0.02f, cab_front + 0.12f}, {1.14f, 0.04f, 0.12f}, 0.01f);
  for (float x : {0.3f, -0.3f}) Lamp(b, {x, roof + 0.02f, cab_front + 0.13f}, {0, -0.2f, 1}, 0.04f);
}

Hull RowCropCab(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const Vec3 seat = t.Dude();
  const float nose = w.Front().z + 0.5f;
  const float cab_front = seat.z + 0.6f;
  const float cab_back = seat.z - 0.75f;
  const float floor = seat.y - 0.22f;
  const float roof = seat.y + 1.35f;
  b.SetPaint(Paint::kBody);
  // Long modern bonnet, higher at the cab, with a sloped nose.
  LoftStations(b, {{nose, 0.5f, -0.45f, 0.05f, 0.46f, 0.06f},
                   {nose - 0.12f, 0.56f, -0.5f, 0.3f, 0.52f, 0.08f},
                   {nose - 0.5f, 0.6f, -0.5f, 0.4f, 0.56f, 0.1f},
                   {cab_front, 0.64f, -0.45f, 0.5f, 0.58f, 0.1f}});
  Grille(b, {0, -0.12f, nose + 0.01f}, 0.38f, 0.36f, 5);
  b.SetPaint(Paint::kTrim);
  for (float side : {1.0f, -1.0f}) b.Box({side * 0.31f, 0.12f, nose - 0.6f}, {0.02f, 0.08f, 1.0f});
  Headlights(b, 0.16f, 0.18f, nose - 0.08f, 0.045f);
  b.SetPaint(Paint::kFrame);
  b.Box({0, -0.62f, w.Front().z}, {1.0f, 0.14f, 0.2f}, 0.03f);
  b.Box({0, -0.5f, nose + 0.1f}, {0.5f, 0.2f, 0.2f});  // the weight bracket
  b.SetPaint(Paint::kEngine);
  b.Box({0, -0.58f, (nose + cab_front) / 2}, {0.44f, 0.2f, nose - cab_front}, 0.03f, 4);
  GlassCab(b, cab_front, cab_back, floor, roof);
  b.SetPaint(Paint::kBody);
  TractorFenders(b, w, 0.05f);
  Seat(b, seat, 0.4f);
  SteeringWheel(b, seat);
  b.SetPaint(Paint::kDark);
  b.Box({0, w.Rear().y, w.Rear().z}, {1.0f, 0.26f, 0.42f}, 0.05f);
  // The air intake beside the stack.
  const Vec3 intake[] = {{-0.18f, 0.4f, cab_front + 0.2f}, {-0.18f, roof - 0.2f, cab_front + 0.2f}};
  b.Tube(intake, 0.06f, 10);
  Stacks(b, t, 0.45f, 0.05f);
  Bar(b, t, 0.3f, w.Rear().y - 0.2f);
  return HullOf(
      t, {{nose + 0.05f, 0.05f}, {nose - 0.5f, 0.4f}, {cab_front, roof}, {cab_back, roof}, {cab_back - 0.1f, floor}},
      0.55f);
}

Hull VintageCanopy(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const Vec3 seat = t.Dude();
  const float nose = w.Front().z + 0.3f;
  b.SetPaint(Paint::kBody);
  // A rounded, low bonnet that slopes down to the nose.
  LoftStations(b,
               {{nose, 0.42f, -0.3f, 0.2f, 0.3f, 0.14f},
                {nose - 0.15f, 0.52f, -0.35f, 0.34f, 0.44f, 0.18f},
                {0.9f, 0.56f, -0.35f, 0.44f, 0.5f, 0.2f},
                {0.55f, 0.6f, -0.3f, 0.46f, 0.54f, 0.2f}},
               3);
  Grille(b, {0, -0.02f, nose + 0.01f}, 0.3f, 0.3f, 4);
  b.SetPaint(Paint::kTrim);
  for (float side : {1.0f, -1.0f}) b.Box({side * 0.27f, 0.15f, 1.2f}, {0.015f, 0.06f, 1.1f});
  b.SetPaint(Paint::kEngine);
  b.Box({0, -0.38f, 1.3f}, {0.38f, 0.2f, 1.3f}, 0.03f, 4);
  b.SetPaint(Paint::kFrame);
  const Vec3 axle[] = {{-w.Front().half_track, w.Front().y, w.Front().z},
                       {w.Front().half_track, w.Front().y, w.Front().z}};
  b.Tube(axle, 0.045f, 8);
  b.Box({0, -0.22f, nose + 0.08f}, {0.34f, 0.12f, 0.14f});
  // Round rear fenders with their lamps, the seat and the sun canopy on four posts.
  b.SetPaint(Paint::kBody);
  b.Box({0, w.Rear().y, w.Rear().z}, {0.9f, 0.26f, 0.4f}, 0.06f);
  b.SetPaint(Paint::kDark);
  b.Box({0, seat.y - 0.25f, 0.2f}, {0.9f, 0.05f, 0.8f}, 0.01f, 3);
  b.SetPaint(Paint::kBody);
  for (float side : {1.0f, -1.0f}) {
    const Vec3 wheel{side * w.Rear().half_track, w.Rear().y, w.Rear().z};
    Arch(b, wheel, w.Rear().radius + 0.04f, w.Rear().width * 1.15f, 0.035f, 20, 175);
    Lamp(b, wheel + Vec3{0, w.Rear().radius + 0.08f, 0.3f}, {0, 0, 1}, 0.06f);
  }
  Seat(b, seat, 0.36f);
  SteeringWheel(b, seat);
  const float roof = seat.y + 1.3f;
  b.SetPaint(Paint::kDark);
  for (float x : {0.45f, -0.45f}) {
    for (float z : {seat.z + 0.45f, seat.z - 0.5f}) {
      const Vec3 post[] = {{x, w.Rear().y + 0.1f, z}, {x, roof, z}};
      b.Tube(post, 0.025f, 6);
    }
  }
  b.SetPaint(Paint::kTrim);
  LoftStations(b, {{seat.z + 0.65f, 1.1f, roof, roof + 0.05f, 1.1f, 0.02f},
                   {seat.z, 1.15f, roof + 0.02f, roof + 0.12f, 1.15f, 0.04f},
                   {seat.z - 0.7f, 1.1f, roof, roof + 0.05f, 1.1f, 0.02f}});
  Stacks(b, t, 0.1f, 0.035f, -0.12f);
  Bar(b, t, 0.3f, w.Rear().y - 0.2f);
  return HullOf(t,
                {{nose + 0.05f, 0.2f},
                 {0.55f, 0.46f},
                 {seat.z + 0.65f, roof + 0.1f},
                 {seat.z - 0.7f, roof + 0.1f},
                 {w.Rear().z - 0.4f, w.Rear().y}},
                0.5f);
}

// ---- Pickups ----

// A pickup's profile: where its bumpers, screen and bed lie along z and how high they stand.
struct PickupShape {
  float bumper_front, bonnet_front, screen_bottom, roof_front, roof_back, cab_back, bed_end;
  float sill, bonnet_top, roof, bed_top, width, roof_width, radius;
};

Hull Pickup(Builder& b, const Truck& t, const PickupShape& s, const std::function<void(Builder&)>& trim) {
  const float w = s.width;
  b.SetPaint(Paint::kBody);
  // Front end, bonnet and cab as one loft.
  LoftStations(b,
               {{s.bonnet_front, w * 0.96f, s.sill + 0.05f, s.bonnet_top - 0.08f, w * 0.9f, s.radius},
                {s.bonnet_front - 0.15f, w, s.sill, s.bonnet_top, w * 0.96f, s.radius},
                {s.screen_bottom, w, s.sill, s.bonnet_top + 0.03f, w * 0.96f, s.radius},
                {s.screen_bottom - 0.05f, w, s.sill, s.bonnet_top + 0.04f, s.roof_width, s.radius},
                {s.roof_front, w, s.sill, s.roof, s.roof_width * 0.98f, s.radius},
                {s.roof_back, w, s.sill, s.roof, s.roof_width * 0.98f, s.radius},
                {s.cab_back, w, s.sill, s.bed_top + 0.02f, s.roof_width, s.radius * 0.5f}},
               3);
  // The bed: floor, two sides and the tailgate.
  const float bed_length = s.cab_back - s.bed_end;
  const float bed_mid = (s.cab_back + s.bed_end) / 2;
  b.Box({0, s.sill + 0.06f, bed_mid}, {w, 0.12f, bed_length}, 0.02f, 6);
  for (float side : {1.0f, -1.0f}) {
    b.Box({side * (w / 2 - 0.04f), (s.sill + s.bed_top) / 2, bed_mid}, {0.08f, s.bed_top - s.sill, bed_length}, 0.03f,
          8);
  }
  b.Box({0, (s.sill + s.bed_top) / 2, s.bed_end + 0.04f}, {w, s.bed_top - s.sill, 0.08f}, 0.03f, 3);
  // Glass: screen, side windows and the rear window.
  const float half_roof = s.roof_width / 2 - 0.03f;
  const float screen_half = w * 0.46f;
  Pane(b, {-screen_half, s.bonnet_top + 0.06f, s.screen_bottom - 0.06f},
       {screen_half, s.bonnet_top + 0.06f, s.screen_bottom - 0.06f}, {half_roof, s.roof - 0.04f, s.roof_front + 0.02f},
       {-half_roof, s.roof - 0.04f, s.roof_front + 0.02f});
  Pane(b, {-half_roof, s.bed_top + 0.08f, s.cab_back + 0.01f}, {half_roof, s.bed_top + 0.08f, s.cab_back + 0.01f},
       {half_roof, s.roof - 0.05f, s.roof_back - 0.01f}, {-half_roof, s.roof - 0.05f, s.roof_back - 0.01f});
  for (float side : {1.0f, -1.0f}) {
    const float x = side * (w / 2 + 0.005f);
    const float xt = side * (s.roof_width / 2 + 0.0f);
    Pane(b, {x, s.bonnet_top + 0.08f, s.screen_bottom - 0.12f}, {x, s.bonnet_top + 0.08f, s.cab_back + 0.1f},
         {xt, s.roof - 0.06f, s.roof_back + 0.05f}, {xt, s.roof - 0.06f, s.roof_front - 0.05f});
  }
  // Bumpers, grille and lamps.
  b.SetPaint(Paint::kChrome);
  b.Box({0, s.sill + 0.1f, s.bumper_front}, {w + 0.06f, 0.14f, 0.1f}, 0.04f, 3);
  b.Box({0, s.sill + 0.05f, s.bed_end - 0.04f}, {w + 0.04f, 0.12f, 0.08f}, 0.03f, 3);
  Grille(b, {0, (s.sill + s.bonnet_top) / 2 + 0.04f, s.bonnet_front + 0.005f}, w * 0.6f,
         (s.bonnet_top - s.sill) * 0.42f, 4);
  Headlights(b, w * 0.38f, (s.sill + s.bonnet_top) / 2 + 0.04f, s.bonnet_front - 0.01f, 0.07f);
  Taillights(b, w / 2 - 0.06f, s.bed_top - 0.12f, s.bed_end - 0.01f, 0.05f);
  b.SetPaint(Paint::kBody);
  ArchesOver(b, t.wheels, 0.04f, 0.05f, 0, 180);
  b.SetPaint(Paint::kFrame);
  FrameRails(b, w * 0.32f, s.sill - 0.02f, s.bed_end + 0.1f, s.bonnet_front - 0.1f);
  trim(b);
  Bar(b, t, w * 0.25f, s.sill);
  return HullOf(t,
                {{s.bumper_front + 0.05f, s.sill + 0.2f},
                 {s.bonnet_front, s.bonnet_top},
                 {s.screen_bottom, s.bonnet_top},
                 {s.roof_front, s.roof},
                 {s.roof_back, s.roof},
                 {s.cab_back, s.bed_top},
                 {s.bed_end - 0.08f, s.bed_top}},
                w / 2);
}

Hull Pickup61(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const float f = w.Front().z;
  const PickupShape s{.bumper_front = f + 0.85f,
                      .bonnet_front = f + 0.78f,
                      .screen_bottom = f - 0.95f,
                      .roof_front = f - 1.35f,
                      .roof_back = f - 1.95f,
                      .cab_back = f - 2.1f,
                      .bed_end = w.Rear().z - 1.05f,
                      .sill = -0.22f,
                      .bonnet_top = 0.5f,
                      .roof = 1.42f,
                      .bed_top = 0.55f,
                      .width = 1.72f,
                      .roof_width = 1.5f,
                      .radius = 0.12f};
  return Pickup(b, t, s, [&](Builder& bb) {
    // A chrome spear down each side and the tail pipes.
    bb.SetPaint(Paint::kTrim);
    for (float side : {1.0f, -1.0f}) bb.Box({side * 0.865f, 0.22f, 1.2f}, {0.02f, 0.05f, 3.6f});
    TailPipes(bb, t, 0.6f);
    // A step-side: round rear fenders that stand out from the bed, running boards to the front arches, a white top.
    const auto& rear = w.Rear();
    bb.SetPaint(Paint::kBody);
    for (float side : {1.0f, -1.0f}) {
      for (int layer = 0; layer < 3; ++layer) {
        const float out = 0.1f * static_cast<float>(layer);
        Arch(bb, {side * (s.width / 2 + 0.14f - out / 2), rear.y, rear.z}, rear.radius + 0.14f - out, 0.3f - out, 0.06f,
             5, 175);
      }
    }
    bb.SetPaint(Paint::kDark);
    for (float side : {1.0f, -1.0f}) {
      const float from = rear.z + rear.radius + 0.1f, to = f - w.Front().radius - 0.1f;
      bb.Box({side * (s.width / 2 + 0.12f), s.sill - 0.02f, (from + to) / 2}, {0.26f, 0.05f, to - from}, 0.01f);
    }
    bb.SetPaint(Paint::kWhite);
    bb.Box({0, s.roof + 0.015f, (s.roof_front + s.roof_back) / 2}, {s.roof_width * 0.97f, 0.04f, 0.62f}, 0.02f);
    // A farm truck's stake sides round the bed: posts, and rails on the sides and across the front.
    bb.SetPaint(Paint::kFrame);
    const float bed = s.cab_back - s.bed_end;
    const float rails_top = s.bed_top + 0.5f;
    for (float side : {1.0f, -1.0f}) {
      const float x = side * (s.width / 2 - 0.05f);
      for (int post = 0; post < 4; ++post) {
        const float z = s.cab_back - 0.1f - (bed - 0.2f) * static_cast<float>(post) / 3;
        bb.Box({x, (s.bed_top + rails_top) / 2, z}, {0.06f, rails_top - s.bed_top, 0.06f});
      }
      for (const float y : {s.bed_top + 0.2f, rails_top - 0.04f}) {
        bb.Box({x, y, s.cab_back - bed / 2}, {0.05f, 0.08f, bed - 0.1f});
      }
    }
    for (const float y : {s.bed_top + 0.2f, rails_top - 0.04f}) {
      bb.Box({0, y, s.cab_back - 0.12f}, {s.width - 0.1f, 0.08f, 0.05f});
    }
  });
}

Hull Pickup72(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const float f = w.Front().z;
  const PickupShape s{.bumper_front = f + 0.72f,
                      .bonnet_front = f + 0.66f,
                      .screen_bottom = f - 1.0f,
                      .roof_front = f - 1.3f,
                      .roof_back = f - 1.95f,
                      .cab_back = f - 2.05f,
                      .bed_end = w.Rear().z - 1.3f,
                      .sill = -0.2f,
                      .bonnet_top = 0.55f,
                      .roof = 1.5f,
                      .bed_top = 0.58f,
                      .width = 1.9f,
                      .roof_width = 1.7f,
                      .radius = 0.05f};
  return Pickup(b, t, s, [&](Builder& bb) {
    bb.SetPaint(Paint::kStripe);
    for (float side : {1.0f, -1.0f}) bb.Box({side * 0.955f, 0.3f, 1.4f}, {0.015f, 0.1f, 4.0f});
    // Pulling stacks straight up through the bonnet, and the blower scoop between them.
    Stacks(bb, t, 0.3f, 0.05f);
    bb.SetPaint(Paint::kChrome);
    bb.Box({0, 0.7f, w.Front().z - 0.45f}, {0.4f, 0.32f, 0.55f}, 0.04f);
    bb.SetPaint(Paint::kDark);
    bb.Box({0, 0.9f, w.Front().z - 0.28f}, {0.34f, 0.12f, 0.16f});
    // A pulling truck's bed: a roll bar behind the cab and a tall wing over the tailgate on two struts.
    bb.SetPaint(Paint::kFrame);
    const float hoop_z = s.cab_back - 0.3f;
    const Vec3 hoop[] = {{-0.75f, s.bed_top, hoop_z},
                         {-0.7f, s.roof + 0.05f, hoop_z},
                         {0.7f, s.roof + 0.05f, hoop_z},
                         {0.75f, s.bed_top, hoop_z}};
    bb.Tube(hoop, 0.045f, 8);
    for (float side : {1.0f, -1.0f}) {
      const Vec3 strut[] = {{side * 0.6f, s.bed_top, s.bed_end + 0.3f},
                            {side * 0.6f, s.roof + 0.2f, s.bed_end + 0.15f}};
      bb.Tube(strut, 0.035f, 6);
      bb.Box({side * 0.92f, s.roof + 0.12f, s.bed_end + 0.2f}, {0.03f, 0.36f, 0.6f});
    }
    bb.SetPaint(Paint::kStripe);
    bb.Frustum({0, s.roof + 0.24f, s.bed_end + 0.2f}, {1.84f, 0.05f, 0.6f}, {1, 0.8f}, {0, -0.03f});
  });
}

Hull Pickup91(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const float f = w.Front().z;
  const PickupShape s{.bumper_front = f + 0.8f,
                      .bonnet_front = f + 0.72f,
                      .screen_bottom = f - 0.85f,
                      .roof_front = f - 1.45f,
                      .roof_back = f - 1.95f,
                      .cab_back = f - 2.05f,
                      .bed_end = w.Rear().z - 1.0f,
                      .sill = -0.22f,
                      .bonnet_top = 0.45f,
                      .roof = 1.4f,
                      .bed_top = 0.52f,
                      .width = 1.76f,
                      .roof_width = 1.56f,
                      .radius = 0.09f};
  return Pickup(b, t, s, [&](Builder& bb) {
    // Flush aero nose lamps, a light bar and a two-tone sill.
    bb.SetPaint(Paint::kStripe);
    for (float side : {1.0f, -1.0f}) bb.Box({side * 0.885f, -0.1f, 1.1f}, {0.015f, 0.2f, 3.8f});
    bb.SetPaint(Paint::kDark);
    bb.Box({0, 1.42f, w.Front().z - 1.62f}, {1.2f, 0.06f, 0.1f});
    for (int n = 0; n < 4; ++n)
      Lamp(bb, {-0.45f + 0.3f * static_cast<float>(n), 1.48f, w.Front().z - 1.56f}, {0, 0, 1}, 0.05f);
    TailPipes(bb, t, 0.6f);
    // A sport truck: a cover over the bed that slopes from the cab to the tail, a deep air dam and a lowered stance.
    bb.SetPaint(Paint::kBody);
    bb.Box({0, s.bed_top + 0.05f, (s.cab_back + s.bed_end) / 2 - 0.02f},
           {s.width - 0.03f, 0.1f, s.cab_back - s.bed_end - 0.1f}, 0.03f, 4);
    bb.SetPaint(Paint::kDark);
    bb.Box({0, s.sill - 0.1f, s.bumper_front - 0.03f}, {s.width + 0.02f, 0.16f, 0.13f}, 0.03f);
    bb.Box({0, s.roof + 0.05f, s.roof_back + 0.1f}, {s.roof_width * 0.9f, 0.05f, 0.28f}, 0.02f);
  });
}

}  // namespace

namespace {

// ---- Super mods: a long frame carrying engines in a row, the driver sat far back ----

// One engine of a super mod: block, blower and the headers that end at a bank of eight flame outlets.
void ModEngine(Builder& b, const Truck& t, int bank) {
  const Vec3 first = t.Emitter(bank * 8);
  const float y = first.y;
  const float z0 = first.z;
  const float z_mid = z0 + 0.15f;
  b.SetPaint(Paint::kEngine);
  b.Box({0, y - 0.12f, z_mid}, {0.42f, 0.3f, 0.55f}, 0.04f, 3);
  b.Frustum({0, y + 0.07f, z_mid}, {0.5f, 0.1f, 0.5f}, {0.7f, 0.9f});  // the valley between the heads
  b.SetPaint(Paint::kChrome);
  b.Box({0, y + 0.2f, z_mid}, {0.22f, 0.18f, 0.36f}, 0.03f, 2);  // blower
  b.SetPaint(Paint::kDark);
  b.Box({0, y + 0.33f, z_mid}, {0.18f, 0.08f, 0.22f}, 0.02f);  // its scoop
  b.SetPaint(Paint::kChrome);
  for (int k = 0; k < 8; ++k) {
    const Vec3 outlet = t.Emitter(bank * 8 + k);
    const float side = outlet.x > 0 ? 1.0f : -1.0f;
    const Vec3 pipe[] = {{side * 0.2f, y - 0.1f, outlet.z}, {side * 0.3f, y - 0.06f, outlet.z}, outlet};
    b.Tube(pipe, 0.025f, 6);
  }
}

struct ModShape {
  float cockpit_top;
  float wing_height;  // 0: no wing
  bool canopy;
  enum class Look { kOpen, kStreamliner, kInjected } look = Look::kOpen;  // drawn only: the hull ignores it
};

// Tall injector stacks in two rows on every blower, in place of its scoop.
void InjectorStacks(Builder& b, const Truck& t, int banks) {
  b.SetPaint(Paint::kChrome);
  for (int bank = 0; bank < banks; ++bank) {
    const Vec3 engine = t.Emitter(bank * 8);
    for (int k = 0; k < 8; ++k) {
      const int row = k / 2;  // two stacks, side by side, a row
      const Vec3 at{(k % 2 == 0 ? -0.06f : 0.06f), engine.y + 0.5f, engine.z + 0.02f + 0.09f * static_cast<float>(row)};
      b.Cylinder(at, {0, 1, 0}, 0.34f, 0.03f, 8);
    }
  }
}

// A smooth shell over the frame and the engine blocks from the nose to the cockpit, the blowers standing out of it.
void StreamlinerShell(Builder& b, const Truck& t, float engines_front, float pods_back) {
  b.SetPaint(Paint::kBody);
  const float block = t.Emitter(0).y - 0.02f;
  LoftStations(b,
               {{engines_front + 0.05f, 0.72f, -0.34f, block - 0.12f, 0.5f, 0.1f},
                {engines_front - 0.3f, 0.8f, -0.34f, block, 0.62f, 0.14f},
                {pods_back + 0.1f, 0.8f, -0.34f, block, 0.62f, 0.14f},
                {pods_back - 0.1f, 0.72f, -0.34f, block - 0.1f, 0.5f, 0.1f}},
               3);
  b.SetPaint(Paint::kStripe);
  for (float side : {1.0f, -1.0f}) {
    b.Box({side * 0.405f, block - 0.2f, (engines_front + pods_back) / 2}, {0.01f, 0.05f, engines_front - pods_back});
  }
}

// A super mod's wing over its tail, on struts from behind the seat, with end plates.
void ModWing(Builder& b, Vec3 seat, float tail, float height) {
  b.SetPaint(Paint::kDark);
  for (float side : {1.0f, -1.0f}) {
    const Vec3 strut[] = {{side * 0.3f, seat.y + 0.3f, seat.z - 0.5f}, {side * 0.3f, height, tail + 0.15f}};
    b.Tube(strut, 0.025f, 6);
    b.Box({side * 0.75f, height - 0.15f, tail + 0.1f}, {0.02f, 0.4f, 0.6f});
  }
  b.SetPaint(Paint::kStripe);
  b.Frustum({0, height, tail + 0.1f}, {1.5f, 0.04f, 0.6f}, {1, 0.8f}, {0, -0.03f});
}

Hull SuperMod(Builder& b, const Truck& t, const ModShape& shape) {
  const auto& w = t.wheels;
  const Vec3 seat = t.Dude();
  const float nose = w.Front().z + 0.65f;
  const float tail = w.Rear().z - 0.55f;
  const int banks = Vehicles::particle_systems[t.c][t.i] / 8;
  b.SetPaint(Paint::kFrame);
  FrameRails(b, 0.22f, -0.25f, tail, nose - 0.2f, 0.1f);
  // The nose: a flat wedge ahead of the engines with the front weight rack.
  const float engines_front = t.Emitter(banks * 8 - 1).z + 0.3f;
  b.SetPaint(Paint::kBody);
  LoftStations(b, {{nose, 0.5f, -0.3f, -0.14f, 0.4f, 0.04f},
                   {engines_front, 0.66f, -0.32f, 0.28f, 0.5f, 0.06f},
                   {engines_front - 0.1f, 0.7f, -0.32f, 0.2f, 0.6f, 0.06f}});
  b.SetPaint(Paint::kFrame);
  b.Box({0, -0.22f, nose + 0.1f}, {0.6f, 0.1f, 0.2f});
  for (int bank = 0; bank < banks; ++bank) ModEngine(b, t, bank);
  if (shape.look == ModShape::Look::kInjected) InjectorStacks(b, t, banks);
  // Side pods along the engines.
  b.SetPaint(Paint::kBody);
  const float pods_back = seat.z + 0.35f;
  for (float side : {1.0f, -1.0f}) {
    b.Box({side * 0.36f, -0.2f, (engines_front + pods_back) / 2}, {0.14f, 0.16f, engines_front - pods_back}, 0.04f, 8);
  }
  b.SetPaint(Paint::kStripe);
  for (float side : {1.0f, -1.0f}) {
    b.Box({side * 0.435f, -0.18f, (engines_front + pods_back) / 2}, {0.01f, 0.06f, engines_front - pods_back});
  }
  // Front axle beam and arches over the small front tyres.
  b.SetPaint(Paint::kFrame);
  const Vec3 beam[] = {{-w.Front().half_track, w.Front().y, w.Front().z},
                       {w.Front().half_track, w.Front().y, w.Front().z}};
  b.Tube(beam, 0.04f, 8);
  // The cockpit: a tub round the seat, with a cage or a canopy over it.
  b.SetPaint(Paint::kBody);
  LoftStations(b, {{seat.z + 0.45f, 0.7f, seat.y - 0.2f, seat.y + 0.35f, 0.6f, 0.08f},
                   {seat.z - 0.2f, 0.8f, seat.y - 0.2f, seat.y + 0.45f, 0.7f, 0.1f},
                   {seat.z - 0.55f, 0.7f, seat.y - 0.15f, seat.y + 0.35f, 0.6f, 0.08f}});
  Seat(b, seat + Vec3{0, 0.05f, 0}, 0.34f);
  SteeringWheel(b, seat + Vec3{0, 0.05f, 0});
  const float top = seat.y + shape.cockpit_top;
  if (shape.canopy) {
    b.SetPaint(Paint::kGlass);
    b.Sphere({0, seat.y + 0.5f, seat.z - 0.05f}, {0.34f, shape.cockpit_top - 0.45f, 0.5f}, 14);
  } else {
    RollCage(b, {-0.36f, seat.y + 0.3f, seat.z + 0.4f}, {0.36f, top, seat.z - 0.5f}, 0.03f);
  }
  if (shape.look == ModShape::Look::kStreamliner) StreamlinerShell(b, t, engines_front, pods_back);
  // Rear fenders over the big tyres, and the wing.
  b.SetPaint(Paint::kBody);
  for (float side : {1.0f, -1.0f}) {
    Arch(b, {side * w.Rear().half_track, w.Rear().y, w.Rear().z}, w.Rear().radius + 0.05f, w.Rear().width * 1.1f, 0.04f,
         25, 160);
  }
  if (shape.wing_height > 0) ModWing(b, seat, tail, shape.wing_height);
  b.SetPaint(Paint::kFrame);
  b.Box({0, -0.1f, w.Rear().z}, {2 * w.Rear().half_track - 0.4f, 0.18f, 0.2f}, 0.04f);  // rear axle housing
  Taillights(b, 0.2f, 0.0f, tail, 0.04f);
  Bar(b, t, 0.2f, -0.25f);
  const float high = std::max(top, shape.wing_height);
  return HullOf(
      t, {{nose + 0.1f, -0.14f}, {engines_front, 0.6f}, {seat.z + 0.4f, top}, {tail + 0.1f, high}, {tail, seat.y}},
      0.45f);
}

// ---- Specials ----

Hull StepVan(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const float front = w.Front().z + 0.8f;
  const float back = w.Rear().z - 0.95f;
  const float sill = -0.05f;
  const float roof = 1.75f;
  const float width = 1.85f;
  b.SetPaint(Paint::kBody);
  // A tall box with a short snout and a raked screen.
  LoftStations(b,
               {{front, width * 0.92f, sill, 0.45f, width * 0.88f, 0.1f},
                {front - 0.25f, width, sill, 0.62f, width * 0.96f, 0.12f},
                {front - 0.55f, width, sill, roof - 0.05f, width * 0.94f, 0.12f},
                {front - 0.85f, width, sill, roof, width * 0.96f, 0.14f},
                {back, width, sill, roof, width * 0.96f, 0.14f}},
               3);
  const float half = width / 2;
  Pane(b, {-half * 0.88f, 0.7f, front - 0.28f}, {half * 0.88f, 0.7f, front - 0.28f},
       {half * 0.86f, roof - 0.15f, front - 0.55f}, {-half * 0.86f, roof - 0.15f, front - 0.55f});
  for (float side : {1.0f, -1.0f}) {
    const float x = side * (half + 0.005f);
    Pane(b, {x, 0.75f, front - 0.65f}, {x, 0.75f, front - 1.2f}, {x, roof - 0.2f, front - 1.2f},
         {x, roof - 0.2f, front - 0.65f});
    Pane(b, {x, 0.9f, back + 1.6f}, {x, 0.9f, back + 0.4f}, {x, roof - 0.25f, back + 0.4f},
         {x, roof - 0.25f, back + 1.6f});
  }
  b.SetPaint(Paint::kStripe);
  for (float side : {1.0f, -1.0f})
    b.Box({side * (half + 0.008f), 0.45f, (front + back) / 2 - 0.2f}, {0.01f, 0.18f, front - back - 0.6f});
  b.Box({0, roof - 0.25f, back - 0.005f}, {width * 0.9f, 0.12f, 0.01f});
  Grille(b, {0, 0.22f, front + 0.005f}, 0.8f, 0.3f, 4);
  Headlights(b, 0.68f, 0.25f, front - 0.01f, 0.09f);
  Taillights(b, half - 0.1f, 0.35f, back - 0.005f, 0.07f);
  b.SetPaint(Paint::kChrome);
  b.Box({0, 0.0f, front + 0.06f}, {width + 0.05f, 0.16f, 0.1f}, 0.04f, 3);
  b.Box({0, 0.0f, back - 0.05f}, {width, 0.14f, 0.1f}, 0.04f, 3);
  b.SetPaint(Paint::kDark);
  b.Box({0, roof + 0.05f, (front + back) / 2 - 0.3f}, {1.1f, 0.1f, 1.2f}, 0.03f);  // roof vent
  b.SetPaint(Paint::kBody);
  ArchesOver(b, w, 0.05f, 0.05f, -10, 190);
  TailPipes(b, t, 0.5f);
  Bar(b, t, 0.45f, sill);
  return HullOf(t, {{front + 0.1f, 0.45f}, {front - 0.25f, 0.62f}, {front - 0.85f, roof}, {back, roof}, {back, sill}},
                half);
}

Hull Articulated(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const float nose = w.Front().z + 0.95f;
  const float joint = (w.Front().z + w.Rear().z) / 2 + 0.1f;
  const float tail = w.Rear().z - 0.85f;
  b.SetPaint(Paint::kBody);
  // Front frame: the engine under a big square bonnet.
  LoftStations(b, {{nose, 1.1f, -0.1f, 0.75f, 1.0f, 0.08f},
                   {nose - 0.15f, 1.2f, -0.15f, 0.95f, 1.1f, 0.1f},
                   {joint + 0.25f, 1.25f, -0.15f, 1.1f, 1.15f, 0.1f}});
  Grille(b, {0, 0.4f, nose + 0.005f}, 0.8f, 0.6f, 6);
  Headlights(b, 0.42f, 0.86f, nose - 0.01f, 0.07f);
  b.SetPaint(Paint::kStripe);
  for (float side : {1.0f, -1.0f})
    b.Box({side * 0.626f, 0.7f, (nose + joint) / 2}, {0.01f, 0.12f, nose - joint - 0.4f});
  // The hinge between the halves.
  b.SetPaint(Paint::kFrame);
  b.Box({0, 0.0f, joint}, {0.5f, 0.5f, 0.5f}, 0.05f);
  b.Cylinder({0, 0.0f, joint}, {0, 1, 0}, 0.8f, 0.14f, 12);
  // Rear frame: the cab over the hinge, then the fuel tank and the hitch.
  const float cab_front = joint - 0.1f;
  const float cab_back = cab_front - 1.1f;
  const float cab_floor = 0.6f;
  const float roof = 2.05f;
  b.SetPaint(Paint::kBody);
  b.Box({0, 0.25f, (joint + tail) / 2 - 0.1f}, {1.2f, 0.6f, joint - tail - 0.2f}, 0.08f, 5);
  b.SetPaint(Paint::kDark);
  for (float x : {0.58f, -0.58f}) {
    for (float z : {cab_front, cab_back}) {
      const Vec3 post[] = {{x, cab_floor, z}, {x * 0.96f, roof, z}};
      b.Tube(post, 0.035f, 6);
    }
  }
  Pane(b, {-0.55f, cab_floor + 0.2f, cab_front}, {0.55f, cab_floor + 0.2f, cab_front},
       {0.55f, roof - 0.03f, cab_front + 0.12f}, {-0.55f, roof - 0.03f, cab_front + 0.12f});
  Pane(b, {-0.55f, cab_floor + 0.3f, cab_back}, {0.55f, cab_floor + 0.3f, cab_back}, {0.55f, roof - 0.03f, cab_back},
       {-0.55f, roof - 0.03f, cab_back});
  for (float side : {1.0f, -1.0f}) {
    const float x = side * 0.585f;
    Pane(b, {x, cab_floor + 0.45f, cab_front - 0.05f}, {x, cab_floor + 0.45f, cab_back + 0.05f},
         {x, roof - 0.05f, cab_back + 0.05f}, {x, roof - 0.05f, cab_front - 0.05f});
  }
  b.SetPaint(Paint::kWhite);
  b.Box({0, roof + 0.05f, (cab_front + cab_back) / 2}, {1.3f, 0.1f, 1.35f}, 0.04f, 3);
  for (float x : {0.4f, 0.14f, -0.14f, -0.4f}) Lamp(b, {x, roof + 0.14f, cab_front + 0.15f}, {0, -0.1f, 1}, 0.05f);
  b.SetPaint(Paint::kBody);
  b.Box({0, cab_floor - 0.05f, (cab_front + cab_back) / 2}, {1.25f, 0.12f, 1.2f}, 0.03f);
  // Big arches, each a wide step with a ladder at the cab.
  ArchesOver(b, w, 0.06f, 0.05f, 15, 165);
  b.SetPaint(Paint::kDark);
  for (int n = 0; n < 3; ++n)
    b.Box({0.66f, 0.0f + 0.2f * static_cast<float>(n), cab_front - 0.2f}, {0.08f, 0.03f, 0.25f});
  Taillights(b, 0.5f, 0.4f, tail + 0.05f, 0.06f);
  Stacks(b, t, 0.9f, 0.06f);
  Bar(b, t, 0.35f, -0.1f);
  return HullOf(t,
                {{nose + 0.05f, 0.75f},
                 {nose - 0.15f, 0.95f},
                 {cab_front + 0.12f, roof + 0.1f},
                 {cab_back, roof + 0.1f},
                 {tail, 0.55f}},
                0.62f);
}

// A tank's road wheels are steel discs with a rubber rim: a plate in the hull's colour over each wheel's face, leaving
// the tyre's tread as that rim, with a hub cap and its ring of bolts. Every face is round about the axle, so the wheel
// turns behind it unseen.
void RoadWheelFaces(Builder& b, const Wheelbase& w) {
  for (const Wheelbase::Axle& axle : w.axles) {
    for (const float side : {1.0f, -1.0f}) {
      const float face = side * (axle.half_track + axle.width / 2);
      const Vec3 axis{side, 0, 0};
      b.SetPaint(Paint::kBody);
      b.Cylinder({face, axle.y, axle.z}, axis, 0.03f, axle.radius * 0.76f, 20);
      b.SetPaint(Paint::kTrim);
      b.Cylinder({face + side * 0.02f, axle.y, axle.z}, axis, 0.025f, axle.radius * 0.36f, 14);
      b.SetPaint(Paint::kDark);
      b.Cylinder({face + side * 0.04f, axle.y, axle.z}, axis, 0.03f, axle.radius * 0.16f, 10);
      for (int n = 0; n < 6; ++n) {
        const float a = static_cast<float>(n) * engine::kPi / 3;
        const Vec3 bolt{face + side * 0.035f, axle.y + axle.radius * 0.27f * std::sin(a),
                        axle.z + axle.radius * 0.27f * std::cos(a)};
        b.Cylinder(bolt, axis, 0.02f, 0.018f, 6);
      }
    }
  }
}

Hull Tank(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const float front = w.Front().z + 0.75f;
  const float back = w.Rear().z - 0.7f;
  const float belly = 0.0f;
  const float deck = 0.55f;
  b.SetPaint(Paint::kBody);
  // The hull between the tracks, its glacis sloping to the nose.
  const float engine_deck = t.Emitter(0).y - 0.03f;  // the engine sits lower, behind the turret
  const float deck_step = t.Emitter(0).z + 0.2f;
  LoftStations(b, {{front, 1.3f, belly + 0.1f, deck - 0.25f, 1.3f, 0.03f},
                   {front - 0.55f, 1.4f, belly, deck, 1.4f, 0.04f},
                   {deck_step, 1.4f, belly, deck, 1.4f, 0.04f},
                   {deck_step - 0.02f, 1.4f, belly, engine_deck, 1.4f, 0.04f},
                   {back + 0.1f, 1.4f, belly, engine_deck, 1.4f, 0.04f},
                   {back, 1.3f, belly + 0.1f, engine_deck - 0.05f, 1.3f, 0.03f}});
  // The exhaust louvres on the engine deck.
  b.SetPaint(Paint::kDark);
  for (int e = 0; e < 2; ++e) {
    const Vec3 outlet = t.Emitter(e);
    b.Box({outlet.x, outlet.y - 0.035f, outlet.z}, {0.25f, 0.03f, 0.3f}, 0.01f);
    const Vec3 vent[] = {{outlet.x, outlet.y - 0.05f, outlet.z}, outlet};
    b.Tube(vent, 0.05f, 8);
  }
  // Track skirts over the upper run, and the track's lower run under the road wheels.
  for (float side : {1.0f, -1.0f}) {
    const float x = side * w.Front().half_track;
    b.SetPaint(Paint::kBody);
    b.Box({x, deck - 0.08f, (front + back) / 2 + 0.05f}, {0.62f, 0.16f, front - back + 0.1f}, 0.02f, 10);
    b.SetPaint(Paint::kTrim);
    b.Box({x + side * 0.31f, deck - 0.25f, (front + back) / 2 + 0.05f}, {0.03f, 0.3f, front - back}, 0.01f, 10);
    b.SetPaint(Paint::kRubber);
    // The track loop: over the top, round the idlers and under the road wheels.
    std::vector<Vec3> loop;
    const float r = w.Front().radius;
    const float top_y = w.Front().y + r + 0.03f;
    const float bottom_y = w.Front().y - r - 0.02f;
    for (int n = 0; n <= 8; ++n) {
      const float a = engine::kPi * (0.5f - static_cast<float>(n) / 8.0f);
      loop.push_back({x, w.Front().y + (r + 0.03f) * std::sin(a), w.Front().z + 0.25f + (r + 0.03f) * std::cos(a)});
    }
    for (int n = 0; n <= 8; ++n) {
      const float a = engine::kPi * (-0.5f - static_cast<float>(n) / 8.0f);
      loop.push_back({x, w.Front().y + (r + 0.03f) * std::sin(a), w.Rear().z - 0.2f + (r + 0.03f) * std::cos(a)});
    }
    loop.push_back(loop.front());
    (void)top_y;
    (void)bottom_y;
    const Vec2 band[] = {{-0.3f, -0.025f}, {0.3f, -0.025f}, {0.3f, 0.025f}, {-0.3f, 0.025f}};
    b.Sweep(loop, band, Vec3{1, 0, 0});
  }
  // The turret, its gun and its hatches.
  const float turret_z = (front + back) / 2 - 0.15f;
  b.SetPaint(Paint::kBody);
  LoftStations(b, {{turret_z + 0.75f, 0.9f, deck, deck + 0.3f, 0.7f, 0.04f},
                   {turret_z + 0.45f, 1.3f, deck, deck + 0.42f, 1.15f, 0.05f},
                   {turret_z - 0.7f, 1.3f, deck, deck + 0.42f, 1.15f, 0.05f},
                   {turret_z - 0.95f, 1.15f, deck + 0.05f, deck + 0.4f, 1.05f, 0.04f}});
  b.SetPaint(Paint::kTrim);
  b.Cylinder({0, deck + 0.22f, turret_z + 1.75f}, {0, 0, 1}, 2.1f, 0.055f, 10);
  b.Cylinder({0, deck + 0.22f, turret_z + 1.55f}, {0, 0, 1}, 0.35f, 0.08f, 10);  // the fume extractor
  b.Box({0, deck + 0.22f, turret_z + 0.8f}, {0.3f, 0.22f, 0.2f}, 0.03f);         // the mantlet
  b.SetPaint(Paint::kDark);
  b.Cylinder({0.3f, deck + 0.47f, turret_z - 0.2f}, {0, 1, 0}, 0.1f, 0.16f, 10);
  b.Cylinder({-0.3f, deck + 0.47f, turret_z - 0.1f}, {0, 1, 0}, 0.08f, 0.13f, 10);
  const Vec3 antenna[] = {{-0.45f, deck + 0.42f, turret_z - 0.75f}, {-0.45f, deck + 1.3f, turret_z - 0.8f}};
  b.Tube(antenna, 0.008f, 4);
  b.SetPaint(Paint::kHeadlight);
  Headlights(b, 0.55f, deck - 0.18f, front - 0.12f, 0.04f);
  // The exhaust grille on the rear plate.
  Grille(b, {0, 0.3f, back - 0.005f}, 0.8f, 0.25f, 5, -1);
  RoadWheelFaces(b, w);
  Bar(b, t, 0.4f, belly);
  return HullOf(t,
                {{front + 0.02f, deck - 0.25f},
                 {front - 0.55f, deck},
                 {turret_z + 0.45f, deck + 0.42f},
                 {turret_z - 0.7f, deck + 0.42f},
                 {back, deck}},
                0.7f);
}

// ---- Semis ----

struct SemiShape {
  float bumper;     // z of the front bumper
  float hood_back;  // where the bonnet meets the cab (= bumper for a cab-over)
  float hood_top;
  float cab_back;
  float roof;
  float sleeper_back;  // = cab_back for none
  float sleeper_top;
  float sill;
  float width;
  float hood_width;
  float frame_end;
};

Hull Semi(Builder& b, const Truck& t, const SemiShape& s, const std::function<void(Builder&)>& details) {
  const auto& w = t.wheels;
  const bool cab_over = s.hood_back >= s.bumper - 0.01f;
  const float cab_front = cab_over ? s.bumper : s.hood_back;
  b.SetPaint(Paint::kFrame);
  FrameRails(b, 0.45f, s.sill - 0.05f, s.frame_end, s.bumper - 0.1f, 0.18f);
  // The fifth wheel.
  b.SetPaint(Paint::kDark);
  b.Cylinder({0, s.sill + 0.1f, (s.frame_end + w.Rear().z) / 2 + 0.35f}, {0, 1, 0}, 0.08f, 0.5f, 14);
  b.SetPaint(Paint::kBody);
  if (!cab_over) {
    LoftStations(b,
                 {{s.bumper, s.hood_width * 0.92f, s.sill + 0.1f, s.hood_top - 0.1f, s.hood_width * 0.86f, 0.08f},
                  {s.bumper - 0.15f, s.hood_width, s.sill, s.hood_top, s.hood_width * 0.92f, 0.1f},
                  {s.hood_back, s.hood_width * 1.05f, s.sill, s.hood_top + 0.08f, s.hood_width * 0.98f, 0.1f}},
                 3);
    Grille(b, {0, (s.sill + s.hood_top) / 2 + 0.05f, s.bumper + 0.005f}, s.hood_width * 0.7f,
           (s.hood_top - s.sill) * 0.72f, 8);
    Headlights(b, s.hood_width * 0.52f, (s.sill + s.hood_top) / 2, s.bumper - 0.3f, 0.08f);
  }
  LoftStations(b,
               {{cab_front, s.width, s.sill, s.roof - 0.05f, s.width * 0.96f, 0.08f},
                {cab_front - 0.1f, s.width, s.sill, s.roof, s.width * 0.96f, 0.1f},
                {s.cab_back, s.width, s.sill, s.roof, s.width * 0.96f, 0.1f}},
               3);
  if (s.sleeper_back < s.cab_back) {
    LoftStations(b,
                 {{s.cab_back, s.width, s.sill, s.sleeper_top, s.width * 0.96f, 0.12f},
                  {s.sleeper_back, s.width, s.sill, s.sleeper_top, s.width * 0.96f, 0.12f}},
                 3);
  }
  const float half = s.width / 2;
  const float glass_bottom = cab_over ? s.roof - 0.75f : s.hood_top + 0.2f;
  Pane(b, {-half * 0.86f, glass_bottom, cab_front + 0.005f}, {half * 0.86f, glass_bottom, cab_front + 0.005f},
       {half * 0.84f, s.roof - 0.12f, cab_front - 0.08f}, {-half * 0.84f, s.roof - 0.12f, cab_front - 0.08f});
  for (float side : {1.0f, -1.0f}) {
    const float x = side * (half + 0.005f);
    Pane(b, {x, glass_bottom + 0.05f, cab_front - 0.15f}, {x, glass_bottom + 0.05f, s.cab_back + 0.25f},
         {x, s.roof - 0.15f, s.cab_back + 0.25f}, {x, s.roof - 0.15f, cab_front - 0.2f});
  }
  // Bumper, tanks, steps and the air horns on the roof.
  b.SetPaint(Paint::kChrome);
  b.Box({0, s.sill + 0.05f, s.bumper + 0.08f}, {s.width + 0.1f, 0.24f, 0.16f}, 0.05f, 4);
  for (float side : {1.0f, -1.0f}) {
    b.Cylinder({side * (half - 0.12f), s.sill - 0.15f, s.cab_back - 0.15f}, {0, 0, 1}, 0.7f, 0.22f, 14);
  }
  b.SetPaint(Paint::kHeadlight);
  for (float x : {0.5f, 0.25f, 0.0f, -0.25f, -0.5f})
    Lamp(b, {x, s.roof + 0.03f, cab_front - 0.05f}, {0, 0, 1}, 0.035f, Paint::kAccent);
  b.SetPaint(Paint::kBody);
  ArchesOver(b, w, 0.05f, 0.05f, 0, 180);
  details(b);
  Stacks(b, t, s.sill + 0.2f, 0.07f);
  Bar(b, t, 0.4f, s.sill - 0.05f);
  const float top = std::max(s.roof, s.sleeper_top);
  std::vector<Vec2> outline{{s.bumper + 0.15f, s.sill + 0.2f},
                            {s.bumper, cab_over ? s.roof : s.hood_top},
                            {cab_front - 0.1f, s.roof},
                            {s.cab_back, top},
                            {std::min(s.sleeper_back, s.cab_back), top},
                            {s.frame_end, s.sill}};
  return HullOf(t, outline, half);
}

// A cab-over's flat face above its grille: the split screen in a dark rubber surround, its wipers, a sun visor over
// it, the doors' step wells, the mirrors on their arms, and a vent panel with the maker's plate between screen and
// stripe.
void CabOverFace(Builder& b, const SemiShape& s) {
  const float front = s.bumper;
  const float half = s.width / 2;
  const float glass_bottom = s.roof - 0.75f;
  const float glass_top = s.roof - 0.12f;
  const float lean = 0.085f;  // the screen leans back by this much from its foot to its head
  const auto on_screen = [&](float x, float y) {
    const float t = (y - glass_bottom) / (glass_top - glass_bottom);
    return Vec3{x, y, front + 0.012f - lean * t};
  };
  b.SetPaint(Paint::kDark);
  const float edge = half * 0.86f;
  for (const float y : {glass_bottom, glass_top}) {
    const Vec3 rim[] = {on_screen(-edge - 0.02f, y), on_screen(edge + 0.02f, y)};
    b.Tube(rim, 0.03f, 4);
  }
  for (const float x : {-edge, 0.0f, edge}) {
    // Each its own closed solid: the posts stop short of the rails' middles.
    const Vec3 post[] = {on_screen(x, glass_bottom + 0.01f), on_screen(x, glass_top - 0.01f)};
    b.Tube(post, x == 0 ? 0.025f : 0.03f, 4);
  }
  // The wipers rest along the foot of the screen, each from its spindle.
  for (const float x : {-0.55f, 0.25f}) {
    const Vec3 arm[] = {on_screen(x, glass_bottom + 0.05f), on_screen(x + 0.45f, glass_bottom + 0.12f)};
    b.Tube(arm, 0.012f, 4);
  }
  b.SetPaint(Paint::kBody);
  b.Frustum({0, glass_top + 0.07f, front + 0.06f}, {s.width * 0.9f, 0.06f, 0.22f}, {1, 0.6f}, {0, -0.04f});
  // Below the screen: a panel of vents, the plate and the step wells under the doors.
  b.SetPaint(Paint::kGrille);
  for (int n = 0; n < 3; ++n) {
    const float y = glass_bottom - 0.16f - 0.09f * static_cast<float>(n);
    b.Box({0, y, front + 0.006f}, {0.9f, 0.035f, 0.012f});
  }
  b.SetPaint(Paint::kChrome);
  b.Box({0, 1.05f, front + 0.01f}, {0.34f, 0.09f, 0.015f}, 0.004f);
  b.SetPaint(Paint::kDark);
  for (const float side : {1.0f, -1.0f}) {
    b.Box({side * (half - 0.2f), s.sill + 0.12f, front - 0.02f}, {0.3f, 0.04f, 0.08f});
    // A mirror on a bent arm from the cab's front corner.
    const Vec3 arm[] = {{side * (half - 0.02f), glass_bottom + 0.05f, front - 0.05f},
                        {side * (half + 0.18f), glass_bottom + 0.1f, front + 0.02f},
                        {side * (half + 0.2f), glass_bottom + 0.55f, front + 0.02f}};
    b.Tube(arm, 0.015f, 5);
    b.Box({side * (half + 0.22f), glass_bottom + 0.32f, front + 0.02f}, {0.05f, 0.4f, 0.18f}, 0.01f);
  }
}

Hull CabOver(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const float front = w.Front().z + 0.6f;
  const SemiShape s{front, front, 0, front - 1.3f, 2.2f, front - 1.3f, 2.2f, -0.05f, 1.9f, 1.6f, w.Rear().z - 1.2f};
  return Semi(b, t, s, [&](Builder& bb) {
    // A flat face: the grille low between the lamps, a stripe across.
    Grille(bb, {0, 0.45f, front + 0.005f}, 1.1f, 0.5f, 6);
    Headlights(bb, 0.7f, 0.4f, front + 0.005f, 0.1f);
    bb.SetPaint(Paint::kStripe);
    bb.Box({0, 0.85f, front + 0.008f}, {1.9f, 0.12f, 0.01f});
    for (float side : {1.0f, -1.0f}) bb.Box({side * 0.955f, 0.85f, front - 0.6f}, {0.01f, 0.12f, 1.2f});
    CabOverFace(bb, s);
  });
}

Hull LongNose(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const float bumper = w.Front().z + 0.7f;
  const SemiShape s{
      bumper, w.Front().z - 1.45f, 1.15f, w.Front().z - 2.5f, 2.25f, w.Front().z - 3.5f, 2.45f, 0.05f, 1.75f,
      1.15f,  w.Rear().z - 0.35f};
  return Semi(b, t, s, [&](Builder& bb) {
    // A tall chrome grille with the emblem bar, visors and long chrome tanks.
    bb.SetPaint(Paint::kChrome);
    bb.Box({0, 1.2f, bumper - 0.1f}, {0.5f, 0.06f, 0.06f});
    bb.SetPaint(Paint::kDark);
    bb.Frustum({0, 2.27f, w.Front().z - 2.45f}, {1.7f, 0.05f, 0.3f}, {1, 0.5f}, {0, 0.05f});
    bb.SetPaint(Paint::kStripe);
    for (float side : {1.0f, -1.0f}) bb.Box({side * 0.585f, 0.8f, w.Front().z - 0.5f}, {0.01f, 0.08f, 1.6f});
    // Behind the sleeper: a panelled back with grab bars, a chrome rack, the air lines coiling down to the deck plate
    // and the fifth wheel, mud flaps behind the drives and a light bar at the frame's end.
    const float back = s.sleeper_back;
    const auto& rear = w.Rear();
    bb.SetPaint(Paint::kDark);
    bb.Box({0, 1.45f, back - 0.01f}, {1.3f, 1.4f, 0.02f}, 0.01f);
    bb.SetPaint(Paint::kChrome);
    for (float side : {1.0f, -1.0f}) {
      bb.Box({side * 0.78f, 1.4f, back - 0.04f}, {0.04f, 1.2f, 0.04f});
      const Vec3 post[] = {{side * 0.72f, s.sill + 0.15f, back - 0.35f}, {side * 0.72f, 2.15f, back - 0.35f}};
      bb.Tube(post, 0.04f, 8);
    }
    for (const float y : {1.2f, 1.7f, 2.15f}) bb.Box({0, y, back - 0.35f}, {1.44f, 0.05f, 0.05f});
    bb.Box({0, s.sill + 0.14f, back - 0.55f}, {1.0f, 0.03f, 0.5f});
    for (float side : {1.0f, -1.0f}) {
      bb.SetPaint(side > 0 ? Paint::kTaillight : Paint::kAccent);
      std::vector<Vec3> line;
      for (int n = 0; n <= 10; ++n) {
        const float u = static_cast<float>(n) / 10;
        line.push_back({side * (0.2f + 0.08f * std::sin(u * 9)), 1.3f - 1.0f * u, back - 0.4f - 0.6f * u});
      }
      bb.Tube(line, 0.025f, 6);
      bb.SetPaint(Paint::kDark);
      const float flap_z = rear.z - rear.radius - 0.2f;
      bb.Box({side * rear.half_track, rear.y - rear.radius / 2 + 0.15f, flap_z}, {0.55f, rear.radius + 0.3f, 0.03f});
      bb.SetPaint(Paint::kChrome);
      bb.Box({side * rear.half_track, rear.y + rear.radius * 0.6f, flap_z}, {0.6f, 0.05f, 0.05f});
    }
    bb.Box({0, s.sill + 0.05f, s.frame_end + 0.05f}, {1.2f, 0.1f, 0.08f}, 0.02f);
    for (int n = 0; n < 5; ++n) {
      Lamp(bb, {-0.4f + 0.2f * static_cast<float>(n), s.sill + 0.15f, s.frame_end + 0.02f}, {0, 0, -1}, 0.035f,
           Paint::kTaillight);
    }
  });
}

// The heavy hauler's sleeper: a side window and the stripe carried back along it, and its panelled back with a
// window, grab bars and work lamps.
void HaulerSleeper(Builder& b, const SemiShape& s) {
  const float back = s.sleeper_back;
  const float half = s.width / 2;
  for (float side : {1.0f, -1.0f}) {
    const float x = side * (half + 0.005f);
    Pane(b, {x, 1.75f, s.cab_back - 0.12f}, {x, 1.75f, back + 0.14f}, {x, 2.3f, back + 0.14f},
         {x, 2.3f, s.cab_back - 0.12f});
    b.SetPaint(Paint::kStripe);
    b.Box({side * (half + 0.008f), 1.1f, (s.cab_back + back) / 2}, {0.01f, 0.25f, s.cab_back - back});
  }
  b.SetPaint(Paint::kDark);
  b.Box({0, 1.05f, back - 0.01f}, {s.width - 0.3f, 1.1f, 0.02f}, 0.01f);
  Pane(b, {-0.45f, 2.0f, back - 0.015f}, {0.45f, 2.0f, back - 0.015f}, {0.45f, 2.45f, back - 0.015f},
       {-0.45f, 2.45f, back - 0.015f});
  b.SetPaint(Paint::kChrome);
  for (float side : {1.0f, -1.0f}) {
    b.Box({side * (half - 0.08f), 1.5f, back - 0.04f}, {0.035f, 1.6f, 0.035f});
    Lamp(b, {side * 0.62f, s.sleeper_top - 0.12f, back - 0.02f}, {0, 0, -1}, 0.07f);
  }
}

// Behind the sleeper: a dark steel headache rack with binder chains on hooks, and the air lines, red and blue, coiling
// down to the deck.
void HaulerRack(Builder& b, float rack, float deck) {
  b.SetPaint(Paint::kFrame);
  for (float side : {1.0f, -1.0f}) b.Box({side * 0.6f, (deck + 2.45f) / 2, rack}, {0.1f, 2.45f - deck, 0.1f});
  for (const float y : {1.05f, 2.4f}) b.Box({0, y, rack}, {1.7f, 0.1f, 0.1f});
  for (int n = 0; n < 5; ++n) b.Box({-0.4f + 0.2f * static_cast<float>(n), 1.72f, rack}, {0.04f, 1.25f, 0.04f});
  b.SetPaint(Paint::kChrome);
  for (float side : {1.0f, -1.0f}) {
    const Vec3 hook[] = {
        {side * 0.45f, 2.32f, rack - 0.05f}, {side * 0.45f, 2.32f, rack - 0.12f}, {side * 0.45f, 2.24f, rack - 0.14f}};
    b.Tube(hook, 0.015f, 5);
    b.SetPaint(Paint::kEngine);
    std::vector<Vec3> chain;
    for (int n = 0; n <= 8; ++n) {
      const float u = static_cast<float>(n) / 8;
      chain.push_back({side * (0.45f - 0.3f * u), 2.24f - 0.3f * std::sin(u * 3.1416f), rack - 0.14f});
    }
    b.Tube(chain, 0.022f, 5);
    b.SetPaint(Paint::kChrome);
  }
  // The air lines, red and blue, coiling down to the deck.
  for (float side : {1.0f, -1.0f}) {
    b.SetPaint(side > 0 ? Paint::kTaillight : Paint::kAccent);
    std::vector<Vec3> line;
    for (int n = 0; n <= 6; ++n) {
      const float u = static_cast<float>(n) / 6;
      line.push_back(
          {side * (0.25f + 0.08f * std::sin(u * 9)), 1.0f - (1.0f - deck - 0.05f) * u, rack - 0.12f - 0.25f * u});
    }
    b.Tube(line, 0.025f, 5);
  }
}

// The checker-plate deck from the rack to the frame's end, and the fifth wheel's jaws and release handle on it.
void HaulerDeck(Builder& b, const Truck& t, const SemiShape& s, float rack, float deck) {
  const auto& rear = t.wheels.Rear();
  b.SetPaint(Paint::kEngine);
  b.Box({0, deck - 0.015f, (rack + s.frame_end) / 2}, {1.1f, 0.03f, rack - s.frame_end});
  b.SetPaint(Paint::kFrame);
  for (int n = 0; n < 5; ++n) {
    const float z = rack - 0.12f - 0.2f * static_cast<float>(n);
    for (float side : {1.0f, -1.0f}) b.Box({side * 0.45f, deck + 0.005f, z}, {0.12f, 0.01f, 0.03f});
  }
  const float fifth = (s.frame_end + rear.z) / 2 + 0.35f;
  b.SetPaint(Paint::kDark);
  for (float side : {1.0f, -1.0f}) b.Box({side * 0.42f, deck + 0.06f, fifth}, {0.12f, 0.12f, 0.4f});
  b.Frustum({0, deck + 0.12f, fifth - 0.3f}, {0.3f, 0.04f, 0.3f}, {0.5f, 1});
  b.SetPaint(Paint::kTaillight);
  const Vec3 handle[] = {
      {0.45f, deck + 0.1f, fifth - 0.1f}, {0.62f, deck + 0.1f, fifth - 0.1f}, {0.62f, deck + 0.1f, fifth - 0.25f}};
  b.Tube(handle, 0.018f, 5);
}

// The bumper and light bar across the frame's end, and a mud flap on a hanger behind each side of the drives, with its
// tail lamps at the top.
void HaulerBumperAndFlaps(Builder& b, const Truck& t, const SemiShape& s) {
  const auto& rear = t.wheels.Rear();
  b.SetPaint(Paint::kChrome);
  b.Box({0, s.sill - 0.02f, s.frame_end + 0.04f}, {1.5f, 0.14f, 0.08f}, 0.02f);
  for (int n = 0; n < 5; ++n) {
    b.SetPaint(n == 2 ? Paint::kHeadlight : Paint::kTaillight);
    b.Box({-0.4f + 0.2f * static_cast<float>(n), s.sill + 0.09f, s.frame_end + 0.02f}, {0.12f, 0.06f, 0.03f});
  }
  for (float side : {1.0f, -1.0f}) {
    const float flap_z = rear.z - rear.radius - 0.2f;
    const float x = side * rear.half_track;
    b.SetPaint(Paint::kFrame);
    const Vec3 hanger[] = {{side * 0.4f, s.sill - 0.05f, flap_z + 0.05f}, {x, s.sill - 0.05f, flap_z + 0.05f}};
    b.Tube(hanger, 0.03f, 6);
    b.SetPaint(Paint::kRubber);
    b.Box({x, rear.y - rear.radius / 2 + 0.12f, flap_z}, {0.6f, rear.radius + 0.35f, 0.03f});
    b.SetPaint(Paint::kChrome);
    b.Box({x, s.sill - 0.05f, flap_z - 0.02f}, {0.64f, 0.06f, 0.04f});
    b.SetPaint(Paint::kTaillight);
    b.Box({x - side * 0.15f, s.sill - 0.05f, flap_z - 0.05f}, {0.14f, 0.07f, 0.03f});
    b.SetPaint(Paint::kAccent);
    b.Box({x + side * 0.12f, s.sill - 0.05f, flap_z - 0.05f}, {0.08f, 0.06f, 0.03f});
  }
}

// Behind the heavy hauler's cab: the sleeper's back, the headache rack, the deck round the fifth wheel, the bumper and
// the mud flaps.
void HaulerRear(Builder& b, const Truck& t, const SemiShape& s) {
  const float deck = s.sill + 0.07f;          // the deck plate's top, over the rails
  const float rack = s.sleeper_back - 0.28f;  // the headache rack's posts
  HaulerSleeper(b, s);
  HaulerRack(b, rack, deck);
  HaulerDeck(b, t, s, rack, deck);
  HaulerBumperAndFlaps(b, t, s);
}

Hull HeavyHauler(Builder& b, const Truck& t) {
  const auto& w = t.wheels;
  const float bumper = w.Front().z + 0.8f;
  const SemiShape s{bumper, w.Front().z - 0.8f, 1.6f, w.Front().z - 1.9f, 2.8f, w.Front().z - 2.7f, 2.8f, 0.35f, 1.85f,
                    1.5f,   w.Rear().z - 0.5f};
  return Semi(b, t, s, [&](Builder& bb) {
    // A square, high bonnet with a bull bar and a light bar on the roof.
    bb.SetPaint(Paint::kDark);
    for (float side : {1.0f, -1.0f}) {
      const Vec3 post[] = {{side * 0.7f, 0.3f, bumper + 0.2f}, {side * 0.7f, 1.3f, bumper + 0.15f}};
      bb.Tube(post, 0.05f, 8);
    }
    const Vec3 bar[] = {{-0.7f, 1.3f, bumper + 0.15f}, {0.7f, 1.3f, bumper + 0.15f}};
    bb.Tube(bar, 0.05f, 8);
    bb.Box({0, 2.92f, w.Front().z - 1.95f}, {1.6f, 0.08f, 0.12f});
    for (int n = 0; n < 6; ++n)
      Lamp(bb, {-0.62f + 0.25f * static_cast<float>(n), 2.98f, w.Front().z - 1.88f}, {0, 0, 1}, 0.05f);
    bb.SetPaint(Paint::kStripe);
    for (float side : {1.0f, -1.0f}) bb.Box({side * 0.755f, 1.1f, w.Front().z - 0.1f}, {0.01f, 0.25f, 1.6f});
    HaulerRear(bb, t, s);
  });
}

using BodyBuilder = Hull (*)(Builder&, const Truck&);

Hull BuildInTruckFrame(Builder& b, const Truck& t) {
  static constexpr BodyBuilder kFarm[] = {Farmall, RowCropCab, VintageCanopy};
  static constexpr BodyBuilder kPickups[] = {Pickup61, Pickup72, Pickup91};
  static constexpr BodyBuilder kSpecials[] = {StepVan, Articulated, Tank};
  static constexpr BodyBuilder kSemis[] = {CabOver, LongNose, HeavyHauler};
  switch (t.c) {
    case 0:
      return kFarm[t.i](b, t);
    case 1:
      return kPickups[t.i](b, t);
    case 2: {
      static constexpr ModShape kMods[] = {{0.95f, 1.25f, false},
                                           {0.95f, 0, true, ModShape::Look::kStreamliner},
                                           {1.0f, 0, false, ModShape::Look::kInjected}};
      return SuperMod(b, t, kMods[t.i]);
    }
    case 3:
      return kSpecials[t.i](b, t);
    default:
      return kSemis[t.i](b, t);
  }
}

}  // namespace

Mat4 BodyToTruck(int c, int i) {
  const Vec3 origin = Vehicles::chassis_position[c][i] + Vehicles::shell_position[c][i];
  return engine::Compose(origin, engine::Euler(Vehicles::shell_rotation[c][i]), Vehicles::shell_scale[c][i]);
}

TruckBody BuildTruckBody(int c, int i) {
  const Truck truck{c, i, WheelbaseOf(c, i), Vehicles::chassis_position[c][i] + Vehicles::shell_position[c][i]};
  Builder in_truck;
  const Hull hull = BuildInTruckFrame(in_truck, truck);
  const Mat4 to_body = glm::inverse(BodyToTruck(c, i));
  Builder body;
  body.Append(in_truck, to_body);
  auto hull_mesh = Prism(hull.outline, hull.half_width);
  for (auto& p : hull_mesh->positions) p = Vec3{to_body * engine::Vec4{p, 1}};
  hull_mesh->RecalculateNormals();
  return {body.Take(), hull_mesh};
}

}  // namespace content::models
