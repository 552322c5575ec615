#include "engine/render/batches.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// A solid batch flatter than this and wider than that is ground.
constexpr float kFlatGround = 0.5f;
constexpr float kWideGround = 8;

struct BatchKey {
  const GpuMesh* mesh;
  GpuMesh::Range range;
  bool mirrored;
  const Material* material;  // null for shadow casters whose material doesn't matter

  bool operator==(const BatchKey& other) const {
    return mesh == other.mesh && range.first == other.range.first && range.count == other.range.count &&
           mirrored == other.mirrored &&
           (material == other.material || (material && other.material && *material == *other.material));
  }
};

struct BatchKeyHash {
  size_t operator()(const BatchKey& key) const {
    size_t hash = std::hash<const void*>{}(key.mesh) ^ (key.range.first * 0x9e3779b9u) ^ (key.range.count * 31) ^
                  (key.mirrored ? 1 : 0);
    if (key.material != nullptr) {
      const Material& material = *key.material;
      hash ^= std::hash<const void*>{}(material.main_texture.get()) * 31 +
              std::hash<const void*>{}(material.normal_map.get()) * 17 + static_cast<size_t>(material.shader) +
              std::hash<float>{}(material.color.r + material.color.g * 3 + material.color.b * 7);
    }
    return hash;
  }
};

// Groups instances into batches, keeping the first batch's place for each key.
class Grouper {
 public:
  // `bounds_each`: each instance's bounds are kept as well.
  explicit Grouper(bool bounds_each = false) : bounds_each_(bounds_each) {}

  // `pieces`: what the range is made of, for a batch of one instance.
  void Add(const BatchKey& key, const Mat4& matrix, const Bounds& bounds, float distance, bool farthest,
           std::vector<GpuMesh::Piece> pieces = {}) {
    auto [found, added] = index_.try_emplace(key, batches_.size());
    if (added) {
      batches_.push_back({.mesh = key.mesh,
                          .range = key.range,
                          .material = key.material,
                          .mirrored = key.mirrored,
                          .pieces = std::move(pieces),
                          .distance = distance});
    }
    Batch& batch = batches_[found->second];
    // The pieces of several instances lie in different places: such a batch is drawn whole.
    if (!added) batch.pieces.clear();
    batch.instances.push_back(matrix);
    if (bounds_each_) batch.instance_bounds.push_back(bounds);
    batch.bounds.Include(bounds.min);
    batch.bounds.Include(bounds.max);
    batch.distance = farthest ? std::max(batch.distance, distance) : std::min(batch.distance, distance);
  }
  std::vector<Batch> Take() { return std::move(batches_); }

 private:
  bool bounds_each_;
  std::unordered_map<BatchKey, size_t, BatchKeyHash> index_;
  std::vector<Batch> batches_;
};

const Material& MaterialOf(const MeshRenderer& renderer, size_t submesh) {
  static const Material kDefault;
  if (renderer.materials.empty()) return kDefault;
  return renderer.materials[std::min(submesh, renderer.materials.size() - 1)];
}

// Calls `emit` with each run of neighbouring pieces that `keep` keeps, as one range with its world bounds and its
// pieces in the world.
template <class Keep, class Emit>
void ForEachKeptRun(const std::vector<GpuMesh::Piece>& pieces, const Mat4& matrix, Keep&& keep, Emit&& emit) {
  GpuMesh::Range run;
  Bounds run_bounds;
  std::vector<GpuMesh::Piece> run_pieces;
  for (const GpuMesh::Piece& piece : pieces) {
    const Bounds bounds = piece.bounds.Transformed(matrix);
    if (!keep(bounds)) continue;
    if (run.count > 0 && run.first + run.count != piece.range.first) {
      emit(run, run_bounds, std::move(run_pieces));
      run = {};
      run_bounds = {};
      run_pieces.clear();
    }
    if (run.count == 0) run.first = piece.range.first;
    run.count += piece.range.count;
    run_bounds.Include(bounds.min);
    run_bounds.Include(bounds.max);
    run_pieces.push_back({piece.range, bounds});
  }
  if (run.count > 0) emit(run, run_bounds, std::move(run_pieces));
}

// The lowest point of anything seen that the sun's map covers: no shadow falls below it.
float LowestReceiver(const SceneContents& contents, const View& view, const View& sun, int level) {
  float lowest = kInfinity;
  for (const SceneContents::Placed& placed : contents.meshes) {
    const MeshRenderer& renderer = *placed.mesh_renderer;
    if (level < renderer.lowest_quality || !renderer.SharedMesh()) continue;
    const Bounds bounds = renderer.LocalBounds().Transformed(placed.matrix);
    if (bounds.min.y < lowest && view.Sees(bounds) && sun.Sees(bounds)) lowest = bounds.min.y;
  }
  return lowest;
}

// How far a caster's shadow may travel, along the sun's light, to the lowest receiver or out of the sun's map.
Vec3 ShadowSweep(const Bounds& caster, const View& sun, float lowest_receiver) {
  const Vec3 travel = sun.forward;
  const Vec4& far_plane = sun.planes[5];
  const float out_of_map = glm::dot(Vec3{far_plane}, caster.Center()) + far_plane.w + glm::length(caster.Size()) / 2;
  constexpr float kLowestSun = 0.05f;
  const float down = -travel.y;
  const float to_floor = down > kLowestSun ? (caster.max.y - lowest_receiver) / down : kInfinity;
  return travel * std::max(0.0f, std::min(out_of_map, to_floor));
}

// The mesh's draw distance at the level, or the haze's end if that is nearer: what lies wholly beyond it would be
// drawn in the horizon's colour alone.
float DrawLimit(const MeshRenderer& renderer, const QualityLevel& quality, const Atmosphere& atmosphere) {
  return std::min(renderer.draw_distance * quality.draw_distance_scale, atmosphere.haze_end);
}

// Beyond its draw limit, or too small on screen for the level.
bool TooFarOrSmall(const MeshRenderer& renderer, float distance, float screen_share, const QualityLevel& quality,
                   const Atmosphere& atmosphere) {
  return distance > DrawLimit(renderer, quality, atmosphere) || screen_share < quality.least_screen_share;
}

// Where a caster's shadow goes.
enum class Cast { kNowhere, kFrame, kStill };

// Solid batches near to far with the ground last, see-through ones far to near, each with its instances far to near.
void SortForDrawing(DrawLists& lists, Vec3 eye) {
  // The ground lies under nearly everything else: drawn after it, it is shaded only where it shows.
  const auto ground = [](const Batch& batch) {
    const Vec3 size = batch.bounds.Size();
    return size.y < kFlatGround && std::max(size.x, size.z) > kWideGround;
  };
  std::sort(lists.solid.begin(), lists.solid.end(), [&ground](const Batch& a, const Batch& b) {
    if (ground(a) != ground(b)) return ground(b);
    return a.distance < b.distance;
  });
  std::sort(lists.see_through.begin(), lists.see_through.end(),
            [](const Batch& a, const Batch& b) { return a.distance > b.distance; });
  for (Batch& batch : lists.see_through) {
    std::sort(batch.instances.begin(), batch.instances.end(), [eye](const Mat4& a, const Mat4& b) {
      return glm::distance(Vec3{a[3]}, eye) > glm::distance(Vec3{b[3]}, eye);
    });
  }
}

}  // namespace

bool IsSeeThrough(Shader shader) {
  return shader == Shader::kBlended || shader == Shader::kAdditive;
}

DrawLists BuildBatches(const SceneContents& contents, const View& view, const QualityLevel& quality, int level,
                       const ShadowCasting* shadows, MeshCache& meshes) {
  Grouper solid;
  Grouper see_through;
  // What moves is drawn over the still casters' map where each of its instances lies, and put back from there after.
  Grouper casters(true);
  Grouper still_casters;
  const float lowest_receiver = shadows != nullptr ? LowestReceiver(contents, view, shadows->sun, level) : kInfinity;
  // A caster counts only where its shadow may fall on something the camera sees.
  const auto casts_into_view = [&](const Bounds& bounds) {
    return shadows->sun.Sees(bounds) && view.SeesSwept(bounds, ShadowSweep(bounds, shadows->sun, lowest_receiver));
  };
  const StillCasting* still = shadows != nullptr && shadows->still ? &*shadows->still : nullptr;
  // Where a box of a caster casts. One that stands still (`kept`) well within the reach of the camera, wherever it has
  // gone since the still casters' map was placed, goes into that map, its shadow in view or not; one near the edge of
  // the reach is told each frame, as one that moves.
  const auto cast_of = [&](const Bounds& box, bool kept) {
    if (kept) {
      const float from_still = DistanceTo(box, still->camera);
      if (from_still + still->margin <= shadows->reach) return still->sun.Sees(box) ? Cast::kStill : Cast::kNowhere;
      if (from_still > shadows->reach + still->margin) return Cast::kNowhere;
    }
    return DistanceTo(box, view.position) <= shadows->reach && casts_into_view(box) ? Cast::kFrame : Cast::kNowhere;
  };
  for (size_t index = 0; index < contents.meshes.size(); ++index) {
    const SceneContents::Placed& placed = contents.meshes[index];
    const MeshRenderer& renderer = *placed.mesh_renderer;
    if (level < renderer.lowest_quality || !renderer.SharedMesh()) continue;
    const Bounds bounds = renderer.LocalBounds().Transformed(placed.matrix);
    const float distance = DistanceTo(bounds, view.position);
    const float screen_share = view.ScreenShare(bounds);
    if (TooFarOrSmall(renderer, distance, screen_share, quality, contents.atmosphere)) continue;
    const bool seen = view.Sees(bounds);
    const bool may_cast = shadows != nullptr && renderer.casts_shadow;
    // Kept only when it stands well within its draw limit of the camera, wherever that has gone.
    const bool kept =
        may_cast && still != nullptr && (*still->standing)[index] &&
        DistanceTo(bounds, still->camera) + still->margin <= DrawLimit(renderer, quality, contents.atmosphere);
    const Cast cast = may_cast ? cast_of(bounds, kept) : Cast::kNowhere;
    // A kept mesh in pieces near the edge of the reach may have pieces well within it all the same.
    const bool in_pieces = kept && cast == Cast::kNowhere && DistanceTo(bounds, still->camera) <= shadows->reach;
    const bool casts = cast != Cast::kNowhere || in_pieces;
    if (!seen && !casts) continue;

    const bool far = screen_share < quality.far_screen_share;
    const GpuMesh& mesh = meshes.Get(renderer.SharedMesh(), casts || far);
    // A mirroring scale turns the triangles' winding round.
    const bool mirrored = glm::determinant(glm::mat3{placed.matrix}) < 0;
    const std::vector<GpuMesh::Range>& ranges = mesh.SubmeshesAt(far);
    // Shadows are cast with the fewer triangles wherever a mesh has them: those move no edge by a texel of the map.
    const std::vector<GpuMesh::Range>& caster_ranges = mesh.SubmeshesAt(true);
    // Pieces cut the whole triangles only.
    const bool cut = !mesh.pieces.empty() && mesh.far_submeshes.empty();
    for (size_t submesh = 0; submesh < ranges.size(); ++submesh) {
      const Material& material = MaterialOf(renderer, submesh);
      const bool blended = IsSeeThrough(material.shader);
      const GpuMesh::Range& range = ranges[submesh];
      if (seen && range.count > 0) {
        // See-through batches are sorted by their farthest instance, and their instances far to near.
        const auto add = [&](const GpuMesh::Range& drawn, const Bounds& drawn_bounds,
                             std::vector<GpuMesh::Piece> drawn_pieces = {}) {
          (blended ? see_through : solid)
              .Add({&mesh, drawn, mirrored, &material}, placed.matrix, drawn_bounds,
                   blended ? glm::distance(drawn_bounds.Center(), view.position)
                           : DistanceTo(drawn_bounds, view.position),
                   blended, std::move(drawn_pieces));
        };
        // The pieces of a see-through mesh would be laid in the wrong order.
        if (cut && !blended) {
          ForEachKeptRun(
              mesh.pieces[submesh], placed.matrix, [&](const Bounds& piece) { return view.Sees(piece); }, add);
        } else {
          add(range, bounds);
        }
      }
      const GpuMesh::Range& cast_range = caster_ranges[submesh];
      if (casts && !blended && cast_range.count > 0) {
        // Only a cutout's material changes its shadow.
        const Material* shaping = material.shader == Shader::kCutout ? &material : nullptr;
        const auto add_to = [&](Cast into) {
          return [&, into](const GpuMesh::Range& drawn, const Bounds& drawn_bounds, const auto& /*pieces*/) {
            (into == Cast::kStill ? still_casters : casters)
                .Add({&mesh, drawn, mirrored, shaping}, placed.matrix, drawn_bounds,
                     DistanceTo(drawn_bounds, view.position), false);
          };
        };
        if (cut) {
          for (const Cast into : {Cast::kFrame, Cast::kStill}) {
            if (into == Cast::kStill && !kept) break;
            ForEachKeptRun(
                mesh.pieces[submesh], placed.matrix, [&](const Bounds& piece) { return cast_of(piece, kept) == into; },
                add_to(into));
          }
        } else if (cast != Cast::kNowhere) {
          add_to(cast)(cast_range, bounds, std::vector<GpuMesh::Piece>{});
        }
      }
    }
  }

  DrawLists lists{solid.Take(), see_through.Take(), casters.Take(), still_casters.Take()};
  SortForDrawing(lists, view.position);
  return lists;
}

void UploadInstances(DrawLists& lists, GLuint buffer) {
  std::vector<Mat4> all;
  for (std::vector<Batch>* batches : {&lists.solid, &lists.see_through, &lists.shadow_casters, &lists.still_casters}) {
    for (Batch& batch : *batches) {
      batch.offset = all.size() * sizeof(Mat4);
      all.insert(all.end(), batch.instances.begin(), batch.instances.end());
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Mat4)), all.data(), GL_STREAM_DRAW);
}

void DrawBatch(const Batch& batch, GLuint instance_buffer) {
  DrawBatch(batch, instance_buffer, batch.range);
}

void DrawBatch(const Batch& batch, GLuint instance_buffer, GpuMesh::Range range) {
  // Which way round front faces wind on screen: the scene's space is left-handed.
  glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
  glBindVertexArray(batch.mesh->vertex_array.Get());
  BindInstanceMatrices(instance_buffer, batch.offset);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(range.first * sizeof(uint32_t)),
                          static_cast<GLsizei>(batch.instances.size()));
}

}  // namespace engine
