#include "engine/render/particle_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_system.h"

namespace engine {

namespace {

// Below this alpha a particle is not worth its pixels: most smoke is nearly clear for most of its life.
constexpr float kFadedOut = 1.0f / 255;
constexpr int kOutlineSides = 12;

// The triangles, from the middle, of a figure of kOutlineSides whose sides touch the unit circle, turned so that four
// of them lie along the sides of the square from -1 to 1: its corners stay within the square.
std::vector<Vec2> OutlineCorners() {
  const float step = 2 * kPi / kOutlineSides;
  const float reach = 1 / std::cos(step / 2);
  const auto corner = [&](int k) {
    const float angle = step / 2 + step * static_cast<float>(k);
    return Vec2{std::cos(angle), std::sin(angle)} * reach;
  };
  std::vector<Vec2> corners;
  for (int k = 0; k < kOutlineSides; ++k) {
    corners.push_back(Vec2{0});
    corners.push_back(corner(k));
    corners.push_back(corner(k + 1));
  }
  return corners;
}

}  // namespace

ParticlePass::ParticlePass(const std::filesystem::path& shaders)
    : programs_{{{shaders, "particle.vert", "particle.frag"},
                 {shaders, "particle.vert", "particle.frag", "#define TEXTURED\n"}},
                {{shaders, "particle.vert", "particle.frag", "#define ADDITIVE\n"},
                 {shaders, "particle.vert", "particle.frag", "#define ADDITIVE\n#define TEXTURED\n"}}},
      vertex_array_(gl::NewVertexArray()),
      corners_(gl::NewBuffer()),
      instances_(gl::NewBuffer()) {
  // A puff is clear outside the disc that its square holds: it is drawn as the twelve-sided figure round that disc,
  // its sides touching the square's, a fifth less to blend than the square.
  const std::vector<Vec2> corners = OutlineCorners();
  glBindVertexArray(vertex_array_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, corners_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Vec2)), corners.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
  for (GLuint location : {1u, 2u}) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>((location - 1) * sizeof(Vec4)));
  }
  glBindVertexArray(0);
  for (auto& pair : programs_) {
    for (ShaderProgram& program : pair) {
      program.Use();
      program.Set("u_main_texture", 0);
    }
  }
}

void ParticlePass::Draw(const std::vector<const ParticleSystem*>& systems, const FrameLighting& lighting,
                        const View& view, float share, TextureCache& textures) {
  if (systems.empty() || share <= 0) return;
  for (auto& pair : programs_) {
    for (ShaderProgram& program : pair) {
      program.Use();
      program.Set("u_view_projection", view.view_projection);
      program.Set("u_camera_right", view.right);
      program.Set("u_camera_up", view.up);
      program.Set("u_camera_position", view.position);
      program.Set("u_horizon", lighting.horizon);
      program.Set("u_haze", lighting.haze);
    }
  }
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(vertex_array_.Get());
  for (const ParticleSystem* system : systems) {
    const bool additive = system->settings.material.shader == Shader::kAdditive;
    if (additive) {
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    const bool textured = system->settings.material.main_texture != nullptr;
    DrawSystem(*system, programs_[additive ? 1 : 0][textured ? 1 : 0], share, view, !additive, textures);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void ParticlePass::DrawSystem(const ParticleSystem& system, ShaderProgram& program, float share, const View& view,
                              bool far_first, TextureCache& textures) {
  const Vec3 eye = view.position;
  scratch_.clear();
  // Keeps every particle whose running share crosses a whole number: an even thinning, the same each frame.
  float kept = 0;
  for (const Particle& particle : system.Particles()) {
    const float before = kept;
    kept += share;
    if (std::floor(kept) == std::floor(before)) continue;
    if (particle.color.a < kFadedOut || particle.size <= 0) continue;
    const Vec3 reach{particle.size * 0.5f};
    // The shader fades a puff out as the camera nears it: one round the camera has nothing left to draw.
    if (glm::distance(particle.position, eye) <= reach.x) continue;
    if (!view.Sees({particle.position - reach, particle.position + reach})) continue;
    scratch_.push_back({Vec4{particle.position, particle.size},
                        Vec4{particle.color.r, particle.color.g, particle.color.b, particle.color.a}});
  }
  if (scratch_.empty()) return;
  // Blended puffs are laid far to near; added light needs no order.
  if (far_first) {
    std::sort(scratch_.begin(), scratch_.end(), [eye](const Instance& a, const Instance& b) {
      return glm::distance(Vec3{a.place}, eye) > glm::distance(Vec3{b.place}, eye);
    });
  }
  const Material& material = system.settings.material;
  program.Use();
  program.Set("u_color", LinearRgba(material.color));
  textures.Bind(material.main_texture, 0, textures.White());
  glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Instance)), scratch_.data(),
               GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 3 * kOutlineSides, static_cast<GLsizei>(scratch_.size()));
}

}  // namespace engine
