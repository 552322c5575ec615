/*
 * Grows a mesh in a builder, then hands it out and starts empty again. Boxes are made as lofts,
 * cylinders and spheres as lathes, and tubes as sweeps, and these add their geometry through one
 * step for vertices and one for triangles. The paint set last goes into each vertex as it is
 * added, so it has to be chosen before the shape. Callers needn't mind the order of a face's
 * points, because a point inside the solid or an outward normal settles which way it is turned.
 */
#include "content/models/kit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numeric>

namespace content::models {

namespace {

// Compared with the squared length of a cross product, which is twice the triangle's area.
// Right-angled legs of 0.003 give 9e-6, squared 8.1e-11, and such a triangle is dropped.
constexpr float kTinyArea = 1e-10f;

// Sums a term for each edge, so a slightly bent polygon gets a mean normal and a repeated point
// adds nothing. The sign follows the order of the points, and callers correct it. Without any area
// the answer is straight up, not a division by zero.
Vec3 NewellNormal(std::span<const Vec3> points) {
  Vec3 normal{0};
  for (size_t n = 0; n < points.size(); ++n) {
    const Vec3 a = points[n];
    const Vec3 b = points[(n + 1) % points.size()];
    normal += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  const float length = glm::length(normal);
  return length > 0 ? normal / length : Vec3{0, 1, 0};
}

Vec3 Centroid(std::span<const Vec3> points) {
  return std::accumulate(points.begin(), points.end(), Vec3{0}) / static_cast<float>(points.size());
}

Vec2 Centroid(std::span<const Vec2> points) {
  return std::accumulate(points.begin(), points.end(), Vec2{0}) / static_cast<float>(points.size());
}

// Any unit vector at right angles to `v`.
Vec3 Perpendicular(Vec3 v) {
  // Crossing with an axis nearly parallel to `v` would leave almost nothing to normalize. A `v` of
  // (0, 1, 0) is therefore crossed with x and gives (0, 0, -1).
  const Vec3 other = std::abs(v.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  return glm::normalize(glm::cross(v, other));
}

// Adds a quarter circle of `points` + 1 points: from -90 with 2 gives -90, -45 and 0 degrees. With
// 0 it adds the starting point alone, and the max avoids dividing 0 by 0.
void AddCorner(std::vector<Vec2>& ring, Vec2 center, float radius, float from_degrees, int points) {
  for (int n = 0; n <= points; ++n) {
    const float angle =
        (from_degrees + 90.0f * static_cast<float>(n) / static_cast<float>(std::max(points, 1))) * engine::kDegToRad;
    ring.push_back(center + radius * Vec2{std::cos(angle), std::sin(angle)});
  }
}

}  // namespace

// Aims at the middle of a cell, away from its neighbours' colours. Rows count down from the top,
// where v is 1: kRubber is 5, so column 1 and row 1, at (0.375, 0.625).
Vec2 PaletteUv(Paint paint) {
  const int cell = static_cast<int>(paint);
  const float side = static_cast<float>(kPaletteSide);
  const int column = cell % kPaletteSide, row = cell / kPaletteSide;
  return {(static_cast<float>(column) + 0.5f) / side, 1.0f - (static_cast<float>(row) + 0.5f) / side};
}

std::vector<Vec2> Trapezoid(float width, float top_width, float bottom, float top, float radius,
                            int points_per_corner) {
  // A corner can't be rounder than half of either width or of the height. Widths 2 and 1, height 1
  // and radius 0.8 give an r of 0.5 and a tx of 0, so the top is a half circle.
  const float r = std::min({radius, width / 2, top_width / 2, (top - bottom) / 2});
  const float bx = width / 2 - r;
  const float tx = top_width / 2 - r;
  std::vector<Vec2> ring;
  AddCorner(ring, {bx, bottom + r}, r, -90, points_per_corner);
  AddCorner(ring, {tx, top - r}, r, 0, points_per_corner);
  AddCorner(ring, {-tx, top - r}, r, 90, points_per_corner);
  AddCorner(ring, {-bx, bottom + r}, r, 180, points_per_corner);
  return ring;
}

std::vector<Vec2> RoundedRect(float width, float bottom, float top, float radius, int points_per_corner) {
  return Trapezoid(width, width, bottom, top, radius, points_per_corner);
}

uint32_t Builder::Vertex(Vec3 position, Vec3 normal) {
  mesh_.positions.push_back(position);
  mesh_.normals.push_back(normal);
  mesh_.uvs.push_back(uv_);
  return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

// Only the sign of `outward` against the cross product counts, so a rough direction will do; the
// triangle ends up counter-clockwise seen from outside. Where a quad has collapsed to a line, its
// triangles are skipped but its vertices stay.
void Builder::Triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
  const Vec3 pa = mesh_.positions[a];
  const Vec3 cross = glm::cross(mesh_.positions[b] - pa, mesh_.positions[c] - pa);
  if (glm::dot(cross, cross) < kTinyArea) return;
  if (glm::dot(cross, outward) < 0) std::swap(b, c);
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Gives the face its own vertices with one normal, so it is shaded flat and its edges stay sharp.
// The triangles fan out from the first point, 5 points giving (0,1,2), (0,2,3) and (0,3,4), which
// needs a convex outline. `inside` has to lie off the face's plane to settle its side.
void Builder::Face(std::span<const Vec3> points, Vec3 inside) {
  if (points.size() < 3) return;
  Vec3 normal = NewellNormal(points);
  if (glm::dot(normal, Centroid(points) - inside) < 0) normal = -normal;
  const uint32_t first = Vertex(points[0], normal);
  for (size_t n = 1; n < points.size(); ++n) Vertex(points[n], normal);
  for (uint32_t n = 1; n + 1 < points.size(); ++n) Triangle(first, first + n, first + n + 1, normal);
}

// Lofts along z, with the bevels as slopes between an inset ring at each end and the full rings.
// At the origin, size (2, 1, 4), bevel 0.1 and 2 divisions put rings at z = -2, -1.9, 0, 1.9 and
// 2. `divisions` adds rings along z only.
void Builder::Box(Vec3 center, Vec3 size, float bevel, int divisions) {
  const Vec3 half = size / 2.0f;
  bevel = std::min({bevel, half.x * 0.9f, half.y * 0.9f, half.z * 0.9f});
  std::vector<Vec2> full = RoundedRect(size.x, -half.y, half.y, bevel, bevel > 0 ? 2 : 0);
  // The radius is 0, yet each corner still gets as many points as in the full ring, all in one
  // place, because Loft joins rings point by point.
  std::vector<Vec2> inset = RoundedRect(size.x - 2 * bevel, -half.y + bevel, half.y - bevel, 0, bevel > 0 ? 2 : 0);
  std::vector<Section> sections;
  const float z0 = center.z - half.z;
  if (bevel > 0) sections.push_back({z0, inset});
  const int steps = std::max(divisions, 1);
  for (int n = 0; n <= steps; ++n) {
    const float t = static_cast<float>(n) / static_cast<float>(steps);
    sections.push_back({z0 + bevel + t * (size.z - 2 * bevel), full});
  }
  if (bevel > 0) sections.push_back({center.z + half.z, inset});
  Loft(sections, center.x, center.y);
}

// A top scale of 0 in one direction makes a wedge: the top shrinks to a line, its triangles are
// dropped and the sides still close the solid.
void Builder::Frustum(Vec3 center, Vec3 size, Vec2 top_scale, Vec2 top_shift) {
  const Vec3 h = size / 2.0f;
  const Vec2 t{h.x * top_scale.x, h.z * top_scale.y};
  const Vec3 c = center;
  const Vec3 b0 = c + Vec3{-h.x, -h.y, -h.z}, b1 = c + Vec3{h.x, -h.y, -h.z}, b2 = c + Vec3{h.x, -h.y, h.z},
             b3 = c + Vec3{-h.x, -h.y, h.z};
  const Vec3 s{top_shift.x, 0, top_shift.y};
  const Vec3 t0 = c + s + Vec3{-t.x, h.y, -t.y}, t1 = c + s + Vec3{t.x, h.y, -t.y}, t2 = c + s + Vec3{t.x, h.y, t.y},
             t3 = c + s + Vec3{-t.x, h.y, t.y};
  const Vec3 inside = (b0 + b1 + b2 + b3 + t0 + t1 + t2 + t3) / 8.0f;
  const Vec3 faces[6][4] = {{b0, b1, b2, b3}, {t0, t1, t2, t3}, {b0, b1, t1, t0},
                            {b3, b2, t2, t3}, {b0, b3, t3, t0}, {b1, b2, t2, t1}};
  for (const auto& face : faces) Face(face, inside);
}

void Builder::Lathe(Vec3 center, Vec3 axis, std::span<const Vec2> profile, int segments) {
  axis = glm::normalize(axis);
  const Vec3 u = Perpendicular(axis);
  const Vec3 v = glm::cross(axis, u);
  const auto radial = [&](int s) {
    const float angle = 2 * engine::kPi * static_cast<float>(s) / static_cast<float>(segments);
    return u * std::cos(angle) + v * std::sin(angle);
  };
  for (size_t p = 0; p + 1 < profile.size(); ++p) {
    const Vec2 a = profile[p];
    const Vec2 b = profile[p + 1];
    const Vec2 d = b - a;
    const uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    // One column more than `segments`, lying on the first, so the last quad finds its far side
    // without wrapping.
    for (int s = 0; s <= segments; ++s) {
      const Vec3 r = radial(s);
      // Points to the left of the stretch, with the axis drawn to the right and the radius up. A
      // profile running along +axis thus faces outward, and a closed outline has to go clockwise.
      // The tiny addend keeps two equal points from normalizing a zero vector.
      const Vec3 normal = glm::normalize(r * d.x - axis * d.y + Vec3{1e-9f});
      Vertex(center + axis * a.x + r * a.y, normal);
      Vertex(center + axis * b.x + r * b.y, normal);
    }
    for (int s = 0; s < segments; ++s) {
      const uint32_t q = first + 2 * static_cast<uint32_t>(s);
      const Vec3 outward = mesh_.normals[q] + mesh_.normals[q + 2];
      Triangle(q, q + 2, q + 3, outward);
      Triangle(q, q + 3, q + 1, outward);
    }
  }
  const auto cap = [&](Vec2 point, float facing) {
    if (point.y <= 0) return;
    std::vector<Vec3> ring;
    for (int s = 0; s < segments; ++s) ring.push_back(center + axis * point.x + radial(s) * point.y);
    Face(ring, center + axis * (point.x - facing));
  };
  if (profile.front() == profile.back()) return;  // a closed outline, like a tyre's, needs no caps
  cap(profile.front(), profile[1].x >= profile[0].x ? -1.0f : 1.0f);
  cap(profile.back(), profile.back().x >= profile[profile.size() - 2].x ? 1.0f : -1.0f);
}

void Builder::Cylinder(Vec3 center, Vec3 axis, float length, float radius, int segments) {
  const Vec2 profile[] = {{-length / 2, radius}, {length / 2, radius}};
  Lathe(center, axis, profile, segments);
}

// Turned at radius 1 and then scaled, so the three radii may differ and the tiny-triangle test is
// made at unit size, where a small sphere loses nothing. No radius may be 0, since Append inverts
// the scale.
void Builder::Sphere(Vec3 center, Vec3 radii, int segments) {
  std::vector<Vec2> profile;
  const int rings = std::max(segments / 2, 2);
  for (int n = 0; n <= rings; ++n) {
    const float angle = engine::kPi * static_cast<float>(n) / static_cast<float>(rings);
    profile.push_back({-std::cos(angle), std::sin(angle)});
  }
  Builder unit;
  unit.uv_ = uv_;
  unit.Lathe(Vec3{0}, Vec3{0, 1, 0}, profile, segments);
  Append(unit, glm::scale(glm::translate(Mat4{1}, center), radii));
}

// Joins point j of each ring to point j of the next, so all rings need the first one's count and a
// matching starting corner. Each band has its own vertices: smooth round the ring, creased between
// sections.
void Builder::Loft(std::span<const Section> sections, float x_shift, float y_shift) {
  if (sections.size() < 2) return;
  const Vec3 shift{x_shift, y_shift, 0};
  const size_t count = sections.front().ring.size();
  const auto point = [&](size_t s, size_t j) {
    const Vec2 p = sections[s].ring[j % count];
    return Vec3{p.x, p.y, sections[s].z} + shift;
  };
  // Serves the end caps alone. Each band measures from its own middle, so a loft that bends or
  // shifts still turns its sides outward.
  Vec3 middle{0};
  for (size_t s = 0; s < sections.size(); ++s) {
    const Vec2 c = Centroid(sections[s].ring);
    middle += Vec3{c.x, c.y, sections[s].z} + shift;
  }
  middle /= static_cast<float>(sections.size());
  for (size_t s = 0; s + 1 < sections.size(); ++s) {
    const Vec2 ca = Centroid(sections[s].ring);
    const Vec2 cb = Centroid(sections[s + 1].ring);
    const Vec3 axis_point = (Vec3{ca.x, ca.y, sections[s].z} + Vec3{cb.x, cb.y, sections[s + 1].z}) * 0.5f + shift;
    // One outward normal a quad of the band, then each ring point takes the mean of its two quads.
    std::vector<Vec3> quad_normals(count);
    for (size_t j = 0; j < count; ++j) {
      const Vec3 quad[] = {point(s, j), point(s, j + 1), point(s + 1, j + 1), point(s + 1, j)};
      Vec3 n = NewellNormal(quad);
      if (glm::dot(n, Centroid(quad) - axis_point) < 0) n = -n;
      quad_normals[j] = n;
    }
    const uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    for (size_t j = 0; j < count; ++j) {
      // Adding `count` first keeps the unsigned index from wrapping at j = 0, where the previous
      // quad is the last one.
      const Vec3 n = glm::normalize(quad_normals[j] + quad_normals[(j + count - 1) % count] + Vec3{1e-9f});
      Vertex(point(s, j), n);
      Vertex(point(s + 1, j), n);
    }
    for (size_t j = 0; j < count; ++j) {
      const uint32_t a = first + 2 * static_cast<uint32_t>(j);
      const uint32_t b = first + 2 * static_cast<uint32_t>((j + 1) % count);
      Triangle(a, b, b + 1, quad_normals[j]);
      Triangle(a, b + 1, a + 1, quad_normals[j]);
    }
  }
  for (size_t s : {size_t{0}, sections.size() - 1}) {
    std::vector<Vec3> ring;
    for (size_t j = 0; j < count; ++j) ring.push_back(point(s, j));
    Face(ring, middle);
  }
}

void Builder::Tube(std::span<const Vec3> path, float radius, int sides) {
  std::vector<Vec2> ring;
  for (int s = 0; s < sides; ++s) {
    const float angle = 2 * engine::kPi * static_cast<float>(s) / static_cast<float>(sides);
    ring.push_back(radius * Vec2{std::cos(angle), std::sin(angle)});
  }
  Sweep(path, ring);
}

void Builder::Sweep(std::span<const Vec3> path, std::span<const Vec2> ring, std::optional<Vec3> side) {
  if (path.size() < 2 || ring.size() < 3) return;
  // Runs from the point before to the point after, one-sided at the ends. On a path through
  // (0,0,0), (1,0,0) and (1,1,0) the middle ring stands at 45 degrees. Those two points must
  // differ, or there is no direction.
  const auto tangent = [&](size_t n) {
    const Vec3 before = path[n > 0 ? n - 1 : 0];
    const Vec3 after = path[std::min(n + 1, path.size() - 1)];
    return glm::normalize(after - before);
  };
  const size_t count = ring.size();
  std::vector<std::vector<Vec3>> rings;
  Vec3 u = side ? *side : Perpendicular(tangent(0));
  for (size_t n = 0; n < path.size(); ++n) {
    const Vec3 t = tangent(n);
    // Starting again from the given side at each point keeps bends from adding up to a drift. The
    // side mustn't be parallel to the path, where the next line would leave nothing of it.
    if (side) u = *side;
    u = glm::normalize(u - t * glm::dot(u, t));  // carried along the path, so the sweep doesn't twist
    const Vec3 v = glm::cross(t, u);
    std::vector<Vec3> points;
    for (const Vec2 p : ring) points.push_back(path[n] + u * p.x + v * p.y);
    rings.push_back(std::move(points));
  }
  for (size_t n = 0; n + 1 < rings.size(); ++n) {
    const Vec3 middle_a = Centroid(rings[n]);
    const Vec3 middle_b = Centroid(rings[n + 1]);
    std::vector<Vec3> quad_normals(count);
    for (size_t j = 0; j < count; ++j) {
      const Vec3 quad[] = {rings[n][j], rings[n][(j + 1) % count], rings[n + 1][(j + 1) % count], rings[n + 1][j]};
      Vec3 normal = NewellNormal(quad);
      if (glm::dot(normal, Centroid(quad) - (middle_a + middle_b) * 0.5f) < 0) normal = -normal;
      quad_normals[j] = normal;
    }
    const uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
    for (size_t j = 0; j < count; ++j) {
      const Vec3 normal = glm::normalize(quad_normals[j] + quad_normals[(j + count - 1) % count] + Vec3{1e-9f});
      Vertex(rings[n][j], normal);
      Vertex(rings[n + 1][j], normal);
    }
    for (size_t j = 0; j < count; ++j) {
      const uint32_t a = first + 2 * static_cast<uint32_t>(j);
      const uint32_t b = first + 2 * static_cast<uint32_t>((j + 1) % count);
      Triangle(a, b, b + 1, quad_normals[j]);
      Triangle(a, b + 1, a + 1, quad_normals[j]);
    }
  }
  Face(rings.front(), Centroid(rings[1]));
  Face(rings.back(), Centroid(rings[rings.size() - 2]));
}

// Copies vertices and triangles with the paint they already have. `other` must be a different
// builder, as its arrays are read while these grow, and `transform` must be invertible for the
// normals.
void Builder::Append(const Builder& other, const Mat4& transform) {
  const glm::mat3 normal_matrix = glm::inverseTranspose(glm::mat3(transform));
  // A mirror, such as a scale of (-1, 1, 1), has a negative determinant and turns triangles inside
  // out, so two corners are swapped to turn them back.
  const bool flips = glm::determinant(glm::mat3(transform)) < 0;
  const uint32_t offset = static_cast<uint32_t>(mesh_.positions.size());
  const Mesh& from = other.mesh_;
  for (size_t n = 0; n < from.positions.size(); ++n) {
    mesh_.positions.push_back(Vec3{transform * engine::Vec4{from.positions[n], 1}});
    mesh_.normals.push_back(glm::normalize(normal_matrix * from.normals[n]));
    mesh_.uvs.push_back(from.uvs[n]);
  }
  for (size_t n = 0; n < from.indices.size(); n += 3) {
    const uint32_t a = from.indices[n] + offset;
    const uint32_t b = from.indices[n + 1] + offset;
    const uint32_t c = from.indices[n + 2] + offset;
    if (flips) {
      mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
    } else {
      mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
  }
}

std::shared_ptr<Mesh> Builder::Take() {
  auto mesh = std::make_shared<Mesh>(std::move(mesh_));
  mesh_ = Mesh{};
  return mesh;
}

// Both levels share one set of vertex arrays, the far vertices behind the near ones, and have
// separate index lists. With 100 near vertices, far index 7 becomes 107. `far` is left empty too.
std::shared_ptr<Mesh> Builder::TakeWithFar(Builder& far) {
  std::shared_ptr<Mesh> mesh = Take();
  const Mesh few = std::move(far.mesh_);
  far.mesh_ = Mesh{};
  const auto offset = static_cast<uint32_t>(mesh->positions.size());
  mesh->positions.insert(mesh->positions.end(), few.positions.begin(), few.positions.end());
  mesh->normals.insert(mesh->normals.end(), few.normals.begin(), few.normals.end());
  mesh->uvs.insert(mesh->uvs.end(), few.uvs.begin(), few.uvs.end());
  mesh->colors.insert(mesh->colors.end(), few.colors.begin(), few.colors.end());
  mesh->far_indices.reserve(few.indices.size());
  for (const uint32_t index : few.indices) mesh->far_indices.push_back(index + offset);
  mesh->far_submesh_starts = few.submesh_starts;
  return mesh;
}

// Walks the sorted points forward for the lower edge and back for the upper, dropping the last
// point kept while it makes no left turn. Points on a straight edge go too: (0.5, 0) is dropped
// between (0, 0) and (1, 0).
std::vector<Vec2> ConvexOutline(std::span<const Vec2> points) {
  std::vector<Vec2> sorted(points.begin(), points.end());
  std::sort(sorted.begin(), sorted.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  const auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<Vec2> hull(2 * sorted.size());
  size_t k = 0;
  for (const Vec2 p : sorted) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // Begins at the last point but one, as the last already ends the lower edge, which `lower`
  // protects from being popped. The walk ends on the first point again, and the resize takes that
  // copy off.
  for (size_t n = sorted.size() - 1, lower = k + 1; n-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], sorted[n]) <= 0) --k;
    hull[k++] = sorted[n];
  }
  hull.resize(k > 0 ? k - 1 : 0);
  return hull;
}

// Outline points are (z, y), so their x goes into z. A hull of 4 points gives 2 ends and 4 sides:
// 24 vertices and 12 triangles.
std::shared_ptr<Mesh> Prism(std::span<const Vec2> outline_zy, float half_width) {
  const std::vector<Vec2> outline = ConvexOutline(outline_zy);
  const Vec2 middle = Centroid(outline);
  Builder builder;
  const Vec3 inside{0, middle.y, middle.x};
  std::vector<Vec3> left;
  std::vector<Vec3> right;
  for (const Vec2 p : outline) {
    left.push_back({-half_width, p.y, p.x});
    right.push_back({half_width, p.y, p.x});
  }
  builder.Face(left, inside);
  builder.Face(right, inside);
  for (size_t n = 0; n < outline.size(); ++n) {
    const size_t m = (n + 1) % outline.size();
    const Vec3 side[] = {left[n], left[m], right[m], right[n]};
    builder.Face(side, inside);
  }
  return builder.Take();
}

}  // namespace content::models
