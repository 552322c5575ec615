// Triggers only need to know what they overlap: no contact points, no depths, no normals. A pair with a trigger on
// either side is tested here, collider by collider, in place of the simulation's full contact search.

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/world.h"

namespace engine {
namespace {

// One collider of a party, where it stands in the world.
struct Piece {
  Collider::State* collider;
  const btCollisionShape* shape;
  btTransform transform;
};

bool AabbsMeet(const btCollisionShape& a, const btTransform& at_a, const btCollisionShape& b, const btTransform& at_b) {
  btVector3 low_a, high_a, low_b, high_b;
  a.getAabb(at_a, low_a, high_a);
  b.getAabb(at_b, low_b, high_b);
  return TestAabbAgainstAabb2(low_a, high_a, low_b, high_b);
}

// Two convex shapes, each with its margin round it, as the simulation sees them.
bool ConvexOverlap(const btConvexShape& a, const btTransform& at_a, const btConvexShape& b, const btTransform& at_b) {
  btGjkEpaSolver2::sResults results;
  const btVector3 guess = at_b.getOrigin() - at_a.getOrigin();
  if (btGjkEpaSolver2::Distance(&a, at_a, &b, at_b, guess, results)) {
    return results.distance <= a.getMargin() + b.getMargin();
  }
  if (results.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  // Distance gave up on the cores: ask the full test.
  return btGjkEpaSolver2::Penetration(&a, at_a, &b, at_b, guess, results);
}

// Two boxes, corners and all, by their separating axes: the simulation's own test of two boxes is exact, where the
// rounded cores that the convex test goes by would miss a corner just inside.
bool BoxesOverlap(const btBoxShape& a, const btTransform& at_a, const btBoxShape& b, const btTransform& at_b) {
  constexpr double kParallel = 1e-9;  // keeps the axes across two parallel edges from reading as separating
  const btVector3 half_a = a.getHalfExtentsWithMargin();
  const btVector3 half_b = b.getHalfExtentsWithMargin();
  const btMatrix3x3& turn_a = at_a.getBasis();
  const btMatrix3x3& turn_b = at_b.getBasis();
  // B's axes in A's frame, and the way from A's middle to B's.
  const btMatrix3x3 turn = turn_a.transposeTimes(turn_b);
  btMatrix3x3 size;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) size[i][j] = std::abs(turn[i][j]) + kParallel;
  }
  const btVector3 way = turn_a.transpose() * (at_b.getOrigin() - at_a.getOrigin());
  for (int i = 0; i < 3; ++i) {
    const double reach_b = half_b[0] * size[i][0] + half_b[1] * size[i][1] + half_b[2] * size[i][2];
    if (std::abs(way[i]) > half_a[i] + reach_b) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const double reach_a = half_a[0] * size[0][j] + half_a[1] * size[1][j] + half_a[2] * size[2][j];
    const double along = way[0] * turn[0][j] + way[1] * turn[1][j] + way[2] * turn[2][j];
    if (std::abs(along) > reach_a + half_b[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const double reach_a = half_a[i1] * size[i2][j] + half_a[i2] * size[i1][j];
      const double reach_b = half_b[j1] * size[i][j2] + half_b[j2] * size[i][j1];
      const double along = way[i2] * turn[i1][j] - way[i1] * turn[i2][j];
      if (std::abs(along) > reach_a + reach_b) return false;
    }
  }
  return true;
}

// Whether any of a mesh's triangles near a convex shape overlaps it.
class TriangleProbe final : public btTriangleCallback {
 public:
  TriangleProbe(const btConvexShape& convex, const btTransform& at_convex, const btTransform& at_mesh, double margin)
      : convex_(convex), at_convex_(at_convex), at_mesh_(at_mesh), margin_(margin) {}

  void processTriangle(btVector3* corners, int /*part*/, int /*index*/) override {
    if (found) return;
    btTriangleShape triangle(corners[0], corners[1], corners[2]);
    triangle.setMargin(margin_);
    found = ConvexOverlap(convex_, at_convex_, triangle, at_mesh_);
  }

  bool found = false;

 private:
  const btConvexShape& convex_;
  const btTransform& at_convex_;
  const btTransform& at_mesh_;
  double margin_;
};

bool ConcaveOverlap(const btConcaveShape& mesh, const btTransform& at_mesh, const btConvexShape& convex,
                    const btTransform& at_convex) {
  btVector3 low, high;
  convex.getAabb(at_mesh.inverse() * at_convex, low, high);
  TriangleProbe probe(convex, at_convex, at_mesh, mesh.getMargin());
  mesh.processAllTriangles(&probe, low, high);
  return probe.found;
}

// Whether a convex shape reaches into the core of a box: a corner of a hull, or the middle of any other shape, lies
// inside it. The convex test would find the two cores overlapping then; a trigger over a lane holds most of what drives
// on it, and this spares it that test.
bool ReachesIntoBox(const btBoxShape& box, const btTransform& at_box, const btConvexShape& shape,
                    const btTransform& at_shape) {
  const btVector3 core = box.getHalfExtentsWithoutMargin();
  const auto inside = [&core](const btVector3& point) {
    return std::abs(point.x()) < core.x() && std::abs(point.y()) < core.y() && std::abs(point.z()) < core.z();
  };
  const btTransform in_box = at_box.inverseTimes(at_shape);
  const auto* hull_shape = dynamic_cast<const btConvexHullShape*>(&shape);
  if (hull_shape == nullptr) return inside(in_box.getOrigin());
  const btConvexHullShape& hull = *hull_shape;
  const btVector3& scale = hull.getLocalScalingNV();
  for (int k = 0; k < hull.getNumPoints(); ++k) {
    if (inside(in_box * (hull.getUnscaledPoints()[k] * scale))) return true;
  }
  return false;
}

bool ShapesOverlap(const Piece& a, const Piece& b) {
  if (!AabbsMeet(*a.shape, a.transform, *b.shape, b.transform)) return false;
  const bool a_box = a.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
  const bool b_box = b.shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
  if (a_box && b_box) {
    return BoxesOverlap(*static_cast<const btBoxShape*>(a.shape), a.transform, *static_cast<const btBoxShape*>(b.shape),
                        b.transform);
  }
  if (a.shape->isConvex() && b.shape->isConvex()) {
    const auto& convex_a = *static_cast<const btConvexShape*>(a.shape);
    const auto& convex_b = *static_cast<const btConvexShape*>(b.shape);
    if (a_box && ReachesIntoBox(*static_cast<const btBoxShape*>(a.shape), a.transform, convex_b, b.transform)) {
      return true;
    }
    if (b_box && ReachesIntoBox(*static_cast<const btBoxShape*>(b.shape), b.transform, convex_a, a.transform)) {
      return true;
    }
    return ConvexOverlap(convex_a, a.transform, convex_b, b.transform);
  }
  if (a.shape->isConcave() && b.shape->isConvex()) {
    return ConcaveOverlap(*static_cast<const btConcaveShape*>(a.shape), a.transform,
                          *static_cast<const btConvexShape*>(b.shape), b.transform);
  }
  if (a.shape->isConvex() && b.shape->isConcave()) {
    return ConcaveOverlap(*static_cast<const btConcaveShape*>(b.shape), b.transform,
                          *static_cast<const btConvexShape*>(a.shape), a.transform);
  }
  return false;  // two meshes never meet
}

// A party's colliders, each in turn: a trigger or a fixed collider is one, a body's hull is each of its children.
template <typename Visit>
void ForEachPiece(const btCollisionObject& object, const Visit& visit) {
  const auto* party = static_cast<const Party*>(object.getUserPointer());
  if (party->collider != nullptr) {
    visit(Piece{party->collider, party->collider->shape.get(), object.getWorldTransform()});
    return;
  }
  const btCompoundShape& hull = party->body->hull;
  const int children = std::min(hull.getNumChildShapes(), static_cast<int>(party->body->colliders.size()));
  for (int child = 0; child < children; ++child) {
    visit(Piece{party->body->colliders[child], hull.getChildShape(child),
                object.getWorldTransform() * hull.getChildTransform(child)});
  }
}

// Stands in for the simulation's own contact search on a trigger's pair. It keeps the contact store that the search
// would keep, made and let go at the same moments, and finds nothing: what the solver works through, and in which
// order, stays as it was.
class StoreOnly final : public btCollisionAlgorithm {
 public:
  StoreOnly(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* search, bool store_later)
      : btCollisionAlgorithm(info), search_(search), store_later_(store_later) {}

  ~StoreOnly() override {
    search_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(search_);
    if (store_ != nullptr) m_dispatcher->releaseManifold(store_);
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& /*info*/, btManifoldResult* /*result*/) override {
    if (store_later_ && store_ == nullptr) {
      store_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    }
  }

  btScalar calculateTimeOfImpact(btCollisionObject* /*body0*/, btCollisionObject* /*body1*/,
                                 const btDispatcherInfo& /*info*/, btManifoldResult* /*result*/) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    search_->getAllContactManifolds(manifolds);
    if (store_ != nullptr) manifolds.push_back(store_);
  }

 private:
  btCollisionAlgorithm* search_;
  bool store_later_;  // the search makes its store at its first look, not at once
  btPersistentManifold* store_ = nullptr;
};

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {}

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1,
                                                       btPersistentManifold* shared, ebtDispatcherQueryType query) {
  btCollisionAlgorithm* search = btCollisionDispatcher::findAlgorithm(body0, body1, shared, query);
  if (search == nullptr || query != BT_CONTACT_POINT_ALGORITHMS) return search;
  if (!IsTriggerPair(*body0->getCollisionObject(), *body1->getCollisionObject())) return search;
  // A hull's own search looks at its children, each of which comes back here.
  if (body0->getCollisionShape()->isCompound() || body1->getCollisionShape()->isCompound()) return search;
  btCollisionAlgorithmConstructionInfo info(this, 0);
  const bool store_later = dynamic_cast<btConvexConvexAlgorithm*>(search) != nullptr;
  // The pool's slots fit the largest of the simulation's own searches; freeCollisionAlgorithm() takes either.
  const bool fits = static_cast<int>(sizeof(StoreOnly)) <= m_collisionAlgorithmPoolAllocator->getElementSize();
  void* memory = fits ? allocateCollisionAlgorithm(sizeof(StoreOnly)) : btAlignedAlloc(sizeof(StoreOnly), 16);
  return new (memory) StoreOnly(info, search, store_later);
}

bool IsTriggerPair(const btCollisionObject& a, const btCollisionObject& b) {
  const auto is_trigger = [](const btCollisionObject& object) {
    const auto* party = static_cast<const Party*>(object.getUserPointer());
    return party != nullptr && party->collider != nullptr && party->collider->trigger;
  };
  return is_trigger(a) || is_trigger(b);
}

void FindOverlaps(const btCollisionObject& a, const btCollisionObject& b, Notifications& notifications) {
  if (!AabbsMeet(*a.getCollisionShape(), a.getWorldTransform(), *b.getCollisionShape(), b.getWorldTransform())) return;
  // Only the colliders' own objects hear of an overlap: where neither has a behaviour, there is no one to tell.
  const auto heard = [](const Piece& piece) { return !piece.collider->Owner().Behaviours().empty(); };
  ForEachPiece(a, [&](const Piece& piece_a) {
    ForEachPiece(b, [&](const Piece& piece_b) {
      if (!heard(piece_a) && !heard(piece_b)) return;
      if (piece_a.collider->world.IsIgnored(piece_a.collider, piece_b.collider)) return;
      // The step's overlaps are told once, for all its sub-steps together.
      if (notifications.Overlapped(*piece_a.collider, *piece_b.collider)) return;
      if (ShapesOverlap(piece_a, piece_b)) notifications.Overlap(*piece_a.collider, *piece_b.collider);
    });
  });
}

}  // namespace engine
