#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/physics/hull_shape.h"
#include "engine/physics/world.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// A scale change smaller than this leaves the shape as it is.
constexpr float kScaleTolerance = 1e-5f;

std::unique_ptr<btCollisionShape> Capsule(double radius, double height, Axis axis) {
  if (height <= 2 * radius) return std::make_unique<btSphereShape>(radius);
  const double between = height - 2 * radius;
  switch (axis) {
    case Axis::kX:
      return std::make_unique<btCapsuleShapeX>(radius, between);
    case Axis::kY:
      return std::make_unique<btCapsuleShape>(radius, between);
    case Axis::kZ:
      return std::make_unique<btCapsuleShapeZ>(radius, between);
  }
  return nullptr;
}

// A rounded hull keeps no more corners than this: the ones farthest out along a fixed spread of directions.
constexpr int kHullDirections = 64;

// The directions a reduced hull is probed along: the six axes, the eight corners of a cube, and the rest spread
// evenly over the sphere, so that a hull's lowest, highest and widest points always stay.
std::vector<btVector3> HullDirections() {
  std::vector<btVector3> directions = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int corner = 0; corner < 8; ++corner) {
    directions.emplace_back(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
  }
  const int spread = kHullDirections - static_cast<int>(directions.size());
  const double golden_angle = SIMD_PI * (3 - std::sqrt(5.0));
  for (int k = 0; k < spread; ++k) {
    const double y = 1 - (k + 0.5) * 2 / spread;
    const double across = std::sqrt(1 - y * y);
    directions.emplace_back(across * std::cos(golden_angle * k), y, across * std::sin(golden_angle * k));
  }
  for (btVector3& direction : directions) direction.normalize();
  return directions;
}

// The convex hull of the points. Only the hull's own corners stay; a finely rounded hull keeps only its farthest
// corner along each probe direction, since the cost of every contact grows with the corners kept.
std::unique_ptr<HullShape> ReducedHull(const std::vector<Vec3>& points, Vec3 scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  for (const Vec3& position : points) hull->addPoint(ToBt(position * scale), false);
  if (points.size() > 4) hull->optimizeConvexHull();
  if (hull->getNumPoints() > kHullDirections) {
    std::vector<int> kept;
    for (const btVector3& direction : HullDirections()) {
      int best = 0;
      for (int k = 1; k < hull->getNumPoints(); ++k) {
        if (hull->getUnscaledPoints()[k].dot(direction) > hull->getUnscaledPoints()[best].dot(direction)) best = k;
      }
      kept.push_back(best);
    }
    std::ranges::sort(kept);
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    auto reduced = std::make_unique<btConvexHullShape>();
    for (int k : kept) reduced->addPoint(hull->getUnscaledPoints()[k], false);
    hull = std::move(reduced);
  }
  return std::make_unique<HullShape>(
      std::vector<btVector3>(hull->getUnscaledPoints(), hull->getUnscaledPoints() + hull->getNumPoints()));
}

float AcrossScale(Vec3 scale, Axis axis) {
  switch (axis) {
    case Axis::kX:
      return std::max(scale.y, scale.z);
    case Axis::kY:
      return std::max(scale.x, scale.z);
    case Axis::kZ:
      return std::max(scale.x, scale.y);
  }
  return 1;
}

float AlongScale(Vec3 scale, Axis axis) {
  return scale[static_cast<int>(axis)];
}

}  // namespace

Collider::State::State(PhysicsWorld& physics_world, Collider& owner, ShapeKind shape_kind)
    : world(physics_world), component(owner), id(physics_world.NextId()), kind(shape_kind) {}

Collider::State::~State() = default;

Pose Collider::State::WorldPose() const {
  return {Owner().ToWorld(center), Owner().Rotation()};
}

bool Collider::State::IsShapeStale() const {
  if (!shape) return true;
  if (kind == ShapeKind::kCapsule && radius != built_radius) return true;
  return glm::any(glm::greaterThan(glm::abs(glm::abs(Owner().WorldScale()) - built_scale), Vec3{kScaleTolerance}));
}

void Collider::State::BuildShape() {
  const Vec3 scale = glm::abs(Owner().WorldScale());
  built_scale = scale;
  built_radius = radius;
  switch (kind) {
    case ShapeKind::kBox:
      shape = std::make_unique<btBoxShape>(ToBt(size * scale * 0.5f));
      break;
    case ShapeKind::kSphere:
      shape = std::make_unique<btSphereShape>(radius * std::max({scale.x, scale.y, scale.z}));
      break;
    case ShapeKind::kCapsule:
      shape = Capsule(radius * AcrossScale(scale, axis), height * AlongScale(scale, axis), axis);
      break;
    case ShapeKind::kMesh:
      if (mesh_shape == MeshShape::kConvex) {
        // A drawn mesh repeats each corner for every face that meets there, and most of its points lie inside its
        // hull; the cost of every contact grows with the points kept, so only the hull's own corners stay.
        // Points that only the mesh's far triangles use are no part of its shape.
        std::vector<Vec3> points;
        if (mesh->far_indices.empty()) {
          points = mesh->positions;
        } else {
          for (const uint32_t index : mesh->indices) {
            if (index < mesh->positions.size()) points.push_back(mesh->positions[index]);
          }
        }
        const auto before = [](const Vec3& a, const Vec3& b) {
          return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
        };
        std::sort(points.begin(), points.end(), before);
        points.erase(std::unique(points.begin(), points.end()), points.end());
        shape = ReducedHull(points, scale);
      } else {
        triangles = std::make_unique<btTriangleMesh>(true, false);
        for (size_t index = 0; index + 2 < mesh->indices.size(); index += 3) {
          const auto corner = [&](size_t at) { return ToBt(mesh->positions[mesh->indices[at]] * scale); };
          triangles->addTriangle(corner(index), corner(index + 1), corner(index + 2));
        }
        shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
      }
      break;
  }
  shape->setUserPointer(this);
}

Collider::Collider(Physics& physics) : state_(std::make_unique<State>(physics.World(), *this, ShapeKind::kBox)) {}

Collider::~Collider() = default;

void Collider::OnAttach() {
  state_->world.Add(*state_);
}

void Collider::OnDetach() {
  state_->world.Remove(*state_);
}

void Collider::OnShownChanged(bool /*shown*/) {
  state_->world.MarkChanged();
}

void Collider::OnParentChanged() {
  state_->world.MarkChanged();
}

bool Collider::IsTrigger() const {
  return state_->trigger;
}

void Collider::SetTrigger(bool trigger) {
  if (state_->trigger == trigger) return;
  state_->trigger = trigger;
  // It moves between its body's hull and an object of its own at the next step.
  state_->world.MarkChanged();
}

void Collider::SetMaterial(std::shared_ptr<const PhysicMaterial> material) {
  state_->material = std::move(material);
}

BoxCollider::BoxCollider(Physics& physics, Vec3 center, Vec3 size) : Collider(physics) {
  state_->kind = ShapeKind::kBox;
  state_->center = center;
  state_->size = size;
}

Vec3 BoxCollider::Size() const {
  return state_->size;
}

SphereCollider::SphereCollider(Physics& physics, Vec3 center, float radius) : Collider(physics) {
  state_->kind = ShapeKind::kSphere;
  state_->center = center;
  state_->radius = radius;
}

CapsuleCollider::CapsuleCollider(Physics& physics, Vec3 center, float radius, float height, Axis axis)
    : Collider(physics) {
  state_->kind = ShapeKind::kCapsule;
  state_->center = center;
  state_->radius = radius;
  state_->height = height;
  state_->axis = axis;
}

void CapsuleCollider::SetRadius(float radius) {
  state_->radius = radius;
  state_->world.MarkChanged();
}

MeshCollider::MeshCollider(Physics& physics, std::shared_ptr<const Mesh> mesh, MeshShape shape) : Collider(physics) {
  state_->kind = ShapeKind::kMesh;
  state_->mesh = std::move(mesh);
  state_->mesh_shape = shape;
}

}  // namespace engine
