// Every screen of the game, at the screen shapes that it is played on, with every panel of it shown: nothing falls off
// the screen, texts fit their boxes without shrinking out of reading, and no two buttons of one panel overlap. The
// save holds the longest team name and seven-digit money, so that the widest texts are the ones laid out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "content/scenes/game_scene.h"
#include "content/screens/make_way.h"
#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_raster.h"
#include "events/pull.h"

namespace content {
namespace {

struct Shape {
  int width, height;
};

std::string PrintShape(const ::testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

constexpr const char* kLongestName = "WWWWWWWWWWWW";  // twelve of the widest letter
constexpr int kMostMoney = 9999999;
constexpr int kTeams = 12;
// A text may shrink to this share of its size to fit its box, and no smaller than this many pixels high.
constexpr float kLeastShrink = 0.7f;
constexpr float kLeastPixels = 11;

class ScreenLayout : public ::testing::TestWithParam<Shape> {
 protected:
  ScreenLayout() {
    Prefs& prefs = engine_.prefs;
    prefs.Set("ld", kMostMoney);
    prefs.Set("my_handle", std::string{kLongestName});
    for (int t = 0; t < kTeams; ++t) prefs.Set("team_name" + std::to_string(t), std::string{kLongestName});
    AddSurfaces(engine_.resources);
    AddModels(engine_.resources);
    AddSounds(engine_.resources);
    AddGameSceneResources(engine_.resources);
    game_ = BuildGame(engine_, Settings{});
  }

  // The state's root alone, with everything below it shown.
  Object& ShowAllOf(int state) {
    for (int s = 0; s < KelmIds::STATE_COUNT; ++s) {
      if (game_->ui.ui_go[s]) game_->ui.ui_go[s]->SetActive(s == state);
    }
    Object& root = *game_->ui.ui_go[state];
    for (const Handle<Object>& object : root.Hierarchy()) object->SetActive(true);
    return root;
  }

  // Wholly inside the screen, or wholly outside it: a panel parked out of sight to slide in later is not cut off.
  bool NotCutOff(const std::array<Vec2, 4>& corners) const {
    int inside = 0;
    for (const Vec2 corner : corners) {
      if (corner.x >= -0.5f && corner.y >= -0.5f && corner.x <= engine_.screen.x + 0.5f &&
          corner.y <= engine_.screen.y + 0.5f) {
        ++inside;
      }
    }
    const bool beyond =
        corners[2].x <= 0 || corners[0].x >= engine_.screen.x || corners[2].y <= 0 || corners[0].y >= engine_.screen.y;
    return inside == 4 || beyond;
  }

  Engine engine_{{.screen_width = GetParam().width, .screen_height = GetParam().height}};
  Handle<kelm> game_;
};

// Shown: drawn or tapped. Bare holders, with neither a picture nor a text nor a control, are not seen.
bool Seen(const Object& object) {
  if (!object.IsShown() || object.Get<Rect>() == nullptr) return false;
  if (const Handle<Picture> picture = object.Get<Picture>(); picture && picture->enabled) return true;
  if (const Handle<Label> label = object.Get<Label>(); label && !label->text.empty()) return true;
  return object.Get<Control>() != nullptr;
}

bool Apart(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
  constexpr float kTouching = 0.5f;  // pixels: edge to edge is apart
  return a[2].x <= b[0].x + kTouching || b[2].x <= a[0].x + kTouching || a[2].y <= b[0].y + kTouching ||
         b[2].y <= a[0].y + kTouching;
}

TEST_P(ScreenLayout, EveryWidgetOfEveryScreenIsOnScreenAndEveryTextFitsItsBox) {
  TextRaster raster;
  const float scale = engine_.canvas.Scale();
  for (int state = 0; state < KelmIds::STATE_COUNT; ++state) {
    if (!game_->ui.ui_go[state]) continue;
    Object& root = ShowAllOf(state);
    const std::string where = std::string{KelmIds::StateName(state)} + ": ";
    for (const Handle<Object>& object : root.Hierarchy()) {
      if (!Seen(*object)) continue;
      const Rect& rect = *object->Get<Rect>();
      // The garage's panels wait at the screen's edges, and slide in once the truck has rolled in.
      EXPECT_TRUE(state == KelmIds::STATE_SHOP || NotCutOff(rect.ScreenCorners()))
          << where << object->name << " is cut off by the screen's edge";

      const Handle<Label> label = object->Get<Label>();
      if (!label || label->text.empty() || label->style.wraps) continue;
      const float pixels = label->style.size * scale;
      const Vec2 box = rect.Size() * scale;
      const Vec2 free{1e5f, 1e5f};
      const TextPicture fitted = raster.Draw(label->text, label->style, box, scale);
      const TextPicture whole = raster.Draw(label->text, label->style, free, scale);
      const float shrink = static_cast<float>(fitted.image.height) / static_cast<float>(whole.image.height);
      EXPECT_GE(shrink, kLeastShrink) << where << object->name << " \"" << label->text << "\" is squeezed into its box";
      EXPECT_GE(shrink * pixels, kLeastPixels) << where << object->name << " \"" << label->text << "\" is too small";
    }
  }
}

TEST_P(ScreenLayout, NoTwoButtonsOfOnePanelOverlap) {
  for (int state = 0; state < KelmIds::STATE_COUNT; ++state) {
    if (!game_->ui.ui_go[state]) continue;
    Object& root = ShowAllOf(state);
    std::vector<Handle<Object>> buttons;
    for (const Handle<Object>& object : root.Hierarchy()) {
      if (object->Get<Button>() && object->Get<Rect>()) buttons.push_back(object);
    }
    for (size_t a = 0; a < buttons.size(); ++a) {
      for (size_t b = a + 1; b < buttons.size(); ++b) {
        if (buttons[a]->Parent() != buttons[b]->Parent()) continue;
        EXPECT_TRUE(Apart(buttons[a]->Get<Rect>()->ScreenCorners(), buttons[b]->Get<Rect>()->ScreenCorners()))
            << KelmIds::StateName(state) << ": " << buttons[a]->name << " overlaps " << buttons[b]->name;
      }
    }
  }
}

// At the results the truck's controls and readings are put away and the leaderboard grows, to 1.6 times its size at
// most, from its top right corner. Grown, it stays on the screen and clear of everything that shows with it: the
// skip button, the out-of-course sign, the camera button and the money. The podium and the pull-off panel slide in
// from the right as it shrinks back to 0.85: they pass behind it shrinking and below it shrunk, and are clear of it
// grown where the screen is wide enough.
TEST_P(ScreenLayout, TheGrownLeaderboardStaysOnScreenAndClearOfAllThatTheResultsShow) {
  constexpr float kLargest = 1.6f, kShrunk = 0.85f;
  struct Case {
    int state;
    const char* board;
    std::vector<std::string> put_away;  // the driving widgets, the repair offer and the full-pull sign
    std::vector<std::string> after;     // what comes as the board shrinks
  };
  const std::vector<Case> cases{
      {KelmIds::STATE_PULL,
       "ui_pull_rank_go",
       {"ui_pull_driving_go", "ui_damage_fix_go[1]", "fp_bonus_sign_go_holder"},
       {"ui_final_go", "ui_final_b_go", "ui_pulloff_go"}},
      {KelmIds::STATE_HILL, "ui_hill_rank_go", {"ui_hill_driving_go", "ui_damage_fix_go[8]"}, {"ui_hill_final_go"}},
  };
  const bool wide = engine_.canvas.Size().x >= 1000;
  for (const Case& c : cases) {
    Object& root = ShowAllOf(c.state);
    Handle<Object> board;
    for (Object* child : root.Children()) {
      if (child->name == c.board) board = Handle<Object>{child};
      if (std::ranges::find(c.put_away, child->name) != c.put_away.end()) child->SetActive(false);
    }
    ASSERT_TRUE(board) << c.board << " is missing";
    board->SetLocalScale(Vec3{kShrunk});
    const std::array<Vec2, 4> shrunk = board->Get<Rect>()->ScreenCorners();
    board->SetLocalScale(Vec3{kLargest});
    const std::array<Vec2, 4> grown = board->Get<Rect>()->ScreenCorners();
    for (const Vec2 corner : grown) {
      EXPECT_TRUE(corner.x >= -0.5f && corner.y >= -0.5f && corner.x <= engine_.screen.x + 0.5f &&
                  corner.y <= engine_.screen.y + 0.5f)
          << c.board << " runs off the screen at " << corner.x << ", " << corner.y;
    }
    int with_it = 0;
    bool drawn_board = false;
    for (Object* child : root.Children()) {
      if (child == board.Get()) drawn_board = true;
      if (child == board.Get()) continue;
      const bool after = std::ranges::find(c.after, child->name) != c.after.end();
      EXPECT_FALSE(after && drawn_board) << child->name << " is drawn over " << c.board;
      for (const Handle<Object>& object : child->Hierarchy()) {
        if (!Seen(*object)) continue;
        const std::array<Vec2, 4> corners = object->Get<Rect>()->ScreenCorners();
        if (after) {
          EXPECT_LE(corners[2].y, shrunk[0].y + 0.5f) << object->name << " slides in across " << c.board;
          if (!wide) continue;
        } else {
          ++with_it;
        }
        EXPECT_TRUE(Apart(grown, corners)) << c.board << " covers " << object->name;
      }
    }
    EXPECT_GE(with_it, 3) << "the skip button and its caption, the money and more show with the board";
  }
}

// The full-pull sign drops into the top middle of the pull's and the practice's screens, and swings there for three
// seconds, 13 degrees either way at most. The panels under its place make way for it; at rest and swung out it hangs
// into view and clears everything else that shows while the truck runs on: the gauge, the money, the leaderboard.
TEST_P(ScreenLayout, TheFullPullSignSwingsClearOfThePanelsThatShowWithIt) {
  constexpr float kFloor = 650.0f / kCanvasHeight;  // of the screen's height: where the sign comes to rest
  constexpr float kFarthest = 13;                   // degrees
  for (const auto& [state, name] : {std::pair{KelmIds::STATE_PULL, "fp_bonus_sign_go"},
                                    std::pair{KelmIds::STATE_PRACTICE_PULL, "fp_practice_bonus_sign_go"}}) {
    for (int s = 0; s < KelmIds::STATE_COUNT; ++s) {
      if (game_->ui.ui_go[s]) game_->ui.ui_go[s]->SetActive(s == state);
    }
    const Handle<Object> sign = engine_.canvas.FindAny(name);
    ASSERT_TRUE(sign) << name;
    game_->pull->full_pull_sign.drop_fp_bonus = true;
    const Vec3 home = sign->Position();
    sign->SetPosition({home.x, kFloor * engine_.screen.y, home.z});
    const Handle<MakeWay> way = sign->Get<MakeWay>();
    ASSERT_TRUE(way) << "nothing makes way for " << name;
    way->Update(1);
    for (const float angle : {-kFarthest, 0.0f, kFarthest}) {
      sign->SetEulerAngles({0, 0, angle});
      Vec2 low{1e9f}, high{-1e9f};
      for (const Vec2 corner : sign->Get<Rect>()->ScreenCorners()) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
      }
      const std::array<Vec2, 4> swept{low, Vec2{high.x, low.y}, high, Vec2{low.x, high.y}};
      EXPECT_LT(low.y, engine_.screen.y * 0.9f) << name << " hangs into view";
      for (const Handle<Object>& object : game_->ui.ui_go[state]->Hierarchy()) {
        if (object == sign || !Seen(*object)) continue;
        const std::array<Vec2, 4> corners = object->Get<Rect>()->ScreenCorners();
        const bool off = corners[0].y >= engine_.screen.y;
        EXPECT_TRUE(off || Apart(swept, corners)) << name << " at " << angle << " degrees covers " << object->name;
      }
    }
    game_->pull->full_pull_sign.drop_fp_bonus = false;
  }
}

// While the truck runs, the pad, its knob at the top of its forward travel, the clutch strip and its pedal, the dials
// and the gas pill stand clear of every other thing that shows with them: the header, the boost bars, the gauges, the
// leaderboard, the money.
TEST_P(ScreenLayout, TheDrivingControlsStandClearOfWhatShowsWithThemInAnEvent) {
  const float scale = engine_.canvas.Scale();
  ASSERT_GT(game_->controls.move_steer_max_fwd, 0);
  const auto is_control = [](const Object& object) {
    for (const Object* o = &object; o != nullptr; o = o->Parent().Get()) {
      for (const char* part : {"ui_state_control", "ui_clutch_", "ui_needle_", "ui_gas_pct"}) {
        if (o->NameContains(part)) return true;
      }
    }
    return false;
  };
  for (const int state : {KelmIds::STATE_PULL, KelmIds::STATE_PRACTICE_PULL, KelmIds::STATE_TUG, KelmIds::STATE_HILL}) {
    for (int s = 0; s < KelmIds::STATE_COUNT; ++s) {
      if (game_->ui.ui_go[s]) game_->ui.ui_go[s]->SetActive(s == state);
    }
    const Handle<Object>& knob = game_->controls.ui.ui_state_control_go[state];
    ASSERT_TRUE(knob);
    const Handle<Rect> knob_rect = knob->Get<Rect>();
    const Vec2 rest = knob_rect->AnchoredPosition();
    knob_rect->SetAnchoredPosition(rest + Vec2{0, game_->controls.move_steer_max_fwd / scale});
    const Handle<Object> pad = engine_.canvas.FindAny("ui_state_control_bg[" + std::to_string(state) + "]");
    ASSERT_TRUE(pad);
    const std::array<Vec2, 4> on = pad->Get<Rect>()->ScreenCorners(), up = knob_rect->ScreenCorners();
    EXPECT_TRUE(up[0].x >= on[0].x && up[0].y >= on[0].y && up[2].x <= on[2].x && up[2].y <= on[2].y)
        << KelmIds::StateName(state) << ": at full gas the knob rides off its pad";
    std::vector<Handle<Object>> controls, others;
    for (const Handle<Object>& object : game_->ui.ui_go[state]->Hierarchy()) {
      if (Seen(*object)) (is_control(*object) ? controls : others).push_back(object);
    }
    EXPECT_GE(controls.size(), 6u) << KelmIds::StateName(state);
    for (const Handle<Object>& control : controls) {
      const std::array<Vec2, 4> corners = control->Get<Rect>()->ScreenCorners();
      EXPECT_TRUE(NotCutOff(corners)) << KelmIds::StateName(state) << ": " << control->name << " is cut off";
      for (const Handle<Object>& other : others) {
        EXPECT_TRUE(Apart(corners, other->Get<Rect>()->ScreenCorners()))
            << KelmIds::StateName(state) << ": " << control->name << " covers " << other->name;
      }
    }
    knob_rect->SetAnchoredPosition(rest);
  }
}

// A hay run puts the farm's menu, info panel and menu button away, and shows its own field panel, loader and buttons
// over the farm's driving widgets. Every button of the run stands clear of the others and of all else on the screen,
// so that none is hidden under another on a narrow screen.
TEST_P(ScreenLayout, TheHayRunsButtonsStandClearOfEachOtherAndOfTheFarmsWidgets) {
  Object& root = ShowAllOf(KelmIds::STATE_MAIN);
  const std::vector<std::string> put_away{"ui_main_buttons",       "ui_main_quality_b",     "ui_main_sandwich_go",
                                          "ui_main_info_go",       "ui_main_show_info_go",  "ui_main2season_skip",
                                          "ui_farming_warning_go", "ui_farming_complete_go"};
  const std::vector<std::string> run{"ui_farming_go", "ui_main_fork_control_bg_go"};
  std::vector<Handle<Object>> buttons, others;
  for (Object* child : root.Children()) {
    if (std::ranges::find(put_away, child->name) != put_away.end()) continue;
    const bool of_run = std::ranges::find(run, child->name) != run.end();
    for (const Handle<Object>& object : child->Hierarchy()) {
      if (!Seen(*object)) continue;
      if (!of_run) {
        others.push_back(object);
      } else if (object->Get<Button>()) {
        buttons.push_back(object);
      }
    }
  }
  ASSERT_GE(buttons.size(), 7u) << "the loader's four, the camera, DONE and the way out";
  for (size_t a = 0; a < buttons.size(); ++a) {
    const std::array<Vec2, 4> at = buttons[a]->Get<Rect>()->ScreenCorners();
    for (size_t b = a + 1; b < buttons.size(); ++b) {
      EXPECT_TRUE(Apart(at, buttons[b]->Get<Rect>()->ScreenCorners()))
          << buttons[a]->name << " overlaps " << buttons[b]->name;
    }
    for (const Handle<Object>& other : others) {
      EXPECT_TRUE(Apart(at, other->Get<Rect>()->ScreenCorners())) << buttons[a]->name << " overlaps " << other->name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{1920, 1080}, Shape{2400, 1080}),
                         PrintShape);

}  // namespace
}  // namespace content
