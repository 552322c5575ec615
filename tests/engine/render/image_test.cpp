/*
 * Checks painted images, normal maps, rendered SVG and written PNG files by looking at single
 * bytes of the results. Images hold four bytes a pixel, red, green, blue and alpha, with the top
 * row first, and PixelAt turns a column and row into a place in them. Small sizes and plain
 * colours let the expected bytes be worked out by hand.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace engine {
namespace {

// Points into the image's own bytes, so the image must outlive the result. Column 30 of row 5 in
// an image 40 wide starts at byte (5 * 40 + 30) * 4 = 920. The column and row are not checked.
const uint8_t* PixelAt(const Image& image, int column, int row) {
  return &image.rgba[(static_cast<size_t>(row) * image.width + column) * 4];
}

TEST(ImageTest, PaintImageRunsFromTheTopRowAndGivesMiddlesOfPixels) {
  std::vector<Vec2> seen;
  const Image image = PaintImage(2, 2, [&seen](Vec2 uv) {
    seen.push_back(uv);
    return uv.y > 0.5f ? Color{1, 0, 0, 0.5f} : kBlack;
  });
  // Two pixels a side have their middles at 0.25 and 0.75. The v coordinate runs upwards, so the
  // first pixel painted, at the top left, has the larger v.
  EXPECT_EQ(seen.front(), (Vec2{0.25f, 0.75f}));
  EXPECT_EQ(seen.back(), (Vec2{0.75f, 0.25f}));
  EXPECT_EQ(PixelAt(image, 1, 0)[0], 255);  // the top row is the red one
  // Half of 255 is 127.5, which rounds up.
  EXPECT_EQ(PixelAt(image, 1, 0)[3], 128);
  EXPECT_EQ(PixelAt(image, 1, 1)[0], 0);
}

TEST(ImageTest, NormalMapLeansAwayFromRisingGroundAndTiles) {
  // Brightness rises to the right in a tiled ramp of 8 pixels; flat where all is one grey.
  const Image ramp = PaintImage(8, 4, [](Vec2 uv) { return kWhite.Shaded(uv.x); });
  const Image normals = NormalMapOf(ramp, 4);
  // Column 3 lies inside the ramp, between brightness 0.3125 on its left and 0.5625 on its right.
  const uint8_t* slope = PixelAt(normals, 3, 1);
  EXPECT_LT(slope[0], 128);  // leans towards -x
  EXPECT_NEAR(slope[1], 128, 1);
  EXPECT_GT(slope[2], 128);
  // At the seam the ramp falls back from white to black, so the normal leans the other way.
  EXPECT_GT(PixelAt(normals, 0, 1)[0], 128);

  const Image level = NormalMapOf(PaintImage(4, 4, [](Vec2) { return kGrey; }), 4);
  const uint8_t* flat = PixelAt(level, 2, 2);
  // A normal straight out of the surface: 128 encodes zero for x and y, and 255 encodes one for z.
  EXPECT_EQ((std::vector<int>{flat[0], flat[1], flat[2], flat[3]}), (std::vector<int>{128, 128, 255, 255}));
}

TEST(ImageTest, RendersSvgAtItsSizeTimesTheScaleWithStraightAlpha) {
  const char* svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
      R"(<rect width="10" height="10" fill="#ff8000"/><rect x="10" width="10" height="10" fill="#0000ff" )"
      R"(fill-opacity="0.5"/></svg>)";
  const Image image = RenderSvg(svg, 2);
  ASSERT_EQ(image.width, 40);
  ASSERT_EQ(image.height, 20);
  const uint8_t* orange = PixelAt(image, 5, 5);
  EXPECT_EQ((std::vector<int>{orange[0], orange[1], orange[2], orange[3]}), (std::vector<int>{255, 128, 0, 255}));
  const uint8_t* half_blue = PixelAt(image, 30, 5);
  // With alpha multiplied in, blue would be about 128 here. The small allowance is for rounding
  // when the alpha is divided out again.
  EXPECT_GE(half_blue[2], 253);
  EXPECT_NEAR(half_blue[3], 128, 1);

  // Without a width and height, the size comes from the viewBox.
  const Image boxed = RenderSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 15"/>)");
  EXPECT_EQ(boxed.width, 30);
  EXPECT_EQ(boxed.height, 15);
}

TEST(ImageTest, UnreadableSvgAndUnwritablePngAreErrors) {
  EXPECT_THROW(RenderSvg("<svg this is not"), std::runtime_error);
  EXPECT_THROW(RenderSvgFile("/nonexistent/picture.svg"), std::runtime_error);
  EXPECT_THROW(WritePng(PaintImage(2, 2, [](Vec2) { return kWhite; }), "/nonexistent/folder/picture.png"),
               std::runtime_error);
}

TEST(ImageTest, SvgFileToPng) {
  const testing_support::TempDir folder;
  std::ofstream(folder.Path() / "badge.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"><rect width="4" height="1" fill="#00ff00"/></svg>)";
  const Image badge = RenderSvgFile(folder.Path() / "badge.svg");
  EXPECT_EQ(badge.rgba[1], 255);     // green on the top row
  // The second row starts after 4 pixels of 4 bytes, at byte 16, and its alpha is 3 further on.
  EXPECT_EQ(badge.rgba[16 + 3], 0);  // and clear below it
  WritePng(badge, folder.Path() / "badge.png");

  std::ifstream png(folder.Path() / "badge.png", std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(png), {}};
  // Guards the reads below, which go as far as byte 23.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));
  // The header's width and height, big-endian.
  EXPECT_EQ(bytes[19], 4);
  EXPECT_EQ(bytes[23], 2);
}

}  // namespace
}  // namespace engine
