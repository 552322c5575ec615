#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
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

// A hull with more corners than this keeps only the corners that lie furthest out in a set of evenly spread
// directions: a round tyre becomes a many-sided one, a few millimetres inside the true one.
constexpr int kMostHullCorners = 128;
constexpr int kSupportDirections = 160;

std::vector<btVector3> SupportCorners(const btAlignedObjectArray<btVector3>& corners) {
  std::vector<btVector3> kept;
  constexpr double kGoldenTurn = 2.39996322972865332;  // radians: pi (3 - sqrt 5)
  for (int k = 0; k < kSupportDirections; ++k) {
    const double y = 1 - (k + 0.5) * 2 / kSupportDirections;
    const double across = std::sqrt(1 - y * y);
    const btVector3 direction(across * std::cos(k * kGoldenTurn), y, across * std::sin(k * kGoldenTurn));
    int best = 0;
    for (int c = 1; c < corners.size(); ++c) {
      if (corners[c].dot(direction) > corners[best].dot(direction)) best = c;
    }
    if (std::find(kept.begin(), kept.end(), corners[best]) == kept.end()) kept.push_back(corners[best]);
  }
  return kept;
}

// The hull round a mesh, kept to its corners: a drawn model repeats each position for every face that meets there and
// has many more inside, and every contact test walks all the points that a hull holds.
std::unique_ptr<btConvexHullShape> Hull(const Mesh& mesh, Vec3 scale) {
  std::vector<btScalar> coordinates;
  coordinates.reserve(mesh.positions.size() * 3);
  for (const Vec3& position : mesh.positions) {
    const Vec3 scaled = position * scale;
    coordinates.insert(coordinates.end(), {scaled.x, scaled.y, scaled.z});
  }
  btConvexHullComputer computer;
  const int count = static_cast<int>(mesh.positions.size());
  if (count >= 4) computer.compute(coordinates.data(), 3 * sizeof(btScalar), count, 0, 0);
  auto hull = std::make_unique<btConvexHullShape>();
  if (computer.vertices.size() > kMostHullCorners) {
    for (const btVector3& corner : SupportCorners(computer.vertices)) hull->addPoint(corner, false);
  } else if (computer.vertices.size() > 0) {
    for (int k = 0; k < computer.vertices.size(); ++k) hull->addPoint(computer.vertices[k], false);
  } else {  // too few points, or all on one plane: the points themselves
    for (const Vec3& position : mesh.positions) hull->addPoint(ToBt(position * scale), false);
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
      if (mesh_shape == MeshShape::kConvex) {
        shape = Hull(*mesh, scale);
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
