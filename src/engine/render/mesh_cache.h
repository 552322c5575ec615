#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/mesh.h"

namespace engine {

// A mesh as uploaded: one vertex array with its buffers, and where each submesh lies in its indices.
struct GpuMesh {
  struct Range {
    uint32_t first = 0;
    uint32_t count = 0;
  };
  // Part of a large submesh: its triangles over one patch of ground, and their bounds in the mesh's own space.
  struct Piece {
    Range range;
    Bounds bounds;
  };

  gl::VertexArray vertex_array;
  gl::Buffer vertices;
  gl::Buffer indices;
  std::vector<Range> submeshes;
  // The same submeshes with fewer triangles, over the same vertices, for when the mesh is small on screen; empty for
  // a mesh that has none (a small one, or one that changes).
  std::vector<Range> far_submeshes;
  bool far_tried = false;
  // For a mesh that spreads far over the ground (land, merged scenery): each submesh's triangles in pieces, in the
  // order they lie in its range, so that the pieces out of view can be left out. Empty for a mesh that is drawn whole.
  std::vector<std::vector<Piece>> pieces;
  uint32_t version = 0;

  const std::vector<Range>& SubmeshesAt(bool far) const {
    return far && !far_submeshes.empty() ? far_submeshes : submeshes;
  }
};

// Meshes are uploaded at first use and again whenever Mesh::Version() moves on; let go when the Mesh is.
class MeshCache {
 public:
  // `far`: the mesh is small on screen, and its far submeshes are wanted.
  const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh, bool far = false);
  void Sweep();
  // Lets go of the uploads of the meshes that are not among `placed`, as those of a venue that has been left: each is
  // uploaded again if it comes back into the scene.
  void KeepOnly(const std::unordered_set<const Mesh*>& placed);

 private:
  struct Entry {
    std::weak_ptr<const Mesh> source;
    std::unique_ptr<GpuMesh> gpu;
  };

  std::unordered_map<const Mesh*, Entry> entries_;
  int far_made_this_frame_ = 0;
};

// Points the instance attributes (a model matrix in locations 5..8) at `offset` bytes into `buffer`.
void BindInstanceMatrices(GLuint buffer, size_t offset);

}  // namespace engine
