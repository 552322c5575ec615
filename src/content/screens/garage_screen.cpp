/*
 * Lays out the garage's widgets under the root of STATE_SHOP and writes their handles into
 * Garage::Ui, through which the garage reaches them. BuildGarageScreens makes one Art, and the
 * builders borrow it to dress their boxes and buttons through the small helpers that come before
 * them. No click handler is bound here. The part, setup and repair panels are left inactive and
 * the category buttons in use wait off screen, so only the top bar is in view at first. k.garage
 * must exist before the build, as its ui is taken without a check.
 */
#include "content/screens/garage_screen.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "career/garage.h"
#include "content/screens/farm_art.h"
#include "content/screens/part_pictures.h"
#include "content/screens/screen_kit.h"
#include "content/screens/widgets.h"
#include "controller/kelm.h"
#include "engine/math/color.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"

namespace content {

namespace {

// Canvas units of rounded corner that a stretched panel or button keeps.
constexpr float kBorder = 14;

// The part categories down the left, top first; the empty ones stay hidden.
constexpr std::array<const char*, Garage::kCategoryButtons> kCategories = {"TURBO", "FLOW",  "BOLTS",
                                                                           "TIRES", "SETUP", "ENGINE"};
// Runs parallel to kCategories, so an entry moved in one must move in the other: TURBO, FLOW and
// SETUP are the ones in use.
constexpr std::array<bool, Garage::kCategoryButtons> kCategoryInUse = {true, true, false, false, true, false};
constexpr float kCategoryTop = -170;  // canvas units below the top
// The buttons are 60 high, so this leaves 14 between one and the next.
constexpr float kCategoryStep = 74;
constexpr float kCategoryOffScreen = -144;  // px, where they wait for the drive-in to end

constexpr float kSpringLeast = -0.3f;  // the softest spring that stays a spring, as a share of the slider's scale
constexpr float kSpringMost = 1;

// The pictures that the garage's boxes and buttons are drawn with, shared by all of them.
struct Art {
  // The initialisers make the pictures when an Art is constructed. Widgets share ownership of the
  // textures, so the Art itself may go once the screens are built.
  std::shared_ptr<const Texture> panel = PanelTexture();
  std::shared_ptr<const Texture> button = farm_art::ButtonTexture();
  std::shared_ptr<const Texture> track =
      FromSvg(Svg(96, 24,
                  fmt::format(R"(<rect x="2" y="2" width="92" height="20" rx="10" fill="{}" stroke="{}" )"
                              R"(stroke-width="2" stroke-opacity="0.7"/>)",
                              Hex(kInk), Hex(kCream))));
  std::shared_ptr<const Texture> knob =
      FromSvg(Svg(48, 64,
                  fmt::format(R"(<rect x="3" y="3" width="42" height="58" rx="12" fill="{}" stroke="{}" )"
                              R"(stroke-width="3"/><path d="M17 22 V42 M24 22 V42 M31 22 V42" stroke="{}" )"
                              R"(stroke-width="3" stroke-linecap="round" stroke-opacity="0.6"/>)",
                              Hex(kAmber), Hex(kInk), Hex(kInk))));
  std::shared_ptr<const Texture> bar =
      FromSvg(Svg(96, 24, fmt::format(R"(<rect x="0" y="0" width="96" height="24" rx="8" fill="{}"/>)", Hex(kSignal))));
};

// For widgets with a picture only: the border is set on the Picture without a check.
Handle<Object> Framed(Object& parent, const std::string& name, const Layout& layout,
                      std::shared_ptr<const Texture> picture) {
  Handle<Object> object = Widget(parent, name, layout, std::move(picture));
  object->Get<Picture>()->border = kBorder;
  return object;
}

Handle<Object> AddPanel(Object& parent, const std::string& name, const Layout& layout, const Art& art) {
  return Framed(parent, name, layout, art.panel);
}

// Leaves wraps at its default, unlike the plain AddText below, which turns it on for running text.
TextStyle Display(float size, uint32_t color = kCream) {
  return {.typeface = Typeface::kDisplay, .size = size, .align = Align::kCenter, .color = Rgb(color)};
}

Handle<Label> AddText(Object& parent, const std::string& name, const Layout& layout, const std::string& text,
                      const TextStyle& style) {
  Handle<Object> object = Widget(parent, name, layout);
  return object->Add<Label>(text, style);
}

// The fifth argument picks the overload: a bare number such as 17 comes here and gets cream,
// centred, wrapped text, while a TextStyle goes to the one above, which this one calls.
Handle<Label> AddText(Object& parent, const std::string& name, const Layout& layout, const std::string& text,
                      float size, Typeface face = Typeface::kText) {
  return AddText(
      parent, name, layout, text,
      TextStyle{.typeface = face, .size = size, .align = Align::kCenter, .color = Rgb(kCream), .wraps = true});
}

// An amber button with dark lettering, as on the farm's and the store's screens.
Handle<Button> AddButton(Object& parent, const std::string& name, const Layout& layout, const std::string& caption,
                         const Art& art) {
  Handle<Object> object = Framed(parent, name, layout, art.button);
  // The lettering scales with the button's height: 60 high gives a size of 25.2, in a text box 36
  // high that stays 8 clear of either side.
  TextStyle ink = Display(layout.size.y * 0.42f, kInk);
  // The shadow is cleared because the lettering is dark on a light button.
  ink.shadow_color = kClear;
  AddText(*object, name + "_text", {.size = {layout.size.x - 16, layout.size.y * 0.6f}}, caption, ink);
  // The Button sits on the framed object and not on its caption, so Owner() of the returned handle
  // is the whole button, which BuildCategories relies on.
  return object->Add<Button>();
}

// The buttons in use stand one under the other, with no gap where an empty one would be; the empty ones go below.
int CategoryRow(int k) {
  // Starts at the number of buttons in use, which is the first row free for an empty one; a button
  // in use starts from 0 instead. Then each earlier button of the same kind pushes it down by one.
  // SETUP (4) has TURBO and FLOW before it and gets row 2; BOLTS (2) starts at 3 with no empty one
  // before it and stays there; ENGINE (5) comes after BOLTS and TIRES and gets row 5.
  int row = 0;
  for (int j = 0; j < Garage::kCategoryButtons; ++j) {
    if (kCategoryInUse[j]) ++row;
  }
  if (kCategoryInUse[k]) row = 0;
  for (int j = 0; j < k; ++j) {
    if (kCategoryInUse[j] == kCategoryInUse[k]) ++row;
  }
  return row;
}

void BuildCategories(Object& root, Garage::Ui& ui, const Art& art) {
  for (int k = 0; k < Garage::kCategoryButtons; ++k) {
    // Row 0 stands at -170 and row 2, where SETUP goes, at -170 - 2 * 74 = -318.
    const Layout layout{.anchor = anchor::kTopLeft,
                        .position = {0, kCategoryTop - kCategoryStep * static_cast<float>(CategoryRow(k))},
                        .size = {170, 60}};
    const Handle<Button> button = AddButton(root, Indexed("ui_garage_button", k), layout, kCategories[k], art);
    Object& object = button->Owner();
    // Only x is replaced. The y that the layout gave is read back and kept, since it holds the
    // button's row.
    const Vec3 at = object.Position();
    object.SetPosition({kCategoryOffScreen, at.y, at.z});
    // Empty categories get a button all the same, so that every index of the two ui arrays is
    // filled; they are merely inactive.
    object.SetActive(kCategoryInUse[k]);
    // Stored by category and not by row: SETUP is index 4 here although it stands third.
    ui.ui_garage_button[k] = button;
    ui.ui_garage_button_go[k] = &object;
  }
}

// Low on the left, under the category buttons: clear of the truck, and left of where a touch drags the carousel
// (from 0.27 of the width), so that a tap on BUY does not also turn the carousel.
constexpr Vec2 kPartPanelSize{196, 224};
// The same gap from the left edge and from the bottom, as the panel's pivot is its own bottom left
// corner.
constexpr float kPartPanelEdge = 14;

void BuildPartPanel(Object& root, Garage::Ui& ui, const Art& art) {
  const Handle<Object> panel = AddPanel(root, "ui_buy_part_go",
                                        {.anchor = anchor::kBottomLeft,
                                         .position = {kPartPanelEdge, kPartPanelEdge},
                                         .size = kPartPanelSize,
                                         .pivot = anchor::kBottomLeft},
                                        art);
  ui.ui_buy_part_go = panel;
  // 176 of the panel's 196, which leaves 10 on either side of the texts.
  const float width = kPartPanelSize.x - 20;
  ui.ui_garage_name_text =
      AddText(*panel, "ui_garage_name_text", {.anchor = anchor::kTop, .position = {0, -26}, .size = {width, 34}}, "",
              Display(26));
  ui.ui_garage_desc_text = AddText(*panel, "ui_garage_desc_text",
                                   {.anchor = anchor::kTop, .position = {0, -76}, .size = {width, 60}}, "", 17);
  ui.ui_garage_cost_text =
      AddText(*panel, "ui_garage_cost_text", {.anchor = anchor::kBottom, .position = {0, 88}, .size = {width, 34}}, "",
              Display(28, kAmber));
  // The BUY button hangs in a holder without a picture, and FITTED in another at the same place.
  // Each can be switched as a whole, but both would lie on top of each other if they were active
  // together.
  ui.ui_garage_buy_go =
      Widget(*panel, "ui_garage_buy_go", {.anchor = anchor::kBottom, .position = {0, 40}, .size = {120, 48}});
  ui.ui_garage_buy = AddButton(*ui.ui_garage_buy_go, "ui_garage_buy", {.size = {120, 48}}, "BUY", art);
  ui.ui_part_loaded_b_go =
      Widget(*panel, "ui_part_loaded_b_go", {.anchor = anchor::kBottom, .position = {0, 40}, .size = {120, 48}});
  AddText(*ui.ui_part_loaded_b_go, "ui_part_loaded_text", {.size = {120, 48}}, "FITTED", Display(26, kGrass));
  // Hidden last, with all its children in place; showing this one object brings the whole panel
  // up.
  panel->SetActive(false);
}

// The controls of one end of the truck, handed back so that BuildSetupPanel can put them in the
// front or the rear fields of the ui.
struct SetupHalf {
  Handle<Label> weight;
  Handle<Button> less, more;
  Handle<Slider> spring;
};

// The word in end goes into the objects' names, as in weight_front_t, and also picks the title:
// "front" gives FRONT and anything else gives REAR.
SetupHalf BuildSetupHalf(Object& half, const std::string& end, const Art& art) {
  SetupHalf built;
  AddText(half, "ui_garage_setup_" + end + "_title", {.anchor = anchor::kTop, .position = {0, -26}, .size = {190, 36}},
          end == "front" ? "FRONT" : "REAR", Display(28, kAmber));
  AddText(half, "weight_" + end + "_caption", {.anchor = anchor::kTop, .position = {0, -64}, .size = {190, 26}},
          "Ballast (lbs)", 18);
  built.weight = AddText(half, "weight_" + end + "_t",
                         {.anchor = anchor::kTop, .position = {0, -104}, .size = {80, 40}}, "0", Display(28));
  built.less = AddButton(half, "weight_" + end + "_less_b",
                         {.anchor = anchor::kTopLeft, .position = {34, -104}, .size = {50, 50}}, "-", art);
  built.more = AddButton(half, "weight_" + end + "_more_b",
                         {.anchor = anchor::kTopRight, .position = {-34, -104}, .size = {50, 50}}, "+", art);
  AddText(half, end + "_suspension_caption", {.anchor = anchor::kTop, .position = {0, -166}, .size = {190, 26}},
          "Springs", 18);
  const Handle<Object> track =
      Framed(half, end + "_suspension", {.anchor = anchor::kTop, .position = {0, -212}, .size = {170, 16}}, art.track);
  // Half of the track's height of 16. The 14 that Framed sets would have the top and bottom
  // borders overlap.
  track->Get<Picture>()->border = 8;
  const Handle<Object> knob = Widget(*track, end + "_suspension_knob", {.size = {30, 40}}, art.knob);
  // The knob is a child of the track, and the slider is handed it to move. Zero is not the middle
  // of the range: from -0.3 to 1 it lies 0.3 / 1.3, or about 23 percent, of the way along.
  built.spring = track->Add<Slider>(kSpringLeast, kSpringMost, knob);
  built.spring->SetValue(0);
  return built;
}

// Two halves that come in from either side, with the close button between them once they are in. The slide stops
// the left half at 288 and the right one at -278 (12 a step from -144 and 154, until the left has passed 300); each
// half's panel stands outward of that, at the screen's edge, clear of the truck between them. The truck stands with its
// bonnet to the right, so the front's half is the right one.
constexpr float kSetupHalfWidth = 200;
// These must agree with where the slide really stops, since the panels' places are worked out from
// them.
constexpr float kSetupLeftRest = 288, kSetupRightRest = -278;
constexpr float kSetupEdge = 16;  // from the screen's edge to a half's panel

// The half that slides, and the panel on it.
std::pair<Handle<Object>, Handle<Object>> BuildSetupHalfPanel(Object& setup, const std::string& name, Vec2 at,
                                                              Vec2 side, float rest, const Art& art) {
  const Layout holder{.anchor = side, .position = at, .size = {kSetupHalfWidth, 250}};
  const Handle<Object> half = Widget(setup, name, holder);
  // Places the panel so that it ends up 16 from the screen's edge once the half has come to rest.
  // On the left this is 116 - 288 = -172, which puts the panel's centre at 288 - 172 = 116 and its
  // outer edge at 16. On the right it is -116 + 278 = 162, the mirror image. At the start the left
  // panel's centre is at -144 - 172 = -316 and the right one's at 154 + 162 = 316, both wholly off
  // screen.
  const float outward = (kSetupEdge + kSetupHalfWidth / 2) * (side.x < 0.5f ? 1 : -1) - rest;
  return {half, AddPanel(*half, name + "_panel", {.position = {outward, 0}, .size = {kSetupHalfWidth, 250}}, art)};
}

void BuildSetupPanel(const Canvas& canvas, Object& root, Garage::Ui& ui, const Art& art) {
  // As large as the canvas, so that the halves' left and right anchors fall on the screen's edges.
  ui.ui_garage_setup_go = Widget(root, "ui_garage_setup_go", {.size = canvas.Size()});
  const auto [left, rear_panel] = BuildSetupHalfPanel(*ui.ui_garage_setup_go, "ui_garage_setup_left_go", {-144, 0},
                                                      anchor::kLeft, kSetupLeftRest, art);
  const auto [right, front_panel] = BuildSetupHalfPanel(*ui.ui_garage_setup_go, "ui_garage_setup_right_go", {154, 0},
                                                        anchor::kRight, kSetupRightRest, art);
  ui.ui_garage_setup_left_go = left;
  ui.ui_garage_setup_right_go = right;
  // The crossing over happens here: the front's controls go on the right half's panel and the
  // rear's on the left one's.
  const SetupHalf front = BuildSetupHalf(*front_panel, "front", art);
  const SetupHalf rear = BuildSetupHalf(*rear_panel, "rear", art);
  ui.weight_front_t = front.weight;
  ui.weight_front_less_b = front.less;
  ui.weight_front_more_b = front.more;
  ui.front_suspension = front.spring;
  ui.weight_rear_t = rear.weight;
  ui.weight_rear_less_b = rear.less;
  ui.weight_rear_more_b = rear.more;
  ui.rear_suspension = rear.spring;
  ui.ui_garage_setup_b_go = Widget(*ui.ui_garage_setup_go, "ui_garage_setup_b_go",
                                   {.anchor = anchor::kBottom, .position = {0, 70}, .size = {160, 58}});
  ui.ui_garage_setup_b = AddButton(*ui.ui_garage_setup_b_go, "ui_garage_setup_b", {.size = {160, 58}}, "DONE", art);
  // Hidden on its own as well as with the whole panel, so activating ui_garage_setup_go does not
  // bring DONE up with it; that takes a second SetActive.
  ui.ui_garage_setup_b_go->SetActive(false);
  ui.ui_garage_setup_go->SetActive(false);
}

void BuildRepairPanel(Object& root, Garage::Ui& ui, const Art& art) {
  const Handle<Object> panel = AddPanel(
      root, "ui_garage_repair_go", {.anchor = anchor::kBottomRight, .position = {-140, 110}, .size = {250, 160}}, art);
  ui.ui_garage_repair_go = panel;
  AddText(*panel, "ui_garage_repair_title", {.anchor = anchor::kTop, .position = {0, -24}, .size = {220, 30}},
          "ENGINE DAMAGE", Display(22));
  const Handle<Object> bar = Framed(*panel, "ui_garage_repair_damage_go",
                                    {.anchor = anchor::kTop, .position = {0, -56}, .size = {200, 16}}, art.track);
  // Again half the height, as on the spring's track.
  bar->Get<Picture>()->border = 8;
  // Anchored and pivoted at the left, so a change of its width leaves the left end where it is. It
  // starts at 200, the full length of the track.
  ui.ui_garage_repair_damage_bg_go =
      Widget(*bar, "ui_garage_repair_damage_bg_go",
             {.anchor = anchor::kLeft, .position = {0, 0}, .size = {200, 16}, .pivot = anchor::kLeft}, art.bar);
  ui.ui_garage_repair_cost_t =
      AddText(*panel, "ui_garage_repair_cost_t",
              {.anchor = anchor::kBottomLeft, .position = {64, 36}, .size = {110, 36}}, "", Display(26, kAmber));
  ui.ui_garage_repair_b =
      AddButton(*panel, "ui_garage_repair_b",
                {.anchor = anchor::kBottomRight, .position = {-66, 36}, .size = {116, 48}}, "REPAIR", art);
  panel->SetActive(false);
}

void BuildTopBar(Object& root, Garage::Ui& ui, Wallet::Ui& wallet, const Art& art) {
  // The index says which way a button leads: 0 to the farm and 2 to the season. Index 1 is not set
  // here.
  ui.garage_button_bar[0] =
      AddButton(root, "garage_button_bar[0]", {.anchor = anchor::kTopLeft, .position = {100, -42}, .size = {170, 58}},
                "FARM", art);
  ui.garage_button_bar[2] =
      AddButton(root, "garage_button_bar[2]", {.anchor = anchor::kTopRight, .position = {-100, -42}, .size = {170, 58}},
                "SEASON", art);
  const Handle<Object> plate =
      AddPanel(root, "ui_garage_money_go", {.anchor = anchor::kTop, .position = {0, -42}, .size = {200, 58}}, art);
  // The wallet keeps a list of money labels, so this one is appended and leaves earlier entries
  // alone. Building the screen twice would append a second.
  wallet.money_t.push_back(AddText(*plate, "ui_garage_money_t", {.size = {184, 50}}, "", Display(30, kAmber)));
}

}  // namespace

// Paths that already have a texture are left as they are, so this may follow other resources that
// fill the same names.
void AddGarageScreenResources(Resources& resources) {
  AddPartPictures(resources);
}

void BuildGarageScreens(Canvas& canvas, kelm& k) {
  Object& root = StateRoot(canvas, k, KelmIds::STATE_SHOP);
  Garage::Ui& ui = k.garage->ui;
  // Made once and passed on by reference, so that every box of the screen draws from the same
  // textures.
  const Art art;
  BuildCategories(root, ui, art);
  BuildPartPanel(root, ui, art);
  BuildSetupPanel(canvas, root, ui, art);
  BuildRepairPanel(root, ui, art);
  BuildTopBar(root, ui, k.wallet.ui, art);
}

}  // namespace content
