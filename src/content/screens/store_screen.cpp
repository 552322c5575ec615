#include "content/screens/store_screen.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <utility>

#include "career/store.h"
#include "content/screens/driving_art.h"
#include "content/screens/driving_screens.h"
#include "content/screens/farm_art.h"
#include "content/screens/screen_kit.h"
#include "content/screens/widgets.h"
#include "controller/kelm.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"

namespace content {

namespace {

// Canvas units.
constexpr Vec2 kBarButtonSize{170, 58};
constexpr Vec2 kBarFromCorner{100, -42};
constexpr Vec2 kMoneySize{184, 56};
constexpr Vec2 kMoneyAt{106, 40};  // from the bottom left, clear of the arrows on a 4:3 screen
constexpr Vec2 kPadAt{-100, 100};  // from the bottom right: where the farm's pad stands
constexpr Vec2 kPadSize{120, 280};
constexpr float kPadReference = 80.0f / 280;  // of the pad's height, from its bottom: the stick's centre
constexpr float kKnobSize = 80;
constexpr Vec2 kArrowSize{84, 72};
constexpr float kArrowSpacing = 152;  // from the middle of the screen
constexpr float kClassRowHeight = 52;
constexpr Vec2 kClassSize{210, 52};
constexpr Vec2 kInfoAt{0, -176};  // from the top middle, below the button bar on the narrowest screens
constexpr Vec2 kInfoSize{460, 168};
constexpr Vec2 kDealSize{170, 58};
constexpr Vec2 kSellSize{104, 50};  // smaller than the deal: a sale is never made by a slip of the thumb
constexpr float kSellAt = 162;
constexpr Vec2 kBackSize{62, 62};

struct Art {
  std::shared_ptr<const Texture> panel = PanelTexture();
  std::shared_ptr<const Texture> button = farm_art::ButtonTexture();
};

// A button with a caption, or with an icon in place of one; `caption` is given its label when asked for.
Handle<Button> AddButton(Object& parent, const std::string& name, const Layout& layout, const Art& art,
                         const std::string& text, Handle<Label>* caption = nullptr,
                         std::shared_ptr<const Texture> icon = nullptr) {
  if (icon) return IconButton(parent, name, layout, art.button, std::move(icon), layout.size * 0.6f);
  return InkButton(parent, name, layout, art.button, text, caption);
}

// A fat chevron pointing right, or left when mirrored.
std::shared_ptr<const Texture> ArrowTexture(bool left) {
  const std::string turn = left ? R"svg( transform="translate(64,0) scale(-1,1)")svg" : "";
  return FromSvg(Svg(64, 64,
                     fmt::format(R"(<g{0}><path d="M22 12 L44 32 L22 52" fill="none" stroke="{1}" stroke-width="9" )"
                                 R"(stroke-linecap="round" stroke-linejoin="round"/></g>)",
                                 turn, Hex(kCream))));
}

std::shared_ptr<const Texture> CrossTexture() {
  return FromSvg(Svg(64, 64,
                     fmt::format(R"(<path d="M18 18 L46 46 M46 18 L18 46" stroke="{0}" stroke-width="9" )"
                                 R"(stroke-linecap="round"/>)",
                                 Hex(kCream))));
}

void BuildButtonBar(Object& root, Store::Ui& ui, const Art& art) {
  ui.store_button_bar[0] =
      AddButton(root, "store_button_bar[0]",
                {.anchor = anchor::kTopLeft, .position = kBarFromCorner, .size = kBarButtonSize}, art, "FARM");
  ui.store_button_bar[2] = AddButton(
      root, "store_button_bar[2]",
      {.anchor = anchor::kTopRight, .position = {-kBarFromCorner.x, kBarFromCorner.y}, .size = kBarButtonSize}, art,
      "GARAGE");
}

void BuildMoney(Object& root, kelm& k, const Art& art) {
  const int n = static_cast<int>(k.wallet.ui.money_t.size());
  const Handle<Object> panel = Framed(
      root, "ui_store_money_go", {.anchor = anchor::kBottomLeft, .position = kMoneyAt, .size = kMoneySize}, art.panel);
  k.wallet.ui.money_t.push_back(Text(*panel, "money_t[" + std::to_string(n) + "]", {.size = {170, 50}},
                                     Display(28, kAmber), "$" + std::to_string(k.money)));
}

// The walker's stick stands where the farm's pad does, so the desktop's arrow keys steer it too.
void BuildStick(Object& root, Controls::Ui& ui) {
  Widget(root, "ui_store_control_bg",
         {.anchor = anchor::kBottomRight, .position = kPadAt, .size = kPadSize, .pivot = {0.5f, kPadReference}},
         PadTexture());
  ui.ui_state_control_go[KelmIds::STATE_STORE] =
      Widget(root, "ui_state_control_go[4]",
             {.anchor = anchor::kBottomRight, .position = kPadAt, .size = Vec2{kKnobSize}}, KnobTexture());
}

void BuildClassRow(Object& root, Store::Ui& ui, const Art& art) {
  const Handle<Object> plate =
      Framed(root, "ui_store_class_go",
             {.anchor = anchor::kBottom, .position = {0, kClassRowHeight}, .size = kClassSize}, art.panel);
  ui.ui_store_class_t = Text(*plate, "ui_store_class_t", {.size = {kClassSize.x - 20, 36}}, Display(22));
  ui.ui_store_vehicle_last_b =
      AddButton(root, "ui_store_vehicle_last_b",
                {.anchor = anchor::kBottom, .position = {-kArrowSpacing, kClassRowHeight}, .size = kArrowSize}, art, "",
                nullptr, ArrowTexture(true));
  ui.ui_store_vehicle_next_b =
      AddButton(root, "ui_store_vehicle_next_b",
                {.anchor = anchor::kBottom, .position = {kArrowSpacing, kClassRowHeight}, .size = kArrowSize}, art, "",
                nullptr, ArrowTexture(false));
}

void BuildInfoPanel(Object& root, Store::Ui& ui, const Art& art) {
  const Handle<Object> panel = ui.ui_store_info_go =
      Framed(root, "ui_store_info_go", {.anchor = anchor::kTop, .position = kInfoAt, .size = kInfoSize}, art.panel);
  ui.ui_store_name_t = Text(*panel, "ui_store_name_t", {.position = {0, 56}, .size = {370, 40}}, Display(30));
  ui.ui_store_price_t = Text(*panel, "ui_store_price_t", {.position = {0, 16}, .size = {370, 34}}, Display(28, kAmber));
  ui.ui_store_buy_b = AddButton(*panel, "ui_store_buy_b", {.position = {0, -44}, .size = kDealSize}, art,
                                Store::kBuyCaption, &ui.ui_store_buy_t);
  ui.ui_store_sell_b =
      AddButton(*panel, "ui_store_sell_b", {.position = {kSellAt, -44}, .size = kSellSize}, art, "SELL");
  // Beside the panel, not on it, so that it never covers the name.
  ui.ui_store_back_b = AddButton(root, "ui_store_back_b",
                                 {.anchor = anchor::kTop,
                                  .position = {kInfoAt.x + kInfoSize.x / 2 + 12 + kBackSize.x / 2, kInfoAt.y + 53},
                                  .size = kBackSize},
                                 art, "", nullptr, CrossTexture());
  ui.ui_store_back_b_go = &ui.ui_store_back_b->Owner();
  for (const Handle<Object>& closed : {ui.ui_store_info_go, ui.ui_store_back_b_go}) closed->SetActive(false);
}

}  // namespace

void BuildStoreScreen(Canvas& canvas, kelm& k) {
  const Art art;
  Object& root = StateRoot(canvas, k, KelmIds::STATE_STORE);
  Store::Ui& ui = k.store->ui;
  BuildStick(root, k.controls.ui);
  BuildButtonBar(root, ui, art);
  BuildMoney(root, k, art);
  BuildClassRow(root, ui, art);
  BuildInfoPanel(root, ui, art);
}

}  // namespace content
