#include "engine/render/mesh_pass.h"

#include <string>

namespace engine {

namespace {

constexpr Shader kShaders[] = {Shader::kDiffuse, Shader::kBumpedDiffuse, Shader::kBumpedSpecular, Shader::kUnlit,
                               Shader::kCutout,  Shader::kBlended,       Shader::kAdditive};

enum TextureUnit : GLuint { kMainUnit = 0, kNormalUnit = 1, kShadowUnit = 2 };

bool IsLit(Shader shader) {
  return shader != Shader::kUnlit && shader != Shader::kBlended && shader != Shader::kAdditive;
}

std::string Defines(Shader shader, bool shadows, bool soft_shadows, bool locals) {
  std::string defines;
  const auto define = [&defines](const char* name) { defines += std::string("#define ") + name + "\n"; };
  if (!IsLit(shader)) define("UNLIT");
  if (shader == Shader::kBumpedDiffuse || shader == Shader::kBumpedSpecular) define("NORMAL_MAP");
  if (shader == Shader::kBumpedSpecular) define("SPECULAR");
  if (shader == Shader::kCutout) define("CUTOUT");
  if (shader == Shader::kBlended) define("BLENDED");
  if (shader == Shader::kAdditive) define("ADDITIVE");
  if (shadows) define("SHADOWS");
  if (soft_shadows) define("SOFT_SHADOWS");
  if (locals) define("LOCAL_LIGHTS");
  return defines;
}

// Without surface detail a bumped surface is shaded as a plain one.
Shader ShadedAs(Shader shader, bool surface_detail) {
  const bool bumped = shader == Shader::kBumpedDiffuse || shader == Shader::kBumpedSpecular;
  return bumped && !surface_detail ? Shader::kDiffuse : shader;
}

}  // namespace

MeshPass::MeshPass(const std::filesystem::path& shaders) {
  for (const Shader shader : kShaders) {
    for (const int shadow_taps : {0, 1, 4}) {
      for (const bool locals : {false, true}) {
        const bool shadows = shadow_taps > 0;
        const bool soft = shadow_taps > 1;
        if ((shadows || locals) && !IsLit(shader)) continue;
        ShaderProgram& program = programs_
                                     .try_emplace({shader, shadows, soft, locals}, shaders, "lit.vert", "lit.frag",
                                                  Defines(shader, shadows, soft, locals))
                                     .first->second;
        program.Use();
        program.Set("u_main_texture", static_cast<int>(kMainUnit));
        program.Set("u_normal_map", static_cast<int>(kNormalUnit));
        program.Set("u_shadow_map", static_cast<int>(kShadowUnit));
      }
    }
  }
}

ShaderProgram& MeshPass::ProgramFor(Variant variant) {
  const bool lit = IsLit(variant.shader);
  const bool shadows = variant.shadows && lit;
  return programs_.at({variant.shader, shadows, variant.soft_shadows && shadows, variant.locals && lit});
}

void MeshPass::SetState(Shader shader) {
  const bool two_sided = shader == Shader::kCutout || IsSeeThrough(shader);
  if (two_sided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  glDepthMask(IsSeeThrough(shader) ? GL_FALSE : GL_TRUE);
  if (shader == Shader::kBlended) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else if (shader == Shader::kAdditive) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glDisable(GL_BLEND);
  }
}

void MeshPass::Draw(const std::vector<Batch>& batches, const FrameLighting& lighting, const View& view,
                    GLuint shadow_texture, GLuint instance_buffer, TextureCache& textures) {
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadow_texture);
  const ShaderProgram* current = nullptr;
  for (const Batch& batch : batches) {
    const Material& material = *batch.material;
    // Only what a spot or a point reaches pays for the look-ups of their light.
    ShaderProgram& program = ProgramFor({.shader = ShadedAs(material.shader, lighting.surface_detail),
                                         .shadows = lighting.shadows,
                                         .soft_shadows = lighting.shadow_taps > 1,
                                         .locals = lighting.LocalsReach(batch.bounds)});
    if (&program != current) {
      program.Use();
      program.Set("u_view_projection", view.view_projection);
      lighting.Apply(program);
      current = &program;
    }
    SetState(material.shader);
    program.Set("u_color", LinearRgba(material.color));
    program.Set("u_shininess", material.shininess);
    program.Set("u_texture_scale", material.texture_scale);
    program.Set("u_texture_offset", material.texture_offset);
    textures.Bind(material.main_texture, kMainUnit, textures.White());
    textures.Bind(material.normal_map, kNormalUnit, textures.FlatNormal());

    DrawBatch(batch, instance_buffer);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
