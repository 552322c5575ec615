#include "content/screens/tug_screens.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "content/screens/fading_word.h"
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

namespace content {
namespace {

const Color kInk = Rgb(0x1d1b26).WithAlpha(0.85f);
const Color kCream = Rgb(0xfff4dc);
const Color kAmber = Rgb(0xf5b32a);
const Color kRope = Rgb(0xc8a46a);
const Color kGo = Rgb(0x2f8f3a);

// The bracket's columns, canvas units from the screen's middle: it fits the narrowest screen, 800 wide.
constexpr float kColumnX[Tug::kRounds] = {-265, 0, 265};
constexpr float kSlotWidth = 230;
constexpr float kSlotHeight = 46;
constexpr float kFirstSlotY = 176;  // the top slot of the first round
constexpr float kSlotPitch = 56;
constexpr float kLogoSize = 38;
constexpr float kLineWidth = 4;

// The match screen, top to bottom, canvas units: the header under the money and info row, the boost bars, the
// countdown, and the result panel between the countdown and the gauges, clear of all of them.
constexpr float kHeaderY = -104;  // from the top
constexpr float kBoostY = -150;   // from the top
constexpr float kCenterY = 82;    // from the middle
constexpr float kResultY = -50;   // from the middle

const std::string kBoostSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160">
  <circle cx="80" cy="80" r="72" fill="#f5b32a" stroke="#1d1b26" stroke-width="8"/>
  <path d="M92 18 L44 90 H76 L64 142 L116 64 H84 Z" fill="#fff4dc" stroke="#1d1b26" stroke-width="6"
        stroke-linejoin="round"/>
</svg>)";

Handle<Label> AddLabel(Object& parent, const std::string& name, const Layout& layout, const TextStyle& style) {
  return Widget(parent, name, layout)->Add<Label>("", style);
}

// The screens' one rounded panel, for the match's header and its result; the bracket's many slots, read over the
// farm, stand on it all but opaque.
void AddFramedPanel(Object& object, std::shared_ptr<const Texture> frame = PanelTexture()) {
  const Handle<Picture> panel = object.Add<Picture>(std::move(frame));
  panel->border = kFrameBorder;
  panel->blocks_taps = true;
}

Handle<Button> AddButton(Object& parent, const std::string& name, const Layout& layout, Color color,
                         const std::string& caption) {
  Handle<Object> object = Widget(parent, name, layout);
  object->Add<Picture>(TintedButtonTexture(), color)->border = kFrameBorder;
  Widget(*object, "caption", {.size = CaptionArea(layout.size)})
      ->Add<Label>(caption, TextStyle{.typeface = Typeface::kDisplay, .size = 28, .color = kCream});
  return object->Add<Button>();
}

float SlotY(int round, int j) {
  // Each later slot stands level with the middle of the pair that feeds it.
  const float span = kSlotPitch * static_cast<float>(1 << round);
  return kFirstSlotY - span * (static_cast<float>(j) + 0.5f) + kSlotPitch * 0.5f;
}

// A line of the draw from a slot's right edge towards the next column.
void AddLine(Object& parent, Vec2 from, Vec2 to) {
  const Vec2 middle = (from + to) * 0.5f;
  const Vec2 size{std::abs(to.x - from.x) + kLineWidth, std::abs(to.y - from.y) + kLineWidth};
  Widget(parent, "draw_line", {.position = middle, .size = size})->Add<Picture>(nullptr, kRope);
}

void BuildSlot(Object& board, int round, int j, Tug::Ui& ui) {
  const auto r = static_cast<size_t>(round);
  const Vec2 at{kColumnX[round], SlotY(round, j)};
  Handle<Object> bar = Widget(board, fmt::format("ui_bracket_bar[{}][{}]", round, j),
                              {.position = at, .size = {kSlotWidth, kSlotHeight}});
  AddFramedPanel(*bar, SolidPanelTexture());
  Handle<Object> img =
      Widget(*bar, fmt::format("ui_bracket_img[{}][{}]", round, j),
             {.anchor = anchor::kLeft, .position = {kLogoSize * 0.5f + 6, 0}, .size = Vec2{kLogoSize}});
  img->Add<Picture>()->enabled = false;
  const Handle<Label> name =
      AddLabel(*bar, fmt::format("ui_bracket_name[{}][{}]", round, j),
               {.position = {kLogoSize * 0.5f + 4, 0}, .size = {kSlotWidth - kLogoSize - 24, kSlotHeight - 8}},
               TextStyle{.typeface = Typeface::kDisplay, .size = 24, .align = Align::kLeft});
  ui.ui_bracket_bar[r].push_back(bar);
  ui.ui_bracket_img[r].push_back(img);
  ui.ui_bracket_name[r].push_back(name);
}

void BuildDrawLines(Object& board) {
  for (int round = 0; round + 1 < Tug::kRounds; ++round) {
    const float out = kColumnX[round] + kSlotWidth * 0.5f;
    const float in = kColumnX[round + 1] - kSlotWidth * 0.5f;
    const float elbow = (out + in) * 0.5f;
    for (int j = 0; j < (Tug::kTeams >> round); j += 2) {
      const float top = SlotY(round, j);
      const float bottom = SlotY(round, j + 1);
      const float next = SlotY(round + 1, j / 2);
      AddLine(board, {out, top}, {elbow, top});
      AddLine(board, {out, bottom}, {elbow, bottom});
      AddLine(board, {elbow, top}, {elbow, bottom});
      AddLine(board, {elbow, next}, {in, next});
    }
  }
}

// As wide as the screen leaves it between the clutch strip and the pad.
float HeaderWidth(float canvas_width) {
  constexpr float kWidest = 640;
  constexpr float kBesideControls = 120;  // each side: the clutch strip on the left, the pad on the right
  return std::min(kWidest, canvas_width - 2 * kBesideControls);
}

void BuildHeader(Object& root, Tug::Ui& ui, float width) {
  constexpr float kLogoInset = 34;
  constexpr float kNameInset = kLogoInset + 25 + 8;  // right of the logo
  constexpr float kVsHalf = 36;
  const float name_width = width / 2 - kNameInset - kVsHalf;
  Handle<Object> header =
      Widget(root, "ui_tug_header", {.anchor = anchor::kTop, .position = {0, kHeaderY}, .size = {width, 60}});
  AddFramedPanel(*header);
  ui.ui_left_tugger_img =
      Widget(*header, "ui_left_tugger_img", {.anchor = anchor::kLeft, .position = {kLogoInset, 0}, .size = Vec2{50}})
          ->Add<Picture>();
  ui.ui_right_tugger_img =
      Widget(*header, "ui_right_tugger_img", {.anchor = anchor::kRight, .position = {-kLogoInset, 0}, .size = Vec2{50}})
          ->Add<Picture>();
  ui.ui_left_tugger_name =
      AddLabel(*header, "ui_left_tugger_name",
               {.anchor = anchor::kLeft, .position = {kNameInset + name_width / 2, 0}, .size = {name_width, 48}},
               TextStyle{.typeface = Typeface::kDisplay, .size = 30, .align = Align::kLeft});
  ui.ui_right_tugger_name =
      AddLabel(*header, "ui_right_tugger_name",
               {.anchor = anchor::kRight, .position = {-kNameInset - name_width / 2, 0}, .size = {name_width, 48}},
               TextStyle{.typeface = Typeface::kDisplay, .size = 30, .align = Align::kRight});
  Widget(*header, "ui_tug_vs", {.size = {60, 48}})
      ->Add<Label>("VS", TextStyle{.typeface = Typeface::kDisplay, .size = 28, .color = kAmber});
}

// The boost bars hang under the header, each on its team's side; a bar grows from its outer end. The player's says how
// it is filled, and the flash that marks each beat's window stands between the two, under the VS.
void BuildBoost(Object& root, Tug::Ui& ui, Resources& resources, float header_width) {
  constexpr float kFlashSize = 52;
  constexpr float kFlashClear = kFlashSize / 2 + 8;
  // Under the header's ends, and clear of the flash between them.
  const Vec2 bar_size{std::min(250.0f, header_width / 2 - kFlashClear - 6), 20};
  for (int slot = 0; slot < 2; ++slot) {
    // Slot 1 is shown on the left.
    const bool left = slot == 1;
    const float x = (left ? -1.0f : 1.0f) * (header_width / 2 - bar_size.x / 2 - 3);
    Handle<Object> frame = Widget(root, fmt::format("ui_tugger_boost_frame[{}]", slot),
                                  {.anchor = anchor::kTop, .position = {x, kBoostY}, .size = bar_size + Vec2{6}});
    frame->Add<Picture>(nullptr, kInk);
    Handle<Object> bar = Widget(*frame, fmt::format("ui_tugger_boost_bar_go[{}]", slot),
                                {.anchor = left ? anchor::kLeft : anchor::kRight,
                                 .position = {left ? 3.0f : -3.0f, 0},
                                 .size = bar_size,
                                 .pivot = left ? anchor::kLeft : anchor::kRight});
    bar->Add<Picture>(nullptr, kAmber);
    // Over the bar, so that it reads whole however full the bar is.
    Widget(*frame, fmt::format("ui_tugger_boost_caption[{}]", slot), {.size = bar_size})
        ->Add<Label>("BOOST: TAP Z IN TIME", TextStyle{.typeface = Typeface::kDisplay, .size = 15, .color = kCream});
    bar->SetLocalScale({0, 1, 1});
    ui.ui_tugger_boost_bar_go[static_cast<size_t>(slot)] = bar;
  }
  resources.textures.Add("Textures/tug/boost", [] {
    return std::make_shared<const Texture>([] { return RenderSvg(kBoostSvg); }, Wrap::kClamp);
  });
  Handle<Object> flash = ui.ui_tugger_boost_img_go =
      Widget(root, "ui_tugger_boost_img_go",
             {.anchor = anchor::kTop, .position = {0, kBoostY - 16}, .size = Vec2{kFlashSize}});
  flash->Add<Picture>(resources.textures.Load("Textures/tug/boost"));
  flash->SetActive(false);
}

void BuildResult(Object& root, Tug::Ui& ui) {
  Handle<Object> panel = ui.ui_tug_winner_go =
      Widget(root, "ui_tug_winner_go", {.position = {0, kResultY}, .size = {420, 146}});
  AddFramedPanel(*panel);
  ui.ui_tug_winner_t = AddLabel(*panel, "ui_tug_winner_t", {.position = {0, 42}, .size = {380, 52}},
                                TextStyle{.typeface = Typeface::kDisplay, .size = 46, .color = kAmber});
  ui.ui_tug_winner_sub_t = AddLabel(*panel, "ui_tug_winner_sub_t", {.position = {0, 4}, .size = {380, 30}},
                                    TextStyle{.typeface = Typeface::kDisplay, .size = 24, .color = kCream});
  ui.ui_tug_finish_b = AddButton(*panel, "ui_tug_finish_b", {.position = {0, -44}, .size = {180, 46}}, kGo, "OK");
  panel->SetActive(false);
}

void BuildBracketScreen(Object& root, Tug::Ui& ui) {
  Handle<Object> board = Widget(root, "ui_bracket_board", {.size = {800, 600}});
  Widget(*board, "ui_bracket_title", {.anchor = anchor::kTop, .position = {0, -40}, .size = {600, 60}})
      ->Add<Label>("TUG-OF-WAR", TextStyle{.typeface = Typeface::kDisplay, .size = 48, .color = kAmber});
  BuildDrawLines(*board);
  for (int round = 0; round < Tug::kRounds; ++round) {
    for (int j = 0; j < (Tug::kTeams >> round); ++j) BuildSlot(*board, round, j, ui);
  }
  ui.ui_bracket_b = AddButton(*board, "ui_bracket_b", {.position = {kColumnX[2], -240}, .size = {200, 64}}, kGo, "GO");
}

void BuildTugScreen(Engine& engine, Object& root, Tug::Ui& ui) {
  const float width = HeaderWidth(engine.canvas.Size().x);
  BuildHeader(root, ui, width);
  BuildBoost(root, ui, engine.resources, width);
  ui.ui_tug_center = AddLabel(root, "ui_tug_center", {.position = {0, kCenterY}, .size = {300, 108}},
                              TextStyle{.typeface = Typeface::kDisplay, .size = 96, .color = kCream});
  ui.ui_tug_center->Owner().Add<FadingWord>();
  BuildResult(root, ui);
}

}  // namespace

void BuildTugScreens(Engine& engine, kelm& k) {
  Tug::Ui& ui = k.tug->ui;
  BuildBracketScreen(StateRoot(engine.canvas, k, KelmIds::STATE_BRACKET), ui);
  BuildTugScreen(engine, StateRoot(engine.canvas, k, KelmIds::STATE_TUG), ui);
}

}  // namespace content
