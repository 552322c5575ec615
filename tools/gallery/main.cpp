// kelm-gallery OUT_DIR: contact sheets of every truck, model and 2D picture, and every sound clip as a WAV file.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogs/sleds.h"
#include "catalogs/vehicles.h"
#include "content/content.h"
#include "content/models/body_parts.h"
#include "content/screens/part_pictures.h"
#include "content/screens/practice_screen.h"
#include "content/screens/season_art.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "sheets.h"
#include "trucks_view.h"
#include "venues_view.h"

namespace {

using namespace engine;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A little studio: sky, evening sun, a dirt floor and a camera that circles what stands in it.
class Studio {
 public:
  // Besides the content, the constructor builds only what all the sheets share: sky, sun, camera
  // and floor. The trucks, models and sleds come and go one at a time in the sheet functions.
  Studio() : resources(scene), renderer(kWidth, kHeight, FindAssets()) {
    content::AddSurfaces(resources);
    content::AddModels(resources);
    content::AddSounds(resources);
    scene.Create("sky")->Add<Sky>();
    const Handle<Object> sun = scene.Create("sun", {Vec3{0, 10, 0}, Euler(40, 130, 0)});
    sun->Add<Light>(LightKind::kSun)->intensity = 1.9f;
    camera_object = scene.Create("camera");
    camera = camera_object->Add<Camera>();
    camera->field_of_view = 35;
    floor = scene.Create("floor");
    Mesh ground;
    // The floor is a square 120 units on a side. Its texture coordinates run to 12, so the dirt
    // repeats once every 10 units.
    const float s = 60;
    ground.positions = {{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}};
    ground.normals.assign(4, kUp);
    ground.uvs = {{0, 0}, {12, 0}, {12, 12}, {0, 12}};
    // Both triangles are wound so that (second - first) x (third - first) points up, the same way
    // as the normals. Swapping two indices of a triangle would turn its face down.
    ground.indices = {0, 2, 1, 0, 3, 2};
    Material dirt{.shader = Shader::kBumpedDiffuse};
    dirt.main_texture = resources.textures.Load("Textures/dirt");
    dirt.normal_map = resources.textures.Load("Textures/dirt_nm");
    floor->Add<MeshRenderer>(std::make_shared<const Mesh>(std::move(ground)), dirt);
  }

  // Looks at `target` from `yaw` degrees round (0 is from the front) and `pitch` above, `distance` away.
  Image Shoot(Vec3 target, float yaw, float pitch, float distance) {
    // The bracketed vector has length 1 whatever the angles, so `distance` is the true distance to
    // the target. Yaw 0 puts the camera on the +z side and yaw 90 on the +x side; with pitch 4 and
    // distance 10, yaw 90 gives an offset of about (9.98, 0.70, 0).
    const Vec3 from =
        target + distance * Vec3{std::sin(yaw * kDegToRad) * std::cos(pitch * kDegToRad), std::sin(pitch * kDegToRad),
                                 std::cos(yaw * kDegToRad) * std::cos(pitch * kDegToRad)};
    camera_object->SetWorldPose({from, LookRotation(target - from)});
    const Overlay none;
    renderer.Draw({scene, none, kHighestQuality, 1});
    return renderer.ReadPicture();
  }

  // The height of the highest drawn part under `object`.
  static float TopOf(Handle<Object> object) {
    // The box starts empty and grows by two opposite corners of each shown part, so hidden parts
    // don't count. The bounds are in world space, so the object must already stand at its final
    // height. With nothing drawn the result is 0.
    Bounds drawn;
    for (const Handle<Object> part : object->Hierarchy()) {
      const auto renderer = part->Get<MeshRenderer>();
      if (renderer && part->IsShown()) {
        const Bounds bounds = renderer->WorldBounds();
        drawn.Include(bounds.min);
        drawn.Include(bounds.max);
      }
    }
    return drawn.IsEmpty() ? 0 : drawn.max.y;
  }

  // Everything under `object` drawn flat black, for telling outlines apart.
  static void Blacken(Handle<Object> object) {
    // This overwrites the materials and keeps no copy, so it has to come after every coloured
    // picture of the object.
    for (const Handle<Object> part : object->Hierarchy()) {
      if (const auto renderer = part->Get<MeshRenderer>()) {
        for (auto& material : renderer->materials) material = Material{.shader = Shader::kUnlit, .color = kBlack};
      }
    }
  }

  // Members are built in the order they are declared and destroyed in reverse. The resources are
  // constructed from the scene, so the scene must come first, and the context has to stay ahead of
  // the renderer so that it exists before it and outlives it.
  Scene scene;
  Resources resources;
  OffscreenContext context;
  Renderer renderer;
  Handle<Object> camera_object;
  Handle<Camera> camera;
  Handle<Object> floor;
};

void Save(const Image& image, const std::filesystem::path& file) {
  WritePng(image, file);
  std::printf("%s\n", file.c_str());
}

// Each c gets its own sheet of three rows, one for each i, with four views to a row. The
// silhouettes and hulls of all fifteen trucks are gathered across the loops and saved at the end,
// three to a row, so that a row there is one c.
void TruckSheets(Studio& studio, const std::filesystem::path& out) {
  std::vector<Image> silhouettes;
  std::vector<Image> hulls;
  for (int c = 0; c < 5; ++c) {
    std::vector<Image> views;
    for (int i = 0; i < 3; ++i) {
      const Handle<Object> truck = gallery::AssembleTruck(studio.resources, c, i);
      const auto wheels = content::models::WheelbaseOf(c, i);
      // Moves the truck by the negative of its ground height, so that this height lands on the
      // floor at y = 0: a ground of -0.5 lifts it by 0.5. It must come before TopOf, which
      // measures in world space.
      truck->SetPosition({0, -wheels.ground, 0});
      // Framed by the wheelbase, or by the height for a tall cab on a short one.
      const float top = Studio::TopOf(truck);
      // With axles 3 apart and a top of 2, the length is max(5.5, 3) = 5.5, and the first camera
      // stands about 8 away. With a top of 4 the height wins, at 6.
      const float length = std::max(wheels.Front().z - wheels.Rear().z + 2.5f, top * 1.5f);
      // Aims midway between the axles, at 0.42 of the height but never below 0.9: a top of 2 gives
      // 0.9, a top of 3 gives 1.26.
      const Vec3 middle{0, std::max(0.9f, top * 0.42f), (wheels.Front().z + wheels.Rear().z) / 2};
      // Four views in column order: front quarter, side, rear quarter (215 is 180 + 35) and front.
      // The sheet is laid out four wide, so adding or dropping a view here means changing that
      // number too.
      views.push_back(studio.Shoot(middle, 35, 14, length * 1.45f));
      views.push_back(studio.Shoot(middle, 90, 4, length * 1.5f));
      views.push_back(studio.Shoot(middle, 215, 18, length * 1.45f));
      views.push_back(studio.Shoot(middle + Vec3{0, 0.3f, 0}, 0, 6, length * 1.5f));
      // The collision hull over the side view, see-through.
      const std::string body_path{game::Vehicles::truck_object_string[c][i]};
      const Handle<Object> hull = truck->CreateChild("hull");
      // The same position sum, rotation and scale that AssembleTruck gives the body, so the hull
      // lies over it. As a child of the truck it also takes part in the lift to the floor.
      hull->SetLocalPosition(game::Vehicles::chassis_position[c][i] + game::Vehicles::shell_position[c][i]);
      hull->SetLocalRotation(Euler(game::Vehicles::shell_rotation[c][i]));
      hull->SetLocalScale(game::Vehicles::shell_scale[c][i]);
      hull->Add<MeshRenderer>(studio.resources.meshes.Load(body_path + "_hull"),
                              Material{.shader = Shader::kBlended, .color = Color{1, 0.2f, 0.1f, 0.45f}});
      // The same camera as the side view above, so the two pictures can be compared point for
      // point.
      hulls.push_back(studio.Shoot(middle, 90, 4, length * 1.5f));
      Destroy(hull);
      Studio::Blacken(truck);
      // With the floor gone and the camera level, the black truck stands against the sky alone.
      // The floor is shared by all later pictures, so it must be switched on again straight after.
      studio.floor->SetActive(false);
      silhouettes.push_back(studio.Shoot(middle, 90, 0, length * 1.9f));
      studio.floor->SetActive(true);
      // Counts the body mesh only, without wheels or chassis. Three indices make a triangle, so
      // 3600 indices print as 1200 triangles.
      const auto body = studio.resources.meshes.Load(std::string{game::Vehicles::truck_object_string[c][i]});
      std::printf("%s: %zu vertices, %zu triangles\n", std::string{game::Vehicles::truck_object_string[c][i]}.c_str(),
                  body->positions.size(), body->indices.size() / 3);
      // Every truck stands on the same spot of the one scene, so this one must be gone before the
      // next is built. A step of the scene is run after each Destroy, here and in ModelSheet.
      Destroy(truck);
      studio.scene.BeginStep();
      studio.scene.EndStep();
    }
    Save(gallery::ContactSheet(views, 4), out / ("trucks_" + std::to_string(c) + ".png"));
  }
  Save(gallery::ContactSheet(silhouettes, 3), out / "silhouettes.png");
  Save(gallery::ContactSheet(hulls, 3), out / "hulls.png");
}

void ModelSheet(Studio& studio, const std::filesystem::path& out) {
  struct Shot {
    const char* path;
    float distance;
    float yaw;
    int steps = 0;        // of the simulation before the picture, for effects
    float height = 0.6f;  // of the point looked at
  };
  // The order here is the order on the sheet, left to right and then down; eighteen entries fill
  // three rows of six.
  static constexpr Shot kShots[] = {{"rim_0", 1.6f, 60},
                                    {"rim_1", 1.6f, 60},
                                    {"rim_2", 1.6f, 60},
                                    {"tire_0", 1.8f, 60},
                                    {"tire_1", 1.8f, 60},
                                    {"a_arm", 2.2f, 40},
                                    {"chassis", 5.0f, 40},
                                    {"weight", 2.2f, 40},
                                    {"bear_prefab", 1.6f, 25, 0, 1.1f},
                                    {"chain_link", 0.5f, 40},
                                    {"Prefab/weightbox", 2.2f, 40},
                                    {"sledweight", 1.2f, 40},
                                    {"mud", 0.3f, 40},
                                    {"mud_a", 0.3f, 40},
                                    {"wheel_mark_0", 2.5f, 40},
                                    {"Prefab/sledpan", 12, 60},
                                    {"explosion_ps", 14, 40, 12},
                                    {"burn_ps", 9, 40, 60}};
  std::vector<Image> views;
  for (const Shot& shot : kShots) {
    // Models are placed at 0.6, the default height looked at, so their origin is in the middle of
    // the picture. The bear is aimed at 1.1 instead, half a unit above its origin.
    const Handle<Object> model = studio.resources.Instantiate(shot.path, {0, 0.6f, 0});
    // Effects are shown a moment after they start.
    for (int step = 0; step < shot.steps; ++step) {
      studio.scene.BeginStep();
      studio.scene.EndStep();
    }
    views.push_back(studio.Shoot({0, shot.height, 0}, shot.yaw, 20, shot.distance));
    Destroy(model);
    studio.scene.BeginStep();
    studio.scene.EndStep();
  }
  Save(gallery::ContactSheet(views, 6), out / "models.png");
  std::vector<Image> sleds;
  for (int skin = 0; skin < 6; ++skin) {
    const Handle<Object> sled = gallery::AssembleSled(studio.resources, skin);
    sled->SetPosition({0, 0.55f, 0});
    // The camera aims 4.5 behind the origin because the sled reaches back from there to wheels at
    // z = -7.6. Skin 0 is seen square from the side; skins 1 to 5 turn from 75 to 195 degrees in
    // steps of 30.
    sleds.push_back(studio.Shoot({0, 0.8f, -4.5f}, skin == 0 ? 90.0f : 45.0f + 30 * skin, 15, 14));
    Destroy(sled);
    studio.scene.BeginStep();
    studio.scene.EndStep();
  }
  Save(gallery::ContactSheet(sleds, 3), out / "sleds.png");
}

// Every 2D picture, a sheet to a folder of them: logos, badges, race icons, parts, cards and the rest.
void PictureSheets(Studio& studio, const std::filesystem::path& out) {
  // A separate set of resources, so that Paths() lists just the pictures registered below and not
  // the studio's surface textures.
  Resources pictures(studio.scene);
  content::season_art::AddSeasonPictures(pictures);
  content::AddPartPictures(pictures);
  content::AddFullPullSignPictures(pictures);
  std::map<std::string, std::vector<Image>> groups;
  for (const std::string& path : pictures.textures.Paths()) {
    // The group is the part between the first two slashes: "a/b/c" goes to "b" and "a/b" to
    // "other". A path with no slash also ends in "other", since npos + 1 wraps to 0 and the second
    // search finds nothing either.
    const size_t slash = path.find('/');
    const size_t second = path.find('/', slash + 1);
    const std::string group = second == std::string::npos ? "other" : path.substr(slash + 1, second - slash - 1);
    // ContactSheet takes its cell size from the first picture, so pictures of mixed sizes must be
    // brought to one size first.
    groups[group].push_back(gallery::Fit(pictures.textures.Load(path)->Pixels(), 128));
  }
  for (const auto& [group, cells] : groups) Save(gallery::ContactSheet(cells, 8), out / ("pictures_" + group + ".png"));
}

void Sounds(Studio& studio, const std::filesystem::path& out) {
  // The folder has to exist before the loop, because WriteWav throws when it can't open its file.
  std::filesystem::create_directories(out / "sounds");
  for (const std::string& path : studio.resources.clips.Paths()) {
    const auto clip = studio.resources.clips.Load(path);
    std::string name = path;
    // Slashes become underscores so that each clip is a file directly in the folder: "a/b" is
    // written as "a_b.wav".
    for (char& ch : name) ch = ch == '/' ? '_' : ch;
    gallery::WriteWav(clip->Samples(), kSampleRate, out / "sounds" / (name + ".wav"));
  }
  std::printf("%zu clips in %s\n", studio.resources.clips.Paths().size(), (out / "sounds").c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // The only second argument accepted is "venues". It is wrapped in a string because comparing two
  // char pointers would compare addresses.
  if (argc < 2 || argc > 3 || (argc == 3 && std::string{argv[2]} != "venues")) {
    std::fprintf(stderr, "usage: kelm-gallery OUT_DIR [venues]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  // VenueViews makes and drops its own engine and offscreen context for each venue. It has
  // returned before the Studio creates its context, so the two are never alive together.
  gallery::VenueViews(out);
  if (argc == 3) return 0;
  Studio studio;
  TruckSheets(studio, out);
  ModelSheet(studio, out);
  PictureSheets(studio, out);
  Sounds(studio, out);
  // Printed last because the sheets go on loading assets until the end. Missing assets are only
  // reported; the exit code is still 0.
  for (const auto& path : studio.resources.missing.All()) std::printf("missing: %s\n", path.c_str());
  return 0;
}
