/*
 * Derives a mesh's bounds and vertex normals from its positions and triangles.
 */
#include "engine/render/mesh.h"

namespace engine {

Bounds Mesh::ComputeBounds() const {
  Bounds bounds;
  for (const Vec3& position : positions) bounds.Include(position);
  return bounds;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3{0});
  for (size_t first = 0; first + 2 < indices.size(); first += 3) {
    const Vec3 a = positions[indices[first]];
    // Its length is twice the triangle's area, so larger triangles count for more in the sum.
    const Vec3 weighted_normal = glm::cross(positions[indices[first + 1]] - a, positions[indices[first + 2]] - a);
    for (size_t corner = first; corner < first + 3; ++corner) normals[indices[corner]] += weighted_normal;
  }
  // A vertex in no triangle, or whose sum cancels out, has no direction to normalise and points
  // up.
  for (Vec3& normal : normals) normal = glm::length(normal) > 0 ? glm::normalize(normal) : kUp;
  MarkChanged();
}

}  // namespace engine
