#include "engine/render/shadows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine {

namespace {

// Casters up to this far behind the covered sphere, towards the sun, still cast into it: tall scenery, hills.
constexpr float kBehindReach = 120;
// How many texels the map of what stands still reaches beyond the frame's box on every side: the frame's box may
// move as far, and the camera as far in metres, before that map is placed and drawn again.
constexpr int kStillMargin = 64;
// Against acne: a step and a half of the map's depth, and three of its least steps.
constexpr float kSlopeOffset = 1.5f;
constexpr float kDepthOffset = 3.0f;

Quat SunRotation(Vec3 sun_travel) {
  return LookRotation(sun_travel, std::abs(sun_travel.y) > 0.99f ? kForward : kUp);
}

// A sphere round the near part of the view: its shadow box doesn't swim as the camera turns.
Vec3 BoxMiddle(const View& camera, float radius) {
  return camera.position + camera.forward * (radius * 0.8f);
}

// The whole texels of a point across the sun's light, along the rotation's right and up.
glm::ivec2 TexelsOf(Vec3 point, Quat rotation, float texel) {
  const auto whole = [&](Vec3 axis) {
    const float along = glm::dot(point, axis);
    return static_cast<int>(std::lround((along - std::fmod(along, texel)) / texel));
  };
  return {whole(rotation * kRight), whole(rotation * kUp)};
}

// An orthographic view along the sun over a square of `half` metres either side of the texel `texels`, from `near`
// along the sun's light to `depth` beyond it.
View BoxView(Quat rotation, glm::ivec2 texels, float texel, float half, float near, float depth) {
  const Vec3 eye = rotation * kRight * (static_cast<float>(texels.x) * texel) +
                   rotation * kUp * (static_cast<float>(texels.y) * texel) + rotation * kForward * near;
  return MakeView(eye, rotation, glm::ortho(-half, half, -half, half, 0.0f, depth));
}

}  // namespace

void ShadowPass::DepthMap::Resize(int new_size) {
  if (new_size == size) return;
  size = new_size;
  depth = gl::NewTexture();
  glBindTexture(GL_TEXTURE_2D, depth.Get());
  // 16 bits over the box's depth (under 200 m) is a step of 3 mm, finer than a texel: half the memory of 24.
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
  gl::SampleLinearClamped();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  framebuffer = gl::NewFramebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth.Get(), 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

bool ShadowPass::StillCaster::operator==(const StillCaster& other) const {
  return mesh == other.mesh && version == other.version && range.first == other.range.first &&
         range.count == other.range.count && mirrored == other.mirrored && material == other.material &&
         instances == other.instances;
}

ShadowPass::ShadowPass(const std::filesystem::path& shaders)
    : solid_(shaders, "depth.vert", "depth.frag"), cutout_(shaders, "depth.vert", "depth.frag", "#define CUTOUT\n") {
  cutout_.Use();
  cutout_.Set("u_main_texture", 0);
}

View SunView(Vec3 sun_travel, const View& camera, int size, float reach) {
  const float radius = reach * 0.5f;
  Vec3 centre = BoxMiddle(camera, radius);
  const Quat rotation = SunRotation(sun_travel);
  // Moves the box by whole texels only, so that edges don't crawl as the camera moves.
  const float texel = 2 * radius / static_cast<float>(size);
  const Vec3 right = rotation * kRight;
  const Vec3 up = rotation * kUp;
  centre -= right * std::fmod(glm::dot(centre, right), texel) + up * std::fmod(glm::dot(centre, up), texel);

  const Vec3 eye = centre - sun_travel * (radius + kBehindReach);
  const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2 * radius + kBehindReach);
  return MakeView(eye, rotation, projection);
}

ShadowCasting ShadowPass::Place(Vec3 sun_travel, const View& camera, int size, float reach, bool keep_still) {
  if (!keep_still) {
    still_.reset();
    return {.sun = SunView(sun_travel, camera, size, reach), .reach = reach};
  }
  const float radius = reach * 0.5f;
  const float texel = 2 * radius / static_cast<float>(size);
  const float margin = static_cast<float>(kStillMargin) * texel;
  const Quat rotation = SunRotation(sun_travel);
  const Vec3 middle = BoxMiddle(camera, radius);
  const glm::ivec2 texels = TexelsOf(middle, rotation, texel);
  const float depth = glm::dot(middle, rotation * kForward);
  const bool kept =
      still_ && still_->sun_travel == sun_travel && still_->size == size && still_->reach == reach &&
      std::abs(texels.x - still_->texels.x) <= kStillMargin && std::abs(texels.y - still_->texels.y) <= kStillMargin &&
      std::abs(depth - still_->depth) <= margin && glm::distance(camera.position, still_->camera) <= margin;
  if (!kept) {
    still_ = StillBox{.sun_travel = sun_travel,
                      .size = size,
                      .reach = reach,
                      .texels = texels,
                      .depth = depth,
                      .camera = camera.position};
  }
  frame_texels_ = texels;
  // Both maps share their depths, from the nearest that this frame's box may need to the farthest.
  const float near = still_->depth - (radius + kBehindReach + margin);
  const float span = 2 * radius + kBehindReach + 2 * margin;
  return {.sun = BoxView(rotation, texels, texel, radius, near, span),
          .reach = reach,
          .still = StillCasting{.sun = BoxView(rotation, still_->texels, texel, radius + margin, near, span),
                                .camera = still_->camera,
                                .margin = margin},
          .depth_scale = (2 * radius + kBehindReach) / span};
}

bool ShadowPass::HoldsStill(const std::vector<Batch>& still_casters) {
  std::vector<StillCaster> casters;
  casters.reserve(still_casters.size());
  for (const Batch& batch : still_casters) {
    casters.push_back({.mesh = batch.mesh,
                       .version = batch.mesh->version,
                       .range = batch.range,
                       .mirrored = batch.mirrored,
                       .material = batch.material != nullptr ? std::optional<Material>(*batch.material) : std::nullopt,
                       .instances = batch.instances});
  }
  if (still_->drawn && casters == still_->casters) return true;
  still_->casters = std::move(casters);
  still_->drawn = false;
  return false;
}

void ShadowPass::DrawCasters(const std::vector<Batch>& casters, const View& sun, GLuint instance_buffer,
                             TextureCache& textures) {
  for (ShaderProgram* program : {&solid_, &cutout_}) {
    program->Use();
    program->Set("u_view_projection", sun.view_projection);
  }
  // Solids first, nearest the sun first, so that what they hide is not rasterised again; then the cutouts, whose
  // holes make each pixel run its shader: most of them then fail the depth test before it.
  std::vector<const Batch*> order;
  order.reserve(casters.size());
  for (const Batch& batch : casters) order.push_back(&batch);
  const auto depth = [&sun](const Batch* batch) { return glm::dot(batch->bounds.min, sun.forward); };
  std::sort(order.begin(), order.end(), [&depth](const Batch* a, const Batch* b) {
    if ((a->material != nullptr) != (b->material != nullptr)) return b->material != nullptr;
    return depth(a) < depth(b);
  });
  solid_.Use();
  glEnable(GL_CULL_FACE);
  bool cutouts = false;
  for (const Batch* batch : order) {
    if (batch->material != nullptr) {
      if (!cutouts) {
        cutout_.Use();
        glDisable(GL_CULL_FACE);  // cutouts are two-sided
        cutouts = true;
      }
      cutout_.Set("u_texture_scale", batch->material->texture_scale);
      cutout_.Set("u_texture_offset", batch->material->texture_offset);
      textures.Bind(batch->material->main_texture, 0, textures.White());
    }
    DrawBatch(*batch, instance_buffer);
  }
}

namespace {

// The side of the tiles in which the frame's map is put back from the still casters' map.
constexpr int kCoverTile = 64;

int TilesAcross(int size) {
  return (size + kCoverTile - 1) / kCoverTile;
}

// The tiles of a map of `size`, as the sun's `view` sees it, that the instances of these batches may cover.
std::vector<bool> CoveredTiles(const std::vector<Batch>& batches, const View& view, int size) {
  const int across = TilesAcross(size);
  std::vector<bool> covered(static_cast<size_t>(across * across), false);
  for (const Batch& batch : batches) {
    for (const Bounds& bounds : batch.instance_bounds) {
      Vec2 low{kInfinity};
      Vec2 high{-kInfinity};
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                         corner & 4 ? bounds.max.z : bounds.min.z};
        const Vec2 texel = (Vec2{view.view_projection * Vec4{point, 1}} * 0.5f + 0.5f) * static_cast<float>(size);
        low = glm::min(low, texel);
        high = glm::max(high, texel);
      }
      // A texel or two more for the depth offset's slopes and the rasteriser's rounding.
      const glm::ivec2 from = glm::clamp(glm::ivec2{glm::floor(low - 2.0f)} / kCoverTile, 0, across - 1);
      const glm::ivec2 to = glm::clamp(glm::ivec2{glm::floor(high + 2.0f)} / kCoverTile, -1, across - 1);
      for (int row = from.y; row <= to.y; ++row) {
        for (int column = from.x; column <= to.x; ++column) covered[static_cast<size_t>(row) * across + column] = true;
      }
    }
  }
  return covered;
}

// The covered tiles of a square `across` tiles wide, as few rectangles of tiles (first column and row, last ones + 1):
// each run along a row, together with the rows below it that are covered alike.
std::vector<glm::ivec4> CoveredRuns(const std::vector<bool>& covered, int across) {
  const auto at = [&](int column, int row) { return covered[static_cast<size_t>(row) * across + column]; };
  const auto same_rows = [&](int a, int b) {
    for (int column = 0; column < across; ++column) {
      if (at(column, a) != at(column, b)) return false;
    }
    return true;
  };
  std::vector<glm::ivec4> runs;
  for (int row = 0; row < across;) {
    int rows = 1;
    while (row + rows < across && same_rows(row, row + rows)) ++rows;
    for (int column = 0; column < across;) {
      if (!at(column, row)) {
        ++column;
        continue;
      }
      int columns = 1;
      while (column + columns < across && at(column + columns, row)) ++columns;
      runs.emplace_back(column, row, column + columns, row + rows);
      column += columns;
    }
    row += rows;
  }
  return runs;
}

}  // namespace

void ShadowPass::RenderOverStill(const DrawLists& lists, const ShadowCasting& casting, int size, GLuint instance_buffer,
                                 TextureCache& textures) {
  const int still_size = size + 2 * kStillMargin;
  still_map_.Resize(still_size);
  frame_.Resize(still_size);
  const auto copy = [&](glm::ivec4 texels) {
    texels = glm::min(texels, still_size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_map_.framebuffer.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.framebuffer.Get());
    glBlitFramebuffer(texels.x, texels.y, texels.z, texels.w, texels.x, texels.y, texels.z, texels.w,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  };
  if (!still_->drawn) {
    glBindFramebuffer(GL_FRAMEBUFFER, still_map_.framebuffer.Get());
    glViewport(0, 0, still_size, still_size);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCasters(lists.still_casters, casting.still->sun, instance_buffer, textures);
    still_->drawn = true;
    copy({0, 0, still_size, still_size});
  } else if (covered_.size() == static_cast<size_t>(TilesAcross(still_size)) * TilesAcross(still_size)) {
    for (const glm::ivec4& tiles : CoveredRuns(covered_, TilesAcross(still_size))) copy(tiles * kCoverTile);
  }
  covered_ = CoveredTiles(lists.shadow_casters, casting.still->sun, still_size);
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer.Get());
  glViewport(0, 0, still_size, still_size);
  DrawCasters(lists.shadow_casters, casting.still->sun, instance_buffer, textures);
}

ShadowLookup ShadowPass::Render(const DrawLists& lists, const ShadowCasting& casting, int size, GLuint instance_buffer,
                                TextureCache& textures) {
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The least step of depth is a share of the map's whole depth: the same offset in metres whatever that is.
  glPolygonOffset(kSlopeOffset, kDepthOffset * casting.depth_scale);
  const Mat4 to_texture = glm::translate(Mat4{1}, Vec3{0.5f}) * glm::scale(Mat4{1}, Vec3{0.5f});
  ShadowLookup lookup;
  lookup.depth_texel = casting.depth_scale / static_cast<float>(size);
  if (casting.still) {
    RenderOverStill(lists, casting, size, instance_buffer, textures);
    // The frame's box is a square of whole texels of the larger map.
    const float still_size = static_cast<float>(size + 2 * kStillMargin);
    const Vec2 from = Vec2{frame_texels_ - still_->texels + kStillMargin} / still_size;
    lookup.matrix = to_texture * casting.still->sun.view_projection;
    lookup.box = {from, from + static_cast<float>(size) / still_size};
    lookup.texel = 1 / still_size;
  } else {
    still_map_ = {};
    frame_.Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer.Get());
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCasters(lists.shadow_casters, casting.sun, instance_buffer, textures);
    lookup.matrix = to_texture * casting.sun.view_projection;
    lookup.texel = 1 / static_cast<float>(size);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  return lookup;
}

}  // namespace engine
