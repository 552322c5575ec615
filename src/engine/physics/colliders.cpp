#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <vector>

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

// With `corners_only`, the hull keeps only the corners of the points' hull: a collision asks a hull for its farthest
// point many times a step, and each of a mesh's inner and repeated vertices would be asked too.
std::unique_ptr<btConvexHullShape> ConvexHull(const std::vector<Vec3>& positions, Vec3 scale, bool corners_only) {
  std::vector<btVector3> points;
  points.reserve(positions.size());
  for (const Vec3& position : positions) points.push_back(ToBt(position * scale));
  btConvexHullComputer corners;
  const bool reduced = corners_only && !points.empty() &&
                       corners.compute(&points[0].x(), sizeof(btVector3), static_cast<int>(points.size()), 0, 0) >= 0 &&
                       corners.vertices.size() > 0;
  auto hull = std::make_unique<btConvexHullShape>();
  if (reduced) {
    // Each corner as the mesh's own first vertex nearest it, in the mesh's order, so that a tie between corners goes
    // as it would among all the points.
    std::vector<size_t> chosen;
    for (int k = 0; k < corners.vertices.size(); ++k) {
      size_t nearest = 0;
      for (size_t at = 1; at < points.size(); ++at) {
        if (points[at].distance2(corners.vertices[k]) < points[nearest].distance2(corners.vertices[k])) nearest = at;
      }
      chosen.push_back(nearest);
    }
    std::ranges::sort(chosen);
    const auto repeated = std::ranges::unique(chosen);
    chosen.erase(repeated.begin(), repeated.end());
    for (const size_t at : chosen) hull->addPoint(points[at], false);
  } else {
    for (const btVector3& point : points) hull->addPoint(point, false);
  }
  hull->recalcLocalAabb();
  return hull;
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
      if (mesh_shape == MeshShape::kConvex || mesh_shape == MeshShape::kCorners) {
        shape = ConvexHull(mesh->positions, scale, mesh_shape == MeshShape::kCorners);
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
