#pragma once

#include <optional>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/material.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/quality.h"
#include "engine/render/scene_walk.h"
#include "engine/render/view.h"

namespace engine {

// Instances of one submesh with one material, drawn with one call.
struct Batch {
  const GpuMesh* mesh = nullptr;
  GpuMesh::Range range;
  const Material* material = nullptr;  // left out for a shadow caster that is not a cutout
  bool mirrored = false;               // its instances' matrices turn the winding round
  std::vector<Mat4> instances;
  Bounds bounds;                        // round all its instances
  std::vector<Bounds> instance_bounds;  // round each, for shadow casters
  // For the one instance of a mesh in pieces: the pieces that make up `range`, in order, their bounds in the world, so
  // that each run of them can be lit by only what reaches it. Empty for a batch drawn whole.
  std::vector<GpuMesh::Piece> pieces;
  float distance = 0;  // to the camera: the nearest instance's for solid batches, the farthest's for see-through
  size_t offset = 0;   // of the first instance's matrix in the frame's instance buffer, in bytes
};

struct DrawLists {
  std::vector<Batch> solid;        // near to far
  std::vector<Batch> see_through;  // far to near
  std::vector<Batch> shadow_casters;
  std::vector<Batch> still_casters;  // into the map of what stands still, when there is one
};

bool IsSeeThrough(Shader shader);

// The sun's map of the casters that stand still, kept from frame to frame: a box round the frame's box, placed from
// where the camera stood a few frames ago.
struct StillCasting {
  View sun;
  Vec3 camera{0};                               // where the camera stood then
  float margin = 0;                             // at most how far it has gone from there, m
  const std::vector<bool>* standing = nullptr;  // for each of the scene's meshes, whether it stands still
};

// Where shadows are cast from: the sun's view of its map, and how far from the camera its casters may stand.
struct ShadowCasting {
  View sun;
  float reach = 0;
  std::optional<StillCasting> still;
  // A metre of depth in the frame's map over one in a box of its own, which reaches less deep than one that shares
  // its depths with the map of what stands still.
  float depth_scale = 1;
};

// Leaves out what is below the quality level, beyond its draw distance or the haze, too small on screen for the
// level, or out of view; shadow casters are kept within the reach of the camera and in the sun's view of the map, seen
// by the camera or not, where their shadow may fall on something in view. Without `shadows` there are none. With a
// map of what stands still, what stands still well within the reach goes into that map, in view or not.
DrawLists BuildBatches(const SceneContents& contents, const View& view, const QualityLevel& quality, int level,
                       const ShadowCasting* shadows, MeshCache& meshes);

// Draws the batch's instances, whose matrices stand in `instance_buffer`, with the program in use.
void DrawBatch(const Batch& batch, GLuint instance_buffer);
// The same, with only the triangles of `range`, which lies within the batch's.
void DrawBatch(const Batch& batch, GLuint instance_buffer, GpuMesh::Range range);

// Uploads every batch's matrices into one buffer and records their offsets.
void UploadInstances(DrawLists& lists, GLuint buffer);

}  // namespace engine
