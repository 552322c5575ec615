#include "engine/physics/hull_triangle.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <cmath>

#include "engine/physics/hull_shape.h"

namespace engine {
namespace {

// Units of gap beyond the search's own reach before a pair is left out: far more than any rounding, far less than
// anything that the simulation could feel.
constexpr double kSlack = 1e-6;
// Units within which corners count as equally low: the bottom of a tyre's tread is a line across it.
constexpr double kLevel = 1e-6;
// A hull's core whose lowest point is nearer the face's plane than this, or past it, is left to the general search.
constexpr double kLeastHeight = 1e-4;

}  // namespace

void HullTriangleAlgorithm::processCollision(const btCollisionObjectWrapper* hull_wrap,
                                             const btCollisionObjectWrapper* triangle_wrap,
                                             const btDispatcherInfo& info, btManifoldResult* result) {
  const btPersistentManifold* manifold = getManifold();
  const auto& triangle = *static_cast<const btTriangleShape*>(triangle_wrap->getCollisionShape());
  const btTransform& hull_pose = hull_wrap->getWorldTransform();
  const btTransform into_hull = hull_pose.inverseTimes(triangle_wrap->getWorldTransform());
  const std::array<btVector3, 3> corners{into_hull * triangle.m_vertices1[0], into_hull * triangle.m_vertices1[1],
                                         into_hull * triangle.m_vertices1[2]};
  btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
  if (manifold == nullptr || !(normal.length2() > 0) || !std::isfinite(normal.length2())) {
    btConvexConvexAlgorithm::processCollision(hull_wrap, triangle_wrap, info, result);
    return;
  }
  result->setPersistentManifold(const_cast<btPersistentManifold*>(manifold));
  normal.normalize();
  if (normal.dot(corners[0]) > 0) normal = -normal;  // the face as seen from the hull's middle
  const auto& hull = *static_cast<const HullShape*>(hull_wrap->getCollisionShape());
  const double margins = hull.getMargin() + triangle.getMargin();
  const double keep = manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
  const btVector3 lowest = hull.FarthestMiddle(-normal, kLevel);
  const double height = normal.dot(lowest - corners[0]);
  if (height - margins > keep + kSlack) return;

  bool inside = height > kLeastHeight;
  for (int edge = 0; edge < 3; ++edge) {
    const btVector3& from = corners[edge];
    // Out from the edge, away from the corner across from it.
    btVector3 out = (corners[(edge + 1) % 3] - from).cross(normal);
    if (!(out.length2() > 0)) continue;
    out.normalize();
    if (out.dot(corners[(edge + 2) % 3] - from) > 0) out = -out;
    if (out.dot(lowest - from) <= 0) continue;
    inside = false;
    if (out.dot(hull.localGetSupportingVertexWithoutMargin(-out) - from) - margins > keep + kSlack) return;
  }
  if (!inside) {
    int first = 0;
    for (int k = 1; k < 3; ++k) {
      if ((corners[k] - lowest).length2() < (corners[first] - lowest).length2()) first = k;
    }
    SearchFrom(first, hull_wrap, triangle_wrap, info, result);
    return;
  }
  // Kept as the general search keeps a contact: nearer than both margins and the manifold's reach.
  const double distance = height - margins;
  const double most = margins + keep;
  if (distance >= 0 && distance * distance >= most * most) return;
  const btVector3 up = hull_pose.getBasis() * normal;
  const btVector3 on_face = hull_pose * (lowest - normal * height);
  result->addContactPoint(up, on_face + up * triangle.getMargin(), distance);
}

void HullTriangleAlgorithm::SearchFrom(int first, const btCollisionObjectWrapper* hull_wrap,
                                       const btCollisionObjectWrapper* triangle_wrap, const btDispatcherInfo& info,
                                       btManifoldResult* result) {
  if (first == 0) {
    btConvexConvexAlgorithm::processCollision(hull_wrap, triangle_wrap, info, result);
    return;
  }
  const auto& triangle = *static_cast<const btTriangleShape*>(triangle_wrap->getCollisionShape());
  btTriangleShape turned(triangle.m_vertices1[first], triangle.m_vertices1[(first + 1) % 3],
                         triangle.m_vertices1[(first + 2) % 3]);
  turned.setMargin(triangle.getMargin());
  const btCollisionObjectWrapper wrap(triangle_wrap->m_parent, &turned, triangle_wrap->getCollisionObject(),
                                      triangle_wrap->getWorldTransform(), triangle_wrap->m_partId,
                                      triangle_wrap->m_index);
  btConvexConvexAlgorithm::processCollision(hull_wrap, &wrap, info, result);
}

btCollisionAlgorithm* HullTriangleAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* hull,
    const btCollisionObjectWrapper* triangle) {
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(HullTriangleAlgorithm));
  return new (memory) HullTriangleAlgorithm(info.m_manifold, info, hull, triangle, m_pdSolver,
                                            m_numPerturbationIterations, m_minimumPointsPerturbationThreshold);
}

}  // namespace engine
