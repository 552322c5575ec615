#include "content/screens/practice_screen.h"

#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/screens/make_way.h"
#include "content/screens/widgets.h"
#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"
#include "events/full_pull_sign.h"
#include "events/practice.h"
#include "events/pull.h"

namespace content {
namespace {

constexpr int kFullPullSigns = 10;  // fp0 .. fp9
constexpr int kFullPullsForBonus = 9;

const Color kAmber = Rgb(0xffb43c);
const Color kCream = Rgb(0xf3ead2);
const Color kRestart = Rgb(0x2f8f3a);
const Color kQuit = Rgb(0x9a3b22);

// The sign, in canvas units. It hangs on two chains from a point above the top middle of the screen, and turns about
// that point as it swings. At rest the board shows in the top row of the screen, above the distance gauge, wide as
// the info panel and the camera button under it, which make way for it. Swung out as far as it goes (13 degrees) its
// words stay on the screen, and it clears the gauge below it and the panels in the top corners.
constexpr Vec2 kSignSize{210, 124};
constexpr float kChainLength = 64;  // from the hanging point to the board's top, 14 below the screen's top at rest
constexpr int kSignPixels = 2;      // of the picture, to the canvas unit

// A board of planks on two chains; the count of full pulls is burnt in below the words.
std::string SignSvg(int count) {
  constexpr int kWidth = static_cast<int>(kSignSize.x) * kSignPixels;
  constexpr int kHeight = static_cast<int>(kSignSize.y) * kSignPixels;
  constexpr int kBoardTop = static_cast<int>(kChainLength) * kSignPixels;
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">
  <path d="M92 0 L100 {t} M328 0 L320 {t}" stroke="#8c8c8c" stroke-width="8" stroke-dasharray="14 6"/>
  <circle cx="100" cy="{t}" r="9" fill="#5a5a5a"/><circle cx="320" cy="{t}" r="9" fill="#5a5a5a"/>
  <rect x="6" y="{bt}" width="408" height="{bh}" rx="14" fill="#8a5a2b" stroke="#4a2e12" stroke-width="6"/>
  <path d="M10 {p1} H410 M10 {p2} H410" stroke="#6e4520" stroke-width="3"/>
  <text x="210" y="{y1}" font-family="sans-serif" font-weight="bold" font-size="54" fill="#fff2c8"
        stroke="#3a220c" stroke-width="2.5" text-anchor="middle">FULL PULL!</text>
  <text x="210" y="{y2}" font-family="sans-serif" font-weight="bold" font-size="34" fill="#ffd36b"
        stroke="#3a220c" stroke-width="1.5" text-anchor="middle">{n} of {of}</text>
</svg>)",
                     fmt::arg("w", kWidth), fmt::arg("h", kHeight), fmt::arg("t", kBoardTop + 6),
                     fmt::arg("bt", kBoardTop), fmt::arg("bh", kHeight - kBoardTop - 4), fmt::arg("p1", kBoardTop + 39),
                     fmt::arg("p2", kBoardTop + 78), fmt::arg("y1", kBoardTop + 56), fmt::arg("y2", kBoardTop + 100),
                     fmt::arg("n", count), fmt::arg("of", kFullPullsForBonus));
}

TextStyle Aligned(TextStyle style, Align align) {
  style.align = align;
  return style;
}

// A list's entries are named as the field is written: "list[2]".
Handle<Label> AddLabel(Object& parent, const std::string& name, const Layout& layout, std::string text,
                       const TextStyle& style) {
  return Widget(parent, name, layout)->Add<Label>(std::move(text), style);
}

// The screens' one panel, taking the taps that land on it.
void AddPanel(Object& object) {
  const Handle<Picture> panel = object.Add<Picture>(PanelTexture());
  panel->border = kFrameBorder;
  panel->blocks_taps = true;
}

void BuildGauge(Object& root, const Handle<Object>& info_panel, Practice::Ui& ui) {
  Handle<Object> gauge =
      Widget(root, "ui_practice_gauge", {.anchor = anchor::kTopRight, .position = {-140, -50}, .size = {250, 80}});
  AddPanel(*gauge);
  const TextStyle digits{.typeface = Typeface::kDisplay, .size = 56, .color = kAmber};
  const TextStyle units{.size = 16, .align = Align::kLeft, .color = kCream};
  ui.ui_practice_feet = AddLabel(*gauge, "ui_practice_feet", {.position = {-55, 0}, .size = {110, 70}}, "000", digits);
  AddLabel(*gauge, "ui_practice_feet_unit", {.position = {18, -18}, .size = {30, 20}}, "FT", units);
  ui.ui_practice_inch = AddLabel(*gauge, "ui_practice_inch", {.position = {62, 0}, .size = {70, 70}}, "00", digits);
  AddLabel(*gauge, "ui_practice_inch_unit", {.position = {110, -18}, .size = {24, 20}}, "IN", units);
  // On the info panel at the top middle, where the pull's shows its sled label.
  const TextStyle sled{.typeface = Typeface::kDisplay, .size = 24, .color = kCream};
  ui.ui_practice_sled_text =
      info_panel ? AddLabel(*info_panel, "ui_practice_sled_text", {.position = {0, 12}, .size = {180, 30}}, "", sled)
                 : AddLabel(root, "ui_practice_sled_text",
                            {.anchor = anchor::kTop, .position = {0, -28}, .size = {180, 30}}, "", sled);
}

void BuildLastThree(Object& root, Practice::Ui& ui) {
  Handle<Object> list =
      Widget(root, "ui_practice_last", {.anchor = anchor::kTopRight, .position = {-145, -166}, .size = {190, 140}});
  AddPanel(*list);
  AddLabel(*list, "ui_practice_last_title", {.position = {0, 52}, .size = {180, 30}}, "LAST 3",
           TextStyle{.typeface = Typeface::kDisplay, .size = 24, .color = kAmber});
  const TextStyle row{.typeface = Typeface::kDisplay, .size = 26, .color = kCream};
  for (int k = 0; k < 3; ++k) {
    const float y = 14 - 34.0f * static_cast<float>(k);
    ui.ui_practice_last_feet_t[k] =
        AddLabel(*list, Indexed("ui_practice_last_feet_t", k), {.position = {-30, y}, .size = {80, 30}}, "---",
                 Aligned(row, Align::kRight));
    ui.ui_practice_last_inch_t[k] = AddLabel(*list, Indexed("ui_practice_last_inch_t", k),
                                             {.position = {45, y}, .size = {60, 30}}, "--", Aligned(row, Align::kLeft));
  }
}

Handle<Button> AddButton(Object& parent, const char* name, Vec2 at, Color color, const char* caption) {
  constexpr Vec2 kSize{170, 54};
  Handle<Object> object = Widget(parent, name, {.position = at, .size = kSize});
  object->Add<Picture>(TintedButtonTexture(), color)->border = kFrameBorder;
  AddLabel(*object, "caption", {.size = CaptionArea(kSize)}, caption,
           TextStyle{.typeface = Typeface::kDisplay, .size = 24});
  return object->Add<Button>();
}

// Low in the middle, where the truck that the camera circles leaves the most ground: the pay and its word on one row,
// the two ways on under them. On a narrow screen it keeps clear of the dials' column on the left and the pad.
void BuildResult(Object& root, Practice::Ui& ui, float canvas_width) {
  constexpr Vec2 kSize{380, 150};
  constexpr float kLeftClear = 240;   // the dials' column
  constexpr float kRightClear = 170;  // the pad
  const float middle = std::clamp(canvas_width / 2, kLeftClear + kSize.x / 2, canvas_width - kRightClear - kSize.x / 2);
  Handle<Object> panel = ui.ui_practice_final_result_go =
      Widget(root, "ui_practice_final_result_go",
             {.anchor = anchor::kBottom, .position = {middle - canvas_width / 2, 12 + kSize.y / 2}, .size = kSize});
  AddPanel(*panel);
  ui.ui_practice_final_prize_t =
      AddLabel(*panel, "ui_practice_final_prize_t", {.position = {-60, 36}, .size = {220, 62}}, "$0",
               TextStyle{.typeface = Typeface::kDisplay, .size = 56, .align = Align::kRight, .color = kAmber});
  ui.ui_practice_final_comment_t =
      AddLabel(*panel, "ui_practice_final_comment_t", {.position = {115, 34}, .size = {120, 40}}, "",
               TextStyle{.typeface = Typeface::kDisplay, .size = 32, .align = Align::kLeft, .color = kCream});
  ui.ui_practice_pull = AddButton(*panel, "ui_practice_pull", {-95, -36}, kRestart, "PULL AGAIN");
  ui.ui_practice_quit = AddButton(*panel, "ui_practice_quit", {95, -36}, kQuit, "FARM");
  panel->SetActive(false);
}

void BuildSign(Engine& engine, Object& root, kelm& k, const Handle<Object>& info_panel) {
  Practice::Ui& ui = k.practice->ui;
  // The info panel with the sled label and the damage bar stands in the top middle, where the sign hangs.
  const Handle<Object> sign = AddFullPullSign(engine, root, k, "fp_practice_bonus_sign_go", {info_panel});
  ui.fp_practice_bonus_sign_go = sign->Get<Rect>();
  ui.fp_practice_bonus_sign = sign->Get<Picture>();
}

}  // namespace

void AddFullPullSignPictures(Resources& resources) {
  for (int count = 0; count < kFullPullSigns; ++count) {
    resources.textures.Add("Textures/fullpull/fp" + std::to_string(count), [count] {
      return std::make_shared<const Texture>([count] { return RenderSvg(SignSvg(count)); }, Wrap::kClamp);
    });
  }
}

Handle<Object> AddFullPullSign(Engine& engine, Object& root, kelm& k, const std::string& name,
                               const std::vector<Handle<Object>>& make_way) {
  // Its home is measured from the bottom left of a holder as wide as twice its home's x, so that it hangs over the
  // middle of any screen.
  constexpr float kHolderWidth = 2 * FullPullSign::home.x;
  const Handle<Object> holder =
      Widget(root, name + "_holder",
             {.anchor = anchor::kBottom, .size = {kHolderWidth, kCanvasHeight}, .pivot = anchor::kBottom});
  const Handle<Object> sign =
      Widget(*holder, name,
             {.anchor = anchor::kBottomLeft, .position = FullPullSign::home, .size = kSignSize, .pivot = {0.5f, 1}},
             engine.resources.textures.Load("Textures/fullpull/fp0"));
  const Handle<MakeWay> way =
      sign->Add<MakeWay>(root.Get<Rect>(), [&motion = k.pull->full_pull_sign] { return motion.drop_fp_bonus; });
  for (const Handle<Object>& panel : make_way) way->Add(panel);
  return sign;
}

void BuildPracticeScreen(Engine& engine, kelm& k) {
  Object& root = StateRoot(engine.canvas, k, KelmIds::STATE_PRACTICE_PULL);
  Practice::Ui& ui = k.practice->ui;
  const Handle<Object> info_panel = engine.canvas.FindAny(Indexed("ui_info_panel", KelmIds::STATE_PRACTICE_PULL));
  BuildGauge(root, info_panel, ui);
  BuildLastThree(root, ui);
  BuildResult(root, ui, engine.canvas.Size().x);
  BuildSign(engine, root, k, info_panel);
}

}  // namespace content
