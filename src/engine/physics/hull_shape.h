#pragma once

// A convex hull whose farthest corner along a direction is found among a few corners in place of all of them. Only for
// this folder.

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// The same shape, the same corner for every direction, and the same first corner where several are as far: only the
// search is shorter. Each direction falls in a cell of a cube's faces, and each cell keeps the corners that can be the
// farthest for some direction within it, in their own order. The contact search asks for corners many times for each
// pair of shapes, so it reaches the hull through the general shape's way in, not the plain hull's.
class HullShape final : public btConvexHullShape {
 public:
  // Takes the points as they are, with no scaling of their own.
  explicit HullShape(const std::vector<btVector3>& points);

  btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override;
  // The middle of the corners that come within `tolerance` of the farthest along the direction: the point of the hull
  // farthest that way, and where a flat face or an edge is farthest, the middle of it.
  btVector3 FarthestMiddle(const btVector3& direction, double tolerance) const;

 private:
  struct Cells {
    static constexpr int kCells = 16;  // along each side of each face
    static int CellOf(const btVector3& direction);

    std::vector<uint32_t> first;  // for each cell, where its corners start; one more at the end
    std::vector<uint16_t> corners;
  };
  static std::shared_ptr<const Cells> MakeCells(const btVector3* corners, int count);
  static std::shared_ptr<const Cells> SharedCells(const btVector3* corners, int count);

  // Directions too short or not finite, and hulls too big for the cells, are searched over every corner.
  bool SearchesEveryCorner(const btVector3& direction) const;
  int Farthest(const btVector3& direction) const;

  // Shared by every hull of the same points, such as a sled's twelve tyres: built once, and kept warm together.
  std::shared_ptr<const Cells> cells_;
};

}  // namespace engine
