#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/mesh.h"

// A small kit for building models in code: faces, bevelled boxes, lathes, lofts, tubes and mirroring. Every solid it
// makes is closed, and every face points away from the solid's middle.
namespace content::models {

using engine::Mat4;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

// The cells of a 4 x 4 palette texture. A vertex takes its colour from the cell its texture coordinate falls in, so
// one texture a model gives it its paint, chrome, glass, rubber and lights.
enum class Paint {
  kBody,
  kTrim,
  kStripe,
  kChrome,
  kGlass,
  kRubber,
  kHeadlight,
  kTaillight,
  kGrille,
  kFrame,
  kSeat,
  kEngine,
  kDark,
  kAccent,
  kWhite,
  kSkin,
};
inline constexpr int kPaletteSide = 4;
Vec2 PaletteUv(Paint paint);

// A cross-section of a loft: a ring of points in x and y at a depth z, in order round its middle.
struct Section {
  float z;
  std::vector<Vec2> ring;
};

// A rounded rectangle in x and y, `points_per_corner` + 1 points at each corner, counter-clockwise seen from +z.
std::vector<Vec2> RoundedRect(float width, float bottom, float top, float radius, int points_per_corner = 3);
// The same, narrower at the top: the top is `top_width` across.
std::vector<Vec2> Trapezoid(float width, float top_width, float bottom, float top, float radius,
                            int points_per_corner = 3);

class Builder {
 public:
  void SetPaint(Paint paint) {
    paint_ = paint;
    uv_ = PaletteUv(paint);
  }
  Paint CurrentPaint() const { return paint_; }

  // A flat convex polygon, turned so that it faces away from `inside`.
  void Face(std::span<const Vec3> points, Vec3 inside);

  // A box, its edges bevelled by `bevel` (0 for sharp), its faces split `divisions` times each way.
  void Box(Vec3 center, Vec3 size, float bevel = 0, int divisions = 1);
  // A box whose top face is `top_scale` of the bottom in x and z: wedges and cab tops.
  void Frustum(Vec3 center, Vec3 size, Vec2 top_scale, Vec2 top_shift = Vec2{0});

  // Turns a profile of (distance along the axis, radius) about an axis through `center`, with flat caps at its ends
  // where the radius is not 0 (none for a
  // profile that ends where it began). Smooth round, flat along.
  void Lathe(Vec3 center, Vec3 axis, std::span<const Vec2> profile, int segments);
  void Cylinder(Vec3 center, Vec3 axis, float length, float radius, int segments);
  void Sphere(Vec3 center, Vec3 radii, int segments);

  // Skins sections of equal point counts in order of z, and caps both ends.
  void Loft(std::span<const Section> sections, float x_shift = 0, float y_shift = 0);

  // A round tube along a path of points, capped at both ends.
  void Tube(std::span<const Vec3> path, float radius, int sides = 8);
  // A ring of (across, up) points swept along a path and capped. `side` is the direction that "across" keeps as near
  // as it can; without one it is carried along the path.
  void Sweep(std::span<const Vec3> path, std::span<const Vec2> ring, std::optional<Vec3> side = std::nullopt);

  // Everything of `other`, moved by `transform`.
  void Append(const Builder& other, const Mat4& transform);

  size_t VertexCount() const { return mesh_.positions.size(); }
  std::shared_ptr<Mesh> Take();
  // This mesh, with `far`'s triangles as the ones to draw when it is small on screen.
  std::shared_ptr<Mesh> TakeWithFar(Builder& far);

 private:
  uint32_t Vertex(Vec3 position, Vec3 normal);
  void Triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward);

  Mesh mesh_;
  Vec2 uv_ = PaletteUv(Paint::kBody);
  Paint paint_ = Paint::kBody;
};

// The convex hull of points in a plane, counter-clockwise.
std::vector<Vec2> ConvexOutline(std::span<const Vec2> points);

// A closed convex prism: a convex outline in the y-z plane (the hull of the points given) swept across x from
// -half_width to half_width. Collision hulls are made of these.
std::shared_ptr<Mesh> Prism(std::span<const Vec2> outline_zy, float half_width);

}  // namespace content::models
