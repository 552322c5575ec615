#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/scene_walk.h"
#include "engine/render/shader_program.h"
#include "engine/render/view.h"

namespace engine {

// The light of one frame, in linear terms, as the shaders take it.
struct FrameLighting {
  static constexpr int kMaxLocalLights = 8;  // as in lit.frag

  struct Local {
    Vec3 position{0};
    Vec3 direction = kForward;
    Vec3 color{0};
    Vec4 shape{0};
  };

  Vec3 camera_position{0};
  Vec3 zenith{0};
  Vec3 horizon{0};
  Vec3 sky_fill{0};
  Vec3 ground_fill{0};
  Vec2 haze{0};
  std::optional<Vec3> sun_travel;  // which way the sun's light goes
  Vec3 sun_color{0};
  std::vector<Local> locals;  // the nearest spots and points

  // Set once the shadow map is drawn.
  bool shadows = false;
  Mat4 shadow_matrix{1};
  Vec4 shadow_box{0, 0, 1, 1};   // the part of the map with shadows in it, in its texture space: min, max
  float shadow_texel = 0;        // across the map, 0..1
  float shadow_depth_texel = 0;  // the bias against acne, in the map's 0..1 depth
  int shadow_taps = 1;           // 1, or 4 for softer edges
  bool surface_detail = true;    // normal maps and highlights
  bool vertex_light = false;     // the sun, the fill and the haze at each vertex, where nothing needs them finer

  Vec3 TowardsSun() const { return sun_travel ? -*sun_travel : kUp; }
  // Which of the spots and points reach into the box, one bit each, in the order of `locals`.
  uint32_t LocalsReaching(const Bounds& bounds) const;
  // Whether any of the box may fall inside the part of the shadow map with shadows in it: elsewhere a look into the
  // map finds full light.
  bool ShadowsReach(const Bounds& bounds) const;
  // Everything but the textures, for lit.frag and particle.frag alike.
  void Apply(ShaderProgram& program) const;
  // Only the spots and points whose bits `which` holds, in the same order: those left out light nothing that is drawn.
  void ApplyLocals(ShaderProgram& program, uint32_t which) const;
  static constexpr uint32_t kAllLocals = (1u << kMaxLocalLights) - 1;
};

// The sun and, of the spots and points whose reach the view sees, the nearest `most_locals`, at most kMaxLocalLights.
FrameLighting GatherLighting(const SceneContents& contents, const View& view,
                             int most_locals = FrameLighting::kMaxLocalLights);

}  // namespace engine
