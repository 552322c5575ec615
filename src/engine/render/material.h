#pragma once

#include <memory>

#include "engine/fwd.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine {

enum class Shader {
  kDiffuse,
  kBumpedDiffuse,
  kBumpedSpecular,  // the texture's alpha, times the vertex's, says where it is glossy
  kUnlit,
  kCutout,    // diffuse and two-sided, with holes where the texture's alpha is below a half
  kBlended,   // unlit, two-sided and see-through: smoke, glass, glows
  kAdditive,  // the same, adding its light to what is behind: flames
};

// A surface's colour is `color` x the main texture x the vertex colour. Either texture may be left out.
struct Material {
  Shader shader = Shader::kDiffuse;
  std::shared_ptr<const Texture> main_texture;
  std::shared_ptr<const Texture> normal_map;
  float shininess = 0.3f;  // 0..1: from a dull sheen to a tight highlight
  Color color = kWhite;
  Vec2 texture_scale{1};
  Vec2 texture_offset{0};

  bool operator==(const Material&) const = default;
};

}  // namespace engine
