/*
 * Builds a small demonstration scene out of one shared cube mesh, a particle system and a few
 * canvas objects. AddShowcaseResources has to run first, since BuildShowcase loads the cube by the
 * name registered there. The ground and the boxes stretch that mesh by their objects' scale. Once
 * built, the scene reacts through two paths that write to the same label: KeyEcho on each update
 * and the button's click callback, so the label shows whichever wrote last.
 */
#include "content/showcase.h"

#include <fmt/core.h>

#include <array>
#include <memory>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"

namespace content {
namespace {

constexpr Vec3 kGroundSize{400, 1, 400};  // m: out to the haze
constexpr float kBoxMass = 40;            // kg
constexpr Vec3 kCameraPosition{0, 4, -11};
constexpr Vec3 kCameraTarget{0, 1, 0};
constexpr Vec3 kSunAngles{50, 30, 0};  // degrees: high in the afternoon, from the front left
constexpr float kSunIntensity = 2;     // full daylight

// The size becomes the object's scale on the 1 m cube, and the position is the box's centre: a box
// 1.5 m high at y = 1.5 starts with its underside at 0.75.
struct BoxSetup {
  Vec3 position;  // m
  Vec3 size;
  Color color;
  float heading;  // degrees
};

// Dropped from a little above the ground, so that they settle in the first second.
constexpr std::array<BoxSetup, 4> kBoxes{{
    {{-2.5f, 1.5f, 1}, {1.5f, 1.5f, 1.5f}, Rgb(0xc0392b), 20},
    {{0, 2.5f, 2.5f}, {2, 1, 1}, Rgb(0x2e86c1), -10},
    {{2.5f, 1, 0.5f}, {1, 1, 1}, Rgb(0xf1c40f), 45},
    {{0.3f, 5, 2.3f}, {0.8f, 0.8f, 0.8f}, Rgb(0x27ae60), 0},
}};

// A box of 1 m on each side round the origin, with its own normals on each face.
std::shared_ptr<const Mesh> MakeCube() {
  // Corners are not shared between faces, because each needs the normal of its own face: 6 faces
  // of 4 corners give 24 vertices and 36 indices.
  auto mesh = std::make_shared<Mesh>();
  const std::array<Vec3, 6> normals{kRight, -kRight, kUp, -kUp, kForward, -kForward};
  for (const Vec3& normal : normals) {
    // Two axes across the face, chosen so that cross(u, v) points outwards.
    const Vec3 u = glm::abs(normal.y) > 0.5f ? Vec3{normal.y, 0, 0} : Vec3{0, 1, 0};
    // With u a unit vector at right angles to the normal, this order of the product makes cross(u,
    // v) equal the normal again. For the top face, u is (1, 0, 0) and v is (0, 0, -1).
    const Vec3 v = glm::cross(normal, u);
    // Taken before the face's corners are added, so that it is the index of the first of them: 0,
    // 4, 8 and so on up to 20.
    const auto first = static_cast<uint32_t>(mesh->positions.size());
    const std::array<Vec2, 4> corners{Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}};
    for (const Vec2& corner : corners) {
      // The normal and both axes have length 1, so halving their sum puts each coordinate at -0.5
      // or 0.5.
      mesh->positions.push_back((normal + u * corner.x + v * corner.y) * 0.5f);
      mesh->normals.push_back(normal);
      mesh->uvs.push_back((corner + 1.0f) * 0.5f);
    }
    // Two triangles that share the diagonal from corner 0 to corner 2 and run round the face in
    // the same direction.
    for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(first + corner);
  }
  return mesh;
}

void AddGround(Engine& engine, const std::shared_ptr<const Mesh>& cube) {
  // Sunk by half its thickness, so that its upper face lies at y = 0, the level from which the
  // heights of the boxes are counted.
  Object& ground = *engine.scene.Create("ground", {.position = {0, -kGroundSize.y / 2, 0}});
  ground.SetLocalScale(kGroundSize);
  ground.Add<MeshRenderer>(cube, Material{.shininess = 0.05f, .color = Rgb(0x7a9a4a)});
  // The collider is given the cube's own 1 m size, like the mesh, and not kGroundSize, which is
  // already in the object's scale.
  ground.Add<BoxCollider>(engine.physics, Vec3{0}, Vec3{1});
}

void AddBoxes(Engine& engine, const std::shared_ptr<const Mesh>& cube) {
  for (size_t index = 0; index < kBoxes.size(); ++index) {
    const BoxSetup& setup = kBoxes[index];
    // The last box starts at y = 5, almost straight above the second, so it comes down on top of
    // that one.
    Object& box = *engine.scene.Create(fmt::format("box[{}]", index),
                                       {.position = setup.position, .rotation = Euler(0, setup.heading, 0)});
    box.SetLocalScale(setup.size);
    box.Add<MeshRenderer>(cube, Material{.shininess = 0.5f, .color = setup.color});
    box.Add<BoxCollider>(engine.physics, Vec3{0}, Vec3{1});
    // The boxes get a body and the ground does not. All weigh the same, whatever their size.
    box.Add<RigidBody>(engine.physics, kBoxMass);
  }
}

void AddLightAndView(Engine& engine) {
  Object& sun = *engine.scene.Create("sun", {.rotation = Euler(kSunAngles)});
  sun.Add<Light>(LightKind::kSun)->intensity = kSunIntensity;
  engine.scene.Create("sky")->Add<Sky>();
  Object& camera = *engine.scene.Create("camera", {.position = kCameraPosition});
  // The target is 3 m lower and 11 m ahead, so the view tilts down by about 15 degrees.
  camera.LookAt(kCameraTarget);
  camera.Add<Camera>();
}

void AddSmoke(Engine& engine) {
  // The turn of -90 degrees about x points the object's z axis straight up.
  Object& chimney = *engine.scene.Create("smoke", {.position = {4, 0.2f, 4}, .rotation = Euler(-90, 0, 0)});
  // At 12 particles a second that live 2 to 3 seconds, about 24 to 36 are in the air at once.
  chimney.Add<ParticleSystem>(ParticleSettings{
      .emission_rate = 12,
      .start_lifetime = {2, 3},
      .start_speed = {1, 1.6f},
      .start_size = {0.4f, 0.7f},
      .start_color = Rgb(0x9a9a9a).WithAlpha(0.5f),
      .shape_angle = 12,
      .shape_radius = 0.2f,
      .velocity_over_lifetime = {0.4f, 0, 0},
      .color_over_lifetime = {.alphas = {{0, 1}, {1, 0}}},
      .size_over_lifetime = {.keys = {{0, 1}, {1, 3}}},
  });
}

Handle<Object> AddUiObject(Object& parent, const char* name, const Layout& layout) {
  Handle<Object> object = parent.CreateChild(name);
  object->Add<Rect>(layout);
  return object;
}

// Names on the label the letter keys as they are pressed, so that a player sees the keyboard reach the game.
class KeyEcho final : public Behaviour {
 public:
  // The input is kept by reference and has to outlive this component.
  KeyEcho(const Input& input, Handle<Label> label) : input_(input), label_(label) {}

  void Update(float /*frame_time*/) override {
    // Relies on the key codes from kA onwards being consecutive in alphabetical order. When
    // several letters are pressed in one frame the last one wins: A and C together leave "Key C".
    for (int letter = 0; letter < kLetters; ++letter) {
      const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::kA) + letter);
      if (input_.WasPressed(key) && label_) label_->text = fmt::format("Key {}", static_cast<char>('A' + letter));
    }
  }

 private:
  static constexpr int kLetters = 26;

  const Input& input_;
  Handle<Label> label_;
};

void AddLabelAndButton(Engine& engine) {
  Object& canvas = engine.canvas.Root();
  Handle<Object> label_object =
      AddUiObject(canvas, kShowcaseLabel, {.anchor = anchor::kTop, .position = {0, -50}, .size = {500, 50}});
  Handle<Label> label = label_object->Add<Label>("Kelm", TextStyle{.typeface = Typeface::kDisplay, .size = 40});

  Handle<Object> button_object =
      AddUiObject(canvas, kShowcaseButton, {.anchor = anchor::kBottomRight, .position = {-120, 60}, .size = {180, 60}});
  button_object->Add<Picture>(nullptr, Rgb(0xd35400));
  Handle<Object> caption = AddUiObject(*button_object, "ui_showcase_button_text", {.size = {180, 60}});
  caption->Add<Label>("Tap me", TextStyle{.size = 26});

  // The echo sits on the label's own object, but still checks its handle before it writes.
  label_object->Add<KeyEcho>(engine.input, label);

  // The count outlives this function because the callback shares its ownership, and copies of the
  // callback go on counting together.
  auto taps = std::make_shared<int>(0);
  button_object->Add<Button>()->on_click.Add([label, taps] {
    ++*taps;
    if (label) label->text = fmt::format("Tapped {} time{}", *taps, *taps == 1 ? "" : "s");
  });
}

}  // namespace

void AddShowcaseResources(Resources& resources) {
  // Hands over the function itself, not a mesh.
  resources.meshes.Add(kShowcaseCube, MakeCube);
}

void BuildShowcase(Engine& engine) {
  const std::shared_ptr<const Mesh> cube = engine.resources.meshes.Load(kShowcaseCube);
  AddLightAndView(engine);
  AddGround(engine, cube);
  AddBoxes(engine, cube);
  AddSmoke(engine);
  AddLabelAndButton(engine);
}

}  // namespace content
