#include "content/scenes/farm_textures.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "content/models/palettes.h"
#include "content/scenes/farm_layout.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace content::scenes {

namespace {

using models::TilingNoise;

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr int kAtlasSize = 512;
constexpr int kTiles = 4;

float Fract(float x) {
  return x - std::floor(x);
}

// Boards side by side across x, each its own shade, with dark gaps.
Color Planks(Vec2 local, Vec2 uv, Color paint, int count, uint32_t seed) {
  const float across = local.x * static_cast<float>(count);
  const float board = std::floor(across);
  const float gap = Fract(across) < 0.06f ? 0.55f : 1.0f;
  const float shade = 0.85f + 0.25f * TilingNoise({board / 16, 0.5f}, 16, seed);
  const float grain = 0.9f + 0.2f * TilingNoise({uv.x * 4, uv.y * 64}, 64, seed + 1);
  return paint.Shaded(shade * grain * gap);
}

Color Corrugated(Vec2 local, Vec2 uv, Color paint, float ridges, uint32_t seed) {
  const float ridge = 0.82f + 0.18f * std::sin(local.x * ridges * kTau);
  const float weather = 0.9f + 0.2f * TilingNoise(uv, 32, seed);
  return paint.Shaded(ridge * weather);
}

// One tile of the atlas; which building part uses which tile is fixed by the farm's set-up.
Color AtlasTile(int column, int row, Vec2 local, Vec2 uv) {
  constexpr float kTrimBand = 0.06f;  // of the tile: the barn's white trim runs round the edge of its board tile
  if (column == 0 && row == 3) return Planks(local, uv, Rgb(0x5a3d28), 12, 11);  // inside the barn
  if (column == 1 && row == 3) {
    const bool trim = std::min({local.x, local.y, 1 - local.x, 1 - local.y}) < kTrimBand;
    return trim ? Rgb(0xefe8d8).Shaded(0.95f + 0.1f * TilingNoise(uv, 64, 3))
                : Planks(local, uv, Rgb(0xa8261d), 10, 12);
  }
  if (column == 0 && row == 2) return Corrugated(local, uv, Rgb(0x8f9a96), 14, 13);  // tin roofs
  if (column == 3 && row == 3) {                                                     // the silo's ribbed steel
    const float ring = Fract(local.y * 9) < 0.08f ? 0.7f : 1.0f;
    const float seam = Fract(local.x * 12) < 0.03f ? 0.8f : 1.0f;
    return Rgb(0xc3c9cf).Shaded(ring * seam * (0.92f + 0.16f * TilingNoise(uv, 32, 14)));
  }
  if (column == 1 && row == 2) return Corrugated(local, uv, Rgb(0x2f4f7a), 10, 15);  // the garage roof
  if (column == 2 && row == 1) {                                                     // the garage's gable siding
    return Rgb(0xe6dcc0).Shaded(Fract(local.y * 14) < 0.1f ? 0.75f : 0.97f);
  }
  if (column == 2 && row == 0) {  // the garage walls, with a dark band along the foot
    const Color wall = local.y < 0.18f ? Rgb(0x4a4f57) : Rgb(0xd9d4c4);
    return Corrugated(local, uv, wall, 18, 16);
  }
  if (column == 2 && row == 3) {  // the semi trailer's side: white, with a red stripe and a dark rail below
    if (local.y > 0.68f && local.y < 0.8f) return Rgb(0xc0261e);
    if (local.y > 0.5f && local.y < 0.56f) return Rgb(0x2a2a2e);
    return Rgb(0xf2f1ec).Shaded(0.95f + 0.1f * TilingNoise(uv, 32, 17));
  }
  if (column == 3 && row == 1) return Rgb(0x26272b).Shaded(0.85f + 0.3f * TilingNoise(uv, 64, 18));  // running gear
  return Rgb(0x8a7a62);
}

Image PaintAtlas() {
  return PaintImage(kAtlasSize, kAtlasSize, [](Vec2 uv) {
    const int column = std::min(static_cast<int>(uv.x * kTiles), kTiles - 1);
    const int row = std::min(static_cast<int>(uv.y * kTiles), kTiles - 1);
    const Vec2 local{Fract(uv.x * kTiles), Fract(uv.y * kTiles)};
    return AtlasTile(column, row, local, uv);
  });
}

Image Heights(const Image& image) {
  Image heights = image;
  for (size_t p = 0; p + 3 < heights.rgba.size(); p += 4) {
    const auto grey = static_cast<uint8_t>((heights.rgba[p] + heights.rgba[p + 1] + heights.rgba[p + 2]) / 3);
    heights.rgba[p] = heights.rgba[p + 1] = heights.rgba[p + 2] = grey;
  }
  return heights;
}

void AddWithNormals(Resources& resources, std::string_view path, std::function<Image()> paint, float depth) {
  auto shared = std::make_shared<std::function<Image()>>(std::move(paint));
  resources.textures.Add(std::string(path), [shared] { return std::make_shared<const Texture>(*shared); });
  resources.textures.Add(std::string(path) + "_nm", [shared, depth] {
    return std::make_shared<const Texture>([shared, depth] { return NormalMapOf(Heights((*shared)()), depth); });
  });
}

Image PaintGrass() {
  return PaintImage(256, 256, [](Vec2 uv) {
    const float patches = TilingNoise(uv, 6, 21);
    const float blades = TilingNoise(uv, 128, 22);
    const Color lush = Rgb(0x5e8a34);
    const Color dry = Rgb(0x9a9a4a);
    return Mix(lush, dry, std::clamp(patches * 1.4f - 0.3f, 0.0f, 1.0f)).Shaded(0.8f + 0.35f * blades);
  });
}

Image PaintRoad() {
  return PaintImage(256, 256, [](Vec2 uv) {
    const float clods = TilingNoise(uv, 24, 31);
    const float stones = TilingNoise(uv, 96, 32) > 0.8f ? 1.25f : 1.0f;
    // Two worn tracks run along the road, packed darker.
    const float track = std::abs(std::sin(uv.x * kTau * 2)) > 0.8f ? 0.85f : 1.0f;
    return Rgb(0x8b6a47).Shaded((0.8f + 0.35f * clods) * stones * track);
  });
}

Image PaintStubble() {
  return PaintImage(256, 256, [](Vec2 uv) {
    const float row = std::sin(uv.x * kTau * 16) > 0.2f ? 1.0f : 0.78f;  // the cut rows
    const float straw = 0.85f + 0.3f * TilingNoise({uv.x * 2, uv.y * 24}, 48, 41);
    return Mix(Rgb(0xc9a74f), Rgb(0x9c7a34), TilingNoise(uv, 8, 42) * 0.6f).Shaded(row * straw);
  });
}

Image PaintWater() {
  return PaintImage(128, 128, [](Vec2 uv) {
    const float ripple = 0.5f + 0.5f * std::sin((uv.y + 0.15f * TilingNoise(uv, 8, 51)) * kTau * 10);
    return Mix(Rgb(0x2e5f7a), Rgb(0x6fa3b8), ripple * 0.4f).WithAlpha(0.9f);
  });
}

Image PaintHills() {
  return PaintImage(256, 256, [](Vec2 uv) {
    const float woods = TilingNoise(uv, 12, 61);
    return Mix(Rgb(0x5b7a3a), Rgb(0x34512a), std::clamp(woods * 1.6f - 0.4f, 0.0f, 1.0f))
        .Shaded(0.85f + 0.25f * TilingNoise(uv, 64, 62));
  });
}

// Sealed concrete in slabs: a seam round each tile, trowel marks, and oil dropped where trucks have stood.
Image PaintShopFloor() {
  return PaintImage(256, 256, [](Vec2 uv) {
    const float seam = std::min({uv.x, uv.y, 1 - uv.x, 1 - uv.y}) < 0.006f ? 0.78f : 1.0f;
    const float trowel = 0.93f + 0.1f * TilingNoise({uv.x * 3, uv.y * 0.7f}, 12, 81);
    const float grit = 0.94f + 0.1f * TilingNoise(uv, 128, 82);
    const float oil = std::clamp((TilingNoise(uv, 5, 83) - 0.62f) * 4, 0.0f, 1.0f);
    return Mix(Rgb(0x8c9288), Rgb(0x3e3b36), oil * 0.75f).Shaded(seam * trowel * grit);
  });
}

// Brown hardboard full of peg holes, in sheets with a dark joint between them.
Image PaintShopWall() {
  return PaintImage(256, 256, [](Vec2 uv) {
    const Vec2 pitch{Fract(uv.x * 24), Fract(uv.y * 24)};
    const float hole = glm::length(pitch - Vec2{0.5f}) < 0.16f ? 0.35f : 1.0f;
    const float joint = Fract(uv.x * 2) < 0.012f ? 0.5f : 1.0f;
    const float fibre = 0.9f + 0.15f * TilingNoise({uv.x * 8, uv.y * 2}, 32, 84);
    return Rgb(0xa4774a).Shaded(hole * joint * fibre);
  });
}

// The showroom floor, in shares of its length (u, from the closed far end to the open one) and its width (v, from
// one glass wall to the other): 24 by 12 tiles of about a metre, and the glass posts every quarter of a half.
constexpr int kShowroomTilesU = 24, kShowroomTilesV = 12;
constexpr int kShowroomPosts = 6;
constexpr float kShowroomPostWidth = 0.4f / 27;  // of the length

float Grout(Vec2 uv) {
  const float u = Fract(uv.x * kShowroomTilesU), v = Fract(uv.y * kShowroomTilesV);
  const float edge = std::min({u, v, 1 - u, 1 - v});
  return std::clamp((edge - 0.008f) / 0.012f, 0.0f, 1.0f);  // 0 in the joint, 1 on the tile
}

// The tiles' relief alone, for the normal map: the mirrored walls are a picture on the polish, not a shape.
Image PaintShowroomRelief() {
  return PaintImage(1024, 512, [](Vec2 uv) {
    const float grey = 0.6f + 0.35f * Grout(uv);
    return Color{grey, grey, grey, 1};
  });
}

// Light stone-grey tiles, each a shade of its own, polished: the bright glass walls show in them along both sides,
// broken by the dark posts, the closed far end darkens them and the open end's daylight lifts them. Gloss in alpha.
Image PaintShowroomFloor() {
  return PaintImage(1024, 512, [](Vec2 uv) {
    const float tile = Grout(uv);
    const Vec2 which{std::floor(uv.x * kShowroomTilesU), std::floor(uv.y * kShowroomTilesV)};
    const float shade = 0.95f + 0.08f * TilingNoise(which / Vec2{kShowroomTilesU, kShowroomTilesV}, 24, 91);
    const float cloud = 0.96f + 0.06f * TilingNoise(uv * Vec2{2, 1}, 16, 92);
    Color floor = Mix(Rgb(0xa39a8c), Rgb(0xe2d9c8), tile).Shaded(shade * cloud);
    // The glass walls, fading out from each side, and the posts standing in them as dark streaks across.
    const float wall = std::min(uv.y, 1 - uv.y);
    const float glass = std::exp(-wall / 0.07f);
    const float post_at = Fract(uv.x * kShowroomPosts + 0.5f) - 0.5f;  // from the nearest post, in post spacings
    const float post = std::abs(post_at) / kShowroomPosts < kShowroomPostWidth ? 1.0f : 0.0f;
    floor = Mix(floor, Rgb(0xe4f0f4), 0.55f * glass * (1 - post));
    floor = Mix(floor, Rgb(0x3c4046), 0.45f * std::exp(-wall / 0.16f) * post);
    // The far wall's dark face, and the daylight through the open end.
    floor = Mix(floor, Rgb(0x4a4d52), 0.35f * std::exp(-uv.x / 0.05f));
    floor = floor.Shaded(0.92f + 0.12f * uv.x);
    return floor.WithAlpha(0.25f + 0.6f * tile);
  });
}

// A painted board with one word or number on it.
std::string BoardSvg(std::string_view text, const char* fill, int width, int font_size) {
  return fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="128">)"
      R"(<rect x="6" y="6" width="{1}" height="116" rx="14" fill="{2}" stroke="#3a2a1c" stroke-width="10"/>)"
      R"(<text x="{3}" y="86" font-family="Roboto Slab" font-weight="bold" font-size="{4}" text-anchor="middle")"
      R"( fill="#2b1d12">{5}</text></svg>)",
      width, width - 12, fill, width / 2, font_size, text);
}

void AddBoard(Resources& resources, const std::string& path, std::string svg) {
  resources.textures.Add(path, [svg = std::move(svg)] {
    return std::make_shared<const Texture>([svg] { return RenderSvg(svg); }, Wrap::kClamp);
  });
}

}  // namespace

std::string SignTexture(std::string_view word) {
  return "Textures/farm/sign_" + std::string(word);
}

std::string BoardTexture(int feet) {
  return "Textures/farm/board_" + std::to_string(feet);
}

void AddFarmTextures(Resources& resources) {
  constexpr float kAtlasDepth = 2;
  constexpr float kGroundDepth = 5;
  constexpr float kPropsGrainDepth = 1.5f;
  AddWithNormals(resources, kFarmAtlas, PaintAtlas, kAtlasDepth);
  AddWithNormals(resources, kFarmGrass, PaintGrass, kGroundDepth);
  AddWithNormals(resources, kFarmRoad, PaintRoad, kGroundDepth);
  AddWithNormals(resources, kFarmStubble, PaintStubble, kGroundDepth);
  AddWithNormals(resources, kFarmWater, PaintWater, 1);
  AddWithNormals(resources, kFarmHills, PaintHills, kGroundDepth);
  AddWithNormals(resources, kShopFloor, PaintShopFloor, kAtlasDepth);
  AddWithNormals(resources, kShopWall, PaintShopWall, kAtlasDepth);
  resources.textures.Add(std::string(kShowroomTiles),
                         [] { return std::make_shared<const Texture>(PaintShowroomFloor); });
  resources.textures.Add(std::string(kShowroomTiles) + "_nm", [] {
    return std::make_shared<const Texture>([] { return NormalMapOf(PaintShowroomRelief(), kAtlasDepth); });
  });
  const models::Livery props{Rgb(0x6e4a2c), Rgb(0xece5d3), Rgb(0xf2c314), Rgb(0x3f7a2c), Rgb(0xa8865a), 0.3f};
  resources.textures.Add(std::string(kFarmProps), [props] {
    return std::make_shared<const Texture>([props] { return models::PaintPalette(props, 71); });
  });
  resources.textures.Add(std::string(kFarmProps) + "_nm", [] {
    return std::make_shared<const Texture>([] { return models::GrainNormalMap(72, kPropsGrainDepth); });
  });
  for (const ZoneSign& sign : kZoneSigns) {
    AddBoard(resources, SignTexture(sign.word), BoardSvg(sign.word, "#f2c314", 512, 84));
  }
  for (int feet = kBoardSpacingFeet; feet <= kFullPullFeet; feet += kBoardSpacingFeet) {
    AddBoard(resources, BoardTexture(feet), BoardSvg(std::to_string(feet), "#f4f1e6", 256, 84));
  }
}

}  // namespace content::scenes
