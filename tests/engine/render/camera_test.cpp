#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

TEST(CameraTest, ScreenRaysFanOutOrRunParallel) {
  Scene scene;
  Handle<Object> object = scene.Create("camera", {{1, 2, 3}, Euler(0, 90, 0)});  // looking along +x
  Handle<Camera> camera = object->Add<Camera>();
  camera->field_of_view = 90;
  const Vec2 screen{200, 100};
  struct Case {
    bool orthographic;
    Vec2 point;
    Vec3 origin;
    Vec3 direction;
  };
  const Case cases[] = {
      {false, {100, 50}, {1, 2, 3}, kRight},
      // At the top edge, 45 degrees up; at the right edge, 2 x 45 degrees' worth to the right (-z, for +x facing).
      {false, {100, 100}, {1, 2, 3}, glm::normalize(Vec3{1, 1, 0})},
      {false, {200, 50}, {1, 2, 3}, glm::normalize(Vec3{1, 0, -2})},
      {true, {100, 50}, {1, 2, 3}, kRight},
      {true, {200, 100}, {1, 7, -7}, kRight},  // half height 5, so half width 10
  };
  for (const Case& check : cases) {
    camera->orthographic = check.orthographic;
    const Ray ray = camera->ScreenRay(check.point, screen);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(ray.origin[axis], check.origin[axis], 1e-4f) << check.point.x << "," << check.point.y;
      EXPECT_NEAR(ray.direction[axis], check.direction[axis], 1e-4f) << check.point.x << "," << check.point.y;
    }
  }
}

}  // namespace
}  // namespace engine
