/*
 * Builds the screens for loading hay under the root of STATE_MAIN and hands their handles to
 * Hay::Ui. The field panel, the camera and the DONE button hang on one farming object and are
 * shown or hidden with it; the loader, the leave question and the complete panel hang on the root
 * and are switched one by one. The only clicks bound here are the two that open and close the
 * question. The loader's buttons also get a ForkTouch each, pointed at k.hay, which must therefore
 * exist before the build.
 */
#include "content/screens/hay_screen.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "career/hay.h"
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
constexpr float kMargin = 14;
// Narrow enough, with the way out at its right end, to stand between the money and the DONE button on a 4:3 screen.
constexpr Vec2 kFieldPanelSize{300, 72};
constexpr Vec2 kCameraSize{64, 64};
constexpr Vec2 kDoneSize{130, 64};
constexpr Vec2 kLeaveSize{44, 44};
// The loader's buttons stand above the pad, clear of its top, so that the thumb goes from one to the other.
constexpr float kLoaderAbove = 364;  // from the bottom
// Two columns of 100 with 12 between them take 212, which leaves 14 at either side.
constexpr Vec2 kLoaderSize{240, 150};
constexpr Vec2 kLoaderButtonSize{100, 50};
constexpr Vec2 kQuestionSize{380, 170};
constexpr Vec2 kCompleteSize{420, 270};

struct Art {
  std::shared_ptr<const Texture> panel = PanelTexture();
  std::shared_ptr<const Texture> button = farm_art::ButtonTexture();
};

// A button with a caption, or with an icon in its place.
Handle<Button> AddButton(Object& parent, const std::string& name, const Layout& layout, const Art& art,
                         const std::string& caption, std::shared_ptr<const Texture> icon = nullptr) {
  // An icon wins over a caption, which is then ignored. It is drawn square at 0.7 of the button's
  // height, so 44.8 on the camera's button of 64.
  if (icon) return IconButton(parent, name, layout, art.button, std::move(icon), Vec2{layout.size.y * 0.7f});
  return InkButton(parent, name, layout, art.button, caption);
}

// A chevron pointing up, or down.
std::shared_ptr<const Texture> ChevronTexture(bool up) {
  // In SVG y grows downwards, so the path with its middle point at 22 and its ends at 42 points
  // up.
  const char* path = up ? "M14 42 L32 22 L50 42" : "M14 22 L32 42 L50 22";
  return FromSvg(Svg(64, 64,
                     fmt::format(R"(<path d="{0}" fill="none" stroke="{1}" stroke-width="9" )"
                                 R"(stroke-linecap="round" stroke-linejoin="round"/>)",
                                 path, Hex(kCream))));
}

// A camera's body, lens hood and two reels, drawn light for the button to tint dark on its amber.
std::shared_ptr<const Texture> CameraGlyphTexture() {
  // All in one colour, so that a tint turns the whole glyph evenly.
  return FromSvg(Svg(64, 64,
                     fmt::format(R"(<rect x="6" y="24" width="36" height="28" rx="6" fill="{0}"/>)"
                                 R"(<polygon points="42,32 58,24 58,52 42,44" fill="{0}"/>)"
                                 R"(<circle cx="16" cy="15" r="8" fill="{0}"/><circle cx="33" cy="15" r="8" )"
                                 R"(fill="{0}"/>)",
                                 Hex(kCream))));
}

std::shared_ptr<const Texture> CrossTexture() {
  return FromSvg(Svg(64, 64,
                     fmt::format(R"(<path d="M20 20 L44 44 M44 20 L20 44" stroke="{0}" stroke-width="8" )"
                                 R"(stroke-linecap="round"/>)",
                                 Hex(kCream))));
}

// The bales loaded and the clock, the field's way out and the camera.
Handle<Object> BuildFieldPanel(Object& farming, Hay::Ui& ui, const Art& art) {
  // The panel is handed back because the leave button is added to it later, by BuildLeaveQuestion.
  const Handle<Object> panel = Framed(
      farming, "ui_farming_panel",
      {.anchor = anchor::kTop, .position = {0, -kMargin}, .size = kFieldPanelSize, .pivot = anchor::kTop}, art.panel);
  // (300 - 44 - 16) / 2 = 120 for each. The count then spans 8 to 128 with its centre at 68, the
  // clock 128 to 248 with its centre at 188, and the leave button fills 248 to 292.
  const float half = (kFieldPanelSize.x - kLeaveSize.x - 16) / 2;  // the count's and the clock's share
  const float count_x = 8 + half / 2, clock_x = 8 + half * 1.5f;
  Text(*panel, "ui_farming_count_caption",
       {.anchor = anchor::kTopLeft, .position = {count_x, -16}, .size = {half - 4, 20}}, Plain(15), "BALES LOADED");
  // The text given here only stands until the label is first written to through the ui.
  ui.ui_farming_count_text = Text(*panel, "ui_farming_count_text",
                                  {.anchor = anchor::kBottomLeft, .position = {count_x, 24}, .size = {half - 4, 36}},
                                  Display(30, kAmber), "0 / 9");
  Text(*panel, "ui_farming_time_caption",
       {.anchor = anchor::kTopLeft, .position = {clock_x, -16}, .size = {half - 4, 20}}, Plain(15), "FIELD CLOCK");
  ui.ui_farming_time_text =
      Text(*panel, "ui_farming_time_text",
           {.anchor = anchor::kBottomLeft, .position = {clock_x, 24}, .size = {half - 4, 36}}, Display(30), "0:00:00");
  // The camera and DONE are children of the farming object and not of the panel, so their anchors
  // are measured from the screen's corner.
  ui.ui_farming_camera_b = AddButton(
      farming, "ui_farming_camera_b",
      {.anchor = anchor::kTopRight, .position = {-kMargin, -kMargin}, .size = kCameraSize, .pivot = anchor::kTopRight},
      art, "", CameraGlyphTexture());
  // The right edge stands 2 * 14 + 64 = 92 in from the screen's, which is one margin to the left
  // of the camera button.
  ui.ui_farming_done_b = AddButton(farming, "ui_farming_done_b",
                                   {.anchor = anchor::kTopRight,
                                    .position = {-2 * kMargin - kCameraSize.x, -kMargin},
                                    .size = kDoneSize,
                                    .pivot = anchor::kTopRight},
                                   art, "DONE");
  return panel;
}

// Leaving a field part loaded is asked about first: the cross on the field panel opens the question.
void BuildLeaveQuestion(Object& root, Object& field_panel, Hay::Ui& ui, const Art& art) {
  const Handle<Object> question = ui.ui_farming_warning_go =
      Framed(root, "ui_farming_warning_go", {.size = kQuestionSize}, art.panel);
  question->Get<Picture>()->blocks_taps = true;
  Text(*question, "ui_farming_warning_t", {.anchor = anchor::kTop, .position = {0, -36}, .size = {340, 36}},
       Display(28), "LEAVE THE FIELD?");
  Text(*question, "ui_farming_warning_note", {.anchor = anchor::kTop, .position = {0, -70}, .size = {340, 24}},
       Plain(17), "The bales and the clock wait for you.");
  // This is the button that confirms leaving. Nothing is bound to it here; its handle goes out
  // through the ui.
  ui.ui_farming_warning_b =
      AddButton(*question, "ui_farming_warning_b",
                {.anchor = anchor::kBottom, .position = {-85, 44}, .size = {150, 56}}, art, "LEAVE");
  // STAY needs no place in the ui, as all it does is close the question, and that is bound just
  // below.
  const Handle<Button> stay =
      AddButton(*question, "ui_farming_warning_stay_b",
                {.anchor = anchor::kBottom, .position = {85, 44}, .size = {150, 56}}, art, "STAY");
  const Handle<Object> shown = question;
  // The handle is captured by value, because the click comes long after this function has
  // returned. It is tested first in case the object has gone by then.
  stay->on_click.Add([shown] {
    if (shown) shown->SetActive(false);
  });
  // The cross only opens the question and leaves nothing by itself. Being a child of the field
  // panel, it is hidden along with it.
  const Handle<Button> leave =
      AddButton(field_panel, "ui_farming_leave_b",
                {.anchor = anchor::kRight, .position = {-8, 0}, .size = kLeaveSize, .pivot = anchor::kRight}, art, "",
                CrossTexture());
  leave->on_click.Add([shown] {
    if (shown) shown->SetActive(true);
  });
  question->SetActive(false);
}

// The arm up and down, the fork tipped back and forward; a press runs a motion to its stop.
void BuildLoader(Object& root, kelm& k, const Art& art) {
  // Hung on the root, so hiding the farming object does not hide the loader; it has to be switched
  // through its own handle.
  const Handle<Object> loader = k.hay->ui.ui_main_fork_control_bg_go = Framed(root, "ui_main_fork_control_bg_go",
                                                                              {.anchor = anchor::kBottomRight,
                                                                               .position = {-kMargin, kLoaderAbove},
                                                                               .size = kLoaderSize,
                                                                               .pivot = anchor::kBottomRight},
                                                                              art.panel);
  // One motion of the loader: its title, and the ForkTouch types of its upper and its lower
  // button.
  struct Column {
    const char* title;
    int up, down;
  };
  const std::array<Column, 2> columns{
      {{"ARM", ForkTouch::ARMUP, ForkTouch::ARMDN}, {"FORK", ForkTouch::FORKUP, ForkTouch::FORKDN}}};
  // Ordered by column and then by row, to match 2 * c + row below: the fork's upper button is 2 *
  // 1 + 0 = 2, ui_fork_forkup_b. Reordering the columns means reordering these as well.
  const std::array<const char*, 4> names{"ui_fork_armup_b", "ui_fork_armdn_b", "ui_fork_forkup_b", "ui_fork_forkdn_b"};
  for (int c = 0; c < 2; ++c) {
    // Centres the two columns on the panel: -56 for the arm and 56 for the fork.
    const float x = (static_cast<float>(c) - 0.5f) * (kLoaderButtonSize.x + 12);
    Text(*loader, std::string{"ui_fork_"} + columns[c].title + "_t",
         {.anchor = anchor::kTop, .position = {x, -18}, .size = {kLoaderButtonSize.x, 22}}, Display(18),
         columns[c].title);
    for (int row = 0; row < 2; ++row) {
      // With the offset in the layout below, the buttons' centres come to -55 and -113. They span
      // -30 to -80 and -88 to -138, under the titles and 12 above the bottom of the panel's 150.
      const float y = -54 - static_cast<float>(row) * (kLoaderButtonSize.y + 8);
      const Handle<Button> button = AddButton(
          *loader, names[2 * c + row],
          {.anchor = anchor::kTop, .position = {x, y - kLoaderButtonSize.y / 2 + 24}, .size = kLoaderButtonSize}, art,
          "", ChevronTexture(row == 0));
      // The touch script goes on the button's own object, beside its Button.
      const Handle<ForkTouch> touch = button->Owner().Add<ForkTouch>();
      // Despite its name, kelm_ref takes the hay area and not the kelm. It and the type have to be
      // set for each button, as the type alone tells the four apart.
      touch->kelm_ref = k.hay.get();
      touch->type = row == 0 ? columns[c].up : columns[c].down;
    }
  }
  loader->SetActive(false);
}

void BuildComplete(Object& root, Hay::Ui& ui, const Art& art) {
  const Handle<Object> panel = ui.ui_farming_complete_go =
      Framed(root, "ui_farming_complete_go", {.size = kCompleteSize}, art.panel);
  panel->Get<Picture>()->blocks_taps = true;
  Text(*panel, "ui_farming_complete_title", {.anchor = anchor::kTop, .position = {0, -38}, .size = {380, 44}},
       Display(36, kAmber), "FIELD LOADED");
  // Adds a caption on the left and a value on the right, and returns only the value's label, since
  // the caption never changes. The value starts without a text.
  const auto row = [&](const std::string& name, const char* caption, float y, uint32_t color) {
    Text(*panel, name + "_caption", {.anchor = anchor::kTop, .position = {-90, y}, .size = {160, 34}},
         Display(22, kCream, Align::kLeft), caption);
    return Text(*panel, name, {.anchor = anchor::kTop, .position = {80, y}, .size = {200, 40}},
                Display(32, color, Align::kRight));
  };
  ui.ui_farming_complete_time = row("ui_farming_complete_time", "TIME", -92, kCream);
  ui.ui_farming_complete_bonus = row("ui_farming_complete_bonus", "BONUS", -140, kGrass);
  ui.ui_farming_complete_b =
      AddButton(*panel, "ui_farming_complete_b", {.anchor = anchor::kBottom, .position = {0, 46}, .size = {200, 62}},
                art, "COLLECT");
  panel->SetActive(false);
}

}  // namespace

void BuildHayScreens(Canvas& canvas, kelm& k) {
  const Art art;
  Object& root = StateRoot(canvas, k, KelmIds::STATE_MAIN);
  Hay::Ui& ui = k.hay->ui;
  // As large as the canvas, so that what is anchored to its top and its corners stands at the
  // screen's own edges.
  const Handle<Object> farming = ui.ui_farming_go = Widget(root, "ui_farming_go", {.size = canvas.Size()});
  // Has to come before BuildLeaveQuestion, which puts the cross on this panel.
  const Handle<Object> field_panel = BuildFieldPanel(*farming, ui, art);
  BuildLoader(root, k, art);
  // Last, so that they draw over the rest while they are up.
  BuildLeaveQuestion(root, *field_panel, ui, art);
  BuildComplete(root, ui, art);
  // Takes the field panel with its cross, the camera and DONE out of sight at once; the other
  // three panels were hidden by their own builders.
  farming->SetActive(false);
}

}  // namespace content
