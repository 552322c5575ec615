#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

// Draws a mesh at its object. Those with the same mesh and equal materials are drawn as one batch.
class MeshRenderer final : public Component {
 public:
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, Material material = {});

  std::vector<Material> materials;  // one a submesh; the last serves any beyond it
  bool casts_shadow = true;
  int lowest_quality = 0;           // it is left out at quality levels below this
  float draw_distance = kInfinity;  // and when it is farther than this from the camera

  const std::shared_ptr<const Mesh>& SharedMesh() const { return mesh_; }
  // A copy of its own that may be changed, made at the first call. Call Mesh::MarkChanged() afterwards.
  Mesh& WritableMesh();

  // As the mesh was when it was given.
  const Bounds& LocalBounds() const { return bounds_; }
  Bounds WorldBounds() const;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Mesh> own_mesh_;
  Bounds bounds_;
};

}  // namespace engine
