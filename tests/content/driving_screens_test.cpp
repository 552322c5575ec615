#include "content/screens/driving_screens.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "controller/gauges.h"
#include "controller/kelm.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"
#include "events/hud.h"
#include "events/leaderboard.h"

namespace content {
namespace {

struct Screen {
  int width, height;
};

class DrivingScreensTest : public ::testing::TestWithParam<Screen> {
 protected:
  DrivingScreensTest() {
    rig->Add<Camera>();
    k->state = KelmIds::STATE_PULL;
    BuildDrivingScreens(engine.canvas, *k);
    k->controls.SetScreenMetrics(engine.screen);
    k->controls.SetPadMetrics(engine.screen);
  }

  void ShowOnly(int state) {
    for (int s = 0; s < KelmIds::STATE_COUNT; ++s) {
      if (k->ui.ui_go[s]) k->ui.ui_go[s]->SetActive(s == state);
    }
  }

  static Rect& RectOf(const Handle<Object>& object) { return *object->Get<Rect>(); }

  Engine engine{{.screen_width = GetParam().width, .screen_height = GetParam().height}};
  Handle<Object> rig = engine.scene.Create("camera");
  Handle<kelm> k = rig->Add<kelm>(engine, Settings{});
};

TEST_P(DrivingScreensTest, PadAndStripSitInTheirTouchZones) {
  const Vec2 screen = engine.screen;
  const Controls& controls = k->controls;
  const Vec2 c = controls.move_steer_center;
  EXPECT_GT(c.x - controls.move_steer_max.x, controls.gas_steer_left) << "the whole steering range is on the pad";
  const auto pad = RectOf(controls.ui.ui_main_control_bg_go).ScreenCorners();
  EXPECT_LE(pad[0].y, c.y - controls.move_steer_max.y) << "reverse fits on the pad";
  EXPECT_GE(pad[2].y, c.y + controls.move_steer_max_fwd) << "and so does full gas";
  EXPECT_LE(pad[2].x, screen.x);

  // On the farm the pedal is the whole strip.
  const auto farm_pedal = RectOf(controls.ui.ui_clutch_pedal_go[KelmIds::STATE_MAIN]).ScreenCorners();
  EXPECT_GE(farm_pedal[0].x, 0);
  EXPECT_LT(farm_pedal[2].x, 0.23f * screen.x);
  for (const int state : {KelmIds::STATE_PULL, KelmIds::STATE_HILL}) {
    const Handle<Object>& pedal = controls.ui.ui_clutch_pedal_go[state];
    ASSERT_TRUE(pedal);
    const auto strip = RectOf(engine.canvas.FindAny("ui_clutch_strip[" + std::to_string(state) + "]")).ScreenCorners();
    EXPECT_GE(strip[0].x, 0);
    EXPECT_LT(strip[2].x, 0.23f * screen.x) << "the strip lies where a touch works the clutch";
    EXPECT_LE(strip[0].y, 0.25f * screen.y);
    EXPECT_GE(strip[2].y, 0.75f * screen.y);
  }
}

TEST_P(DrivingScreensTest, ShownWidgetsStayOnScreenAndApart) {
  for (const int state : {KelmIds::STATE_MAIN, KelmIds::STATE_PULL, KelmIds::STATE_PRACTICE_PULL}) {
    ShowOnly(state);
    const Object& root = *k->ui.ui_go[state];
    std::vector<std::array<Vec2, 4>> boxes;
    std::vector<std::string> names;
    // The farm's and the pull's driving widgets stand in a group of their own, over the whole screen.
    std::vector<Object*> widgets;
    for (Object* child : root.Children()) {
      if (child->name == "ui_main_gauge_go" || child->name == "ui_pull_driving_go") {
        widgets.insert(widgets.end(), child->Children().begin(), child->Children().end());
      } else {
        widgets.push_back(child);
      }
    }
    for (Object* child : widgets) {
      if (!child->IsShown() || child->Get<Rect>() == nullptr) continue;
      // The knob rides on the pad, and the pedal on the strip.
      if (child->NameContains("control_go") || child->NameContains("pedal")) continue;
      const auto corners = child->Get<Rect>()->ScreenCorners();
      for (const Vec2 corner : corners) {
        EXPECT_TRUE(corner.x >= -0.5f && corner.y >= -0.5f && corner.x <= engine.screen.x + 0.5f &&
                    corner.y <= engine.screen.y + 0.5f)
            << child->name << " is cut off";
      }
      for (size_t n = 0; n < boxes.size(); ++n) {
        const bool apart = corners[2].x <= boxes[n][0].x || boxes[n][2].x <= corners[0].x ||
                           corners[2].y <= boxes[n][0].y || boxes[n][2].y <= corners[0].y;
        EXPECT_TRUE(apart) << child->name << " overlaps " << names[n];
      }
      boxes.push_back(corners);
      names.push_back(child->name);
    }
  }
}

TEST_P(DrivingScreensTest, TheRepairOfferComesUpOverTheScreenWithItsPrices) {
  ShowOnly(KelmIds::STATE_PULL);
  k->c = 1;
  k->SetRepair(1200, 300, true);
  for (const char* button : {"ui_damage_repair_b_go[1]", "ui_damage_sell_b_go[1]"}) {
    const Handle<Object> object = engine.canvas.FindAny(button);
    ASSERT_TRUE(object) << button;
    EXPECT_TRUE(engine.canvas.IsTappable(*object)) << button;
  }
  EXPECT_EQ(k->hud->ui.ui_damage_repair_t[KelmIds::STATE_PULL]->text, "$1200");
  // The second button pays nothing for the wreck: it names the store that it leads to, and shows no price.
  EXPECT_EQ(engine.canvas.Look(*engine.canvas.FindAny("ui_damage_sell_b_go[1]")).text, "Truck store");
  EXPECT_FALSE(k->hud->ui.ui_damage_sell_t[KelmIds::STATE_PULL]->Owner().IsShown());
  k->SetRepair(0, 0, false);
  EXPECT_FALSE(engine.canvas.FindAny("ui_damage_fix_go[1]")->IsShown());
}

// At an event the cameras frame the truck in the middle of the screen and below it, down to the bottom edge where a
// low chase puts its wheels: the dials and the gas reading keep out of that middle third.
TEST_P(DrivingScreensTest, EventGaugesKeepClearOfWhereTheTruckIsFramed) {
  const Vec2 screen = engine.screen;
  const Gauges::Ui& ui = k->gauges.ui;
  for (const int state : {KelmIds::STATE_PULL, KelmIds::STATE_PRACTICE_PULL, KelmIds::STATE_TUG, KelmIds::STATE_HILL}) {
    ShowOnly(state);
    std::vector<const Object*> gauges{ui.ui_needle_t[state]->Parent().Get(), ui.ui_needle_s[state]->Parent().Get(),
                                      ui.ui_needle_f[state]->Parent().Get()};
    for (const Handle<Label>& reading : ui.ui_gas_pct) {
      if (reading->Owner().IsShown()) gauges.push_back(reading->Owner().Parent().Get());
    }
    EXPECT_EQ(gauges.size(), 4u) << KelmIds::StateName(state);
    for (const Object* gauge : gauges) {
      const auto corners = gauge->Get<Rect>()->ScreenCorners();
      const bool clear =
          corners[2].x <= screen.x / 3 || corners[0].x >= screen.x * 2 / 3 || corners[0].y >= screen.y / 2;
      EXPECT_TRUE(clear) << KelmIds::StateName(state) << ": " << gauge->name << " stands where the truck is framed";
    }
  }
}

// A pull-off of two is a board of two: its panel ends below its last row in use, as the board of eight does below its
// eighth, and the rows past it are not shown. The next pull of eight gives it back its full height.
TEST_P(DrivingScreensTest, TheLeaderboardIsSizedToTheRowsInUse) {
  ShowOnly(KelmIds::STATE_PULL);
  Leaderboard& board = k->hud->pull_rank;
  const Rect& panel = RectOf(board.ui.ui_pull_rank_go);
  const auto margin_below = [&](int last_row) {
    return RectOf(Handle<Object>{&board.ui.ui_pull_rank_name[last_row]->Owner()}).ScreenCorners()[0].y -
           panel.ScreenCorners()[0].y;
  };
  const std::array<int, 8> order{0, 1, 2, 3, 4, 5, 6, 7};
  const auto draw = [&](int pullers) {
    board.UpdatePullRank({.race_position = order,
                          .current_run = pullers - 1,
                          .total_pullers = pullers,
                          .result = [](int team) { return 300.0f - static_cast<float>(team); },
                          .name = [](int team) { return "team " + std::to_string(team); }});
  };
  draw(Leaderboard::kRows);
  const float full_margin = margin_below(Leaderboard::kRows - 1);
  const float full_height = panel.Size().y;
  draw(2);
  EXPECT_NEAR(margin_below(1), full_margin, 0.5f);
  EXPECT_LT(panel.Size().y, full_height / 2);
  for (int row = 0; row < Leaderboard::kRows; ++row) {
    EXPECT_EQ(board.ui.ui_pull_rank_number[row]->Owner().IsShown(), row < 2) << "row " << row;
  }
  draw(Leaderboard::kRows);
  EXPECT_FLOAT_EQ(panel.Size().y, full_height);
  EXPECT_TRUE(board.ui.ui_pull_rank_name[Leaderboard::kRows - 1]->Owner().IsShown());
}

INSTANTIATE_TEST_SUITE_P(Shapes, DrivingScreensTest,
                         ::testing::Values(Screen{960, 720}, Screen{1280, 720}, Screen{1600, 720}));

// Draws the pull's screen and reads back the dial's red zone and the pad's knob.
TEST(DrivingScreensDrawTest, DialsShowTheirRedZoneAndThePadItsKnob) {
  constexpr int kWidth = 1280, kHeight = 720;
  OffscreenContext context;
  Renderer renderer{kWidth, kHeight, FindAssets()};
  Engine engine{{.screen_width = kWidth, .screen_height = kHeight}};
  Handle<Object> rig = engine.scene.Create("camera");
  rig->Add<Camera>();
  kelm& k = *rig->Add<kelm>(engine, Settings{});
  k.state = KelmIds::STATE_PULL;
  BuildDrivingScreens(engine.canvas, k);
  k.hud->pull_rank.ui.ui_pull_rank_name[0]->text = "Red Barn Pullers";
  k.hud->ui.ui_sled_text->text = "1875lbs.";

  const Overlay overlay = engine.canvas.Draw();
  renderer.Draw({.scene = engine.scene, .overlay = overlay, .quality = 5, .step_blend = 1});
  renderer.Finish();
  const Image picture = renderer.ReadPicture();
  if (const char* folder = std::getenv("KELM_SCREEN_SHOTS")) WritePng(picture, std::string(folder) + "/pull.png");

  const auto at = [&](Vec2 screen_point) {
    const int x = static_cast<int>(screen_point.x);
    const int y = kHeight - 1 - static_cast<int>(screen_point.y);
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  };
  // The red zone of the temperature dial, just right of its top.
  const Object& temp_face = *k.gauges.ui.ui_needle_t[KelmIds::STATE_PULL]->Parent();
  const Rect& face = *temp_face.Get<Rect>();
  const Vec2 centre = face.ScreenCenter();
  const float radius = (face.ScreenCorners()[2].x - face.ScreenCorners()[0].x) / 2;
  // Half way between two marks of the red zone, just right of the top.
  const float angle = 7.5f * 0.0174533f;
  const Color red = at(centre + Vec2{std::sin(angle), std::cos(angle)} * radius * 46.0f / 64.0f);
  EXPECT_GT(red.r, 0.7f);
  EXPECT_LT(red.g, 0.45f);
  const Color knob =
      at(Vec2{k.controls.ui.ui_state_control_go[KelmIds::STATE_PULL]->Position()} + Vec2{16, 0});  // its ring
  EXPECT_GT(knob.r, 0.8f) << "amber";
  EXPECT_GT(knob.g, 0.5f);
}

}  // namespace
}  // namespace content
