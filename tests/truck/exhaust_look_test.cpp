#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/assets.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "exhaust_rig.h"

namespace game {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The stacks of the farm tractor, drawn against an evening sky from its side.
class ExhaustLookTest : public ::testing::Test, public ExhaustRig {
 protected:
  ExhaustLookTest() {
    const Vec3 eye{24, 6, 0};
    scene.Create("camera", {eye, LookRotation(Vec3{0, 7, 0} - eye)})->Add<Camera>();
    scene.Create("sky")->Add<Sky>();
    scene.Create("sun", {Vec3{0}, Euler(30, 200, 0)})->Add<Light>(LightKind::kSun)->intensity = 1.8f;
  }

  Image Picture(const std::string& name) {
    renderer.Draw({scene, overlay, 5, 1});
    Image picture = renderer.ReadPicture();
    if (const char* keep = std::getenv("KELM_RENDER_SHOTS")) WritePng(picture, std::filesystem::path(keep) / name);
    return picture;
  }

  static float Brightness(const Image& picture, size_t pixel) {
    const uint8_t* p = &picture.rgba[pixel * 4];
    return (p[0] + p[1] + p[2]) / 3.0f;
  }

  // The most that any pixel of `after` is brighter than in `before`, 0..255.
  static float MostBrightened(const Image& before, const Image& after) {
    float most = 0;
    for (size_t pixel = 0; pixel < before.rgba.size() / 4; ++pixel) {
      most = std::max(most, Brightness(after, pixel) - Brightness(before, pixel));
    }
    return most;
  }

  // The mean brightness, 0..255, of the part of the picture above the stacks.
  static float SkyAboveStacks(const Image& picture) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < picture.height / 2; ++y) {
      for (int x = picture.width / 4; x < picture.width * 3 / 4; ++x) {
        sum += Brightness(picture, static_cast<size_t>(y) * picture.width + x);
        ++count;
      }
    }
    return static_cast<float>(sum / count);
  }

  OffscreenContext context;
  Renderer renderer{kWidth, kHeight, FindAssets()};
  Overlay overlay;
};

// What the player sees: an idle engine puffs white at its stacks, and under the throttle with the clutch in a dark
// plume rises over the truck.
TEST_F(ExhaustLookTest, IdleSmokeLightensTheSkyAndGassingSmokeDarkensIt) {
  Build(0, 0);
  for (auto& set : exhaust.exhaust_smoke_go) {
    for (Handle<Object>& go : set) go->SetActive(false);
  }
  const Image clear = Picture("clear.png");
  for (auto& set : exhaust.exhaust_smoke_go) {
    for (Handle<Object>& go : set) go->SetActive(true);
  }
  DriveState drive{.clutch = 1, .rpm = 0.2f, .switch_gas = true};
  exhaust.SetExhaustRate(drive);
  RunFor(4);
  const Image idle = Picture("idle-smoke.png");
  drive.switch_gas_dir = 1;
  exhaust.SetExhaustRate(drive);
  RunFor(8);
  const Image gassing = Picture("gassing-smoke.png");
  EXPECT_GT(MostBrightened(clear, idle), 40);
  EXPECT_LT(SkyAboveStacks(gassing), SkyAboveStacks(clear) - 30);
}

// A nitro engine's pipes flash: a burst shows bright against the dusk for the one step that it lasts.
TEST_F(ExhaustLookTest, NitroBurstsFlashAtThePipes) {
  scene.Find("camera")->SetWorldPose({Vec3{6, 2, 0}, LookRotation(Vec3{0, 1.5f, 0} - Vec3{6, 2, 0})});
  Build(2, 1);
  for (Handle<Object>& go : exhaust.engine_flame_ps_go) go->SetActive(false);
  const Image dark = Picture("pipes.png");
  const DriveState flat_out{.gas = 1, .clutch = 0.5f, .rpm = 1, .switch_gas = true, .switch_gas_dir = 1};
  int shown = 0;
  while (shown == 0) {
    exhaust.RunEngineFlame(flat_out, random);
    for (Handle<Object>& go : exhaust.engine_flame_ps_go) shown += go->IsActive() ? 1 : 0;
  }
  RunFor(kStepTime);
  EXPECT_GT(MostBrightened(dark, Picture("flames.png")), 30);
}

}  // namespace
}  // namespace game
