#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/render/batches.h"
#include "engine/render/gl.h"
#include "engine/render/shader_program.h"
#include "engine/render/texture_cache.h"
#include "engine/render/view.h"

namespace engine {

// The sun's view for a shadow map of `size` texels across: an orthographic box round the part of the camera's view
// within `reach` metres, stretched towards the sun for the casters standing up-sun of it. Only what this view sees
// can cast into the map.
View SunView(Vec3 sun_travel, const View& camera, int size, float reach);

// How the lit shader looks into the sun's map.
struct ShadowLookup {
  Mat4 matrix{1};         // from the world to the map's 0..1 texture space and depth
  Vec4 box{0, 0, 1, 1};   // the part of the map that the frame's box covers, in texture space: no shadow lies outside
  float texel = 0;        // across the map, in texture space
  float depth_texel = 0;  // in the map's depth, the depth of a texel of a box of its own: the bias against acne
};

// The sun's shadow map: depth seen from the sun over a box round the near part of the camera's view. What stands
// still may be drawn into a larger map, kept while the frame's box lies within it: each frame then draws over it only
// what moves, having put back from a clean copy what the last frame's moving casters covered.
class ShadowPass {
 public:
  explicit ShadowPass(const std::filesystem::path& shaders);

  // Where this frame's map lies, as SunView places it; with `keep_still`, with the map of what stands still kept from
  // earlier frames, or placed anew round this one's box.
  ShadowCasting Place(Vec3 sun_travel, const View& camera, int size, float reach, bool keep_still);
  // Whether the map of what stands still holds just these casters; if not, it is drawn with them at the next Render.
  bool HoldsStill(const std::vector<Batch>& still_casters);
  // Draws the casters into the map for a box of `size` texels.
  ShadowLookup Render(const DrawLists& lists, const ShadowCasting& casting, int size, GLuint instance_buffer,
                      TextureCache& textures);
  GLuint DepthTexture() const { return frame_.depth.Get(); }

 private:
  // A map of depth with its framebuffer.
  struct DepthMap {
    gl::TextureName depth;
    gl::Framebuffer framebuffer;
    int size = 0;

    void Resize(int new_size);
  };

  // What the map of what stands still holds, and where.
  struct StillCaster {
    const GpuMesh* mesh = nullptr;
    uint32_t version = 0;
    GpuMesh::Range range;
    bool mirrored = false;
    std::optional<Material> material;
    std::vector<Mat4> instances;

    bool operator==(const StillCaster& other) const;
  };
  struct StillBox {
    Vec3 sun_travel{0};
    int size = 0;
    float reach = 0;
    glm::ivec2 texels{0};  // of the box's middle, across the sun's light
    float depth = 0;       // of the box's middle, along the sun's light
    Vec3 camera{0};
    bool drawn = false;
    std::vector<StillCaster> casters;
  };

  void DrawCasters(const std::vector<Batch>& casters, const View& sun, GLuint instance_buffer, TextureCache& textures);
  // Draws the still casters when they have changed, puts back what the last frame's moving casters covered, and draws
  // this frame's over it.
  void RenderOverStill(const DrawLists& lists, const ShadowCasting& casting, int size, GLuint instance_buffer,
                       TextureCache& textures);

  ShaderProgram solid_;
  ShaderProgram cutout_;
  DepthMap frame_;      // what the lit shader looks into
  DepthMap still_map_;  // with a map of what stands still, that alone, to put back from
  // The tiles of the frame's map that the last frame's moving casters may have drawn into, row by row.
  std::vector<bool> covered_;
  std::optional<StillBox> still_;
  glm::ivec2 frame_texels_{0};
};

}  // namespace engine
