#include "engine/physics/hull_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace engine {
namespace {

// A tyre-like hull: two rings of corners, the second turned half a step, so that many directions meet two or more
// corners that are exactly as far.
std::vector<btVector3> Tyre(int segments) {
  std::vector<btVector3> points;
  for (int ring = 0; ring < 2; ++ring) {
    for (int k = 0; k < segments; ++k) {
      const double angle = 2 * SIMD_PI * (k + (ring == 0 ? 0 : 0.5)) / segments;
      points.emplace_back(ring == 0 ? -0.18 : 0.18, 0.41 * std::cos(angle), 0.41 * std::sin(angle) + 0.07);
    }
  }
  points.emplace_back(0.2, 0, 0.07);
  points.emplace_back(-0.2, 0, 0.07);
  return points;
}

// The cells are only a shorter search: every direction finds the corner that the plain hull finds, first of equals
// included, through both of the ways in that the contact search takes.
TEST(HullShape, FindsTheSameCornerAsThePlainHullForEveryDirection) {
  for (const int segments : {8, 31, 32}) {
    const std::vector<btVector3> points = Tyre(segments);
    btConvexHullShape plain;
    for (const btVector3& point : points) plain.addPoint(point, false);
    plain.recalcLocalAabb();
    const HullShape fast(points);
    ASSERT_EQ(fast.getNumPoints(), plain.getNumPoints());

    std::vector<btVector3> directions;
    for (int x = -2; x <= 2; ++x) {
      for (int y = -2; y <= 2; ++y) {
        for (int z = -2; z <= 2; ++z)
          directions.emplace_back(x * 0.25, y * 0.25, z * 0.25);  // axes, cell borders, zero
      }
    }
    std::mt19937 random(7);
    std::normal_distribution<double> normal;
    for (int k = 0; k < 20000; ++k) {
      const btVector3 direction{normal(random), normal(random), normal(random)};
      directions.push_back(direction * std::pow(10.0, k % 9 - 4));
    }
    directions.emplace_back(1e-300, 0, 0);
    directions.emplace_back(std::nan(""), 1, 0);
    for (const btVector3& direction : directions) {
      const btVector3 expected = plain.localGetSupportVertexWithoutMarginNonVirtual(direction);
      EXPECT_EQ(fast.localGetSupportVertexWithoutMarginNonVirtual(direction), expected)
          << segments << " corners a ring, along " << direction.x() << " " << direction.y() << " " << direction.z();
      if (!std::isnan(direction.x())) {
        EXPECT_EQ(fast.localGetSupportingVertexWithoutMargin(direction), expected);
      }
    }
    btVector3 low, high, plain_low, plain_high;
    fast.getAabb(btTransform::getIdentity(), low, high);
    plain.getAabb(btTransform::getIdentity(), plain_low, plain_high);
    EXPECT_EQ(low, plain_low);
    EXPECT_EQ(high, plain_high);
    EXPECT_EQ(fast.getMargin(), plain.getMargin());
  }
}

}  // namespace
}  // namespace engine
