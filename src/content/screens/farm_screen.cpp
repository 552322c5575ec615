/*
 * Builds the farm hub's widgets under the main state's root and stores references to them in
 * k.farm->ui. BuildFarmScreens makes one Art and passes it to the five builders, which place their
 * parts through Framed, Text, Pictured and CaptionedButton. The big info panel, the folded menu's
 * button and the skip button are deactivated as soon as they are built, while the rest is left as
 * it was made. AddFarmScreenResources works apart from this and registers the card pictures by
 * name.
 */
#include "content/screens/farm_screen.h"

#include <array>
#include <string>
#include <utility>

#include "career/career.h"
#include "career/farm.h"
#include "content/screens/farm_art.h"
#include "content/screens/widgets.h"
#include "controller/kelm.h"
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

using namespace farm_art;
using content::PanelTexture;

// Canvas units.
constexpr float kMargin = 14;
constexpr Vec2 kSmallPanelSize{270, 96};
constexpr Vec2 kSmallCardSize{24, 34};
// Measured from the panel's bottom. With their height of 34 the cards reach up to 44, clear of the
// team's name, whose box ends 56 above the bottom.
constexpr float kSmallCardLift = 10;
constexpr float kSmallTextWidth = 176;
constexpr Vec2 kMenuButtonSize{80, 80};
constexpr Vec2 kMainButtonSize{236, 74};
constexpr float kMainButtonGap = 12;
constexpr float kMenuLift = 10;  // the menu stands a little above the middle of the screen's left edge
// BuildBigInfo shifts this panel right by (14 + 236) / 2 = 125, to the middle of the space beside
// the menu. It therefore needs a canvas at least 460 + 250 = 710 wide to clear both the menu and
// the right edge; widening the panel or the main buttons raises that figure.
constexpr Vec2 kBigPanelSize{460, 390};
constexpr Vec2 kCardSize{90, 126};
constexpr float kCardSpacing = 112;
constexpr Vec2 kQualitySize{160, 52};
constexpr Vec2 kSkipSize{200, 62};

// The two frames that the builders share. The initialisers draw them when an Art is made, so
// passing one Art around saves drawing them again for every widget.
struct Art {
  std::shared_ptr<const Texture> panel = PanelTexture();
  std::shared_ptr<const Texture> button = ButtonTexture();
};

Handle<Object> Pictured(Object& parent, const std::string& name, const Layout& layout,
                        std::shared_ptr<const Texture> picture) {
  Handle<Object> object = Widget(parent, name, layout);
  // The boxes don't match their pictures exactly: a card is drawn 90 x 126, but the small ones get
  // 24 x 34, which would stretch them slightly.
  object->Add<Picture>(std::move(picture))->keeps_aspect = true;
  return object;
}

// A button with a caption, and an icon at its left when it has one.
Handle<Button> CaptionedButton(Object& parent, const std::string& name, const Layout& layout, const Art& art,
                               const std::string& caption, std::shared_ptr<const Texture> icon = nullptr) {
  const Handle<Object> object = Framed(parent, name, layout, art.button);
  const float height = layout.size.y;
  float text_left = 0;
  if (icon) {
    // Everything scales with the button's height. At 74 the icon is 51.8 wide and starts 14.8 from
    // the left, so the caption starts at 66.6 and keeps the remaining 169.4 of a main button's
    // 236.
    const float side = height * 0.7f;
    Pictured(*object, name + "_icon",
             {.anchor = anchor::kLeft, .position = {height * 0.2f, 0}, .size = Vec2{side}, .pivot = anchor::kLeft},
             std::move(icon))
        ->Get<Picture>()
        ->color = Rgb(kInk);
    text_left = height * 0.2f + side;
  }
  // Without an icon text_left is still 0 and the caption's box spans the whole button.
  Text(*object, name + "_t",
       {.anchor = anchor::kLeft,
        .position = {text_left, 0},
        .size = {layout.size.x - text_left, height * 0.6f},
        .pivot = anchor::kLeft},
       Ink(height * 0.36f), caption);
  return object->Add<Button>();
}

void BuildSmallInfo(Object& root, Farm::Ui& ui, const Art& art) {
  const Handle<Object> panel = Framed(root, "ui_main_info_go",
                                      {.anchor = anchor::kTopRight,
                                       .position = {-kMargin, -kMargin},
                                       .size = kSmallPanelSize,
                                       .pivot = anchor::kTopRight},
                                      art.panel);
  ui.ui_main_info_go = panel;
  // The button sits on the panel itself, so the whole panel takes the tap and not just one of its
  // lines.
  ui.ui_main_info_b = panel->Add<Button>();
  // Hangs a line from the panel's top left corner; top is negative because y grows upwards.
  const auto line = [&](const std::string& name, float top, float height, const TextStyle& style) {
    return Text(*panel, name,
                {.anchor = anchor::kTopLeft,
                 .position = {kMargin, top},
                 .size = {kSmallTextWidth, height},
                 .pivot = anchor::kTopLeft},
                style);
  };
  // The team's name has the panel's whole width, above the cards.
  ui.ui_main_info_handle = Text(*panel, "ui_main_info_handle",
                                {.anchor = anchor::kTopLeft,
                                 .position = {kMargin, -8},
                                 .size = {kSmallPanelSize.x - 2 * kMargin, 32},
                                 .pivot = anchor::kTopLeft},
                                Display(22, kCream, Align::kLeft));
  ui.ui_main_info_rank = line("ui_main_info_rank", -42, 22, Plain(17, kCream, Align::kLeft));
  ui.ui_main_info_points = line("ui_main_info_points", -66, 22, Plain(17, kAmber, Align::kLeft));
  for (int k = 0; k < static_cast<int>(ui.ui_main_card.size()); ++k) {
    // Counts back from the right edge so that the last card ends one margin short of it: the
    // cards' right edges stand at -70, -42 and -14.
    const float x = -kMargin - (kSmallCardSize.x + 4) * static_cast<float>(2 - k);
    ui.ui_main_card[k] = Pictured(*panel, Indexed("ui_main_card", k),
                                  {.anchor = anchor::kBottomRight,
                                   .position = {x, kSmallCardLift},
                                   .size = kSmallCardSize,
                                   .pivot = anchor::kBottomRight},
                                  CardTexture(k));
  }
}

void BuildBigInfo(Object& root, Farm::Ui& ui, const Art& art) {
  // Beside the menu rather than over it, on the narrowest screens too.
  const Handle<Object> panel =
      Framed(root, "ui_main_show_info_go", {.position = {(kMargin + kMainButtonSize.x) / 2, 0}, .size = kBigPanelSize},
             art.panel);
  // Done before the cards and the cross are added, so that the search can only come upon the
  // frame's picture.
  panel->GetInHierarchy<Picture>()->blocks_taps = true;
  ui.ui_main_show_info_go = panel;
  const float width = kBigPanelSize.x - 2 * kMargin;
  // The same point serves as anchor and pivot, so y is the gap to that edge: negative to go down
  // from the top, positive to go up from the bottom.
  const auto line = [&](const std::string& name, Vec2 anchor_at, float y, float height, const TextStyle& style) {
    return Text(*panel, name, {.anchor = anchor_at, .position = {0, y}, .size = {width, height}, .pivot = anchor_at},
                style);
  };
  ui.ui_main_show_info_handle = line("ui_main_show_info_handle", anchor::kTop, -16, 40, Display(30));
  ui.ui_main_show_info_rank = line("ui_main_show_info_rank", anchor::kTop, -56, 28, Plain(21));
  ui.ui_main_show_info_level_t = line("ui_main_show_info_level_t", anchor::kTop, -86, 42, Display(34, kAmber));
  ui.ui_main_show_info_points = line("ui_main_show_info_points", anchor::kTop, -128, 26, Plain(19));
  for (int k = 0; k < static_cast<int>(ui.ui_main_show_info_card.size()); ++k) {
    // The row is centred, with cards at -112, 0 and 112 and 22 between neighbours. They start
    // without a texture, and the Picture itself is kept in the Ui so that one can be set later.
    const Handle<Object> card = Pictured(*panel, Indexed("ui_main_show_info_card", k),
                                         {.anchor = anchor::kTop,
                                          .position = {kCardSpacing * static_cast<float>(k - 1), -160},
                                          .size = kCardSize,
                                          .pivot = anchor::kTop},
                                         nullptr);
    ui.ui_main_show_info_card[k] = card->Get<Picture>();
  }
  Pictured(*panel, "ui_main_show_info_close",
           {.anchor = anchor::kTopRight, .position = {-12, -12}, .size = Vec2{34}, .pivot = anchor::kTopRight},
           CloseMarkTexture());
  ui.ui_main_show_info_card_t = line("ui_main_show_info_card_t", anchor::kBottom, 44, 44, Display(18));
  ui.ui_main_show_info_card_bonus_t =
      line("ui_main_show_info_card_bonus_t", anchor::kBottom, 12, 30, Display(26, kGrass));
  panel->SetActive(false);
}

void BuildMainMenu(Object& root, Farm::Ui& ui, const Art& art) {
  constexpr int kButtons = 4;
  // Four buttons and the three gaps between them: 4 * 74 + 3 * 12 = 332.
  const float height = kButtons * kMainButtonSize.y + (kButtons - 1) * kMainButtonGap;
  const Handle<Object> menu = Widget(root, "ui_main_buttons",
                                     {.anchor = anchor::kLeft,
                                      .position = {kMargin, kMenuLift},
                                      .size = {kMainButtonSize.x, height},
                                      .pivot = anchor::kLeft});
  ui.ui_main_buttons = menu;
  // The position in this list is also the index in ui_main_button, so reordering the rows changes
  // which button each index means.
  const std::array<std::pair<const char*, std::shared_ptr<const Texture>>, kButtons> buttons = {{
      {"GARAGE", GarageIconTexture()},
      {"TRUCKS", StoreIconTexture()},
      {"SEASON", SeasonIconTexture()},
      {"PRACTICE", PracticeIconTexture()},
  }};
  for (int k = 0; k < kButtons; ++k) {
    // Steps of 86 down from the top: 0, -86, -172 and -258. The last button ends at -332, exactly
    // the menu's height.
    const float y = -static_cast<float>(k) * (kMainButtonSize.y + kMainButtonGap);
    ui.ui_main_button[k] =
        CaptionedButton(*menu, Indexed("ui_main_button", k),
                        {.anchor = anchor::kTop, .position = {0, y}, .size = kMainButtonSize, .pivot = anchor::kTop},
                        art, buttons[k].first, buttons[k].second);
  }

  // Stands to the left of the small info panel with one margin between them: its right edge is at
  // -298 and the panel's left edge at -284.
  const Handle<Object> sandwich = Framed(root, "ui_main_sandwich_go",
                                         {.anchor = anchor::kTopRight,
                                          .position = {-2 * kMargin - kSmallPanelSize.x, -kMargin},
                                          .size = kMenuButtonSize,
                                          .pivot = anchor::kTopRight},
                                         art.button);
  Pictured(*sandwich, "ui_main_sandwich_icon", {.size = kMenuButtonSize * 0.75f}, MenuIconTexture())
      ->Get<Picture>()
      ->color = Rgb(kInk);
  ui.ui_main_sandwich_go = sandwich;
  ui.ui_main_sandwich_b = sandwich->Add<Button>();
  // The menu starts unfolded, so the button that stands for its folded form starts hidden.
  sandwich->SetActive(false);
}

void BuildQuality(Object& root, Farm::Ui& ui, const Art& art) {
  ui.ui_main_quality_b = CaptionedButton(root, "ui_main_quality_b",
                                         {.anchor = anchor::kBottomLeft,
                                          .position = {kMargin, kMargin},
                                          .size = kQualitySize,
                                          .pivot = anchor::kBottomLeft},
                                         art, "");
  // CaptionedButton returns only the Button, so the label is looked up below it. The caption is
  // the one label it makes, empty until a text is set.
  ui.ui_main_quality_t = ui.ui_main_quality_b->Owner().GetInHierarchy<Label>();
}

void BuildSkip(Object& root, Farm::Ui& ui, const Art& art) {
  ui.ui_main2season_skip_b = CaptionedButton(
      root, "ui_main2season_skip",
      {.anchor = anchor::kBottom, .position = {0, 3 * kMargin}, .size = kSkipSize, .pivot = anchor::kBottom}, art,
      "SKIP");
  // The object to show and hide is the one that carries the button, frame and caption included.
  ui.ui_main2season_skip = &ui.ui_main2season_skip_b->Owner();
  ui.ui_main2season_skip->SetActive(false);
}

}  // namespace

void AddFarmScreenResources(Resources& resources) {
  for (int k = 0; k < static_cast<int>(Career::card_texture.size()); ++k) {
    // The loader captures k by value because it may run after the loop has ended. The position in
    // Career::card_texture picks the drawing, so its order has to match the card numbers of
    // CardTexture.
    resources.textures.Add("Textures/" + std::string{Career::card_texture[k]}, [k] { return CardTexture(k); });
  }
}

void BuildFarmScreens(Canvas& canvas, kelm& k) {
  const Art art;
  Object& root = StateRoot(canvas, k, KelmIds::STATE_MAIN);
  Farm::Ui& ui = k.farm->ui;
  BuildMainMenu(root, ui, art);
  BuildSmallInfo(root, ui, art);
  BuildQuality(root, ui, art);
  BuildSkip(root, ui, art);
  // Last, so that it draws over the rest while it is up.
  BuildBigInfo(root, ui, art);
}

}  // namespace content
