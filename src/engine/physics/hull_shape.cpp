#include "engine/physics/hull_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Directions shorter than this, or with anything not finite, are searched over every corner.
constexpr double kShortest = 1e-12;
// A corner is kept for a cell unless it falls short of another by more than the rounding of any product could hide.
constexpr double kRoundingShare = 1e-9;
// Each cell names its corners by a 16-bit index: a hull with more is searched over every corner.
constexpr int kMostCellCorners = std::numeric_limits<uint16_t>::max();

// The direction at (u, v) on a face: the face's own axis and sign, then the other two axes in order.
btVector3 OnFace(int face, double u, double v) {
  const int axis = face / 2;
  btVector3 direction;
  direction[axis] = face % 2 == 0 ? 1 : -1;
  direction[(axis + 1) % 3] = u;
  direction[(axis + 2) % 3] = v;
  return direction.normalized();
}

}  // namespace

HullShape::HullShape(const std::vector<btVector3>& points) {
  for (const btVector3& point : points) addPoint(point, false);
  recalcLocalAabb();
  cells_ = SharedCells(getUnscaledPoints(), getNumPoints());
  // The hull's kind is what sends the contact search here rather than to the plain hull's own loop.
  m_shapeType = CUSTOM_POLYHEDRAL_SHAPE_TYPE;
}

std::shared_ptr<const HullShape::Cells> HullShape::MakeCells(const btVector3* corners, int count) {
  constexpr int kCells = Cells::kCells;
  Cells cells;
  btVector3 middle{0, 0, 0};
  for (int k = 0; k < count; ++k) middle += corners[k];
  if (count > 0) middle /= count;
  double reach = 0;
  for (int k = 0; k < count; ++k) reach = std::max(reach, double{(corners[k] - middle).length()});
  const double slack = kRoundingShare * (reach + middle.length() + 1);
  cells.first.push_back(0);
  for (int face = 0; face < 6; ++face) {
    for (int i = 0; i < kCells; ++i) {
      for (int j = 0; j < kCells; ++j) {
        const auto at = [](int n) { return -1 + 2.0 * n / kCells; };
        const btVector3 centre = OnFace(face, (at(i) + at(i + 1)) / 2, (at(j) + at(j + 1)) / 2);
        // Every direction in the cell lies within this angle of its centre: the farthest are its corners.
        double spread = 0;
        for (const int di : {i, i + 1}) {
          for (const int dj : {j, j + 1}) {
            spread =
                std::max(spread, std::acos(std::clamp(double{OnFace(face, at(di), at(dj)).dot(centre)}, -1.0, 1.0)));
          }
        }
        spread = spread * 1.01 + 1e-6;
        // Along a direction of the cell, a corner at angle b from the centre, past the middle, lies at an angle of
        // b - spread to b + spread from it, and reaches its distance times their cosines.
        std::vector<double> least(static_cast<size_t>(count));
        std::vector<double> most(static_cast<size_t>(count));
        double best_least = -BT_LARGE_FLOAT;
        for (int k = 0; k < count; ++k) {
          const btVector3 out = corners[k] - middle;
          const double angle = std::atan2(double{out.cross(centre).length()}, double{out.dot(centre)});
          least[k] = out.length() * std::cos(std::min(angle + spread, SIMD_PI));
          most[k] = out.length() * std::cos(std::max(angle - spread, 0.0));
          best_least = std::max(best_least, least[k]);
        }
        for (int k = 0; k < count; ++k) {
          if (most[k] >= best_least - slack) cells.corners.push_back(static_cast<uint16_t>(k));
        }
        cells.first.push_back(static_cast<uint32_t>(cells.corners.size()));
      }
    }
  }
  return std::make_shared<const Cells>(std::move(cells));
}

std::shared_ptr<const HullShape::Cells> HullShape::SharedCells(const btVector3* corners, int count) {
  std::vector<std::array<double, 3>> key;
  for (int k = 0; k < count; ++k) key.push_back({corners[k].x(), corners[k].y(), corners[k].z()});
  static std::mutex guard;
  static std::map<std::vector<std::array<double, 3>>, std::weak_ptr<const Cells>> made;
  const std::lock_guard lock(guard);
  std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
  if (const auto found = made.find(key); found != made.end()) return found->second.lock();
  std::shared_ptr<const Cells> cells = MakeCells(corners, count);
  made.emplace(std::move(key), cells);
  return cells;
}

// Asked for in every corner search, so kept where the compiler can fold it into the search.
[[gnu::always_inline]] inline int HullShape::Cells::CellOf(const btVector3& direction) {
  const double x = direction.x(), y = direction.y(), z = direction.z();
  const double ax = std::abs(x), ay = std::abs(y), az = std::abs(z);
  // The nearest axis as closestAxis() finds it, then the other two axes in order after it.
  const auto on = [](int axis, double component, double along, double u, double v) {
    const auto cell = [along](double across) {
      return std::clamp(static_cast<int>((across / along + 1) * (0.5 * kCells)), 0, kCells - 1);
    };
    const int face = axis * 2 + (component >= 0 ? 0 : 1);
    return (face * kCells + cell(u)) * kCells + cell(v);
  };
  if (ax < ay) return ay < az ? on(2, z, az, x, y) : on(1, y, ay, z, x);
  return ax < az ? on(2, z, az, x, y) : on(0, x, ax, y, z);
}

bool HullShape::SearchesEveryCorner(const btVector3& direction) const {
  const double length = direction.length2();
  // Neither too short nor past the largest finite length, nor NaN, which fails both.
  const bool searchable = length > kShortest * kShortest && length <= std::numeric_limits<double>::max();
  return !searchable || getNumPoints() > kMostCellCorners;
}

// As the plain hull searches: the first corner whose product with the direction is the greatest.
int HullShape::Farthest(const btVector3& direction) const {
  const btVector3* corners = getUnscaledPoints();
  int best = -1;
  double most = -SIMD_INFINITY;
  if (SearchesEveryCorner(direction)) {
    for (int k = 0; k < getNumPoints(); ++k) {
      const double reach = corners[k].dot(direction);
      if (reach > most) {
        most = reach;
        best = k;
      }
    }
    return std::max(best, 0);
  }
  // Without branches: which corner wins is as hard to foretell as a coin.
  const uint32_t* first = &cells_->first[Cells::CellOf(direction)];
  const uint16_t* const end = cells_->corners.data() + first[1];
  for (const uint16_t* n = cells_->corners.data() + first[0]; n != end; ++n) {
    const int k = *n;
    const double reach = corners[k].dot(direction);
    const bool further = reach > most;
    most = further ? reach : most;
    best = further ? k : best;
  }
  return std::max(best, 0);
}

btVector3 HullShape::FarthestMiddle(const btVector3& direction, double tolerance) const {
  if (getNumPoints() == 0) return {0, 0, 0};
  const btVector3 scaled = direction * getLocalScalingNV();
  const btVector3* corners = getUnscaledPoints();
  const int best = Farthest(scaled);
  const double most = corners[best].dot(scaled);
  const double reach = tolerance * scaled.length();
  btVector3 sum{0, 0, 0};
  int count = 0;
  const auto take = [&](int k) {
    if (corners[k].dot(scaled) >= most - reach) {
      sum += corners[k];
      ++count;
    }
  };
  if (SearchesEveryCorner(scaled)) {
    for (int k = 0; k < getNumPoints(); ++k) take(k);
  } else {
    const int cell = Cells::CellOf(scaled);
    for (uint32_t n = cells_->first[cell]; n < cells_->first[cell + 1]; ++n) take(cells_->corners[n]);
  }
  if (count == 0) return corners[best] * getLocalScalingNV();
  return sum / count * getLocalScalingNV();
}

btVector3 HullShape::localGetSupportingVertexWithoutMargin(const btVector3& direction) const {
  if (getNumPoints() == 0) return {0, 0, 0};
  return getUnscaledPoints()[Farthest(direction * getLocalScalingNV())] * getLocalScalingNV();
}

}  // namespace engine
