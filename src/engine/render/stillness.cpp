#include "engine/render/stillness.h"

#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

// A mesh counts as standing still after this many frames unmoved: what a truck or a swinging sign does between two
// frames is never so long a pause.
constexpr int kStillFrames = 2;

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
    // Hidden for a frame, moved or changed: it starts again.
    if (added || seen.frame + 1 != frame_ || seen.matrix != placed.matrix || seen.mesh != mesh ||
        seen.version != version) {
      seen = {.matrix = placed.matrix, .mesh = mesh, .version = version};
    } else {
      ++seen.still_frames;
    }
    seen.frame = frame_;
    still_[index] = seen.still_frames >= kStillFrames;
  }
  // Those not drawn this frame are let go: their renderers may be gone.
  if (seen_.size() > contents.meshes.size()) {
    std::erase_if(seen_, [this](const auto& entry) { return entry.second.frame != frame_; });
  }
  return still_;
}

}  // namespace engine
