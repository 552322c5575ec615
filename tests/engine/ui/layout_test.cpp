#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

// From 4:3 to 20:9 the canvas is 600 units high and as wide as the screen says.
class LayoutTest : public ::testing::TestWithParam<Vec2> {};

TEST_P(LayoutTest, AnchorsHoldToTheEdgesOfEveryScreen) {
  const Vec2 screen = GetParam();
  UiFixture ui(screen);
  const float scale = screen.y / kCanvasHeight;
  EXPECT_FLOAT_EQ(ui.canvas.Size().y, kCanvasHeight);
  EXPECT_FLOAT_EQ(ui.canvas.Size().x, screen.x / scale);

  struct Case {
    Layout layout;
    Vec2 bottom_left;  // pixels
  };
  const Vec2 w{screen.x, 0};
  const Vec2 h{0, screen.y};
  const Case cases[] = {
      {{.anchor = anchor::kTopRight, .position = {-10, -20}, .size = {100, 50}, .pivot = anchor::kTopRight},
       w + h + Vec2{-110, -70} * scale},
      {{.anchor = anchor::kBottomLeft, .position = {10, 20}, .size = {100, 50}, .pivot = anchor::kBottomLeft},
       Vec2{10, 20} * scale},
      {{.anchor = anchor::kCenter, .position = {0, 0}, .size = {100, 50}}, (w + h) / 2.0f - Vec2{50, 25} * scale},
      {{.anchor = anchor::kBottom, .position = {0, 30}, .size = {200, 60}, .pivot = anchor::kBottom},
       w / 2.0f + Vec2{-100, 30} * scale},
      {{.anchor = anchor::kLeft, .position = {0, 0}, .size = {40, 40}, .pivot = anchor::kRight},
       h / 2.0f + Vec2{-40, -20} * scale},  // just off the left edge
  };
  for (const Case& c : cases) {
    const Handle<Object> object = ui.Make("rect", c.layout);
    const Handle<Rect> rect = object->Get<Rect>();
    const auto corners = rect->ScreenCorners();
    ExpectNear(corners[0], c.bottom_left);
    ExpectNear(corners[2], c.bottom_left + c.layout.size * scale);
    ExpectNear(rect->ScreenCenter(), c.bottom_left + c.layout.size * scale / 2.0f);
    ExpectNear(rect->AnchoredPosition(), c.layout.position);
    ExpectNear(Vec2{object->Position()}, c.bottom_left + c.layout.pivot * c.layout.size * scale);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(Vec2{1024, 768}, Vec2{1280, 720}, Vec2{1600, 720}, Vec2{2400, 1080}));

TEST(RectTest, ChildrenAnchorToTheirParentAndFollowItsPoseAndSize) {
  UiFixture ui({1200, 600});  // one pixel to the unit
  const Handle<Object> panel =
      ui.Make("panel", {.anchor = anchor::kCenter, .position = {100, 0}, .size = {400, 200}, .pivot = anchor::kCenter});
  const Handle<Object> corner = ui.Make(
      "corner", {.anchor = anchor::kTopRight, .position = {-10, -10}, .size = {20, 20}, .pivot = anchor::kTopRight},
      panel.Get());
  const Handle<Rect> rect = corner->Get<Rect>();
  ExpectNear(rect->ScreenCenter(), {700 + 200 - 20, 300 + 100 - 20});

  // Growing the panel keeps the corner at its corner.
  panel->Get<Rect>()->SetSize({600, 300});
  ExpectNear(rect->ScreenCenter(), {700 + 300 - 20, 300 + 150 - 20});
  ExpectNear(rect->AnchoredPosition(), {-10, -10});

  // A half turn about z and a double scale of the panel take the corner round its pivot.
  panel->SetLocalRotation(Euler(0, 0, 180));
  panel->SetLocalScale({2, 2, 1});
  ExpectNear(rect->ScreenCenter(), {700 - 2 * (300 - 20), 300 - 2 * (150 - 20)});
  EXPECT_TRUE(rect->Contains({700 - 2 * (300 - 20) + 19, 300 - 2 * (150 - 20) - 19}));
  EXPECT_FALSE(rect->Contains({700 - 2 * (300 - 20) + 21, 300 - 2 * (150 - 20)}));

  // A plain position is in pixels, and the anchored one reads it back in units.
  panel->SetLocalRotation(kNoRotation);
  panel->SetLocalScale({1, 1, 1});
  corner->SetPosition({950, 400, 1});
  ExpectNear(rect->AnchoredPosition(), {950 - 1000, 400 - 450});
  ExpectNear(rect->SharesAt({950, 400}), {1, 1});
}

}  // namespace
}  // namespace engine
