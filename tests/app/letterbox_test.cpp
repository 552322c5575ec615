#include "app/letterbox.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LetterboxTest, FitsThePictureAndMapsWindowPointsBack) {
  struct Case {
    Vec2 window;
    Vec2 origin;
    Vec2 size;
  };
  const Vec2 picture{1280, 720};
  const Case cases[] = {
      {{1280, 720}, {0, 0}, {1280, 720}},      // the same size
      {{640, 360}, {0, 0}, {640, 360}},        // smaller, same shape
      {{1024, 768}, {0, 96}, {1024, 576}},     // 4:3: bars above and below
      {{2400, 1080}, {240, 0}, {1920, 1080}},  // 20:9: bars at the sides
  };
  for (const Case& fit : cases) {
    SCOPED_TRACE(fit.window.x);
    const Letterbox box = FitPicture(picture, fit.window);
    EXPECT_EQ(box.origin, fit.origin);
    EXPECT_EQ(box.size, fit.size);
    // The window's top left corner of the picture is the picture's top left; its middle is the middle.
    const Vec2 top_left{fit.origin.x, fit.window.y - fit.origin.y - fit.size.y};
    EXPECT_EQ(box.ToPicture(top_left, fit.window), (Vec2{0, 720}));
    EXPECT_EQ(box.ToPicture(fit.window * 0.5f, fit.window), (Vec2{640, 360}));
  }
}

TEST(LetterboxTest, PointsOnTheBarsLandOnTheNearestEdge) {
  const Vec2 window{2400, 1080};
  const Letterbox box = FitPicture({1280, 720}, window);
  EXPECT_EQ(box.ToPicture({10, 540}, window), (Vec2{0, 360}));
  EXPECT_EQ(box.ToPicture({2390, 0}, window), (Vec2{1280, 720}));
}

}  // namespace
}  // namespace app
