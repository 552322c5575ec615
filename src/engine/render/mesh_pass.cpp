#include "engine/render/mesh_pass.h"

#include <malloc.h>

#include <string>
#include <utility>

namespace engine {

namespace {

enum TextureUnit : GLuint { kMainUnit = 0, kNormalUnit = 1, kShadowUnit = 2 };

bool IsLit(Shader shader) {
  return shader != Shader::kUnlit && shader != Shader::kBlended && shader != Shader::kAdditive;
}

std::string Defines(Shader shader, bool shadows, bool soft_shadows, bool locals, bool per_vertex) {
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
  if (per_vertex) define("VERTEX_LIGHT");
  return defines;
}

// What the sun, the fill and the haze alone light can be lit at the corners; the shadows, the spots and points, and
// what is seen through need every pixel.
bool CanLightPerVertex(Shader shader, bool shadows, bool locals) {
  const bool plain = shader == Shader::kDiffuse || shader == Shader::kCutout || shader == Shader::kUnlit;
  return plain && !shadows && !locals;
}

// What reaches a box of what is drawn: which spots and points, and whether it may lie in shadow.
struct Lit {
  uint32_t locals = 0;
  bool shadows = false;
  bool operator==(const Lit&) const = default;
};

Lit LitAt(const FrameLighting& lighting, const Bounds& bounds) {
  return {lighting.LocalsReaching(bounds), lighting.ShadowsReach(bounds)};
}

// Calls `draw` with the batch's range and how it is lit, or, for a mesh in pieces, with each run of neighbouring
// pieces lit alike.
template <class Draw>
void ForEachLitRun(const Batch& batch, const FrameLighting& lighting, Draw&& draw) {
  if (batch.pieces.empty()) {
    draw(batch.range, LitAt(lighting, batch.bounds));
    return;
  }
  GpuMesh::Range run;
  Lit run_lit;
  for (const GpuMesh::Piece& piece : batch.pieces) {
    const Lit lit = LitAt(lighting, piece.bounds);
    if (run.count > 0 && (lit != run_lit || run.first + run.count != piece.range.first)) {
      draw(run, run_lit);
      run = {};
    }
    if (run.count == 0) {
      run.first = piece.range.first;
      run_lit = lit;
    }
    run.count += piece.range.count;
  }
  if (run.count > 0) draw(run, run_lit);
}

// Without surface detail a bumped surface is shaded as a plain one.
Shader ShadedAs(Shader shader, bool surface_detail) {
  const bool bumped = shader == Shader::kBumpedDiffuse || shader == Shader::kBumpedSpecular;
  return bumped && !surface_detail ? Shader::kDiffuse : shader;
}

}  // namespace

MeshPass::MeshPass(std::filesystem::path shaders) : shaders_(std::move(shaders)) {}

ShaderProgram& MeshPass::ProgramFor(Variant variant) {
  const bool lit = IsLit(variant.shader);
  const bool shadows = variant.shadows && lit;
  const bool locals = variant.locals && lit;
  const Variant used{variant.shader, shadows, variant.soft_shadows && shadows, locals,
                     variant.per_vertex && CanLightPerVertex(variant.shader, shadows, locals)};
  auto found = programs_.find(used);
  if (found != programs_.end()) return found->second;
  ShaderProgram& program =
      programs_
          .try_emplace(used, shaders_, "lit.vert", "lit.frag",
                       Defines(used.shader, used.shadows, used.soft_shadows, used.locals, used.per_vertex))
          .first->second;
  program.Use();
  program.Set("u_main_texture", static_cast<int>(kMainUnit));
  program.Set("u_normal_map", static_cast<int>(kNormalUnit));
  program.Set("u_shadow_map", static_cast<int>(kShadowUnit));
  return program;
}

void MeshPass::KeepOnlyFor(const QualityLevel& quality) {
  const bool shadows = quality.shadow_map_size > 0;
  const Shading shading{shadows, shadows && quality.shadow_taps > 1, quality.surface_detail, quality.vertex_light};
  if (shading == shading_) return;
  shading_ = shading;
  // The variants that another quality's shadows or detail would draw with wait for the next change back; those
  // without shadows stay, for a scene that has no sun.
  const size_t gone = std::erase_if(programs_, [&shading](const auto& entry) {
    const Variant& variant = entry.first;
    const bool other_shadows = variant.shadows && (!shading.shadows || variant.soft_shadows != shading.soft_shadows);
    return other_shadows || ShadedAs(variant.shader, shading.surface_detail) != variant.shader ||
           variant.per_vertex !=
               (shading.vertex_light && CanLightPerVertex(variant.shader, variant.shadows, variant.locals));
  });
  // What the compiled programs held lies scattered between what stays; it goes back to the system.
  if (gone > 0) malloc_trim(0);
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
  uint32_t current_locals = 0;
  for (const Batch& batch : batches) {
    const Material& material = *batch.material;
    const Shader shader = ShadedAs(material.shader, lighting.surface_detail);
    SetState(material.shader);
    textures.Bind(material.main_texture, kMainUnit, textures.White());
    textures.Bind(material.normal_map, kNormalUnit, textures.FlatNormal());
    // Only what a spot or a point reaches pays for the look-ups of their light, and for those of that one alone; only
    // what lies where the map has shadows pays for looking into it.
    ForEachLitRun(batch, lighting, [&](GpuMesh::Range range, const Lit& lit) {
      ShaderProgram& program = ProgramFor({.shader = shader,
                                           .shadows = lit.shadows,
                                           .soft_shadows = lighting.shadow_taps > 1,
                                           .locals = lit.locals != 0,
                                           .per_vertex = lighting.vertex_light});
      if (&program != current) {
        program.Use();
        program.Set("u_view_projection", view.view_projection);
        lighting.Apply(program);
        current = &program;
        current_locals = FrameLighting::kAllLocals;
      }
      if (lit.locals != 0 && lit.locals != current_locals) {
        lighting.ApplyLocals(program, lit.locals);
        current_locals = lit.locals;
      }
      program.Set("u_color", LinearRgba(material.color));
      program.Set("u_shininess", material.shininess);
      program.Set("u_texture_scale", material.texture_scale);
      program.Set("u_texture_offset", material.texture_offset);
      DrawBatch(batch, instance_buffer, range);
    });
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
