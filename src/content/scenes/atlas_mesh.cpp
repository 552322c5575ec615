/*
 * Builds a mesh shape by shape, appending vertices and triangle indices to one growing buffer
 * until Take hands it over. Flat faces get their own vertices and one normal each, so edges stay
 * sharp, while Cylinder and Dome share vertices between neighbouring segments and shade smoothly.
 * Indices count from the start of the whole mesh, so shapes can follow one another in any order,
 * split by NextSubmesh where the material changes.
 */
#include "content/scenes/atlas_mesh.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace content::scenes {

namespace {

// Maps 0..1 across the face into the rectangle: with min (0.5, 0) and max (1, 0.5), u 0.5 and v 1
// give (0.75, 0.5).
Vec2 At(const UvRect& uv, float u, float v) {
  return uv.min + (uv.max - uv.min) * Vec2{u, v};
}

}  // namespace

uint32_t AtlasMesh::Vertex(Vec3 position, Vec3 normal, Vec2 uv) {
  mesh_.positions.push_back(position);
  mesh_.normals.push_back(normal);
  mesh_.uvs.push_back(uv);
  return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

// The normal comes from a, b and c alone, so those must not lie on one line, and d should lie in
// their plane.
void AtlasMesh::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, UvRect uv) {
  Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  // A normal that points towards `inside` is turned round, and the winding below with it, so
  // callers may list corners either way round. Box's back face, for one, crosses to +z but lies on
  // the -z side, so it flips.
  const bool flipped = glm::dot(normal, (a + c) * 0.5f - inside) < 0;
  if (flipped) normal = -normal;
  const uint32_t ia = Vertex(a, normal, At(uv, 0, 0));
  const uint32_t ib = Vertex(b, normal, At(uv, 1, 0));
  const uint32_t ic = Vertex(c, normal, At(uv, 1, 1));
  const uint32_t id = Vertex(d, normal, At(uv, 0, 1));
  if (flipped) {
    mesh_.indices.insert(mesh_.indices.end(), {ia, ic, ib, ia, id, ic});
  } else {
    mesh_.indices.insert(mesh_.indices.end(), {ia, ib, ic, ia, ic, id});
  }
}

void AtlasMesh::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, UvRect uv) {
  Vec3 normal = glm::normalize(glm::cross(b - a, c - a));
  const bool flipped = glm::dot(normal, (a + b + c) / 3.0f - inside) < 0;
  if (flipped) normal = -normal;
  const uint32_t ia = Vertex(a, normal, At(uv, 0, 0));
  const uint32_t ib = Vertex(b, normal, At(uv, 1, 0));
  const uint32_t ic = Vertex(c, normal, At(uv, 0.5f, 1));
  if (flipped) {
    mesh_.indices.insert(mesh_.indices.end(), {ia, ic, ib});
  } else {
    mesh_.indices.insert(mesh_.indices.end(), {ia, ib, ic});
  }
}

void AtlasMesh::Box(Vec3 center, Vec3 size, UvRect uv, bool with_bottom) {
  const Vec3 h = size * 0.5f;
  const auto p = [&](float x, float y, float z) { return center + Vec3{x * h.x, y * h.y, z * h.z}; };
  Quad(p(-1, -1, -1), p(1, -1, -1), p(1, 1, -1), p(-1, 1, -1), center, uv);  // back
  Quad(p(1, -1, 1), p(-1, -1, 1), p(-1, 1, 1), p(1, 1, 1), center, uv);      // front
  Quad(p(-1, -1, 1), p(-1, -1, -1), p(-1, 1, -1), p(-1, 1, 1), center, uv);  // left
  Quad(p(1, -1, -1), p(1, -1, 1), p(1, 1, 1), p(1, 1, -1), center, uv);      // right
  Quad(p(-1, 1, -1), p(1, 1, -1), p(1, 1, 1), p(-1, 1, 1), center, uv);      // top
  if (with_bottom) Quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), center, uv);
}

// Only the wall is built, without caps; `segments` must be above zero.
void AtlasMesh::Cylinder(Vec3 base, float radius, float height, int segments, UvRect uv) {
  const uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
  // One column more than there are segments: the last repeats the first's position, but with u at
  // 1 rather than 0, so the texture closes without running backwards.
  for (int s = 0; s <= segments; ++s) {
    const float share = static_cast<float>(s) / static_cast<float>(segments);
    const float angle = share * 2 * std::numbers::pi_v<float>;
    const Vec3 normal{std::sin(angle), 0, std::cos(angle)};
    Vertex(base + normal * radius, normal, At(uv, share, 0));
    Vertex(base + normal * radius + Vec3{0, height, 0}, normal, At(uv, share, 1));
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    const uint32_t a = first + 2 * s;
    // a and a + 1 are the bottom and top at this angle, a + 2 and a + 3 at the next.
    mesh_.indices.insert(mesh_.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
  }
}

void AtlasMesh::Dome(Vec3 base, float radius, float height, int segments, UvRect uv) {
  constexpr int kRings = 6;
  const uint32_t first = static_cast<uint32_t>(mesh_.positions.size());
  for (int r = 0; r <= kRings; ++r) {
    const float up = static_cast<float>(r) / kRings * std::numbers::pi_v<float> / 2;
    for (int s = 0; s <= segments; ++s) {
      const float share = static_cast<float>(s) / static_cast<float>(segments);
      const float angle = share * 2 * std::numbers::pi_v<float>;
      const Vec3 out{std::sin(angle) * std::cos(up), std::sin(up), std::cos(angle) * std::cos(up)};
      const Vec3 point = base + Vec3{out.x * radius, out.y * height, out.z * radius};
      // Dividing by the radii keeps the normal square to a squashed or stretched dome; both must
      // be nonzero.
      Vertex(point, glm::normalize(Vec3{out.x / radius, out.y / height, out.z / radius}),
             At(uv, share, static_cast<float>(r) / kRings));
    }
  }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < kRings; ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      const uint32_t a = first + r * row + s;
      // In the top ring all points meet, so the second triangle of each cell there has practically
      // no area.
      mesh_.indices.insert(mesh_.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
    }
  }
}

void AtlasMesh::NextSubmesh() {
  // Marks the current index count as the start, so call it between shapes: after a single Quad it
  // records 6.
  mesh_.submesh_starts.push_back(static_cast<uint32_t>(mesh_.indices.size()));
}

std::shared_ptr<Mesh> AtlasMesh::Take() {
  auto mesh = std::make_shared<Mesh>(std::move(mesh_));
  // A moved-from mesh has no dependable contents, so a fresh one lets the builder start again.
  mesh_ = Mesh{};
  return mesh;
}

}  // namespace content::scenes
