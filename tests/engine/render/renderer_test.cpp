#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "support/temp_dir.h"
#include "test_scene.h"

namespace render_testing {
namespace {

constexpr Color kPaint = Rgb(0xc8281e);
constexpr Color kDirt = Rgb(0x9a7a52);

std::shared_ptr<Texture> DirtTexture() {
  return std::make_shared<Texture>([] {
    return PaintImage(64, 64, [](Vec2 uv) {
      const float grain = 0.9f + 0.1f * std::sin(uv.x * 90) * std::sin(uv.y * 70);
      return kWhite.Shaded(grain);
    });
  });
}

std::shared_ptr<Texture> DirtBumps() {
  return std::make_shared<Texture>([] {
    return NormalMapOf(PaintImage(64, 64,
                                  [](Vec2 uv) {
                                    const float ridges = 0.5f + 0.5f * std::sin(uv.x * 6.2832f * 8);
                                    return kWhite.Shaded(ridges);
                                  }),
                       2);
  });
}

class SceneTest : public RenderTest {
 protected:
  // A dirt lane with a red, glossy block on it: the sun casts the block's shadow to its right.
  void BuildLane() {
    Handle<Object> ground = AddMesh("ground", GroundMesh(80),
                                    {.shader = Shader::kBumpedDiffuse,
                                     .main_texture = DirtTexture(),
                                     .normal_map = DirtBumps(),
                                     .color = kDirt,
                                     .texture_scale = Vec2{20}},
                                    Vec3{0});
    ground->Get<MeshRenderer>()->casts_shadow = false;
    block = AddMesh("block", BoxMesh({2, 1.5f, 4}),
                    {.shader = Shader::kBumpedSpecular, .shininess = 0.8f, .color = kPaint}, {0, 0.75f, 0});
  }

  // On the ground, just to the right of the block (in its shadow) and just to its left (in the sun).
  static constexpr Vec3 kShadowed{1.4f, 0, -1.2f};
  static constexpr Vec3 kSunlit{-1.4f, 0, -1.2f};

  Handle<Object> block;
};

TEST_F(SceneTest, DrawsALitSceneWithShadowSeeThroughParticlesAndOverlay) {
  BuildLane();
  AddMesh("glass", QuadMesh(1.2f), {.shader = Shader::kBlended, .color = Rgb(0x60a0ff).WithAlpha(0.5f)},
          {-2.6f, 1.2f, -3});
  AddMesh("glow", QuadMesh(1.2f), {.shader = Shader::kAdditive, .color = Rgb(0xff8020).WithAlpha(0.8f)},
          {2.6f, 1.2f, -3});
  Handle<Object> smoke = scene.Create("smoke", {{0, 2.6f, -1}, kNoRotation});
  smoke->Add<ParticleSystem>(ParticleSettings{.emission_rate = 0,
                                              .burst = 40,
                                              .start_lifetime = 100,
                                              .start_speed = 0,
                                              .start_size = 0.5f,
                                              .start_color = Rgb(0x505050).WithAlpha(0.6f),
                                              .shape_radius = 0.6f});
  const Overlay overlay = {
      {.corners = {Vec2{10, 10}, Vec2{90, 10}, Vec2{90, 40}, Vec2{10, 40}}, .color = Rgb(0x1f3a5f).WithAlpha(0.85f)}};

  const Image picture = Draw(5, overlay);

  const testing_support::TempDir folder;
  WritePng(picture, folder.Path() / "lane.png");
  EXPECT_GT(std::filesystem::file_size(folder.Path() / "lane.png"), 1000u);
  if (const char* keep = std::getenv("KELM_RENDER_SHOTS")) WritePng(picture, std::filesystem::path(keep) / "lane.png");

  const Color shadowed = At(picture, PixelOf(kShadowed));
  const Color sunlit = At(picture, PixelOf(kSunlit));
  EXPECT_LT(Brightness(shadowed), Brightness(sunlit) * 0.7f) << "the block casts no shadow";
  const Color paint = At(picture, PixelOf({0, 0.75f, -2}));
  EXPECT_GT(paint.r, paint.g * 2) << "the block is not red";
  const Color sky = At(picture, {kWidth / 2, 2});
  EXPECT_GT(sky.b, sky.r) << "the sky above is not blue";
  const Color glass = At(picture, PixelOf({-2.6f, 1.2f, -3}));
  EXPECT_GT(glass.b, glass.r) << "the blue glass doesn't show";
  const Color glow = At(picture, PixelOf({2.6f, 1.2f, -3}));
  const Color beside_glow = At(picture, PixelOf({2.6f, 0.3f, -3}));
  EXPECT_GT(Brightness(glow), Brightness(beside_glow)) << "the additive glow doesn't brighten";
  const Color panel = At(picture, {50, kHeight - 25});
  EXPECT_LT(panel.r, 0.25f);
  EXPECT_GT(panel.b, panel.r);
}

// Smoke that the camera drives into fades away rather than blotting out the picture: a puff drawn that close
// left hard straight edges across it.
TEST_F(SceneTest, APuffFadesAsTheCameraComesUpToIt) {
  BuildLane();
  const Image clear = Draw();
  const auto puff_at = [this](Vec3 place) {
    Handle<Object> smoke = scene.Create("smoke", {place, kNoRotation});
    smoke->Add<ParticleSystem>(ParticleSettings{.emission_rate = 0,
                                                .burst = 1,
                                                .start_lifetime = 100,
                                                .start_speed = 0,
                                                .start_size = 3,
                                                .start_color = Rgb(0x101010).WithAlpha(0.9f),
                                                .shape_radius = 0});
    scene.BeginStep();
    scene.EndStep();
    return smoke;
  };
  const glm::ivec2 middle{kWidth / 2, kHeight / 2};
  const Vec3 eye = camera_object->WorldPose().position;
  const Vec3 ahead = glm::normalize(Vec3{0, 0.5f, 0} - eye);

  Handle<Object> round_the_camera = puff_at(eye + ahead * 0.5f);
  const Image inside = Draw();
  EXPECT_EQ(inside.rgba, clear.rgba) << "a puff round the camera is drawn";
  Destroy(round_the_camera);

  puff_at(eye + ahead * 7.0f);
  const Image before = Draw();
  EXPECT_LT(Brightness(At(before, middle)), Brightness(At(clear, middle)) * 0.5f) << "a puff ahead is not dark";
}

TEST_F(SceneTest, QualityZeroDropsShadowsAndLowQualityScenery) {
  BuildLane();
  Handle<Object> bale = AddMesh("bale", BoxMesh(Vec3{1}), {.color = kYellow}, {-3, 0.5f, -4});
  bale->Get<MeshRenderer>()->lowest_quality = 3;
  // About 30 m away: within its draw distance at full quality, beyond it at the lowest.
  Handle<Object> sign =
      AddMesh("sign", BoxMesh({3, 2, 0.5f}), {.shader = Shader::kUnlit, .color = kRed}, {5, 1.5f, 20});
  sign->Get<MeshRenderer>()->draw_distance = 40;

  const Image full = Draw(5);
  const Image lowest = Draw(0);
  EXPECT_LT(Brightness(At(full, PixelOf(kShadowed))), Brightness(At(full, PixelOf(kSunlit))) * 0.7f);
  EXPECT_NEAR(Brightness(At(lowest, PixelOf(kShadowed))), Brightness(At(lowest, PixelOf(kSunlit))), 0.08f);
  const Color bale_full = At(full, PixelOf({-3, 0.5f, -4.5f}));
  const Color bale_lowest = At(lowest, PixelOf({-3, 0.5f, -4.5f}));
  EXPECT_GT(bale_full.g, bale_full.b * 2) << "the yellow bale is missing at full quality";
  EXPECT_LT(bale_lowest.g, bale_lowest.r) << "the bale is drawn below its lowest quality";
  const glm::ivec2 on_sign = PixelOf({5, 1.5f, 19.7f});
  // The sign is pure red; the warm horizon behind it is red too, but never without green.
  EXPECT_GT(At(full, on_sign).r, 0.9f) << "the sign is missing at full quality";
  EXPECT_LT(At(full, on_sign).g, 0.2f) << "the sign is missing at full quality";
  EXPECT_GT(At(lowest, on_sign).g, 0.4f) << "the sign is drawn beyond its draw distance";
}

// Quality 0 lights at the corners what quality 1 lights at each pixel, at the same size and with the same triangles:
// the pictures agree, over faces turned every way, the back of a two-sided cutout (lit from its own side) and a
// ground of two big triangles that fades into the haze.
TEST_F(SceneTest, QualityZeroLightsAtTheCornersAsQualityOneDoesAtEachPixel) {
  BuildLane();
  scene.Find("sky")->Get<Sky>()->atmosphere.haze_start = 5;
  scene.Find("sky")->Get<Sky>()->atmosphere.haze_end = 40;
  Handle<Object> crate = AddMesh("crate", BoxMesh(Vec3{1.5f}), {.color = kYellow}, {-3.5f, 0.75f, -2});
  crate->SetRotation(Euler(20, 35, 10));
  AddMesh("sign", BoxMesh({2, 1, 0.2f}), {.shader = Shader::kUnlit, .color = kRed}, {3.5f, 1.5f, 4});
  // The sun behind, low enough to light the front of the fence, which faces away from the camera: its back, seen
  // here, only has the fill.
  sun_object->SetRotation(LookRotation(-glm::normalize(Vec3{0.3f, 1, 1.2f})));
  auto half_hole = std::make_shared<Texture>(
      [] { return PaintImage(8, 8, [](Vec2 uv) { return uv.x < 0.5f ? kClear : kWhite; }); }, Wrap::kClamp);
  Handle<Object> fence =
      AddMesh("fence", QuadMesh(2), {.shader = Shader::kCutout, .main_texture = half_hole}, {2.5f, 1.2f, -4});
  fence->SetRotation(Euler(0, 180, 0));

  const Image per_pixel = Draw(1);
  const Image at_corners = Draw(0);
  ASSERT_EQ(per_pixel.rgba.size(), at_corners.rgba.size());
  int most = 0;
  size_t differing = 0;
  for (size_t p = 0; p < per_pixel.rgba.size(); ++p) {
    const int difference = std::abs(per_pixel.rgba[p] - at_corners.rgba[p]);
    most = std::max(most, difference);
    differing += difference > 2 ? 1 : 0;
  }
  EXPECT_LE(most, 4);
  EXPECT_EQ(differing, 0u);
  const Color fence_back = At(at_corners, PixelOf({2.5f, 1.6f, -4}));
  EXPECT_LT(Brightness(fence_back), 0.6f) << "the back of the fence is lit as its sunny front";
}

TEST_F(SceneTest, SpecksFarOffAreLeftOutAtThePlainLevelsOnly) {
  BuildLane();
  // 70 m from the camera: a 15 cm box spans about a pixel of the scene at the plain levels, a 2 m box many.
  Handle<Object> speck = AddMesh("speck", BoxMesh(Vec3{0.15f}), {.color = kGrey}, {0, 0.075f, 60});
  Handle<Object> crate = AddMesh("crate", BoxMesh(Vec3{2}), {.color = kGrey}, {4, 1, 60});
  for (const auto& [quality, speck_drawn] :
       {std::pair{5, true}, std::pair{3, true}, std::pair{2, false}, std::pair{0, false}}) {
    SCOPED_TRACE(quality);
    Draw(quality);
    const size_t with_both = renderer.Drawn().triangles;
    speck->SetActive(false);
    Draw(quality);
    EXPECT_EQ(with_both - renderer.Drawn().triangles, speck_drawn ? 12u : 0u);
    crate->SetActive(false);
    Draw(quality);
    speck->SetActive(true);
    crate->SetActive(true);
    EXPECT_EQ(with_both - renderer.Drawn().triangles, speck_drawn ? 24u : 12u) << "the crate is left out";
  }
}

TEST_F(SceneTest, CutoutHolesLetTheSunThrough) {
  AddMesh("ground", GroundMesh(40), {.color = kGrey}, Vec3{0});
  // A roof over the ground whose +x half is a hole (the texture's u runs along -x).
  auto half_hole = std::make_shared<Texture>(
      [] { return PaintImage(8, 8, [](Vec2 uv) { return uv.x < 0.5f ? kClear : kWhite; }); }, Wrap::kClamp);
  AddMesh("roof", GroundMesh(2), {.shader = Shader::kCutout, .main_texture = half_hole}, {0, 2, -3});
  const Image picture = Draw();
  // The sun comes down at 60 degrees from -x, so the roof's shadow falls 1.15 m to its +x side.
  const float under_roof = Brightness(At(picture, PixelOf({0.65f, 0, -3})));
  const float under_hole = Brightness(At(picture, PixelOf({1.65f, 0, -3})));
  EXPECT_LT(under_roof, under_hole * 0.7f);
}

TEST_F(SceneTest, ShadowsAreCastOnlyByWhatMayShadeWhatIsSeen) {
  BuildLane();
  // Out of view to the left, up-sun: a tall pole whose shadow reaches across the lane into view, and a low box whose
  // shadow stays beside it. Down-sun and off to the side, within the shadows' reach but beyond the sun's box.
  AddMesh("tall_up_sun", BoxMesh({1, 30, 1}), {.color = kGrey}, {-12, 15, 0});
  AddMesh("low_up_sun", BoxMesh(Vec3{1}), {.color = kGrey}, {-30, 0.5f, 0});
  AddMesh("aside", BoxMesh(Vec3{1}), {.color = kGrey}, {60, 0.5f, 0});
  const Image picture = Draw(5);
  EXPECT_EQ(renderer.Drawn().shadow_triangles, 2 * 12u) << "the block and the pole cast, the low box and the one aside "
                                                           "don't";
  // The pole's shadow runs along +x up to the block's side.
  const float in_pole_shadow = Brightness(At(picture, PixelOf({-3, 0, 0})));
  const float sunlit = Brightness(At(picture, PixelOf({-3, 0, -2})));
  EXPECT_LT(in_pole_shadow, sunlit * 0.7f) << "the pole out of view casts no shadow into it";
}

// How many pixels of two pictures differ by more than `tolerance` in any channel.
int DifferingPixels(const Image& a, const Image& b, int tolerance) {
  int differing = 0;
  for (size_t at = 0; at < a.rgba.size(); at += 4) {
    for (size_t channel = 0; channel < 3; ++channel) {
      if (std::abs(a.rgba[at + channel] - b.rgba[at + channel]) > tolerance) {
        ++differing;
        break;
      }
    }
  }
  return differing;
}

TEST_F(SceneTest, KeptShadowsOfWhatStandsStillFollowWhatMovesAndTheCamera) {
  BuildLane();
  // A post on the lane, to the left of the block: its shadow falls to its +x side.
  Handle<Object> post = AddMesh("post", BoxMesh({0.6f, 3, 0.6f}), {.color = kGrey}, {-3, 1.5f, -4});
  const Vec3 old_shadow{-1.8f, 0, -4};
  const Vec3 new_shadow{-1.8f, 0, -1.5f};
  const Vec3 sunlit{-4.5f, 0, -4};
  const auto fresh = [this] {
    Renderer renderer_without_history{kWidth, kHeight, FindAssets()};
    renderer_without_history.Draw({scene, {}, 5, 1});
    return renderer_without_history.ReadPicture();
  };
  // Long enough for the block and the post to stand still, and be kept.
  for (int frame = 0; frame < 6; ++frame) Draw();
  EXPECT_LT(Brightness(At(Draw(), PixelOf(old_shadow))), Brightness(At(Draw(), PixelOf(sunlit))) * 0.8f);

  // The post moves after standing still: its kept shadow must not stay behind.
  post->SetPosition({-3, 1.5f, -1.5f});
  Image picture = Draw();
  EXPECT_GT(Brightness(At(picture, PixelOf(old_shadow))), Brightness(At(picture, PixelOf(sunlit))) * 0.9f)
      << "the post's shadow stayed where it stood";
  EXPECT_LT(Brightness(At(picture, PixelOf(new_shadow))), Brightness(At(picture, PixelOf(sunlit))) * 0.8f);
  EXPECT_EQ(DifferingPixels(picture, fresh(), 0), 0) << "kept shadows differ from those drawn afresh";

  // Then it moves on every frame, and the camera a little, and then far: the shadows are where a renderer drawing
  // them afresh puts them, give or take the steps of depth of a map placed elsewhere.
  for (const Vec3 camera_shift : {Vec3{0.4f, 0, 0}, Vec3{0.8f, 0.1f, 0.3f}, Vec3{1.2f, 0.1f, 0.3f}, Vec3{9, 0, 3}}) {
    post->Translate({0, 0, 0.2f});
    camera_object->SetPosition(Vec3{0, 3, -10} + camera_shift);
    camera_object->SetRotation(LookRotation(Vec3{0, 0.5f, 0} - camera_object->Position()));
    picture = Draw();
    EXPECT_LT(DifferingPixels(picture, fresh(), 24), kWidth * kHeight / 500)
        << "with the camera moved by " << camera_shift.x;
  }
}

TEST_F(SceneTest, LandSpreadFarIsDrawnOnlyWhereItIsSeen) {
  // 200 m of land in 5 m tiles: the camera sees a wedge of it, and the block's shadow falls on it.
  auto land = std::make_shared<Mesh>();
  for (int x = 0; x < 40; ++x) {
    for (int z = 0; z < 40; ++z) AddFace(*land, {x * 5.0f - 97.5f, 0, z * 5.0f - 97.5f}, kUp, Vec2{2.5f});
  }
  AddMesh("land", land, {.color = kDirt}, Vec3{0})->Get<MeshRenderer>()->casts_shadow = false;
  block = AddMesh("block", BoxMesh({2, 1.5f, 4}), {.color = kPaint}, {0, 0.75f, 0});
  const Image picture = Draw(5);
  EXPECT_LT(renderer.Drawn().triangles, land->indices.size() / 3 / 2) << "the land out of view is drawn";
  const Color sunlit = At(picture, PixelOf(kSunlit));
  EXPECT_GT(sunlit.r, sunlit.b * 1.2f) << "the land in view is missing";
  EXPECT_LT(Brightness(At(picture, PixelOf(kShadowed))), Brightness(sunlit) * 0.7f);
  // Far out on either side, and near the far end.
  for (const Vec3 point : {Vec3{-20, 0, 40}, Vec3{20, 0, 40}, Vec3{0, 0, 90}}) {
    const Color seen = At(picture, PixelOf(point));
    EXPECT_GT(seen.r, seen.b * 1.2f) << "the land at " << point.x << ", " << point.z << " is missing";
  }
}

TEST_F(SceneTest, LandInPiecesIsLitAsTheWholeIs) {
  // Lamps of their own colours, each reaching a different part of the land, and the block's shadow near the camera:
  // land cut into pieces, each lit by only what reaches it, must look as one square of it drawn whole does.
  block = AddMesh("block", BoxMesh({2, 1.5f, 4}), {.color = kPaint}, {0, 0.75f, 0});
  const std::pair<Vec3, Color> lamps[] = {{{-6, 1, 4}, Rgb(0xff3020)},
                                          {{5, 1, 10}, Rgb(0x20ff40)},
                                          {{-3, 1, 25}, Rgb(0x3040ff)},
                                          {{9, 1, 40}, Rgb(0xffe020)},
                                          {{-8, 1, 48}, Rgb(0xff40ff)}};
  std::vector<Handle<Light>> lights;
  for (const auto& [at, color] : lamps) {
    Handle<Light> light = scene.Create("lamp", {at, kNoRotation})->Add<Light>(LightKind::kPoint);
    light->color = color;
    light->intensity = 3;
    light->range = 7;
    lights.push_back(light);
  }
  const auto picture_of = [&](std::shared_ptr<Mesh> land) {
    Handle<Object> drawn = AddMesh("land", std::move(land), {.color = kDirt}, Vec3{0});
    drawn->Get<MeshRenderer>()->casts_shadow = false;
    Image picture = Draw(5);
    drawn->SetActive(false);
    return picture;
  };
  auto tiles = std::make_shared<Mesh>();
  for (int x = 0; x < 40; ++x) {
    for (int z = 0; z < 40; ++z) AddFace(*tiles, {x * 5.0f - 97.5f, 0, z * 5.0f - 97.5f}, kUp, Vec2{2.5f});
  }
  const Image in_pieces = picture_of(tiles);
  const Image whole = picture_of(GroundMesh(200));
  ASSERT_EQ(in_pieces.rgba.size(), whole.rgba.size());
  int differing = 0;
  for (size_t k = 0; k < whole.rgba.size(); ++k) {
    if (std::abs(in_pieces.rgba[k] - whole.rgba[k]) > 2) ++differing;
  }
  EXPECT_EQ(differing, 0) << "pieces of the land are lit otherwise than the whole";
  for (Handle<Light>& light : lights) light->enabled = false;
  const Image unlit = picture_of(GroundMesh(200));
  for (const auto& [at, color] : lamps) {
    const glm::ivec2 under = PixelOf({at.x, 0, at.z});
    const Color lit = At(whole, under);
    const Color dark = At(unlit, under);
    EXPECT_GT(lit.r + lit.g + lit.b, dark.r + dark.g + dark.b + 0.05f) << "the lamp at " << at.z << " is out of sight";
  }
  const glm::ivec2 shadowed = PixelOf(kShadowed);
  EXPECT_LT(Brightness(At(whole, shadowed)), Brightness(At(whole, PixelOf(kSunlit))) * 0.7f) << "no shadow";
}

TEST_F(SceneTest, HiddenObjectsAndChangedMeshesShow) {
  BuildLane();
  const glm::ivec2 middle = PixelOf({0, 0.75f, -2});
  const Image first = Draw();
  const Color shown = At(first, middle);
  EXPECT_GT(shown.r, 0.3f);
  EXPECT_GT(shown.r, shown.g * 2);

  block->SetActive(false);
  const Color without = At(Draw(), middle);
  EXPECT_LT(without.r - without.b, 0.3f) << "a hidden block is drawn";
  // Gone from the scene, its upload may have been let go: shown again, it is uploaded again and drawn as it was.
  block->SetActive(true);
  EXPECT_EQ(Draw().rgba, first.rgba) << "a block shown again is not drawn as before";

  // Vertex colours multiply the material's: painting the writable copy's vertices black must show.
  Mesh& mesh = block->Get<MeshRenderer>()->WritableMesh();
  mesh.colors.assign(mesh.positions.size(), kBlack);
  mesh.MarkChanged();
  EXPECT_LT(Brightness(At(Draw(), middle)), 0.12f) << "the changed mesh was not uploaded again";
}

TEST_F(SceneTest, SpotAndPointLightsLightTheGroundAtNight) {
  BuildLane();
  sun->enabled = false;
  const glm::ivec2 under_lamp = PixelOf({-4, 0, -5});
  const float dark = Brightness(At(Draw(), under_lamp));
  Handle<Object> lamp = scene.Create("lamp", {{-4, 1.5f, -5}, kNoRotation});
  Handle<Light> light = lamp->Add<Light>(LightKind::kPoint);
  light->intensity = 3;
  light->range = 5;
  EXPECT_GT(Brightness(At(Draw(), under_lamp)), dark + 0.15f);

  light->kind = LightKind::kSpot;
  lamp->SetRotation(Euler(90, 0, 0));  // straight down
  EXPECT_GT(Brightness(At(Draw(), under_lamp)), dark + 0.15f);
  lamp->SetRotation(kNoRotation);  // along the ground, away from that spot
  EXPECT_NEAR(Brightness(At(Draw(), under_lamp)), dark, 0.05f);
}

// A ground patch alone under a sun that comes from `towards_sun`; returns the brightness at its middle.
class SurfaceTest : public RenderTest {
 protected:
  float PatchBrightness(const Material& material, Vec3 towards_sun) {
    if (!patch) patch = AddMesh("patch", GroundMesh(4), material, Vec3{0});
    patch->Get<MeshRenderer>()->materials = {material};
    sun_object->SetRotation(LookRotation(-towards_sun));
    return Brightness(At(Draw(), PixelOf(Vec3{0})));
  }

  Handle<Object> patch;
};

std::shared_ptr<Texture> NormalMapLeaning(Vec3 normal) {
  const Color encoded{normal.x * 0.5f + 0.5f, normal.y * 0.5f + 0.5f, normal.z * 0.5f + 0.5f};
  return std::make_shared<Texture>([encoded] { return PaintImage(4, 4, [encoded](Vec2) { return encoded; }); });
}

TEST_F(SurfaceTest, NormalMapsTurnTheSurfaceTowardsOrAwayFromTheSun) {
  // The patch's texture runs with u along -x and v along +z.
  struct Case {
    Vec3 towards_sun;
    Vec3 map_normal;  // leaning this way in the texture
    bool brighter;
  };
  const Case cases[] = {
      {glm::normalize(Vec3{-1, 1, 0}), glm::normalize(Vec3{0.6f, 0, 1}), true},
      {glm::normalize(Vec3{-1, 1, 0}), glm::normalize(Vec3{-0.6f, 0, 1}), false},
      {glm::normalize(Vec3{0, 1, 1}), glm::normalize(Vec3{0, 0.6f, 1}), true},
      {glm::normalize(Vec3{0, 1, 1}), glm::normalize(Vec3{0, -0.6f, 1}), false},
  };
  for (const Case& check : cases) {
    const float flat = PatchBrightness({.shader = Shader::kBumpedDiffuse, .color = kGrey}, check.towards_sun);
    const float bumped = PatchBrightness(
        {.shader = Shader::kBumpedDiffuse, .normal_map = NormalMapLeaning(check.map_normal), .color = kGrey},
        check.towards_sun);
    EXPECT_EQ(bumped > flat + 0.03f, check.brighter) << check.map_normal.x << "," << check.map_normal.y;
    EXPECT_EQ(bumped < flat - 0.03f, !check.brighter) << check.map_normal.x << "," << check.map_normal.y;
  }
}

TEST_F(SurfaceTest, GlossShowsWhereTheSunIsMirroredAndFollowsTheGlossMask) {
  // The sun straight across the patch from the camera, so that its highlight lies at the patch's middle.
  const Vec3 to_eye = glm::normalize(camera_object->Position());
  const Vec3 mirrored{-to_eye.x, to_eye.y, -to_eye.z};
  const Color paint = Rgb(0x2050a0);
  const float matte = PatchBrightness({.shader = Shader::kDiffuse, .color = paint}, mirrored);
  const float glossy =
      PatchBrightness({.shader = Shader::kBumpedSpecular, .shininess = 0.8f, .color = paint}, mirrored);
  EXPECT_GT(glossy, matte + 0.2f);
  // With the sun elsewhere, no highlight.
  const float off = PatchBrightness({.shader = Shader::kBumpedSpecular, .shininess = 0.8f, .color = paint}, kUp);
  EXPECT_LT(off, PatchBrightness({.shader = Shader::kDiffuse, .color = paint}, kUp) + 0.05f);
  // The main texture's alpha masks the gloss.
  auto no_gloss = std::make_shared<Texture>([] { return PaintImage(2, 2, [](Vec2) { return kWhite.WithAlpha(0); }); });
  const float masked = PatchBrightness(
      {.shader = Shader::kBumpedSpecular, .main_texture = no_gloss, .shininess = 0.8f, .color = paint}, mirrored);
  EXPECT_NEAR(masked, matte, 0.05f);
}

// A texture's alpha is gloss or a cutout mask, never cover: a dark rubber texture that keeps little gloss must still
// leave the picture opaque, or a shot (and a window that blends with the desktop) shows the surface washed out.
TEST_F(SurfaceTest, SolidSurfacesLeaveThePictureOpaqueWhateverTheirTextureAlpha) {
  const auto rubber = [](float alpha) {
    return std::make_shared<Texture>(
        [alpha] { return PaintImage(4, 4, [alpha](Vec2) { return Rgb(0x161616).WithAlpha(alpha); }); });
  };
  struct Case {
    Shader shader;
    float alpha;
  };
  const Case cases[] = {{Shader::kDiffuse, 0.08f},
                        {Shader::kBumpedDiffuse, 0.08f},
                        {Shader::kBumpedSpecular, 0.08f},
                        {Shader::kUnlit, 0.08f},
                        {Shader::kCutout, 0.6f}};
  // See-through glass in front: it blends its colour in, and the picture stays opaque behind it too.
  AddMesh("glass", QuadMesh(0.6f), {.shader = Shader::kBlended, .color = Rgb(0x60a0ff).WithAlpha(0.3f)},
          {1.2f, 0.3f, -1});
  for (const Case& check : cases) {
    PatchBrightness({.shader = check.shader, .main_texture = rubber(check.alpha)}, kUp);
    const Image picture = Draw();
    const Color middle = At(picture, PixelOf(Vec3{0}));
    EXPECT_LT(Brightness(middle), 0.15f) << static_cast<int>(check.shader) << ": the rubber is not dark";
    size_t see_through = 0;
    for (size_t p = 3; p < picture.rgba.size(); p += 4) see_through += picture.rgba[p] != 255 ? 1 : 0;
    EXPECT_EQ(see_through, 0u) << static_cast<int>(check.shader) << ": pixels with less than full cover";
  }
}

TEST_F(RenderTest, OrthographicCameraKeepsSizeWithDistance) {
  camera->orthographic = true;
  camera->orthographic_size = 5;
  camera_object->SetWorldPose({{0, 0, -20}, kNoRotation});
  // Two white posts of one size, one far behind the other's height band.
  const auto post = BoxMesh({2, 2, 2});
  AddMesh("near", post, {.shader = Shader::kUnlit}, {0, 2.5f, 0});
  AddMesh("far", post, {.shader = Shader::kUnlit}, {0, -2.5f, 60});
  const Image picture = Draw();
  for (const float height : {2.5f, -2.5f}) {
    EXPECT_GT(Brightness(At(picture, PixelOf({0.9f, height, -1}))), 0.95f) << height;
    EXPECT_LT(Brightness(At(picture, PixelOf({1.1f, height, -1}))), 0.95f) << height;
  }
}

// A ball of many triangles, small on screen, is drawn with fewer of them; it covers the pixels that the whole ball
// covers, as its twin that changes, and so keeps all of its triangles, shows.
TEST_F(RenderTest, AFineMeshSmallOnScreenKeepsItsShape) {
  camera->orthographic = true;
  camera->orthographic_size = 5;
  camera_object->SetWorldPose({{0, 0, -20}, kNoRotation});
  const auto ball = [] {
    auto mesh = std::make_shared<Mesh>();
    constexpr int kAround = 64, kUp = 32;
    for (int v = 0; v <= kUp; ++v) {
      for (int u = 0; u <= kAround; ++u) {
        const float polar = kPi * static_cast<float>(v) / kUp;
        const float turn = 2 * kPi * static_cast<float>(u) / kAround;
        const Vec3 at{std::sin(polar) * std::cos(turn), std::cos(polar), std::sin(polar) * std::sin(turn)};
        mesh->positions.push_back(at * 0.75f);
        mesh->normals.push_back(at);
      }
    }
    for (uint32_t v = 0; v < kUp; ++v) {
      for (uint32_t u = 0; u < kAround; ++u) {
        const uint32_t a = v * (kAround + 1) + u, b = a + kAround + 1;
        mesh->indices.insert(mesh->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
      }
    }
    return mesh;
  };
  auto changing = ball();
  changing->MarkChanged();
  // Black against the bright sky.
  AddMesh("coarse", ball(), {.shader = Shader::kUnlit, .color = Rgb(0x000000)}, {-2.5f, 0, 0});
  AddMesh("whole", changing, {.shader = Shader::kUnlit, .color = Rgb(0x000000)}, {2.5f, 0, 0});
  for (const int quality : {0, 5}) {
    SCOPED_TRACE(quality);
    const Image picture = Draw(quality);
    const glm::ivec2 left = PixelOf({-2.5f, 0, 0});
    const glm::ivec2 right = PixelOf({2.5f, 0, 0});
    int covered = 0, differing = 0;
    for (int dy = -20; dy <= 20; ++dy) {
      for (int dx = -20; dx <= 20; ++dx) {
        const bool coarse = Brightness(At(picture, left + glm::ivec2{dx, dy})) < 0.2f;
        const bool whole = Brightness(At(picture, right + glm::ivec2{dx, dy})) < 0.2f;
        covered += whole ? 1 : 0;
        differing += coarse != whole ? 1 : 0;
      }
    }
    EXPECT_GT(covered, 300);
    // At quality 0 each of the scene's pixels shows as four.
    EXPECT_LE(differing, covered / 40);
  }
}

// Triangles given for far off stand in for the whole mesh where it is small on screen, even over vertices that the
// whole mesh leaves out: here the whole is a square on the left, the few one on the right.
TEST_F(RenderTest, FarTrianglesGivenByTheMeshAreDrawnWhereItIsSmall) {
  camera->orthographic = true;
  camera->orthographic_size = 5;
  camera_object->SetWorldPose({{0, 0, -20}, kNoRotation});
  auto mesh = std::make_shared<Mesh>();
  for (const float left : {-1.0f, 0.2f}) {
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{0.8f, 0}, Vec2{0.8f, 0.8f}, Vec2{0, 0.8f}}) {
      mesh->positions.push_back({left + corner.x, corner.y - 0.4f, 0});
      mesh->normals.push_back({0, 0, -1});
    }
  }
  // Both windings, so that each square shows whichever way it faces.
  mesh->indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
  mesh->far_indices = {4, 5, 6, 4, 6, 7, 4, 6, 5, 4, 7, 6};
  AddMesh("squares", mesh, {.shader = Shader::kUnlit, .color = Rgb(0x000000)}, {0, 0, 0});
  struct Case {
    int quality;
    bool left_drawn;
  };
  for (const Case c : {Case{5, true}, Case{0, false}}) {
    const Image picture = Draw(c.quality);
    EXPECT_EQ(Brightness(At(picture, PixelOf({-0.6f, 0, 0}))) < 0.2f, c.left_drawn) << c.quality;
    EXPECT_EQ(Brightness(At(picture, PixelOf({0.6f, 0, 0}))) < 0.2f, !c.left_drawn) << c.quality;
    EXPECT_EQ(renderer.Drawn().triangles, 4u) << c.quality;
  }
}

TEST_F(RenderTest, MirroredObjectsShowTheirFronts) {
  // A one-sided square facing the camera: drawn wound the wrong way round, it would be culled.
  Handle<Object> sign = AddMesh("sign", QuadMesh(1), {.shader = Shader::kUnlit}, {0, 0.5f, 0});
  for (const Vec3 scale : {Vec3{1, 1, 1}, Vec3{-1, 1, 1}, Vec3{1, -1, 1}, Vec3{-1, -1, 1}}) {
    sign->SetLocalScale(scale);
    EXPECT_GT(Brightness(At(Draw(), PixelOf({0, 0.5f, 0}))), 0.95f) << scale.x << "," << scale.y;
  }
}

TEST_F(RenderTest, IndicesPastTheVerticesCollapseTheirTriangleOnly) {
  auto mesh = QuadMesh(1);
  mesh->uvs.clear();  // and a mesh may come without texture coordinates or normals
  mesh->normals.clear();
  mesh->indices.insert(mesh->indices.end(), {0, 1, 999});
  AddMesh("sign", mesh, {.shader = Shader::kUnlit}, {0, 0.5f, 0});
  EXPECT_GT(Brightness(At(Draw(), PixelOf({0, 0.5f, 0}))), 0.95f);
}

TEST_F(RenderTest, OverlayQuadsLandWhereTheySayInOrder) {
  auto halves = std::make_shared<Texture>(
      [] { return PaintImage(2, 2, [](Vec2 uv) { return uv.x < 0.5f ? kWhite : Rgb(0x336699); }); }, Wrap::kClamp);
  const Overlay overlay = {
      {.corners = {Vec2{0, 0}, Vec2{100, 0}, Vec2{100, 50}, Vec2{0, 50}}, .color = kRed},
      {.corners = {Vec2{50, 0}, Vec2{150, 0}, Vec2{150, 50}, Vec2{50, 50}}, .color = kGreen.WithAlpha(0.5f)},
      {.corners = {Vec2{200, 100}, Vec2{240, 100}, Vec2{240, 140}, Vec2{200, 140}}, .texture = halves},
      // Plain quads either side of a picture: the one over it stays over it, though drawn with the plain ones.
      {.corners = {Vec2{250, 100}, Vec2{290, 100}, Vec2{290, 140}, Vec2{250, 140}}, .texture = halves},
      {.corners = {Vec2{200, 20}, Vec2{240, 20}, Vec2{240, 60}, Vec2{200, 60}}, .color = kRed},
      {.corners = {Vec2{280, 100}, Vec2{300, 100}, Vec2{300, 120}, Vec2{280, 120}}, .color = kGreen.WithAlpha(0.5f)},
  };
  const Image picture = Draw(0, overlay);
  struct Case {
    glm::ivec2 from_bottom_left;
    Color expected;
  };
  const Case cases[] = {
      {{25, 25}, kRed},     {{75, 25}, {0.5f, 0.5f, 0}},  // half green over the red
      {{209, 120}, kWhite}, {{231, 120}, Rgb(0x336699)},
      {{220, 40}, kRed},    {{285, 110}, Mix(Rgb(0x336699), kGreen, 0.5f)},  // half green over the picture
  };
  for (const Case& check : cases) {
    const Color seen = At(picture, {check.from_bottom_left.x, kHeight - 1 - check.from_bottom_left.y});
    EXPECT_NEAR(seen.r, check.expected.r, 0.02f) << check.from_bottom_left.x;
    EXPECT_NEAR(seen.g, check.expected.g, 0.02f) << check.from_bottom_left.x;
    EXPECT_NEAR(seen.b, check.expected.b, 0.02f) << check.from_bottom_left.x;
  }
}

// Text is drawn from one atlas: each label shows its own picture and nothing of its neighbours there, however many
// there are and whatever their sizes, frame after frame.
TEST_F(RenderTest, LabelsShowTheirOwnPicturesAndNoneOfTheirNeighbours) {
  camera_object->SetActive(false);
  const Color colours[] = {kRed, kGreen, Rgb(0x0000ff)};
  const auto label = [](Color colour, int width, int height) {
    return std::make_shared<Texture>([=] { return PaintImage(width, height, [=](Vec2) { return colour; }); },
                                     Wrap::kClamp, Mipmaps::kNone);
  };
  // Twelve small labels drawn three times their size, side by side in the atlas; then ever fewer of them fit:
  // pictures that fill the atlas again and again, one taller than any it keeps.
  struct Frame {
    int width;
    int height;
  };
  for (const Frame frame : {Frame{24, 12}, Frame{500, 250}, Frame{400, 200}, Frame{10, 300}, Frame{24, 12}}) {
    Overlay overlay;
    std::vector<std::shared_ptr<Texture>> held;
    for (int k = 0; k < 12; ++k) {
      held.push_back(label(colours[k % 3], frame.width, frame.height));
      const int row = k / 4;
      const Vec2 min{static_cast<float>(k % 4 * 80 + 4), static_cast<float>(row * 60 + 12)};
      overlay.push_back(
          {.corners = {min, min + Vec2{72, 0}, min + Vec2{72, 36}, min + Vec2{0, 36}}, .texture = held.back()});
    }
    const Image picture = Draw(0, overlay);
    for (int k = 0; k < 12; ++k) {
      const Color colour = colours[k % 3];
      const int left = k % 4 * 80 + 4;
      const int top = kHeight - 1 - (k / 4 * 60 + 12);
      for (const glm::ivec2 pixel : {glm::ivec2{left + 36, top - 18}, glm::ivec2{left, top}, glm::ivec2{left + 71, top},
                                     glm::ivec2{left, top - 35}, glm::ivec2{left + 71, top - 35}}) {
        const Color seen = At(picture, pixel);
        // Only the label's own colour, faded towards black at most at its very edge.
        EXPECT_LT(std::abs(seen.r - colour.r * seen.r) + std::abs(seen.g - colour.g * seen.g) +
                      std::abs(seen.b - colour.b * seen.b),
                  0.02f)
            << frame.width << "x" << frame.height << " label " << k << " at " << pixel.x << "," << pixel.y;
      }
      const Color middle = At(picture, {left + 36, top - 18});
      EXPECT_NEAR(middle.r + middle.g + middle.b, 1, 0.02f) << frame.width << "x" << frame.height << " label " << k;
    }
  }
}

TEST_F(RenderTest, WithoutACameraOnlyTheOverlayIsDrawn) {
  camera_object->SetActive(false);
  const Overlay overlay = {{.corners = {Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}}, .color = kWhite}};
  Draw(3, overlay);
  renderer.Present(0, 0, 50, 50);  // with no window, nothing to present into and nothing changed
  const Image picture = renderer.ReadPicture();
  EXPECT_EQ(At(picture, {5, kHeight - 5}), kWhite);
  EXPECT_EQ(At(picture, {kWidth / 2, kHeight / 2}), kBlack);
}

TEST_F(RenderTest, StepBlendDrawsBetweenTheLastTwoSteps) {
  Handle<Object> post = AddMesh("post", BoxMesh({1, 1, 1}), {.shader = Shader::kUnlit}, {-1, 0.5f, 0});
  post->SmoothBetweenSteps();
  scene.BeginStep();
  scene.EndStep();
  scene.BeginStep();
  post->SetPosition({1, 0.5f, 0});
  scene.EndStep();
  for (const float blend : {0.0f, 0.5f, 1.0f}) {
    const Image picture = Draw(5, {}, blend);
    const float x = -1 + 2 * blend;
    EXPECT_GT(Brightness(At(picture, PixelOf({x, 0.5f, -0.5f}))), 0.95f) << blend;
    EXPECT_LT(Brightness(At(picture, PixelOf({x - 0.7f, 0.5f, -0.5f}))), 0.95f) << blend;
    EXPECT_LT(Brightness(At(picture, PixelOf({x + 0.7f, 0.5f, -0.5f}))), 0.95f) << blend;
  }
}

TEST(RendererStartTest, MissingShadersAreAnError) {
  OffscreenContext context;
  const testing_support::TempDir empty;
  EXPECT_THROW(Renderer(64, 64, empty.Path()), std::runtime_error);
}

}  // namespace
}  // namespace render_testing
