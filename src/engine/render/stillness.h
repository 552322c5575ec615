#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/scene_walk.h"

namespace engine {

// Which of each frame's meshes have stood where they are, unchanged, for the last few frames: the shadows of those
// may be kept from one frame to the next.
class Stillness {
 public:
  // One flag for each of `contents.meshes`, in their order.
  const std::vector<bool>& Update(const SceneContents& contents);

 private:
  struct Seen {
    Mat4 matrix{1};
    const Mesh* mesh = nullptr;
    uint32_t version = 0;
    int still_frames = 0;
    int frames_needed = 0;  // to count as standing still: more for one that has moved again after standing
    uint64_t frame = 0;     // the last that drew it
  };

  std::unordered_map<const MeshRenderer*, Seen> seen_;
  std::vector<bool> still_;
  uint64_t frame_ = 0;
};

}  // namespace engine
