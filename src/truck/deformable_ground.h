#pragma once

#include <deque>
#include <vector>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace game {

// A venue ground that takes ruts. Whatever stays in its trigger with a box collider (the trigger boxes on the wheel
// meshes) queues a depression at most every 0.1 s of contact, and each frame applies at most one. Every vertex sinks
// once, by a depth of its own, and stays down for as long as the game runs.
// Where the ground is a plain grid in rows along z, as a venue lays its lanes, each block of cells that no rut has
// reached is drawn with a few big triangles: a flat stretch looks the same, and a long lane costs far fewer triangles.
class DeformableMesh final : public Behaviour {
 public:
  static constexpr float kQueueInterval = 0.1f;  // s of contact between two queued depressions

  // The depths are drawn from `random` when the ground first runs.
  explicit DeformableMesh(Random& random) : random_(random) {}

  // Sinks the vertices within `radius` of `depressionPoint` (world space) that have not sunk yet.
  void AddDepression(Vec3 depressionPoint, float radius);

  Handle<MeshRenderer> m;              // draws the ground's own copy of its mesh
  std::vector<Vec3> originalVertices;  // mesh-local, as loaded
  std::vector<Vec3> modifiedVertices;
  std::vector<float> total_movement;  // per vertex: how far it sinks
  float movement_min = 0.19f;
  float movement_max = 0.3f;
  std::deque<Vec3> holds;   // queued depressions, oldest first: centre
  std::deque<float> sizes;  // and radius
  bool ok_deform = false;   // the vertex lists exist; nothing happens before

  void Step() override;
  void Update(float frame_time) override;
  void OnTriggerStay(Collider& other) override;

 private:
  void SetUp();
  // The grid's triangles for the vertices as they now lie; nothing for a ground that is not a grid.
  void Triangulate(Mesh& mesh) const;

  Random& random_;
  bool do_a_depression = false;
  float stay_timer = 0;  // s until the next depression may be queued; shared by every intruder
  float collider_size = 0;
  bool changed_ = false;  // the mesh has yet to see the latest vertices
  int grid_columns_ = 0;  // vertices in a row of the grid, 0 when the ground is not one
};

// Presses a DeformableMesh at every contact point while a contact lasts.
class PhysicsDeformer final : public Behaviour {
 public:
  float collisionRadius = 0.1f;
  Handle<DeformableMesh> deformableMesh;

  void OnCollisionStay(const Collision& collision) override;
};

}  // namespace game
