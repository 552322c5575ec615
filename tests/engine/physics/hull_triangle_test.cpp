#include "engine/physics/hull_triangle.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/hull_shape.h"

namespace engine {
namespace {

// A tyre lying across x, as a sled's are: two rings of corners round it, so that its lowest is an edge across its
// tread.
std::vector<btVector3> Tyre() {
  std::vector<btVector3> points;
  for (const double x : {-0.18, 0.18}) {
    for (int k = 0; k < 24; ++k) {
      const double angle = 2 * SIMD_PI * k / 24;
      points.emplace_back(x, 0.45 * std::cos(angle), 0.45 * std::sin(angle));
    }
  }
  return points;
}

struct Found {
  int contacts = 0;
  btVector3 normal{0, 0, 0};  // from the triangle to the tyre
  btVector3 point{0, 0, 0};   // on the triangle
  double distance = 0;
};

// One search of the tyre at `pose` against the triangle, by `Algorithm`, into a fresh manifold.
template <class Algorithm>
Found Search(const btTransform& pose, const std::array<btVector3, 3>& corners) {
  static btDefaultCollisionConfiguration configuration;
  static btCollisionDispatcher dispatcher(&configuration);
  static btGjkEpaPenetrationDepthSolver penetration;
  static const HullShape tyre(Tyre());
  btTriangleShape triangle(corners[0], corners[1], corners[2]);
  triangle.setMargin(0);
  btCollisionObject tyre_object;
  tyre_object.setCollisionShape(const_cast<HullShape*>(&tyre));
  tyre_object.setWorldTransform(pose);
  btCollisionObject ground;
  ground.setCollisionShape(&triangle);
  const btCollisionObjectWrapper tyre_wrap(nullptr, &tyre, &tyre_object, pose, -1, -1);
  const btCollisionObjectWrapper ground_wrap(nullptr, &triangle, &ground, btTransform::getIdentity(), 0, 0);
  btPersistentManifold* manifold = dispatcher.getNewManifold(&tyre_object, &ground);
  btCollisionAlgorithmConstructionInfo info(&dispatcher, 1);
  info.m_manifold = manifold;
  Algorithm search(manifold, info, &tyre_wrap, &ground_wrap, &penetration, 0, 3);
  btManifoldResult result(&tyre_wrap, &ground_wrap);
  search.processCollision(&tyre_wrap, &ground_wrap, btDispatcherInfo{}, &result);
  Found found;
  found.contacts = manifold->getNumContacts();
  if (found.contacts > 0) {
    const btManifoldPoint& point = manifold->getContactPoint(0);
    found.normal = point.m_normalWorldOnB;
    found.point = point.m_positionWorldOnB;
    found.distance = point.getDistance();
  }
  dispatcher.releaseManifold(manifold);
  return found;
}

// Wherever the tyre stands, turned as it rolls and tipped as a sled rocks, over a level triangle, a sloping one and one
// wound the other way round, it finds the contact that the general search finds, or none where that finds none.
TEST(HullTriangle, FindsWhatTheGeneralSearchFinds) {
  const std::array<btVector3, 3> level{btVector3{-4, 0, -4}, btVector3{-4, 0, 4}, btVector3{4, 0, -4}};
  const std::array<btVector3, 3> sloping{btVector3{-4, -0.3, -4}, btVector3{-4, 0.3, 4}, btVector3{4, -0.1, -4}};
  const std::array<btVector3, 3> turned_round{level[0], level[2], level[1]};
  struct Case {
    std::string name;
    btVector3 at;  // the tyre's middle over the level triangle
    double roll;   // radians about its axle
    double tip;    // radians about the way it runs
  };
  const std::vector<Case> cases = {
      {"resting on the face", {-1, 0.47, -1}, 0.1, 0},
      {"pressed into its margin", {-1, 0.43, -1}, 0.3, 0},
      {"tipped onto one side of its tread", {-1, 0.46, -1}, 0.2, 0.05},
      {"just above, within reach", {0.5, 0.5, -2}, 0, 0},
      {"well above", {0, 1.5, 0}, 0.4, 0},
      {"its lowest point just past the long edge", {0.1, 0.46, 0.1}, 0.2, 0},
      {"its lowest point just past a short edge", {-4.1, 0.46, -1}, 0.7, 0},
      {"wholly beyond an edge", {-5.5, 0.46, -1}, 0, 0},
  };
  for (const auto& [name, ground] : std::vector<std::pair<std::string, std::array<btVector3, 3>>>{
           {"level", level}, {"sloping", sloping}, {"wound the other way", turned_round}}) {
    for (const Case& c : cases) {
      btQuaternion turn;
      turn.setEulerZYX(c.tip, 0, c.roll);
      const btVector3 over =
          ground == sloping ? c.at + btVector3{0, 0.1 + 0.025 * c.at.x() + 0.075 * c.at.z(), 0} : c.at;
      const btTransform pose(turn, over);
      const Found general = Search<btConvexConvexAlgorithm>(pose, ground);
      const Found ours = Search<HullTriangleAlgorithm>(pose, ground);
      SCOPED_TRACE(name + " ground, tyre " + c.name);
      ASSERT_EQ(ours.contacts, general.contacts);
      if (general.contacts == 0) continue;
      EXPECT_NEAR(ours.distance, general.distance, 1e-4);
      EXPECT_NEAR(ours.normal.dot(general.normal), 1, 1e-4);
      // Along the tread's lowest edge any point is as near; across it, and in height, the two agree.
      const btVector3 axle = btMatrix3x3(turn) * btVector3{1, 0, 0};
      const btVector3 apart = ours.point - general.point;
      EXPECT_LT((apart - axle * apart.dot(axle)).length(), 1e-3);
      EXPECT_LE(std::abs(apart.dot(axle)), 0.18 + 1e-6);
    }
  }
}

}  // namespace
}  // namespace engine
