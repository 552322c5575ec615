

#include <array>
#include <string>

#include "career/farm.h"
#include "career/garage.h"
#include "content/screens/driving_art.h"
#include "content/screens/panel_when_filled.h"
#include "content/screens/shown_with.h"
#include "content/screens/widgets.h"
#include "controller/kelm.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"
#include "events/hill.h"
#include "events/hud.h"
#include "events/pull.h"
#include "events/results.h"

namespace content {

namespace {

constexpr std::array kDrivingStates{KelmIds::STATE_MAIN, KelmIds::STATE_PULL, KelmIds::STATE_PRACTICE_PULL,
                                    KelmIds::STATE_TUG, KelmIds::STATE_HILL};

// Canvas units. The pad's gas reference stands low, so that a third of the screen of gas fits above it with the knob
// whole on the pad, under the leaderboard.
constexpr Vec2 kPadAt{-100, 100};  // from the bottom right
constexpr Vec2 kPadSize{120, 348};
constexpr float kPadReference = 92.0f / 348;  // of the pad's height, from its bottom
constexpr float kKnobSize = 72;
constexpr float kPedalPixelsX = 80;  // px: where the clutch pedal runs
constexpr Vec2 kStripSize{80, 400};
constexpr float kStripMiddle = 300;  // the clutch's travel is a quarter to three quarters of the screen height
constexpr Vec2 kPedalSize{70, 40};
constexpr float kDialSize = 124;
constexpr float kDialSpacing = 140;
constexpr float kDialHeight = 74;
constexpr Vec2 kNeedleSize{11, 66};
constexpr Vec2 kNeedlePivot{0.5f, 0.1f};  // the hub, in the needle picture
constexpr int kRows = Leaderboard::kRows;
constexpr float kRowHeight = 27;
constexpr float kPanelBorder = 14;        // canvas units of rounded corner that a stretched picture keeps
constexpr float kPullBoardScale = 0.85f;  // as a pull's run starts

struct Art {
  std::shared_ptr<const Texture> pad = PadTexture();
  std::shared_ptr<const Texture> knob = KnobTexture();
  std::shared_ptr<const Texture> strip = ClutchStripTexture();
  std::shared_ptr<const Texture> pedal = PedalTexture();
  std::shared_ptr<const Texture> needle = NeedleTexture();
  std::shared_ptr<const Texture> panel = PanelTexture();
  std::shared_ptr<const Texture> board = SolidPanelTexture();
  std::shared_ptr<const Texture> camera = CameraIconTexture();
  // Temperature turns right as it rises and speed likewise; the boost rises to the left from its rest at -90.
  std::shared_ptr<const Texture> temp = DialTexture({"TEMP", 90, -30, 8, 0, -30, "C", "H"});
  std::shared_ptr<const Texture> speed = DialTexture({"SPEED", 100, -100, 10, -75, -100, "0", "40"});
  std::shared_ptr<const Texture> boost = DialTexture({"BOOST", -90, 30, 6, 10, 30, "0", "MAX"});
};

// A panel keeps its rounded corners however it is stretched.
Handle<Object> Panel(Object& parent, const std::string& name, const Layout& layout, const Art& art) {
  Handle<Object> object = Widget(parent, name, layout);
  object->Add<Picture>(art.panel)->border = kPanelBorder;
  return object;
}

Handle<Label> Text(Object& parent, const std::string& name, const Layout& layout, const std::string& text,
                   const TextStyle& style) {
  return Widget(parent, name, layout)->Add<Label>(text, style);
}

void AddPad(Object& root, int state, Controls::Ui& ui, const Art& art) {
  const bool farm = state == KelmIds::STATE_MAIN;
  const Layout at{.anchor = anchor::kBottomRight, .position = kPadAt, .size = kPadSize, .pivot = {0.5f, kPadReference}};
  const Handle<Object> pad =
      Widget(root, farm ? "ui_main_control_bg_go" : Indexed("ui_state_control_bg", state), at, art.pad);
  const Handle<Object> knob =
      Widget(root, farm ? "ui_main_control_go" : Indexed("ui_state_control_go", state),
             {.anchor = anchor::kBottomRight, .position = kPadAt, .size = Vec2{kKnobSize}}, art.knob);
  if (farm) {
    ui.ui_main_control_bg_go = pad;
    ui.ui_main_control_go = knob;
  } else {
    ui.ui_state_control_go[state] = knob;
  }
}

void AddClutchStrip(Object& root, int state, Controls::Ui& ui, const Art& art, float scale) {
  const float x = kPedalPixelsX / scale;
  const Handle<Object> strip =
      Widget(root, Indexed("ui_clutch_strip", state),
             {.anchor = anchor::kBottomLeft, .position = {x, kStripMiddle}, .size = kStripSize}, art.strip);
  ui.ui_clutch_pedal_go[state] =
      Widget(root, Indexed("ui_clutch_pedal_go", state),
             {.anchor = anchor::kBottomLeft, .position = {x, kStripMiddle / 2}, .size = kPedalSize}, art.pedal);
  // On the farm the strip hides with its pedal while the main menu stands over its place.
  if (state == KelmIds::STATE_MAIN) strip->Add<ShownWith>(ui.ui_clutch_pedal_go[state]);
}

// On the farm the dials stand in a row at the bottom middle. In an event the chase cameras put the truck there, so
// they stand smaller in a column beside the clutch strip, the pill of the gas above them.
struct DialPlace {
  Layout dial;
  float scale = 1;
};
DialPlace DialAt(bool column, int k) {
  constexpr float kColumnX = 178;  // from the left, clear of the clutch strip at every size
  constexpr float kColumnScale = 0.84f;
  constexpr float kColumnPitch = 112;
  constexpr float kColumnBottom = 62;
  if (!column) {
    return {{.anchor = anchor::kBottom,
             .position = {kDialSpacing * static_cast<float>(k - 1), kDialHeight},
             .size = Vec2{kDialSize}}};
  }
  // The temperature on top, the boost lowest.
  return {{.anchor = anchor::kBottomLeft,
           .position = {kColumnX, kColumnBottom + kColumnPitch * static_cast<float>(2 - k)},
           .size = Vec2{kDialSize}},
          kColumnScale};
}

Handle<Object> AddDial(Object& root, const std::string& needle, const DialPlace& place,
                       std::shared_ptr<const Texture> face, float rest, const Art& art) {
  const Handle<Object> dial = Widget(root, needle + "_face", place.dial, std::move(face));
  dial->SetLocalScale({place.scale, place.scale, 1});
  const Handle<Object> pointer = Widget(*dial, needle, {.size = kNeedleSize, .pivot = kNeedlePivot}, art.needle);
  pointer->SetLocalRotation(Euler({0, 0, rest}));  // until the first step reads the truck
  return pointer;
}

void AddDials(Object& root, int state, kelm& k, const Art& art) {
  Gauges::Ui& ui = k.gauges.ui;
  const bool column = state != KelmIds::STATE_MAIN;
  ui.ui_needle_t[state] = AddDial(root, Indexed("ui_needle_t", state), DialAt(column, 0), art.temp, 90, art);
  ui.ui_needle_s[state] = AddDial(root, Indexed("ui_needle_s", state), DialAt(column, 1), art.speed, 100, art);
  ui.ui_needle_f[state] = AddDial(root, Indexed("ui_needle_f", state), DialAt(column, 2), art.boost, -90, art);
  const int n = static_cast<int>(ui.ui_gas_pct.size());
  const Layout pill = column ? Layout{.anchor = anchor::kBottomLeft, .position = {178, 362}, .size = {110, 34}}
                             : Layout{.anchor = anchor::kBottom, .position = {0, 158}, .size = {110, 34}};
  const Handle<Object> panel = Panel(root, Indexed("ui_gas_pct_panel", n), pill, art);
  ui.ui_gas_pct.push_back(Text(*panel, Indexed("ui_gas_pct", n), {.size = {100, 30}}, "%  0", Display(22, kAmber)));
}

void AddMoneyPanel(Object& root, kelm& k, const Art& art) {
  const int n = static_cast<int>(k.wallet.ui.money_t.size());
  const Handle<Object> panel = Panel(root, Indexed("ui_money_panel", n),
                                     {.anchor = anchor::kTopLeft, .position = {118, -36}, .size = {220, 56}}, art);
  k.wallet.ui.money_t.push_back(
      Text(*panel, Indexed("money_t", n), {.size = {200, 50}}, "$" + std::to_string(k.money), Display(32, kAmber)));
}

// The damage bar and the repair offer of an event's screen, and the pull's sled label.
void AddInfoPanel(Object& root, Object& driving, int state, kelm& k, const Art& art) {
  Hud::Ui& ui = k.hud->ui;
  const Handle<Object> panel = Panel(driving, Indexed("ui_info_panel", state),
                                     {.anchor = anchor::kTop, .position = {0, -40}, .size = {200, 64}}, art);
  // The practice screen has its own sled label under its distance gauge.
  if (state == KelmIds::STATE_PULL) {
    ui.ui_sled_text = Text(*panel, "ui_sled_text", {.position = {0, 12}, .size = {180, 30}}, "", Display(24));
  }
  panel->Add<PanelWhenFilled>();

  const Handle<Object> bar =
      Widget(*panel, Indexed("ui_damage_go", state), {.position = {0, -14}, .size = {170, 14}}, nullptr);
  bar->Add<Picture>(nullptr, Rgb(0x4a4660));
  const Handle<Object> fill = Widget(*bar, Indexed("ui_damage_prog_go", state),
                                     {.anchor = anchor::kLeft, .size = {170, 28}, .pivot = anchor::kLeft});
  fill->Add<Picture>(nullptr, Rgb(kSignal));
  fill->SetLocalScale({0, 0.5f, 1});  // no damage yet
  // With no sled to weigh, the panel says what its bar shows, while it shows.
  if (state != KelmIds::STATE_PULL && state != KelmIds::STATE_PRACTICE_PULL) {
    Text(*bar, Indexed("ui_engine_caption", state), {.position = {0, 24}, .size = {180, 26}}, "ENGINE",
         Display(20, kCream));
  }
  ui.ui_damage_go[state] = bar;
  ui.ui_damage_prog_go[state] = fill;

  const Handle<Object> offer = Panel(root, Indexed("ui_damage_fix_go", state), {.size = {420, 200}}, art);
  ui.ui_damage_fix_go[state] = offer;
  // The repair and the salvage handlers find the offer's buttons by the screen's index.
  Pull::Ui& pull = k.pull->ui;
  Garage::Ui& garage = k.garage->ui;
  const auto at = static_cast<size_t>(state);
  const auto grow = [at](auto& slots) {
    if (slots.size() <= at) slots.resize(at + 1);
  };
  grow(pull.ui_damage_fix_go);
  grow(pull.ui_damage_repair_b);
  grow(garage.ui_damage_salvage_b);
  grow(garage.ui_damage_salvage_t);
  grow(garage.ui_damage_sell_cost_go);
  pull.ui_damage_fix_go[at] = offer;
  Text(*offer, Indexed("ui_damage_fix_title", state), {.position = {0, 60}, .size = {380, 40}}, "ENGINE BLOWN",
       Display(34, kSignal));
  for (const bool sell : {false, true}) {
    const std::string what = sell ? "ui_damage_sell" : "ui_damage_repair";
    const Handle<Object> button =
        Widget(*offer, Indexed(what + "_b_go", state), {.position = {sell ? 100.0f : -100.0f, -30}, .size = {180, 90}});
    button->Add<Picture>(TintedButtonTexture(), Rgb(sell ? kAmber : kGrass))->border = kFrameBorder;
    const Handle<Button> press = button->Add<Button>();  // the garage's offer handlers are bound to it at start-up
    const Handle<Label> caption =
        Text(*button, Indexed(what + "_caption", state), {.position = {0, 18}, .size = {160, 34}},
             sell ? "SELL" : "REPAIR", Display(26, kInk));
    const Handle<Label> price =
        Text(*button, Indexed(what + "_t", state), {.position = {0, -18}, .size = {160, 34}}, "$0", Display(26, kInk));
    (sell ? ui.ui_damage_sell_t : ui.ui_damage_repair_t)[state] = price;
    if (sell) {
      ui.ui_damage_repair_sell_b_go[state] = button;
      garage.ui_damage_salvage_b[at] = press;
      garage.ui_damage_salvage_t[at] = caption;
      garage.ui_damage_sell_cost_go[at] = Handle<Object>{&price->Owner()};
    } else {
      pull.ui_damage_repair_b[at] = press;
    }
  }
  offer->SetActive(false);
}

void AddCameraButton(Object& root, kelm& k, const Art& art) {
  const Handle<Object> icon = Widget(root, "ui_pull_camera_icon",
                                     {.anchor = anchor::kTop, .position = {-136, -40}, .size = Vec2{64}}, art.camera);
  k.camera.ui.ui_pull_camera_icon = icon->Add<Button>();
}

// The pull and the hill climb each have a board, the same but for its objects' names. It hangs from its top right
// corner, so that growing at the results it spreads into the screen rather than off its edge. It starts at the scale
// that a run gives it.
void AddLeaderboard(Object& root, Leaderboard::Ui& ui, const std::string& name, const Art& art, float scale) {
  const float height = 48 + kRowHeight * kRows;
  ui.ui_pull_rank_go =
      Widget(root, name + "_go",
             {.anchor = anchor::kTopRight, .position = {-10, -16}, .size = {280, height}, .pivot = anchor::kTopRight});
  ui.ui_pull_rank_go->Add<Picture>(art.board)->border = kPanelBorder;
  ui.ui_pull_rank_go->SetLocalScale({scale, scale, 1});
  ui.row_pitch = kRowHeight;
  Object& board = *ui.ui_pull_rank_go;
  Text(board, name + "_title", {.anchor = anchor::kTop, .position = {0, -20}, .size = {260, 30}}, "LEADERS",
       Display(22, kAmber));
  for (int row = 0; row < kRows; ++row) {
    const float y = -52 - kRowHeight * static_cast<float>(row);
    const auto cell = [&](const std::string& cell_name, float x, float width, const std::string& text, Align align) {
      return Text(board, Indexed(cell_name, row), {.anchor = anchor::kTop, .position = {x, y}, .size = {width, 26}},
                  text, Display(20, kCream, align));
    };
    ui.ui_pull_rank_number[row] = cell(name + "_number", -112, 36, std::to_string(row + 1) + ".", Align::kRight);
    ui.ui_pull_rank_name[row] = cell(name + "_name", -20, 140, "", Align::kLeft);
    ui.ui_pull_rank_big[row] = cell(name + "_big", 78, 48, "---", Align::kRight);
    ui.ui_pull_rank_small[row] = cell(name + "_small", 118, 32, "--", Align::kLeft);
  }
}

}  // namespace

void BuildDrivingScreens(Canvas& canvas, kelm& k) {
  const Art art;
  const float scale = canvas.Scale();
  for (const int state : kDrivingStates) {
    Object& root = StateRoot(canvas, k, state);
    // The farm's driving widgets go as one while its truck is away, as it is on the way to the season; a pull's and
    // a hill climb's while their results are read.
    Object& driving =
        state == KelmIds::STATE_MAIN
            ? *(k.farm->ui.ui_main_gauge_go = Widget(root, "ui_main_gauge_go", {.size = canvas.Size()}))
        : state == KelmIds::STATE_PULL
            ? *(k.results->ui.pull.driving_go = Widget(root, "ui_pull_driving_go", {.size = canvas.Size()}))
        : state == KelmIds::STATE_HILL
            ? *(k.results->ui.hill.driving_go = Widget(root, "ui_hill_driving_go", {.size = canvas.Size()}))
            : root;
    AddPad(driving, state, k.controls.ui, art);
    AddClutchStrip(driving, state, k.controls.ui, art, scale);
    AddDials(driving, state, k, art);
    AddMoneyPanel(root, k, art);
    if (state == KelmIds::STATE_MAIN) continue;
    AddInfoPanel(root, driving, state, k, art);
    if (state == KelmIds::STATE_HILL)
      AddLeaderboard(root, k.hill->hill_rank.ui, "ui_hill_rank", art, Hill::kBoardScale.x);
    if (state != KelmIds::STATE_PULL) continue;
    AddCameraButton(root, k, art);
    AddLeaderboard(root, k.hud->pull_rank.ui, "ui_pull_rank", art, kPullBoardScale);
  }
}

}  // namespace content
