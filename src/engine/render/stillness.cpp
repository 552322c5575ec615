#include "engine/render/stillness.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// A mesh counts as standing still after this many frames unmoved. One that moves again after that waits four times as
// long the next time, up to the most: a mesh that pauses now and then is kept among what moves, so that what stands
// still isn't drawn again every time it starts.
constexpr int kStillFrames = 2;
constexpr int kMostStillFrames = 128;

}  // namespace

const std::vector<bool>& Stillness::Update(const SceneContents& contents) {
  ++frame_;
  still_.assign(contents.meshes.size(), false);
  for (size_t index = 0; index < contents.meshes.size(); ++index) {
    const SceneContents::Placed& placed = contents.meshes[index];
    const Mesh* mesh = placed.mesh_renderer->SharedMesh().get();
    const uint32_t version = mesh != nullptr ? mesh->Version() : 0;
    auto [found, added] = seen_.try_emplace(placed.mesh_renderer);
    Seen& seen = found->second;
    if (added) seen.frames_needed = kStillFrames;
    // Moved, changed, or not drawn on the last frame: it starts again.
    const bool changed = seen.matrix != placed.matrix || seen.mesh != mesh || seen.version != version;
    if (added || changed || seen.frame + 1 != frame_) {
      if (!added && changed && seen.still_frames >= seen.frames_needed) {
        seen.frames_needed = std::min(seen.frames_needed * 4, kMostStillFrames);
      }
      seen.matrix = placed.matrix;
      seen.mesh = mesh;
      seen.version = version;
      seen.still_frames = 0;
    } else {
      ++seen.still_frames;
    }
    seen.frame = frame_;
    still_[index] = seen.still_frames >= seen.frames_needed;
  }
  // Those not drawn this frame are let go: their renderers may be gone.
  if (seen_.size() > contents.meshes.size()) {
    std::erase_if(seen_, [this](const auto& entry) { return entry.second.frame != frame_; });
  }
  return still_;
}

}  // namespace engine
