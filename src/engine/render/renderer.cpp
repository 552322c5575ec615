#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "engine/render/batches.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_pass.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_pass.h"
#include "engine/render/particle_pass.h"
#include "engine/render/render_target.h"
#include "engine/render/scene_walk.h"
#include "engine/render/shadows.h"
#include "engine/render/sky_pass.h"
#include "engine/render/stillness.h"
#include "engine/render/texture_cache.h"

namespace engine {

struct Renderer::State {
  explicit State(const std::filesystem::path& shaders)
      : meshes_pass(shaders), sky(shaders), particles(shaders), overlay(shaders), shadows(shaders) {}

  int width = 0;
  int height = 0;
  MeshPass meshes_pass;
  SkyPass sky;
  ParticlePass particles;
  OverlayPass overlay;
  ShadowPass shadows;
  Stillness stillness;
  TextureCache textures;
  MeshCache meshes;
  gl::Buffer instances = gl::NewBuffer();
  RenderTarget scene_target;   // the scene, at the quality level's resolution
  RenderTarget output_target;  // the picture, with the overlay
  DrawnCounts drawn;
  int frames_since_kept = 0;
  size_t placed_when_kept = 0;

  void DrawScene(const SceneContents& contents, const QualityLevel& quality, int level);
  // Lets go of the uploads of meshes gone from the scene, when many have come or gone since the last time (a change
  // of venue) or after a while, before this frame's are uploaded.
  void KeepOnlyPlaced(const SceneContents& contents);
};

namespace {

// How often the uploads of meshes gone from the scene are let go at the latest, in frames: seldom enough that looking
// through the placed meshes (a few tenths of a millisecond) costs next to nothing.
constexpr int kKeepOnlyPlacedEvery = 600;

std::filesystem::path ShaderFolder(const std::filesystem::path& assets) {
  std::filesystem::path folder = assets / "shaders";
  if (!std::filesystem::is_directory(folder)) throw std::runtime_error("there are no shaders in " + assets.string());
  return folder;
}

size_t TrianglesOf(const Batch& batch) {
  return batch.range.count / 3 * batch.instances.size();
}

size_t TrianglesOf(const std::vector<Batch>& batches) {
  size_t triangles = 0;
  for (const Batch& batch : batches) triangles += TrianglesOf(batch);
  return triangles;
}

void ClearTo(Vec3 srgb) {
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(srgb.r, srgb.g, srgb.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The software driver fills in pixels on its own threads, and only what has been flushed to them: the solid batches,
// sent in this many parts of about as many triangles each, are filled in near to far while this thread still shades
// and sets up the corners of those behind.
constexpr int kSolidParts = 4;

// Draws the batches, which are moved out into the runs, in kSolidParts runs in their order, flushing each to the
// drawing threads.
template <class DrawRun>
void DrawInParts(std::vector<Batch>&& batches, DrawRun&& draw_run) {
  if (batches.empty()) {
    draw_run(batches);
    return;
  }
  const size_t total = TrianglesOf(batches);
  size_t sent = 0;
  size_t first = 0;
  int part = 1;
  for (size_t index = 0; index < batches.size(); ++index) {
    sent += TrianglesOf(batches[index]);
    if (index + 1 < batches.size() && (part == kSolidParts || sent * kSolidParts < total * part)) continue;
    std::vector<Batch> run(std::make_move_iterator(batches.begin() + static_cast<ptrdiff_t>(first)),
                           std::make_move_iterator(batches.begin() + static_cast<ptrdiff_t>(index) + 1));
    draw_run(run);
    glFlush();
    first = index + 1;
    ++part;
  }
}

// The sky covers every pixel that nothing nearer does, so only the depth needs clearing before a scene.
void ClearDepth() {
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace

Renderer::Renderer(int width, int height, const std::filesystem::path& assets)
    : state_(std::make_unique<State>(ShaderFolder(assets))) {
  if (width <= 0 || height <= 0) throw std::runtime_error("a picture needs a size");
  state_->width = width;
  state_->height = height;
  state_->output_target.Resize(width, height);
}

Renderer::~Renderer() = default;

void Renderer::State::KeepOnlyPlaced(const SceneContents& contents) {
  const size_t count = contents.meshes.size();
  // More than an eighth more or fewer.
  const bool changed = count * 8 > placed_when_kept * 9 || count * 8 < placed_when_kept * 7;
  if (!changed && ++frames_since_kept < kKeepOnlyPlacedEvery) return;
  frames_since_kept = 0;
  placed_when_kept = count;
  std::unordered_set<const Mesh*> placed;
  for (const SceneContents::Placed& mesh : contents.meshes) placed.insert(mesh.mesh_renderer->SharedMesh().get());
  meshes.KeepOnly(placed);
}

void Renderer::State::DrawScene(const SceneContents& contents, const QualityLevel& quality, int level) {
  const SceneContents::Placed& camera = *contents.camera;
  const View view = CameraView(*camera.camera, camera.matrix, static_cast<float>(width) / static_cast<float>(height));
  meshes_pass.KeepOnlyFor(quality);
  FrameLighting lighting = GatherLighting(contents, view, quality.local_lights);
  lighting.surface_detail = quality.surface_detail;
  lighting.vertex_light = quality.vertex_light;
  const bool shadowed = quality.shadow_map_size > 0 && lighting.sun_travel.has_value();
  std::optional<ShadowCasting> casting;
  if (shadowed) {
    // What stands still keeps its shadows from frame to frame where no caster is left out for being small on screen,
    // which changes as the camera moves.
    casting = shadows.Place(*lighting.sun_travel, view, quality.shadow_map_size, quality.shadow_reach,
                            quality.least_screen_share == 0);
    if (casting->still) casting->still->standing = &stillness.Update(contents);
  }
  DrawLists lists = BuildBatches(contents, view, quality, level, casting ? &*casting : nullptr, meshes);
  if (casting && casting->still && shadows.HoldsStill(lists.still_casters)) lists.still_casters.clear();
  UploadInstances(lists, instances.Get());
  drawn.triangles = TrianglesOf(lists.solid) + TrianglesOf(lists.see_through);
  drawn.draws = lists.solid.size() + lists.see_through.size();
  if (shadowed) {
    drawn.shadow_triangles = TrianglesOf(lists.shadow_casters) + TrianglesOf(lists.still_casters);
    drawn.draws += lists.shadow_casters.size() + lists.still_casters.size();
  }

  if (shadowed) {
    const ShadowLookup lookup = shadows.Render(lists, *casting, quality.shadow_map_size, instances.Get(), textures);
    lighting.shadows = true;
    lighting.shadow_matrix = lookup.matrix;
    lighting.shadow_box = lookup.box;
    lighting.shadow_texel = lookup.texel;
    lighting.shadow_depth_texel = lookup.depth_texel;
    lighting.shadow_taps = quality.shadow_taps;
  }

  const bool scaled = quality.resolution_scale < 1;
  RenderTarget& target = scaled ? scene_target : output_target;
  if (scaled) {
    scene_target.Resize(std::max(1, static_cast<int>(std::lround(width * quality.resolution_scale))),
                        std::max(1, static_cast<int>(std::lround(height * quality.resolution_scale))));
  }
  target.Bind();
  ClearDepth();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Near to far, so that hidden pixels are not shaded; then the sky where nothing stands; then what is see-through.
  DrawInParts(std::move(lists.solid), [&](const std::vector<Batch>& run) {
    meshes_pass.Draw(run, lighting, view, shadows.DepthTexture(), instances.Get(), textures);
  });
  sky.Draw(lighting, view);
  meshes_pass.Draw(lists.see_through, lighting, view, shadows.DepthTexture(), instances.Get(), textures);
  particles.Draw(contents.particle_systems, lighting, view, quality.particle_share, textures);

  if (scaled) {
    // A scene drawn at half size or less is shown with each of its pixels doubled: smoothing it costs more than it
    // shows.
    const GLenum filter = quality.resolution_scale <= 0.5f ? GL_NEAREST : GL_LINEAR;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_target.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output_target.Framebuffer());
    glBlitFramebuffer(0, 0, scene_target.Width(), scene_target.Height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      filter);
  }
}

void Renderer::Draw(const FrameToDraw& frame) {
  State& state = *state_;
  const QualityLevel quality = QualityOf(frame.quality);
  state.textures.SetTrilinear(quality.trilinear);
  const SceneContents contents = WalkScene(frame.scene, frame.step_blend);
  state.drawn = {};
  if (contents.camera) {
    state.KeepOnlyPlaced(contents);
    state.DrawScene(contents, quality, frame.quality);
  } else {
    state.output_target.Bind();
    ClearTo(Vec3{0});
  }
  state.output_target.Bind();
  state.overlay.Draw(frame.overlay, state.width, state.height, state.textures);
  state.textures.Sweep();
  state.meshes.Sweep();
}

void Renderer::Present(int x, int y, int width, int height) {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // With no window there is nothing to present into.
  if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return;
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, state_->output_target.Framebuffer());
  glBlitFramebuffer(0, 0, state_->width, state_->height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Finish() {
  glFinish();
}

const DrawnCounts& Renderer::Drawn() const {
  return state_->drawn;
}

Image Renderer::ReadPicture() {
  const int width = state_->width;
  const int height = state_->height;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, state_->output_target.Framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> bottom_up(static_cast<size_t>(width) * height * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  Image picture{width, height, std::vector<uint8_t>(bottom_up.size())};
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    std::copy_n(bottom_up.begin() + static_cast<ptrdiff_t>(row * row_bytes), row_bytes,
                picture.rgba.begin() + static_cast<ptrdiff_t>((height - 1 - row) * row_bytes));
  }
  return picture;
}

}  // namespace engine
