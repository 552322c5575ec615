#pragma once

#include <filesystem>
#include <memory>

#include "engine/fwd.h"
#include "engine/render/image.h"
#include "engine/render/overlay.h"

namespace engine {

struct FrameToDraw {
  const Scene& scene;
  const Overlay& overlay;
  int quality;       // 0..5
  float step_blend;  // 0..1 between the last two steps
};

// What the last frame drew of its meshes.
struct DrawnCounts {
  size_t triangles = 0;         // in the picture
  size_t shadow_triangles = 0;  // into the shadow map
  size_t draws = 0;             // calls, of both
};

// Draws a scene with OpenGL ES 3 into a picture of a fixed size. A context must be current for all of its life.
class Renderer {
 public:
  // Reads its shaders from `assets`/shaders. Throws std::runtime_error when they are missing or don't compile.
  Renderer(int width, int height, const std::filesystem::path& assets);
  ~Renderer();

  void Draw(const FrameToDraw& frame);

  // Puts the last picture into that rectangle of the window, in pixels from its bottom left, with black round it.
  void Present(int x, int y, int width, int height);
  // Returns when the drawing has really been done.
  void Finish();
  Image ReadPicture();
  const DrawnCounts& Drawn() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
