// Not run by default: prints the time a frame of a busy evening lane takes at 1280 x 720 at each quality level.
//   build/tests/engine_render_test --gtest_also_run_disabled_tests --gtest_filter='*FrameTime*'
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "test_scene.h"

namespace render_testing {
namespace {

// Timed frames at each level; the printed figure is their mean.
constexpr int kFrames = 10;

// Fills the scene with a fixed load for the timing: bump-mapped ground, a glossy truck, 200 bales
// and a cloud of smoke. Nothing in it is random, so runs can be compared.
void BuildEveningLane(Scene& scene) {
  auto dirt = std::make_shared<Texture>([] {
    return PaintImage(256, 256, [](Vec2 uv) {
      // Stays between 0.7 and 1, so the grain darkens the base colour and never brightens it.
      const float grain = 0.85f + 0.15f * std::sin(uv.x * 311) * std::sin(uv.y * 173 + uv.x * 40);
      return Rgb(0x9a7a52).Shaded(grain);
    });
  });
  auto bumps = std::make_shared<Texture>([] {
    return NormalMapOf(
        PaintImage(256, 256,
                   [](Vec2 uv) {
                     // The two waves add at most 0.25 each way to 0.5, so heights use the whole
                     // range from 0 to 1 without being clipped.
                     return kWhite.Shaded(0.5f + 0.25f * std::sin(uv.x * 80) + 0.25f * std::sin(uv.y * 57 + uv.x * 9));
                   }),
        3);
  });
  Handle<Object> ground = scene.Create("ground");
  ground
      ->Add<MeshRenderer>(
          GroundMesh(600),
          Material{
              .shader = Shader::kBumpedDiffuse, .main_texture = dirt, .normal_map = bumps, .texture_scale = Vec2{150}})
      ->casts_shadow = false;

  // A truck of sorts: a glossy body and cab on four dark wheels.
  const auto add = [&scene](const char* name, Vec3 size, Vec3 position, Material material) {
    scene.Create(name, {position, kNoRotation})->Add<MeshRenderer>(BoxMesh(size), material);
  };
  const Material paint{.shader = Shader::kBumpedSpecular, .shininess = 0.85f, .color = Rgb(0x1f5fbf)};
  // The body spans heights 0.8 to 1.6 and the cab 1.6 to 2.7, so one rests on the other.
  add("body", {2.2f, 0.8f, 5}, {0, 1.2f, 0}, paint);
  add("cab", {2, 1.1f, 1.8f}, {0, 2.15f, -0.4f}, paint);
  for (const float x : {-1.2f, 1.2f}) {
    // The centre is at half the wheel's height of 1.3, which stands it on the ground.
    for (const float z : {-1.7f, 1.7f}) add("wheel", {0.5f, 1.3f, 1.3f}, {x, 0.65f, z}, {.color = Rgb(0x202020)});
  }
  // Hay bales down both sides of the lane, all one batch.
  const auto bale = BoxMesh({1.2f, 1, 1.6f});
  for (int index = 0; index < 200; ++index) {
    const float side = index % 2 == 0 ? -8.0f : 8.0f;
    // Sides alternate, and every second pair stands a fifth further out: bales 0 and 1 at x = -8
    // and 8, bales 2 and 3 at -9.6 and 9.6. They run from z = -20 to 278.5.
    scene.Create("bale", {{side + (index % 4 < 2 ? 0 : side * 0.2f), 0.5f, -20 + index * 1.5f}, kNoRotation})
        ->Add<MeshRenderer>(bale, Material{.color = Rgb(0xd8b04a)});
  }
  Handle<Object> smoke = scene.Create("smoke", {{0.6f, 3.4f, 1}, kNoRotation});
  // One burst with a long lifetime and no steady emission keeps the smoke's load the same in all
  // the timed frames.
  smoke->Add<ParticleSystem>(ParticleSettings{.emission_rate = 0,
                                              .burst = 300,
                                              .start_lifetime = 100,
                                              .start_speed = 0,
                                              .start_size = 0.6f,
                                              .start_color = Rgb(0x404040).WithAlpha(0.3f),
                                              .shape_radius = 1.2f});
}

Overlay Hud() {
  Overlay overlay;
  for (int index = 0; index < 8; ++index) {
    // Eight panels 130 wide with gaps of 20: the last runs from 1070 to 1200, inside the 1280 of
    // the picture.
    const float x = 20 + index * 150.0f;
    overlay.push_back({.corners = {Vec2{x, 20}, Vec2{x + 130, 20}, Vec2{x + 130, 90}, Vec2{x, 90}},
                       .color = Rgb(0x1f3a5f).WithAlpha(0.8f)});
  }
  return overlay;
}

// Holds no expectations; its result is the printed table.
TEST(FrameTimeTest, DISABLED_EveningLaneAt1280x720) {
  OffscreenContext context;
  Renderer renderer{1280, 720, FindAssets()};
  Scene scene;
  const Vec3 eye{-7, 3.5f, -9};
  scene.Create("camera", {eye, LookRotation(Vec3{0, 1, 1} - eye)})->Add<Camera>();
  scene.Create("sky")->Add<Sky>();
  // A low evening sun ahead, so that shadows reach towards the camera.
  scene.Create("sun", {Vec3{0}, Euler(15, 200, 0)})->Add<Light>(LightKind::kSun)->intensity = 1.8f;
  BuildEveningLane(scene);
  const Overlay hud = Hud();

  for (int quality = 5; quality >= 0; --quality) {
    renderer.Draw({scene, hud, quality, 1});  // uploads, paints and compiles outside the timing
    // Keeps work still queued from the warm-up frame out of the timing, as the Finish after the
    // loop brings the timed frames' own work in.
    renderer.Finish();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) renderer.Draw({scene, hud, quality, 1});
    renderer.Finish();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    // For example, 150 ms spent on the 10 frames prints as 15.0 ms a frame.
    std::printf("quality %d: %.1f ms a frame\n", quality, spent.count() / kFrames);
    // Pictures are kept just when the variable names a folder, and after the clock was read, so
    // saving them doesn't count.
    if (const char* keep = std::getenv("KELM_RENDER_SHOTS")) {
      WritePng(renderer.ReadPicture(), std::filesystem::path(keep) / ("evening-q" + std::to_string(quality) + ".png"));
    }
  }
}

}  // namespace
}  // namespace render_testing
