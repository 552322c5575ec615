#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/assets.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"
#include "engine/scene/scene.h"

namespace render_testing {

using namespace engine;

// A square of two triangles round `centre`, facing along `normal`, with its texture once across it.
void AddFace(Mesh& mesh, Vec3 centre, Vec3 normal, Vec2 half_size);
// A box centred on the origin, its faces outwards.
std::shared_ptr<Mesh> BoxMesh(Vec3 size);
// A square in the plane y = 0, facing up, with its texture once across it.
std::shared_ptr<Mesh> GroundMesh(float across);
// A square in the plane z = 0, facing -z (towards a camera that looks along +z).
std::shared_ptr<Mesh> QuadMesh(float across);

// A context, a renderer and a scene with a camera, a sky and a sun; tests add what they look at.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  RenderTest();

  Handle<Object> AddMesh(const char* name, std::shared_ptr<const Mesh> mesh, Material material, Vec3 position);
  Image Draw(int quality = 5, const Overlay& overlay = {}, float step_blend = 1);

  // Where a world point shows in a picture drawn from the test's camera, in pixels from the top left.
  glm::ivec2 PixelOf(Vec3 world) const;
  static Color At(const Image& image, glm::ivec2 pixel);

  OffscreenContext context;
  Renderer renderer{kWidth, kHeight, FindAssets()};
  Scene scene;
  Handle<Object> camera_object;
  Handle<Camera> camera;
  Handle<Object> sun_object;
  Handle<Light> sun;
};

float Brightness(Color color);

}  // namespace render_testing
