#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine {

// Triangles. The front of triangle (a, b, c) is the side that cross(b - a, c - a) points to; backs are not drawn.
class Mesh {
 public:
  // One entry a vertex in each list. `uvs` and `colors` may be left empty.
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;      // (0, 0) is the bottom left of a texture
  std::vector<Color> colors;  // multiplies the material's colour; alpha scales its gloss

  std::vector<uint32_t> indices;
  // For a mesh of several materials: where in `indices` the second, third, ... begin.
  std::vector<uint32_t> submesh_starts;
  // Fewer triangles, for when the mesh is small on screen, as its maker built them: they may use vertices that the
  // whole mesh leaves out. With none given, the drawing makes its own where that is worth it.
  std::vector<uint32_t> far_indices;
  std::vector<uint32_t> far_submesh_starts;

  Bounds ComputeBounds() const;
  // Each vertex gets the mean normal of its triangles.
  void RecalculateNormals();

  // To be called after changing a mesh that may have been drawn.
  void MarkChanged() { ++version_; }
  uint32_t Version() const { return version_; }

 private:
  uint32_t version_ = 0;
};

}  // namespace engine
