#pragma once

#include <vector>

#include "content/models/kit.h"

// Pieces that truck bodies share, all in the truck's own frame: x right, y up, z forward, from the chassis.
namespace content::models {

// What a body is built round: the catalog's wheels and the ground under them.
struct Wheelbase {
  struct Axle {
    float z;
    float y;
    float half_track;   // x of the wheel on the positive side
    float radius;       // of the visible tyre
    float width;        // of the visible tyre
    float grip_radius;  // of the physics wheel
    bool dual;
    float ground;  // under this axle's tyres, at rest
  };
  std::vector<Axle> axles;  // front first
  float ground;             // under the tyres, at rest

  const Axle& Front() const { return axles.front(); }
  // The axle farthest back (not always the last).
  const Axle& Rear() const {
    const Axle* rear = &axles.front();
    for (const Axle& axle : axles) rear = axle.z < rear->z ? &axle : rear;
    return *rear;
  }
};

Wheelbase WheelbaseOf(int c, int i);

// A station of a lofted body: its cross-section at one depth.
struct Station {
  float z;
  float width;
  float bottom;
  float top;
  float top_width = -1;  // -1: as wide as the bottom
  float radius = 0.06f;
};
void LoftStations(Builder& b, const std::vector<Station>& stations, int points_per_corner = 2);

// A mudguard over a wheel, from `from_degrees` to `to_degrees` round it (0 is forward, 90 is up).
void Arch(Builder& b, Vec3 wheel, float radius, float width, float thickness = 0.04f, float from_degrees = -5,
          float to_degrees = 185);
// Arches over both sides of every axle, `gap` above the tyres.
void ArchesOver(Builder& b, const Wheelbase& wheels, float gap, float thickness, float from_degrees = -5,
                float to_degrees = 185);
// A vertical exhaust stack from `base` to its open end at `tip`, with a bend where it leaves the body.
void Stack(Builder& b, Vec3 base, Vec3 tip, float radius);
// A round lamp facing along `facing`.
void Lamp(Builder& b, Vec3 center, Vec3 facing, float radius, Paint paint = Paint::kHeadlight);
// A grille of horizontal bars facing forward (or backward, `facing` -1).
void Grille(Builder& b, Vec3 center, float width, float height, int bars, float facing = 1);
// A pane of glass standing from `bottom_left` to `top_right` corners, given as points on the surface it lies on.
void Pane(Builder& b, Vec3 a, Vec3 b_point, Vec3 c, Vec3 d);
// A seat whose cushion top is at `at`, facing forward.
void Seat(Builder& b, Vec3 at, float width);
// A steering column and wheel rising in front of a seat whose cushion is at `seat`.
void SteeringWheel(Builder& b, Vec3 seat);
// Two frame rails from z0 to z1.
void FrameRails(Builder& b, float half_gap, float y, float z0, float z1, float height = 0.12f);
// A roll cage over a seat: hoop posts at the four corners, joined over the top and crossed.
void RollCage(Builder& b, Vec3 low_front_left, Vec3 high_back_right, float radius = 0.03f);
// A wheelie bar behind the rear axle: two struts from the frame to a pair of small skid wheels at `tip`.
void WheelieBar(Builder& b, float half_gap, Vec3 frame_point, Vec3 tip);

// Where the wheelie bar of a truck ends: behind the rear axle, so that it meets the ground when the nose has risen
// by kWheelieAngle about the rear tyres' contact.
inline constexpr float kWheelieAngle = 15;  // degrees
Vec3 WheelieTip(const Wheelbase& wheels);

}  // namespace content::models
