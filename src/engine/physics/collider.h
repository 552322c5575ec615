#pragma once

#include <memory>

#include "engine/fwd.h"
#include "engine/math/math.h"
#include "engine/physics/physic_material.h"
#include "engine/scene/component.h"

namespace engine {

// A shape in its object's frame, scaled with it. It belongs to the nearest rigid body at or above its object, and is
// fixed ground where there is none.
class Collider : public Component {
 public:
  ~Collider() override;

  // A trigger stops nothing, and reports what passes through it.
  bool IsTrigger() const;
  void SetTrigger(bool trigger);
  // Null is the default material.
  void SetMaterial(std::shared_ptr<const PhysicMaterial> material);

  struct State;

 protected:
  explicit Collider(Physics& physics);

  std::unique_ptr<State> state_;

 private:
  void OnAttach() override;
  void OnDetach() override;
  void OnShownChanged(bool shown) override;
  void OnParentChanged() override;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider(Physics& physics, Vec3 center, Vec3 size);

  Vec3 Size() const;
};

class SphereCollider final : public Collider {
 public:
  SphereCollider(Physics& physics, Vec3 center, float radius);
};

enum class Axis { kX, kY, kZ };

// The height runs from tip to tip; below twice the radius it is a sphere. The radius takes the larger of the two
// scales across the axis.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider(Physics& physics, Vec3 center, float radius, float height, Axis axis);

  void SetRadius(float radius);
};

enum class MeshShape {
  kConvex,     // the hull round the mesh
  kTriangles,  // the surface itself, for fixed ground and hills only
};

// Takes the mesh as it is now, and does not follow later changes to it.
class MeshCollider final : public Collider {
 public:
  MeshCollider(Physics& physics, std::shared_ptr<const Mesh> mesh, MeshShape shape);
};

}  // namespace engine
