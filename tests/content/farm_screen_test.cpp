// The farm hub's screens on narrow and wide screens: on screen, clear of each other, big enough for a thumb, and
// wired to the farm, whose panels fill them.

#include "content/screens/farm_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "career/career.h"
#include "career/farm.h"
#include "content/content.h"
#include "content/screens/driving_screens.h"
#include "controller/kelm.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"
#include "league/league.h"

namespace content {
namespace {

struct Screen {
  int width, height;
};

// Serves both as the test name suffix and in Shot's file names. GoogleTest allows only letters,
// digits and underscores in such a suffix, so an x joins the two numbers, as in 1600x720.
std::string Name(const ::testing::TestParamInfo<Screen>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class FarmScreens : public ::testing::TestWithParam<Screen> {
 protected:
  // engine_ is declared ahead of game_ and so is built first, which matters because game_ refers
  // to a component on an object in the engine's scene. Resources and both sets of screens are in
  // place before Start runs, and the fixture calls Start itself since it does not go through
  // BuildGame.
  FarmScreens()
      : engine_(EngineOptions{.screen_width = GetParam().width, .screen_height = GetParam().height}),
        game_(*engine_.scene.Create("camera")->Add<kelm>(engine_, Settings{})) {
    AddModels(engine_.resources);
    AddFarmScreenResources(engine_.resources);
    BuildDrivingScreens(engine_.canvas, game_);
    BuildFarmScreens(engine_.canvas, game_);
    game_.Start();
  }

  struct Box {
    std::string name;
    Vec2 low, high;  // pixels
  };
  // Both ends start at the first corner and are stretched by the rest, so the order of the corners
  // does not matter: (10, 40), (90, 40), (90, 5) and (10, 5) give low (10, 5) and high (90, 40).
  // The object must have a Rect.
  static Box BoxOf(const Object& object) {
    const auto corners = object.Get<Rect>()->ScreenCorners();
    Box box{object.name, corners[0], corners[0]};
    for (const Vec2 corner : corners) {
      box.low = glm::min(box.low, corner);
      box.high = glm::max(box.high, corner);
    }
    return box;
  }

  // With KELM_RENDER_SHOTS naming a folder, the screens as they stand are drawn there, to be looked at.
  void Shot(const std::string& what) {
    const char* keep = std::getenv("KELM_RENDER_SHOTS");
    if (keep == nullptr) return;
    // Locals are destroyed in reverse order, so the context has to be declared first to outlive
    // the renderer.
    OffscreenContext context;
    Renderer renderer{GetParam().width, GetParam().height, FindAssets()};
    const Overlay overlay = engine_.canvas.Draw();
    renderer.Draw({engine_.scene, overlay, 5, 1});
    // Name reads only the parameter, so the index 0 is a filler. A shot called "small" at 1024 by
    // 768 ends up as farm_small_1024x768.png.
    WritePng(renderer.ReadPicture(), std::string(keep) + "/farm_" + what + "_" + Name({GetParam(), 0}) + ".png");
  }

  Engine engine_;
  kelm& game_;
};

// The shapes are 4:3, 16:9 and 20:9.
INSTANTIATE_TEST_SUITE_P(Shapes, FarmScreens,
                         ::testing::Values(Screen{1024, 768}, Screen{1280, 720}, Screen{1600, 720}), Name);

TEST_P(FarmScreens, TheFarmsControlsAreOnScreenApartAndBigEnoughForAThumb) {
  Farm::Ui& ui = game_.farm->ui;
  engine_.RunFrame(0.5f);  // the menu opens
  ASSERT_TRUE(game_.farm->main_buttons_showing);
  std::vector<Box> boxes;
  for (const Handle<Button>& button : ui.ui_main_button) boxes.push_back(BoxOf(button->Owner()));
  boxes.push_back(BoxOf(*ui.ui_main_info_go));
  boxes.push_back(BoxOf(*ui.ui_main_sandwich_go));
  boxes.push_back(BoxOf(ui.ui_main_quality_b->Owner()));
  // Taken before the driving panels are appended, so that the thumb size is asked only of the
  // entries below this index; the panels after it need only be on screen and clear of the rest.
  const size_t controls = boxes.size();
  // And what the farm shows of the driving screens.
  for (const char* name : {"ui_money_panel[0]", "ui_main_control_bg_go", "ui_gas_pct_panel[0]"}) {
    const Handle<Object> other = engine_.canvas.FindAny(name);
    ASSERT_TRUE(other) << name;
    boxes.push_back(BoxOf(*other));
  }
  // Evaluated from left to right, so 600 / 720 is never divided on its own as integers, which
  // would give 0. At a canvas scale of 1 this is about 36.7 px.
  const float thumb = 44 * engine_.canvas.Scale() * 600 / 720;  // px: a thumb's width at this screen's scale
  for (size_t n = 0; n < boxes.size(); ++n) {
    const Box& box = boxes[n];
    SCOPED_TRACE(box.name);
    EXPECT_GE(box.low.x, 0);
    EXPECT_GE(box.low.y, 0);
    EXPECT_LE(box.high.x, GetParam().width);
    EXPECT_LE(box.high.y, GetParam().height);
    if (n < controls) {
      EXPECT_GE(std::min(box.high.x - box.low.x, box.high.y - box.low.y), thumb);
    }
  }
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      // Two boxes are apart when one ends before the other begins on either axis. Shared edges
      // pass: x ranges 0 to 100 and 100 to 200 do not overlap. Starting b at a + 1 tests each pair
      // once and no box against itself.
      const bool apart = boxes[a].high.x <= boxes[b].low.x || boxes[b].high.x <= boxes[a].low.x ||
                         boxes[a].high.y <= boxes[b].low.y || boxes[b].high.y <= boxes[a].low.y;
      EXPECT_TRUE(apart) << boxes[a].name << " and " << boxes[b].name;
    }
  }
  for (const Handle<Button>& button : ui.ui_main_button) EXPECT_TRUE(engine_.canvas.IsTappable(button->Owner()));
  EXPECT_TRUE(engine_.canvas.IsTappable(*ui.ui_main_info_go));
}

TEST_P(FarmScreens, ATapOnTheSmallPanelBringsUpTheBigOneFilledIn) {
  game_.league->my_handle = "dirt devils";
  game_.career->my_card = 1;
  // Starts from the small panel, so that the big one found later is the tap's doing.
  game_.farm->SetShowMainInfo(false);
  engine_.RunFrame(0.5f);
  Shot("small");
  const Vec2 at = BoxOf(*game_.farm->ui.ui_main_info_go).low + Vec2{20, 20};
  // The press and the release each get a frame of their own, so the canvas meets them as two
  // separate events.
  engine_.input.FingerDown(0, at);
  engine_.RunFrame(0.02f);
  engine_.input.FingerUp(0);
  engine_.RunFrame(0.02f);
  EXPECT_TRUE(game_.farm->showing_main_show_info);
  EXPECT_TRUE(game_.farm->ui.ui_main_show_info_go->IsShown());
  EXPECT_EQ(game_.farm->ui.ui_main_show_info_handle->text, "team: dirt devils");
  const Box panel = BoxOf(*game_.farm->ui.ui_main_show_info_go);
  EXPECT_GE(panel.low.x, BoxOf(game_.farm->ui.ui_main_button[0]->Owner()).high.x) << "beside the menu";
  EXPECT_LE(panel.high.x, GetParam().width);
  Shot("big");
}

}  // namespace
}  // namespace content
