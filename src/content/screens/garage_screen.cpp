#include "content/screens/garage_screen.h"

#include <array>
#include <string>

#include "career/garage.h"
#include "content/screens/part_pictures.h"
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

constexpr Color kBarn = Rgb(0xa5302a);
constexpr Color kSteel = Rgb(0x39424a);
constexpr Color kPanel = Rgb(0x1d2329).WithAlpha(0.85f);
constexpr Color kGo = Rgb(0x2e8b3e);
constexpr Color kStraw = Rgb(0xe8c15a);
constexpr Color kRust = Rgb(0xc0562b);

// The part categories down the left, top first; the empty ones stay hidden.
constexpr std::array<const char*, Garage::kCategoryButtons> kCategories = {"Turbo", "Flow",  "Bolts",
                                                                           "Tires", "Setup", "Engine"};
constexpr std::array<bool, Garage::kCategoryButtons> kCategoryInUse = {true, true, false, false, true, false};
constexpr float kCategoryTop = -170;  // canvas units below the top
constexpr float kCategoryStep = 74;
constexpr float kCategoryOffScreen = -144;  // px, where they wait for the drive-in to end

constexpr float kSpringLeast = -0.3f;  // the softest spring that stays a spring, as a share of the slider's scale
constexpr float kSpringMost = 1;

Handle<Object> AddPanel(Object& parent, const std::string& name, const Layout& layout, Color color) {
  Handle<Object> panel = Widget(parent, name, layout);
  panel->Add<Picture>(nullptr, color);
  return panel;
}

Handle<Label> AddText(Object& parent, const std::string& name, const Layout& layout, const std::string& text,
                      float size, Typeface face = Typeface::kText) {
  Handle<Object> object = Widget(parent, name, layout);
  return object->Add<Label>(text, TextStyle{.typeface = face, .size = size, .wraps = true});
}

Handle<Button> AddButton(Object& parent, const std::string& name, const Layout& layout, const std::string& caption,
                         Color color) {
  Handle<Object> object = AddPanel(parent, name, layout, color);
  AddText(*object, name + "_text", {.size = layout.size}, caption, layout.size.y * 0.45f, Typeface::kDisplay);
  return object->Add<Button>();
}

void BuildCategories(Object& root, Garage::Ui& ui) {
  for (int k = 0; k < Garage::kCategoryButtons; ++k) {
    const Layout layout{.anchor = anchor::kTopLeft,
                        .position = {0, kCategoryTop - kCategoryStep * static_cast<float>(k)},
                        .size = {170, 60}};
    const Handle<Button> button =
        AddButton(root, "ui_garage_button[" + std::to_string(k) + "]", layout, kCategories[k], k == 4 ? kSteel : kBarn);
    Object& object = button->Owner();
    const Vec3 at = object.Position();
    object.SetPosition({kCategoryOffScreen, at.y, at.z});
    object.SetActive(kCategoryInUse[k]);
    ui.ui_garage_button[k] = button;
    ui.ui_garage_button_go[k] = &object;
  }
}

// Over the carousel, whose centre slot stands at 0.42 of the width.
void BuildPartPanel(const Canvas& canvas, Object& root, Garage::Ui& ui) {
  const Vec2 at{0.42f * canvas.Size().x, 0.7f * kCanvasHeight};
  const Handle<Object> panel =
      AddPanel(root, "ui_buy_part_go", {.anchor = anchor::kBottomLeft, .position = at, .size = {330, 150}}, kPanel);
  ui.ui_buy_part_go = panel;
  ui.ui_garage_name_text =
      AddText(*panel, "ui_garage_name_text", {.anchor = anchor::kTop, .position = {0, -22}, .size = {310, 36}}, "", 30,
              Typeface::kDisplay);
  ui.ui_garage_desc_text = AddText(*panel, "ui_garage_desc_text", {.position = {0, 4}, .size = {310, 40}}, "", 18);
  ui.ui_garage_cost_text = AddText(*panel, "ui_garage_cost_text",
                                   {.anchor = anchor::kBottomLeft, .position = {80, 28}, .size = {140, 36}}, "", 28);
  ui.ui_garage_cost_text->style.color = kStraw;
  ui.ui_garage_buy_go =
      Widget(*panel, "ui_garage_buy_go", {.anchor = anchor::kBottomRight, .position = {-70, 28}, .size = {110, 44}});
  ui.ui_garage_buy = AddButton(*ui.ui_garage_buy_go, "ui_garage_buy", {.size = {110, 44}}, "Buy", kGo);
  ui.ui_part_loaded_b_go =
      Widget(*panel, "ui_part_loaded_b_go", {.anchor = anchor::kBottomRight, .position = {-70, 28}, .size = {110, 44}});
  AddText(*ui.ui_part_loaded_b_go, "ui_part_loaded_text", {.size = {110, 44}}, "Fitted", 24, Typeface::kDisplay)
      ->style.color = kGo;
  panel->SetActive(false);
}

struct SetupHalf {
  Handle<Label> weight;
  Handle<Button> less, more;
  Handle<Slider> spring;
};

SetupHalf BuildSetupHalf(Object& half, const std::string& end) {
  SetupHalf built;
  AddText(half, "ui_garage_setup_" + end + "_title", {.anchor = anchor::kTop, .position = {0, -24}, .size = {190, 36}},
          end == "front" ? "Front" : "Rear", 28, Typeface::kDisplay);
  AddText(half, "weight_" + end + "_caption", {.anchor = anchor::kTop, .position = {0, -64}, .size = {190, 26}},
          "Ballast (lbs)", 18);
  built.weight =
      AddText(half, "weight_" + end + "_t", {.anchor = anchor::kTop, .position = {0, -104}, .size = {90, 40}}, "0", 30);
  built.less = AddButton(half, "weight_" + end + "_less_b",
                         {.anchor = anchor::kTopLeft, .position = {34, -104}, .size = {48, 48}}, "-", kRust);
  built.more = AddButton(half, "weight_" + end + "_more_b",
                         {.anchor = anchor::kTopRight, .position = {-34, -104}, .size = {48, 48}}, "+", kGo);
  AddText(half, end + "_suspension_caption", {.anchor = anchor::kTop, .position = {0, -170}, .size = {190, 26}},
          "Springs", 18);
  const Handle<Object> track =
      AddPanel(half, end + "_suspension", {.anchor = anchor::kTop, .position = {0, -214}, .size = {170, 14}}, kSteel);
  const Handle<Object> knob = AddPanel(*track, end + "_suspension_knob", {.size = {26, 40}}, kStraw);
  built.spring = track->Add<Slider>(kSpringLeast, kSpringMost, knob);
  built.spring->SetValue(0);
  return built;
}

// Two halves that come in from either side, with the close button between them once they are in.
void BuildSetupPanel(const Canvas& canvas, Object& root, Garage::Ui& ui) {
  ui.ui_garage_setup_go = Widget(root, "ui_garage_setup_go", {.size = canvas.Size()});
  const Handle<Object> left = AddPanel(*ui.ui_garage_setup_go, "ui_garage_setup_left_go",
                                       {.anchor = anchor::kLeft, .position = {-144, 0}, .size = {200, 250}}, kPanel);
  const Handle<Object> right = AddPanel(*ui.ui_garage_setup_go, "ui_garage_setup_right_go",
                                        {.anchor = anchor::kRight, .position = {154, 0}, .size = {200, 250}}, kPanel);
  ui.ui_garage_setup_left_go = left;
  ui.ui_garage_setup_right_go = right;
  const SetupHalf front = BuildSetupHalf(*left, "front");
  const SetupHalf rear = BuildSetupHalf(*right, "rear");
  ui.weight_front_t = front.weight;
  ui.weight_front_less_b = front.less;
  ui.weight_front_more_b = front.more;
  ui.front_suspension = front.spring;
  ui.weight_rear_t = rear.weight;
  ui.weight_rear_less_b = rear.less;
  ui.weight_rear_more_b = rear.more;
  ui.rear_suspension = rear.spring;
  ui.ui_garage_setup_b_go = Widget(*ui.ui_garage_setup_go, "ui_garage_setup_b_go",
                                   {.anchor = anchor::kBottom, .position = {0, 70}, .size = {150, 56}});
  ui.ui_garage_setup_b = AddButton(*ui.ui_garage_setup_b_go, "ui_garage_setup_b", {.size = {150, 56}}, "Done", kGo);
  ui.ui_garage_setup_b_go->SetActive(false);
  ui.ui_garage_setup_go->SetActive(false);
}

void BuildRepairPanel(Object& root, Garage::Ui& ui) {
  const Handle<Object> panel =
      AddPanel(root, "ui_garage_repair_go",
               {.anchor = anchor::kBottomRight, .position = {-135, 105}, .size = {240, 150}}, kPanel);
  ui.ui_garage_repair_go = panel;
  AddText(*panel, "ui_garage_repair_title", {.anchor = anchor::kTop, .position = {0, -20}, .size = {220, 30}},
          "Engine damage", 22, Typeface::kDisplay);
  const Handle<Object> bar = AddPanel(*panel, "ui_garage_repair_damage_go",
                                      {.anchor = anchor::kTop, .position = {0, -52}, .size = {200, 14}}, kSteel);
  ui.ui_garage_repair_damage_bg_go =
      AddPanel(*bar, "ui_garage_repair_damage_bg_go",
               {.anchor = anchor::kLeft, .position = {0, 0}, .size = {200, 14}, .pivot = anchor::kLeft}, kRust);
  ui.ui_garage_repair_cost_t =
      AddText(*panel, "ui_garage_repair_cost_t",
              {.anchor = anchor::kBottomLeft, .position = {62, 32}, .size = {110, 36}}, "", 26);
  ui.ui_garage_repair_cost_t->style.color = kStraw;
  ui.ui_garage_repair_b =
      AddButton(*panel, "ui_garage_repair_b",
                {.anchor = anchor::kBottomRight, .position = {-60, 32}, .size = {100, 44}}, "Repair", kGo);
  panel->SetActive(false);
}

void BuildTopBar(Object& root, Garage::Ui& ui, Wallet::Ui& wallet) {
  ui.garage_button_bar[0] =
      AddButton(root, "garage_button_bar[0]", {.anchor = anchor::kTopLeft, .position = {90, -40}, .size = {150, 54}},
                "Farm", kSteel);
  ui.garage_button_bar[2] =
      AddButton(root, "garage_button_bar[2]", {.anchor = anchor::kTopRight, .position = {-90, -40}, .size = {150, 54}},
                "Season", kSteel);
  const Handle<Label> money =
      AddText(root, "ui_garage_money_t", {.anchor = anchor::kTop, .position = {0, -40}, .size = {260, 50}}, "", 36,
              Typeface::kDisplay);
  money->style.color = kStraw;
  wallet.money_t.push_back(money);
}

}  // namespace

void AddGarageScreenResources(Resources& resources) {
  AddPartPictures(resources);
}

void BuildGarageScreens(Canvas& canvas, kelm& k) {
  Object& root = StateRoot(canvas, k, KelmIds::STATE_SHOP);
  Garage::Ui& ui = k.garage->ui;
  BuildCategories(root, ui);
  BuildPartPanel(canvas, root, ui);
  BuildSetupPanel(canvas, root, ui);
  BuildRepairPanel(root, ui);
  BuildTopBar(root, ui, k.wallet.ui);
}

}  // namespace content
