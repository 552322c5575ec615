/*
 * Finds the nearest collider along a ray, for general raycasts and for the ground under a wheel.
 * Raycast() and GroundBelow() first call Rebuild(), then turn their question into two end points
 * for CastRay(), which does not rebuild by itself. Bullet hands each candidate to NearestHit,
 * which filters it and keeps the closest. Distances travel as fractions of the ray's length, so
 * they mean something only together with its end points.
 */
#include <algorithm>

#include "engine/physics/world.h"

namespace engine {
namespace {

// A hit this near the start means that the ray starts inside.
constexpr double kInsideFraction = 1e-7;
// How far a ray of no stated length reaches.
constexpr double kLongestRay = 1e5;

// A triangle mesh is a surface without an inside, so a hit right at the ray's start counts as
// real.
bool IsSolidGround(const Collider::State& collider) {
  return collider.kind == ShapeKind::kMesh && collider.mesh_shape == MeshShape::kTriangles;
}

class NearestHit final : public btCollisionWorld::RayResultCallback {
 public:
  NearestHit(const btVector3& from, const btVector3& to, const std::vector<RigidBody::State*>& skip)
      : from_(from), to_(to), skip_(skip) {}

  // Replaces Bullet's own filter without calling it, so collision groups and masks have no say in
  // rays.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* party =
        static_cast<const Party*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    if (party == nullptr) return false;
    if (party->collider != nullptr && party->collider->trigger) return false;
    return party->body == nullptr || std::ranges::find(skip_, party->body) == skip_.end();
  }

  // Bullet reports hits in no set order of distance. A rejected hit returns the current closest
  // fraction, so the search goes on as far as before.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
    const auto* party = static_cast<const Party*>(result.m_collisionObject->getUserPointer());
    Collider::State* collider = party->collider;
    if (collider == nullptr && result.m_localShapeInfo != nullptr) {
      // For a compound shape, Bullet puts the child's index here. It finds the right collider only
      // while `colliders` keeps the order of the hull's children.
      const int child = result.m_localShapeInfo->m_triangleIndex;
      const auto& colliders = party->body->colliders;
      if (child >= 0 && child < static_cast<int>(colliders.size())) collider = colliders[child];
    }
    if (collider == nullptr || collider->Owner().layer == kIgnoreRaycastLayer) return m_closestHitFraction;
    // The limit scales with the ray: on one of 1e5 it is 0.01, on one of 10 it is 1e-6.
    if (result.m_hitFraction <= kInsideFraction && !IsSolidGround(*collider)) return m_closestHitFraction;
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    // hasHit() goes by this pointer; without it CastRay() would report nothing.
    m_collisionObject = result.m_collisionObject;
    hit.fraction = result.m_hitFraction;
    hit.point = from_.lerp(to_, result.m_hitFraction);
    // Only the rotation is applied, since a normal is a direction and has no position.
    hit.normal = normal_in_world ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hit.normal.safeNormalize();
    hit.collider = collider;
    hit.object = result.m_collisionObject;
    return m_closestHitFraction;
  }

  RayResult hit;

 private:
  btVector3 from_;
  btVector3 to_;
  const std::vector<RigidBody::State*>& skip_;
};

}  // namespace

std::optional<RayResult> PhysicsWorld::CastRay(const btVector3& from, const btVector3& to,
                                               const std::vector<RigidBody::State*>& skip) const {
  NearestHit nearest(from, to, skip);
  world_->rayTest(from, to, nearest);
  if (!nearest.hasHit()) return std::nullopt;
  return nearest.hit;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float max_distance) {
  Rebuild();
  // The ray needs a finite end, as hits are measured in fractions of it. With a length of 40, a
  // fraction of 0.25 is a distance of 10.
  const double length = std::isinf(max_distance) ? kLongestRay : double{max_distance};
  const btVector3 from = ToBt(ray.origin);
  const std::optional<RayResult> hit = CastRay(from, from + ToBt(glm::normalize(ray.direction)) * length);
  if (!hit) return std::nullopt;
  return RaycastHit{FromBt(hit->point), FromBt(hit->normal), static_cast<float>(hit->fraction * length),
                    &hit->collider->component};
}

std::optional<RayResult> PhysicsWorld::GroundBelow(WheelCollider::State& wheel, double above, double beyond) {
  Rebuild();
  const Pose top = wheel.Owner().WorldPose();
  const btVector3 origin = ToBt(top.position);
  const btVector3 up = ToBt(top.rotation * kUp);
  // The ray starts `above` over the wheel's origin. With suspension 0.3, radius 0.4, `beyond` 0.1
  // and `above` 0.5 it is 1.3 long, so a fraction of 0.5 lies 0.15 below the origin.
  const double reach = wheel.component.suspension_distance + wheel.component.radius + beyond;
  std::vector<RigidBody::State*> own;
  // The ray must not hit the car it belongs to. A filled vehicle list is used as it stands; a
  // wheel without a body skips nothing.
  if (wheel.body != nullptr) own = wheel.body->vehicle.empty() ? std::vector{wheel.body} : wheel.body->vehicle;
  return CastRay(origin + up * above, origin - up * reach, own);
}

}  // namespace engine
