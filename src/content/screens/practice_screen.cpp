#include "content/screens/practice_screen.h"

#include <fmt/core.h>

#include <memory>
#include <string>

#include "content/screens/driving_screens.h"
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

namespace content {
namespace {

constexpr int kFullPullSigns = 10;  // fp0 .. fp9
constexpr int kFullPullsForBonus = 9;

const Color kPanel = Rgb(0x1d2b1f).WithAlpha(0.8f);
const Color kGaugeFace = Rgb(0x101410).WithAlpha(0.85f);
const Color kAmber = Rgb(0xffb43c);
const Color kCream = Rgb(0xf3ead2);
const Color kRestart = Rgb(0x2f8f3a);
const Color kQuit = Rgb(0x9a3b22);

// A board of planks on two chains; the count of full pulls is burnt in below the words.
std::string SignSvg(int count) {
  // Chains as long as the board is high: at rest the sign hangs from above the screen, and only the board shows.
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="450">
  <path d="M70 0 L80 320 M250 0 L240 320" stroke="#8c8c8c" stroke-width="7" stroke-dasharray="12 6"/>
  <rect x="10" y="308" width="300" height="136" rx="10" fill="#8a5a2b" stroke="#4a2e12" stroke-width="6"/>
  <path d="M14 352 H306 M14 396 H306" stroke="#5e3b18" stroke-width="3"/>
  <text x="160" y="364" font-family="sans-serif" font-weight="bold" font-size="44" fill="#fff2c8"
        stroke="#3a220c" stroke-width="2" text-anchor="middle">FULL PULL!</text>
  <text x="160" y="428" font-family="sans-serif" font-weight="bold" font-size="30" fill="#ffd36b"
        text-anchor="middle">{} of {}</text>
</svg>)",
                     count, kFullPullsForBonus);
}

TextStyle Aligned(TextStyle style, Align align) {
  style.align = align;
  return style;
}

// A list's entries are named as the field is written: "list[2]".
std::string Indexed(const char* name, int k) {
  return fmt::format("{}[{}]", name, k);
}

Handle<Object> AddUi(Object& parent, const std::string& name, const Layout& layout) {
  Handle<Object> object = parent.CreateChild(name);
  object->Add<Rect>(layout);
  return object;
}

Handle<Label> AddLabel(Object& parent, const std::string& name, const Layout& layout, std::string text,
                       const TextStyle& style) {
  return AddUi(parent, name, layout)->Add<Label>(std::move(text), style);
}

void AddPanel(Object& object, Color color) {
  object.Add<Picture>(nullptr, color)->blocks_taps = true;
}

void BuildGauge(Object& root, Practice::Ui& ui) {
  Handle<Object> gauge =
      AddUi(root, "ui_practice_gauge", {.anchor = anchor::kTopRight, .position = {-145, -50}, .size = {250, 80}});
  AddPanel(*gauge, kGaugeFace);
  const TextStyle digits{.typeface = Typeface::kDisplay, .size = 56, .color = kAmber};
  const TextStyle units{.size = 16, .align = Align::kLeft, .color = kCream};
  ui.ui_practice_feet = AddLabel(*gauge, "ui_practice_feet", {.position = {-55, 0}, .size = {110, 70}}, "000", digits);
  AddLabel(*gauge, "ui_practice_feet_unit", {.position = {18, -18}, .size = {30, 20}}, "FT", units);
  ui.ui_practice_inch = AddLabel(*gauge, "ui_practice_inch", {.position = {62, 0}, .size = {70, 70}}, "00", digits);
  AddLabel(*gauge, "ui_practice_inch_unit", {.position = {110, -18}, .size = {24, 20}}, "IN", units);
  // In the slot at the top middle where the pull's info panel shows its sled label.
  ui.ui_practice_sled_text =
      AddLabel(root, "ui_practice_sled_text", {.anchor = anchor::kTop, .position = {0, -28}, .size = {180, 30}}, "",
               TextStyle{.typeface = Typeface::kDisplay, .size = 24, .color = kCream});
}

void BuildLastThree(Object& root, Practice::Ui& ui) {
  Handle<Object> list =
      AddUi(root, "ui_practice_last", {.anchor = anchor::kTopRight, .position = {-145, -180}, .size = {190, 150}});
  AddPanel(*list, kPanel);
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
  Handle<Object> object = AddUi(parent, name, {.position = at, .size = {150, 54}});
  object->Add<Picture>(nullptr, color);
  AddLabel(*object, "caption", {.size = {150, 54}}, caption, TextStyle{.typeface = Typeface::kDisplay, .size = 24});
  return object->Add<Button>();
}

void BuildResult(Object& root, Practice::Ui& ui) {
  Handle<Object> panel = ui.ui_practice_final_result_go =
      AddUi(root, "ui_practice_final_result_go", {.position = {0, -20}, .size = {380, 230}});
  AddPanel(*panel, kPanel);
  ui.ui_practice_final_prize_t = AddLabel(*panel, "ui_practice_final_prize_t", {.position = {0, 60}, .size = {340, 70}},
                                          "$0", TextStyle{.typeface = Typeface::kDisplay, .size = 60, .color = kAmber});
  ui.ui_practice_final_comment_t =
      AddLabel(*panel, "ui_practice_final_comment_t", {.position = {0, 5}, .size = {340, 40}}, "",
               TextStyle{.typeface = Typeface::kDisplay, .size = 32, .color = kCream});
  ui.ui_practice_pull = AddButton(*panel, "ui_practice_pull", {-90, -70}, kRestart, "PULL AGAIN");
  ui.ui_practice_quit = AddButton(*panel, "ui_practice_quit", {90, -70}, kQuit, "FARM");
  panel->SetActive(false);
}

void BuildSign(Object& root, Practice::Ui& ui, Resources& resources) {
  Handle<Object> sign = AddUi(root, "fp_practice_bonus_sign_go",
                              {.anchor = anchor::kBottomLeft, .position = FullPullSign::home, .size = {213, 300}});
  ui.fp_practice_bonus_sign_go = sign->Get<Rect>();
  ui.fp_practice_bonus_sign = sign->Add<Picture>(resources.textures.Load("Textures/fullpull/fp0"));
}

}  // namespace

void AddFullPullSignPictures(Resources& resources) {
  for (int count = 0; count < kFullPullSigns; ++count) {
    resources.textures.Add("Textures/fullpull/fp" + std::to_string(count), [count] {
      return std::make_shared<const Texture>([count] { return RenderSvg(SignSvg(count)); }, Wrap::kClamp);
    });
  }
}

void BuildPracticeScreen(Engine& engine, kelm& k) {
  Object& root = StateRoot(engine.canvas, k, KelmIds::STATE_PRACTICE_PULL);
  Practice::Ui& ui = k.practice->ui;
  BuildGauge(root, ui);
  BuildLastThree(root, ui);
  BuildResult(root, ui);
  BuildSign(root, ui, engine.resources);
}

}  // namespace content
