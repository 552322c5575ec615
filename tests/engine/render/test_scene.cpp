/*
 * Builds flat-shaded meshes out of square faces and sets up the scene that render tests draw and
 * read back. Each mesh helper goes through `AddFace`, which appends to the mesh it is given. A
 * test adds its meshes to the fixture's scene, calls `Draw` for a picture, and then checks the
 * colour at `PixelOf` some world point. `PixelOf` reads the camera as it stands at the call, so it
 * matches the picture only while the camera is as it was drawn.
 */
#include "test_scene.h"

#include <cmath>

namespace render_testing {

namespace {

constexpr Vec3 kEye{0, 3, -10};
constexpr Vec3 kLookedAt{0, 0.5f, 0};

}  // namespace

void AddFace(Mesh& mesh, Vec3 centre, Vec3 normal, Vec2 half_size) {
  // u x v = normal, so the triangles face along it.
  const Vec3 v = (std::abs(normal.y) < 0.9f ? kUp : kForward) * half_size.y;
  const Vec3 u = glm::cross(glm::normalize(v), normal) * half_size.x;
  // Indices count from the corners already there: a second face starts at 4 and adds 4, 5, 6, 4,
  // 6, 7.
  const auto first = static_cast<uint32_t>(mesh.positions.size());
  const Vec3 corners[] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
  const Vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int corner = 0; corner < 4; ++corner) {
    mesh.positions.push_back(corners[corner]);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uvs[corner]);
  }
  for (const uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + index);
}

std::shared_ptr<Mesh> BoxMesh(Vec3 size) {
  auto mesh = std::make_shared<Mesh>();
  const Vec3 half = size * 0.5f;
  // On the side faces u runs along z, so the half depth comes first.
  AddFace(*mesh, {half.x, 0, 0}, kRight, {half.z, half.y});
  AddFace(*mesh, {-half.x, 0, 0}, -kRight, {half.z, half.y});
  AddFace(*mesh, {0, 0, half.z}, kForward, {half.x, half.y});
  AddFace(*mesh, {0, 0, -half.z}, -kForward, {half.x, half.y});
  AddFace(*mesh, {0, half.y, 0}, kUp, {half.x, half.z});
  AddFace(*mesh, {0, -half.y, 0}, -kUp, {half.x, half.z});
  return mesh;
}

std::shared_ptr<Mesh> GroundMesh(float across) {
  auto mesh = std::make_shared<Mesh>();
  AddFace(*mesh, Vec3{0}, kUp, Vec2{across * 0.5f});
  return mesh;
}

std::shared_ptr<Mesh> QuadMesh(float across) {
  auto mesh = std::make_shared<Mesh>();
  AddFace(*mesh, Vec3{0}, -kForward, Vec2{across * 0.5f});
  return mesh;
}

RenderTest::RenderTest() {
  camera_object = scene.Create("camera", {kEye, LookRotation(kLookedAt - kEye)});
  camera = camera_object->Add<Camera>();
  scene.Create("sky")->Add<Sky>();
  // The sun stands high to the left, so that shadows fall to the right (+x).
  sun_object = scene.Create("sun", {Vec3{0, 10, 0}, Euler(60, 90, 0)});
  sun = sun_object->Add<Light>(LightKind::kSun);
  sun->intensity = 2;
}

Handle<Object> RenderTest::AddMesh(const char* name, std::shared_ptr<const Mesh> mesh, Material material,
                                   Vec3 position) {
  Handle<Object> object = scene.Create(name, {position, kNoRotation});
  object->Add<MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

Image RenderTest::Draw(int quality, const Overlay& overlay, float step_blend) {
  renderer.Draw({scene, overlay, quality, step_blend});
  return renderer.ReadPicture();
}

glm::ivec2 RenderTest::PixelOf(Vec3 world) const {
  // The conjugate of a unit quaternion is its inverse, which turns the world offset into camera
  // space.
  const Vec3 local = glm::conjugate(camera_object->Rotation()) * (world - camera_object->Position());
  const float aspect = static_cast<float>(kWidth) / kHeight;
  // Runs from -1 to 1 across the picture on both axes. The perspective branch divides by depth, so
  // the point must lie in front of the camera.
  Vec2 from_middle;
  if (camera->orthographic) {
    from_middle = Vec2{local.x / aspect, local.y} / camera->orthographic_size;
  } else {
    const float half_height = std::tan(camera->field_of_view * 0.5f * kDegToRad);
    from_middle = Vec2{local.x / aspect, local.y} / (local.z * half_height);
  }
  const Vec2 pixel = (from_middle * 0.5f + 0.5f) * Vec2{kWidth, kHeight};
  // Image rows run downwards, so y is flipped: the middle of the view gives (160, 89). A point out
  // of view gives a pixel outside the picture, which `At` must not be handed.
  return {static_cast<int>(pixel.x), kHeight - 1 - static_cast<int>(pixel.y)};
}

Color RenderTest::At(const Image& image, glm::ivec2 pixel) {
  const uint8_t* rgba = &image.rgba[(static_cast<size_t>(pixel.y) * image.width + pixel.x) * 4];
  return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

float Brightness(Color color) {
  // The weights add up to 1, so a grey keeps its own value, and alpha plays no part.
  return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

}  // namespace render_testing
