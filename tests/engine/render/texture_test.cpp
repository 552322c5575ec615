#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "test_scene.h"

namespace render_testing {
namespace {

// A checker of single black and white pixels, counting its paintings.
std::shared_ptr<Texture> Checker(int width, int height, std::atomic<int>& painted) {
  return std::make_shared<Texture>([width, height, &painted] {
    ++painted;
    return PaintImage(width, height, [width, height](Vec2 uv) {
      const int x = static_cast<int>(uv.x * static_cast<float>(width));
      const int y = static_cast<int>(uv.y * static_cast<float>(height));
      return (x + y) % 2 == 0 ? kBlack : kWhite;
    });
  });
}

TEST(TextureTest, PaintedAheadOnceAndAgainOnlyWhenAskedAfterBeingLetGo) {
  std::atomic<int> painted = 0;
  const auto texture = Checker(8, 4, painted);
  texture->PaintSoon();
  Texture::WaitForPaintedSoon();
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(texture->Pixels().width, 8);
  texture->LetGo();
  EXPECT_FLOAT_EQ(texture->Aspect(), 2) << "the shape outlives the pixels";
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(texture->Pixels().rgba.size(), size_t{8 * 4 * 4});
  EXPECT_EQ(painted, 2);

  {
    // Painted, and let go of, before its turn on the worker (held up by another): the worker leaves it be.
    std::atomic<bool> go = false;
    const auto ahead = std::make_shared<Texture>([&go] {
      while (!go) std::this_thread::yield();
      return Image{};
    });
    std::atomic<int> early_painted = 0;
    const auto early = Checker(8, 8, early_painted);
    ahead->PaintSoon();
    early->PaintSoon();
    (void)early->Pixels();
    early->LetGo();
    go = true;
    Texture::WaitForPaintedSoon();
    EXPECT_EQ(early_painted, 1);
  }
  {
    // Gone before its turn on the worker (held up by another, so that the worker can't reach it first): it is never
    // painted.
    std::atomic<bool> go = false;
    const auto ahead = std::make_shared<Texture>([&go] {
      while (!go) std::this_thread::yield();
      return Image{};
    });
    ahead->PaintSoon();
    std::atomic<int> dropped_painted = 0;
    Checker(8, 8, dropped_painted)->PaintSoon();
    go = true;
    Texture::WaitForPaintedSoon();
    EXPECT_EQ(dropped_painted, 0);
  }
}

// Far off, a fine checker blends to the grey of half the light, as a flat grey of that light beside it, and a texture
// of an odd size keeps its colour down to its smallest level; once on the card a texture lets go of its pixels.
TEST_F(RenderTest, AFineTextureFarOffBlendsInLinearLightAndIsLetGo) {
  camera->orthographic = true;
  camera->orthographic_size = 5;
  camera_object->SetWorldPose({{0, 0, -20}, kNoRotation});
  const Color half_light = Rgb(0xbcbcbc);  // 0.5 in linear light; the mean of the sRGB bytes would be 0x808080
  const auto flat =
      std::make_shared<Texture>([half_light] { return PaintImage(4, 4, [&](Vec2) { return half_light; }); });
  AddMesh("flat", QuadMesh(3), {.shader = Shader::kUnlit, .main_texture = flat}, {0, 0, 0});
  struct Case {
    int width, height;
    float y;
  };
  const Case cases[] = {{256, 256, 3}, {64, 16, -3}};
  std::atomic<int> painted[2] = {0, 0};
  std::shared_ptr<Texture> checkers[2];
  for (int k = 0; k < 2; ++k) {
    checkers[k] = Checker(cases[k].width, cases[k].height, painted[k]);
    AddMesh("checker", QuadMesh(3), {.shader = Shader::kUnlit, .main_texture = checkers[k], .texture_scale = Vec2{16}},
            {0, cases[k].y, 0});
  }
  const auto odd = std::make_shared<Texture>([] { return PaintImage(81, 29, [](Vec2) { return kRed; }); });
  AddMesh("odd", QuadMesh(3), {.shader = Shader::kUnlit, .main_texture = odd, .texture_scale = Vec2{16}}, {4, 0, 0});
  const Image picture = Draw();
  const Color red = At(picture, PixelOf({4, 0, -1}));
  EXPECT_GT(red.r, 0.95f);
  EXPECT_LT(red.g + red.b, 0.05f);
  const float grey = Brightness(At(picture, PixelOf({0, 0, -1})));
  EXPECT_NEAR(grey, 0.737f, 0.03f);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(Brightness(At(picture, PixelOf({0, cases[k].y, -1}))), grey, 0.03f) << cases[k].width;
    EXPECT_EQ(painted[k], 1) << cases[k].width;
  }
  EXPECT_EQ(checkers[0]->Pixels().width, 256);
  EXPECT_EQ(painted[0], 2) << "its pixels were kept after the upload";
}

// Pictures without mipmaps, each let go once drawn as a changing label's are, take the storage of the one before when
// their size allows: every frame shows its own picture, whatever the size, and a second one drawn beside it too.
TEST_F(RenderTest, PicturesWithoutMipmapsShowTheirOwnPixelsFrameAfterFrame) {
  camera_object->SetActive(false);
  const auto plain = [](int width, Color color) {
    return std::make_shared<const Texture>(
        [width, color] { return PaintImage(width, 4, [color](Vec2) { return color; }); }, Wrap::kClamp, Mipmaps::kNone);
  };
  const auto quad = [](float x, std::shared_ptr<const Texture> texture) {
    return OverlayQuad{.corners = {Vec2{x, 0}, Vec2{x + 20, 0}, Vec2{x + 20, 20}, Vec2{x, 20}},
                       .texture = std::move(texture)};
  };
  struct Case {
    int width;
    Color color;
  };
  const Case cases[] = {{16, kRed}, {16, kGreen}, {16, Rgb(0x0000ff)}, {8, kWhite}, {16, kRed}};
  const auto steady = plain(16, Rgb(0x336699));
  for (const Case& c : cases) {
    const Image picture = Draw(0, {quad(0, plain(c.width, c.color)), quad(40, steady)});
    EXPECT_EQ(At(picture, {10, kHeight - 10}), c.color) << c.width;
    EXPECT_EQ(At(picture, {50, kHeight - 10}), Rgb(0x336699)) << c.width;
  }
}

}  // namespace
}  // namespace render_testing
