#include "content/screens/event_screens.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/screens/driving_art.h"
#include "content/screens/practice_screen.h"
#include "content/screens/widgets.h"
#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"
#include "events/full_pull_sign.h"
#include "events/hill.h"
#include "events/pull.h"
#include "events/results.h"

namespace content {
namespace {

// Canvas units.
constexpr float kPanelBorder = 14;
constexpr Vec2 kGaugeAt{0, -128};  // from the top middle, under the info panel and the full-pull sign
constexpr Vec2 kGaugeSize{300, 56};
constexpr float kPodiumWidth = 400;
constexpr float kPodiumTop = 118;  // the heading row, from the podium's middle
constexpr float kPodiumRow = 62;
// The leaderboard hangs from the top right corner and grows at the results to 1.6 times its size before it settles
// at 1.5. At its largest it takes this much of the right edge, a margin on each side of it included, and reaches this
// far down; the panels of the results stand left of it, or below it where the screen is too narrow for that.
constexpr float kBoardLargest = 1.6f;
constexpr float kBoardHeight = 48 + 27 * 8;
constexpr float kBoardEdge = 10 + 280 * kBoardLargest + 10;
constexpr float kBoardBottom = 20 + kBoardHeight * kBoardLargest;
// The podium and the pull-off panel slide in from the right once the board has shrunk back to 0.85, on paths that
// pass below it: their tops stand this far under the middle of the screen's height.
constexpr float kUnderShrunkBoard = 20 + kBoardHeight * 0.85f + 10 - kCanvasHeight / 2;
constexpr float kPodiumY = -kUnderShrunkBoard - kPodiumTop - 28;  // the heading's top there
constexpr std::array<const char*, 3> kOutLetters = {"O", "O", "C"};

Handle<Object> Panel(Object& parent, const std::string& name, const Layout& layout) {
  Handle<Object> object = Widget(parent, name, layout);
  object->Add<Picture>(PanelTexture())->border = kPanelBorder;
  return object;
}

Handle<Label> Text(Object& parent, const std::string& name, const Layout& layout, const std::string& text,
                   const TextStyle& style) {
  return Widget(parent, name, layout)->Add<Label>(text, style);
}

// A coloured button with its caption.
Handle<Button> AddButton(Object& parent, const std::string& name, const Layout& layout, const std::string& caption,
                         uint32_t color, Handle<Object>* object = nullptr) {
  Handle<Object> button = Widget(parent, name + "_go", layout);
  button->Add<Picture>(TintedButtonTexture(), Rgb(color))->border = kFrameBorder;
  Text(*button, name + "_caption", {.size = CaptionArea(layout.size)}, caption, Ink(26));
  if (object != nullptr) *object = button;
  return button->Add<Button>();
}

// Feet, inches and a line under them, in one panel.
struct Gauge {
  Handle<Label> feet, inch, line;
};
Gauge AddGauge(Object& root, const std::string& name, const std::string& line) {
  const Handle<Object> panel =
      Panel(root, name + "_panel", {.anchor = anchor::kTop, .position = kGaugeAt, .size = kGaugeSize});
  Gauge gauge;
  gauge.feet = Text(*panel, name + "_feet", {.position = {-86, 0}, .size = {100, 48}}, "000", Display(44, kAmber));
  gauge.inch = Text(*panel, name + "_inch", {.position = {-16, -2}, .size = {44, 36}}, "00", Display(30, kAmber));
  gauge.line = Text(*panel, name + "_line", {.position = {78, 0}, .size = {130, 30}}, line, Display(22));
  return gauge;
}

void AddPullGauge(Object& root, Pull::Ui& ui) {
  const Gauge gauge = AddGauge(root, "ui_pull_gauge", "BEST: 000");
  ui.ui_feet = gauge.feet;
  ui.ui_inch = gauge.inch;
  ui.ui_pull_best_t = gauge.line;
}

// How far left of the middle a panel of this width stands: in the middle, or as far left of the grown leaderboard as it
// must, but never past the left edge of a narrow screen.
float LeftOfBoard(float canvas_width, float width) {
  constexpr float kMargin = 10;
  return std::max(kMargin + width / 2 - canvas_width / 2, std::min(0.0f, canvas_width / 2 - kBoardEdge - width / 2));
}

void AddOutOfCourseSign(Object& root, Pull::Ui& ui, Vec2 canvas) {
  constexpr Vec2 kWide{420, 140}, kNarrow{310, 130};
  constexpr float kMargin = 10;
  constexpr float kUnderMoney = 80;  // from the top: below the money panel and the camera button
  // Left of the grown board where there is room for it; else smaller, in the top left corner under the money, which
  // the grown board leaves free.
  const bool beside = canvas.x - kBoardEdge >= kWide.x + 2 * kMargin;
  const Vec2 size = beside ? kWide : kNarrow;
  const Vec2 at = beside ? Vec2{LeftOfBoard(canvas.x, size.x), 150}
                         : Vec2{kMargin + (size.x - canvas.x) / 2, canvas.y / 2 - kUnderMoney - size.y / 2};
  const float spacing = beside ? 110 : 95;
  ui.ui_season_oob_go = Panel(root, "ui_season_oob_go", {.position = at, .size = size});
  Text(*ui.ui_season_oob_go, "ui_season_oob_caption", {.position = {0, size.y / 2 - 22}, .size = {size.x - 20, 34}},
       "OUT OF COURSE", Display(28, kSignal));
  for (size_t k = 0; k < ui.ui_season_oob_ltr_go.size(); ++k) {
    const float x = (static_cast<float>(k) - 1) * spacing;
    ui.ui_season_oob_ltr_go[k] = Widget(*ui.ui_season_oob_go, "ui_season_oob_ltr_go",
                                        {.position = {x, -size.y / 2 + 52}, .size = {spacing - 10, 90}});
    ui.ui_season_oob_ltr_go[k]->Add<Label>(kOutLetters[k], Display(beside ? 84 : 76, kSignal));
  }
  ui.ui_season_oob_go->SetActive(false);
}

void AddPullOffPanel(Object& root, Pull::Ui& ui, float canvas_width) {
  constexpr Vec2 kSize{440, 210};
  ui.ui_pulloff_go =
      Panel(root, "ui_pulloff_go",
            {.position = {LeftOfBoard(canvas_width, kSize.x), -kUnderShrunkBoard - kSize.y / 2}, .size = kSize});
  Object& panel = *ui.ui_pulloff_go;
  Text(panel, "ui_pulloff_heading", {.position = {0, 62}, .size = {400, 50}}, "PULL-OFF!", Display(46, kAmber));
  ui.ui_pulloff_position =
      Text(panel, "ui_pulloff_position", {.position = {0, 10}, .size = {400, 36}}, "You'll pull 1st", Display(30));
  ui.ui_pulloff_b = AddButton(panel, "ui_pulloff_b", {.position = {0, -60}, .size = {200, 64}}, "PULL AGAIN", kGrass,
                              &ui.ui_pulloff_b_go);
  ui.ui_pulloff_b_go->SetActive(false);
  ui.ui_pulloff_go->SetActive(false);
}

// The podium: a heading and three rows that slide in from the right, and a way on to the standings.
void AddPodium(Object& root, const std::string& name, Results::Podium& podium, Handle<Button>& leave, bool pull,
               Vec2 at) {
  podium.final_go = Widget(root, name + "final_go", {.position = at, .size = {kPodiumWidth, 300}});
  Object& panel = *podium.final_go;
  podium.final_label_go = Panel(panel, name + "final_label_go", {.position = {-95, kPodiumTop}, .size = {210, 56}});
  Text(*podium.final_label_go, name + "final_label", {.size = {190, 50}}, "RESULTS", Display(40, kAmber));
  for (int k = 0; k < Results::kPodium; ++k) {
    const float y = 50 - kPodiumRow * static_cast<float>(k);
    podium.ri_go[k] = Panel(panel, name + "final_ri_go", {.position = {0, y}, .size = {kPodiumWidth, 56}});
    Object& row = *podium.ri_go[k];
    Text(row, name + "final_place", {.position = {-168, 0}, .size = {44, 46}}, std::to_string(k + 1),
         Display(40, k == 0 ? kAmber : kCream));
    podium.name[k] = Text(row, name + "final_name", {.position = {-24, 0}, .size = {224, 40}}, "",
                          Display(28, kCream, Align::kLeft));
    podium.prize[k] =
        Text(row, name + "final_prize", {.position = {134, 0}, .size = {120, 40}}, "", Display(28, kGrass));
  }
  // The pull's comes beside the heading once the rows are in. The hill's is part of its panel and stands still, under
  // the rows, where nothing slides across it.
  Object& holder = pull ? root : panel;
  const Vec2 beside = pull ? Vec2{110, kPodiumTop} + at : Vec2{110, 50 - kPodiumRow * Results::kPodium};
  leave = AddButton(holder, name + "final_b", {.position = beside, .size = {180, 56}}, "STANDINGS", kAmber,
                    &podium.leave_go);
  podium.leave_go->SetActive(!pull);
  podium.final_go->SetActive(false);
}

// Under the grown board's right end.
Handle<Button> AddSkip(Object& root, const std::string& name, Results::Podium& podium) {
  constexpr Vec2 kSize{150, 52};
  const Vec2 at{-10 - kSize.x / 2, -kBoardBottom - 10 - kSize.y / 2};
  Handle<Button> skip = AddButton(root, name, {.anchor = anchor::kTopRight, .position = at, .size = kSize}, "SKIP",
                                  kCream, &podium.skip_go);
  podium.skip_go->SetActive(false);
  return skip;
}

void AddHillGauge(Object& root, Hill::Ui& ui) {
  const Gauge gauge = AddGauge(root, "ui_hill_gauge", "000ft.");
  ui.ui_hill_feet = gauge.feet;
  ui.ui_hill_inch = gauge.inch;
  ui.ui_hill_text = gauge.line;
}

// The results' panels slide in from the right while the leaderboard shrinks back from its count-up size; drawn
// after them, the board is what they pass behind.
void DrawOver(const Handle<Object>& board) {
  if (board) board->SetParent(board->Parent());
}

}  // namespace

void BuildEventScreens(Engine& engine, kelm& k) {
  Results::Ui& results = k.results->ui;
  Object& pull = StateRoot(engine.canvas, k, KelmIds::STATE_PULL);
  AddPullGauge(results.pull.driving_go ? *results.pull.driving_go : pull, k.pull->ui);
  // The camera button and the info panel with the sled label and the damage bar stand where the sign hangs. The
  // results' panels come after it, so that falling away it passes behind them.
  const Handle<Object> sign = AddFullPullSign(engine, pull, k, "fp_bonus_sign_go",
                                              {engine.canvas.FindAny("ui_pull_camera_icon"),
                                               engine.canvas.FindAny(Indexed("ui_info_panel", KelmIds::STATE_PULL))});
  k.pull->ui.fp_bonus_sign_go = sign;
  k.pull->ui.fp_bonus_sign = sign->Get<Picture>();
  const float width = engine.canvas.Size().x;
  AddOutOfCourseSign(pull, k.pull->ui, engine.canvas.Size());
  const Vec2 podium_at{LeftOfBoard(width, kPodiumWidth), kPodiumY};
  AddPodium(pull, "ui_", results.pull, k.pull->ui.ui_final_b, true, podium_at);
  AddPullOffPanel(pull, k.pull->ui, width);
  DrawOver(engine.canvas.FindAny("ui_pull_rank_go"));
  results.ui_result_skip_b = AddSkip(pull, "ui_result_skip", results.pull);

  Object& hill = StateRoot(engine.canvas, k, KelmIds::STATE_HILL);
  AddHillGauge(results.hill.driving_go ? *results.hill.driving_go : hill, k.hill->ui);
  AddPodium(hill, "ui_hill_", results.hill, k.hill->ui.ui_hill_final_b, false, podium_at);
  DrawOver(engine.canvas.FindAny("ui_hill_rank_go"));
  results.ui_hill_result_skip_b = AddSkip(hill, "ui_hill_result_skip", results.hill);
}

}  // namespace content
