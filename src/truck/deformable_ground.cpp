#include "truck/deformable_ground.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace game {

void DeformableMesh::SetUp() {
  m = Owner().Get<MeshRenderer>();
  if (!m) return;
  const Mesh& mesh = m->WritableMesh();
  originalVertices = mesh.positions;
  modifiedVertices = mesh.positions;
  ok_deform = true;
  total_movement.clear();
  for (size_t i = 0; i < originalVertices.size(); ++i) {
    total_movement.push_back(random_.Float(movement_min, movement_max));
  }
}

void DeformableMesh::Step() {
  if (!ok_deform) SetUp();
}

void DeformableMesh::OnTriggerStay(Collider& other) {
  if (!ok_deform) return;
  if (stay_timer >= 0) {
    stay_timer -= kStepTime;
    return;
  }
  const Object& intruder = other.Owner();
  const Handle<BoxCollider> box = intruder.GetInHierarchy<BoxCollider>();
  if (!box) return;
  collider_size = box->Size().x * intruder.LocalScale().x;
  stay_timer = kQueueInterval;
  const Vec3 at = intruder.Position();
  holds.push_back({at.x, at.y, at.z - collider_size});
  sizes.push_back(collider_size);
  do_a_depression = true;
}

// The mesh is given the vertices only when they have changed: the same picture, without the upload of a still ground.
void DeformableMesh::Update(float /*frame_time*/) {
  if (!ok_deform) SetUp();
  if (!ok_deform || !m) return;
  if (changed_) {
    Mesh& mesh = m->WritableMesh();
    mesh.positions = modifiedVertices;
    mesh.RecalculateNormals();
    mesh.MarkChanged();
    changed_ = false;
  }
  if (!do_a_depression) return;
  AddDepression(holds.front(), sizes.front());
  holds.pop_front();
  sizes.pop_front();
  do_a_depression = !holds.empty();
}

// Distances are taken from the ground's position plus the vertices as stored, without its turn or scale.
void DeformableMesh::AddDepression(Vec3 depressionPoint, float radius) {
  if (!ok_deform) return;
  const Vec3 origin = Owner().Position();
  for (size_t i = 0; i < modifiedVertices.size(); ++i) {
    const Vec3 o = originalVertices[i];
    const Vec3 v = modifiedVertices[i];
    const float d = total_movement[i];
    const float sunk = std::abs(o.y - v.y);
    if (glm::distance(origin + v, depressionPoint) < radius && sunk < d) {
      modifiedVertices[i] = Vec3{o.x, o.y - d + sunk, o.z};
      changed_ = true;
    }
  }
}

void PhysicsDeformer::OnCollisionStay(const Collision& collision) {
  if (!deformableMesh) return;
  for (const ContactPoint& contact : collision.contacts) deformableMesh->AddDepression(contact.point, collisionRadius);
}

}  // namespace game
