/*
 * Keeps the given mesh shared until a caller asks to write, then draws a private copy; the bounds
 * stay those measured at construction.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/scene/object.h"

namespace engine {

// `mesh` must not be null: its bounds are computed here.
MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, Material material)
    : materials{std::move(material)}, mesh_(std::move(mesh)), bounds_(mesh_->ComputeBounds()) {}

Mesh& MeshRenderer::WritableMesh() {
  if (!own_mesh_) {
    own_mesh_ = std::make_shared<Mesh>(*mesh_);
    mesh_ = own_mesh_;
  }
  return *own_mesh_;
}

Bounds MeshRenderer::WorldBounds() const {
  return bounds_.Transformed(Owner().WorldMatrix());
}

}  // namespace engine
