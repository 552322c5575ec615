#pragma once

// The contact search between one of our hulls and one triangle of a ground. Only for this folder.

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include <array>

namespace engine {

// A sled's tyres stand on a ground's triangles, a dozen tyres at every sub-step, and the general search walks its way
// to each answer. Here the hull's lowest point (the middle of its lowest edge or face, where several corners are as
// low) is found first, against the triangle's face:
// - a hull wholly above the face, or wholly beyond one of its edges, by more than a contact is kept at, meets nothing;
// - a lowest point inside all three edges is the hull's nearest to the triangle, and the face's normal the way between
//   them: that is the contact;
// - otherwise the nearest point is on an edge, and the general search finds it, starting from the triangle's corner
//   nearest the lowest point.
class HullTriangleAlgorithm final : public btConvexConvexAlgorithm {
 public:
  using btConvexConvexAlgorithm::btConvexConvexAlgorithm;

  void processCollision(const btCollisionObjectWrapper* hull, const btCollisionObjectWrapper* triangle,
                        const btDispatcherInfo& info, btManifoldResult* result) override;

  struct CreateFunc final : public btConvexConvexAlgorithm::CreateFunc {
    using btConvexConvexAlgorithm::CreateFunc::CreateFunc;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* hull,
                                                   const btCollisionObjectWrapper* triangle) override;
  };

 private:
  // The general search, with the triangle's corners turned so that it starts from `first`.
  void SearchFrom(int first, const btCollisionObjectWrapper* hull, const btCollisionObjectWrapper* triangle,
                  const btDispatcherInfo& info, btManifoldResult* result);
};

}  // namespace engine
