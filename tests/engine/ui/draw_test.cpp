/*
 * Checks what a canvas hands over for drawing: which quads, in what order, where, and in which
 * colours and textures. Most tests change a control, call `Draw` again and compare the quads,
 * which come back to front with `corners[0]` at the bottom left and `corners[2]` at the top right.
 * The label tests also compare textures by identity and look into their pixels. The last test
 * turns the quads of a whole form into an image and samples it at points worked out from the
 * layout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "overlay_raster.h"
#include "support/temp_dir.h"
#include "ui_fixture.h"

namespace engine {
namespace {

const Vec2 kScreen{1200, 600};  // one pixel to the unit
const Vec2 kMiddle{600, 300};

std::shared_ptr<const Texture> Plain(int width, int height, Color color) {
  // Captures by value, because the texture keeps the painter and may run it after this function
  // has returned.
  return std::make_shared<const Texture>([=] { return MakeImage(width, height, [=](Vec2) { return color; }); });
}

// Without a texture the picture is one plain quad of `color`, which lets a test recognise it in
// the overlay.
Handle<Object> PictureOf(UiFixture& ui, const char* name, const Layout& layout, Color color, Object* parent = nullptr) {
  const Handle<Object> object = ui.Make(name, layout, parent);
  object->Add<Picture>(nullptr, color);
  return object;
}

TEST(DrawTest, LaterSiblingsAndChildrenDrawOnTopAndHiddenOnesNot) {
  UiFixture ui(kScreen);
  const Handle<Object> back = PictureOf(ui, "back", {.size = {400, 400}}, kRed);
  PictureOf(ui, "child", {.size = {100, 100}}, kGreen, back.Get());
  PictureOf(ui, "front", {.size = {200, 200}}, kBlack);
  PictureOf(ui, "hidden", {.size = {50, 50}}, kYellow)->SetActive(false);
  const Handle<Object> off = PictureOf(ui, "off", {.size = {300, 300}}, kGrey);
  // Switches off only the component, not the object, so the child `under_off` is still drawn.
  off->Get<Picture>()->enabled = false;
  PictureOf(ui, "under_off", {.size = {10, 10}}, kWhite, off.Get());

  const Overlay overlay = ui.canvas.Draw();
  std::vector<Color> colors;
  for (const OverlayQuad& quad : overlay) colors.push_back(quad.color);
  // A child comes right after its parent and before the parent's next sibling, hence green ahead
  // of black.
  EXPECT_EQ(colors, (std::vector<Color>{kRed, kGreen, kBlack, kWhite}));
  EXPECT_EQ(overlay[2].corners[0], (Vec2{500, 200}));
  EXPECT_EQ(overlay[2].corners[2], (Vec2{700, 400}));
}

TEST(DrawTest, PressedAndDisabledButtonsDarkenAllOnAndBelowThem) {
  UiFixture ui(kScreen);
  const Handle<Button> button = ui.MakeButton("button", {.size = {200, 100}});
  PictureOf(ui, "icon", {.size = {20, 20}}, kWhite, &button->Owner());
  PictureOf(ui, "beside", {.position = {300, 0}, .size = {20, 20}}, kWhite);
  // Collects the green channel in drawing order: the button, its icon, then the picture beside it.
  // The icon and the picture are white, so a value under 1 means that they were darkened.
  const auto shades = [&] {
    std::vector<float> shades;
    for (const OverlayQuad& quad : ui.canvas.Draw()) shades.push_back(quad.color.g);
    return shades;
  };
  const float normal = shades()[0];
  ui.input.FingerDown(0, kMiddle);
  ui.Frame();
  const std::vector<float> pressed = shades();
  EXPECT_LT(pressed[0], normal);
  EXPECT_LT(pressed[1], 1);
  // The picture beside is not a child of the button and keeps its full colour.
  EXPECT_EQ(pressed[2], 1);
  ui.input.FingerDown(0, kMiddle + Vec2{0, 200});  // slid off: it looks released
  ui.Frame();
  EXPECT_EQ(shades()[1], 1);
  ui.input.FingerUp(0);
  ui.Frame();

  button->interactable = false;
  const std::vector<float> disabled = shades();
  EXPECT_LT(disabled[0], normal);
  EXPECT_LT(disabled[1], 1);
  EXPECT_EQ(disabled[2], 1);
}

TEST(DrawTest, ABorderKeepsItsWidthAndOnlyTheMiddleStretches) {
  UiFixture ui({1200, 1200});  // two pixels to the unit
  // In pixels the panel is 600 by 200 round (600, 600), so it spans 300 to 900 across and 500 to
  // 700 up.
  const Handle<Picture> panel = ui.Make("panel", {.size = {300, 100}})->Add<Picture>(Plain(30, 30, kWhite));
  panel->border = 10;
  const Overlay overlay = ui.canvas.Draw();
  // Three rows of three, starting at the bottom left: 0 is that corner, 4 the middle and 8 the top
  // right corner.
  ASSERT_EQ(overlay.size(), 9u);
  EXPECT_EQ(overlay[0].corners[0], (Vec2{300, 500}));
  EXPECT_EQ(overlay[0].corners[2], (Vec2{320, 520}));  // a corner: 10 units
  // The border counts texture pixels as well as canvas units: 10 of the 30 across is a third.
  EXPECT_NEAR(overlay[0].uv_max.x, 1.0f / 3, 1e-6);
  // The middle ends one border, 20 pixels, short of the panel's top right at (900, 700).
  EXPECT_EQ(overlay[4].corners[2], (Vec2{880, 680}));  // the middle
  EXPECT_EQ(overlay[8].corners[2], (Vec2{900, 700}));
  EXPECT_EQ(overlay[8].uv_max, (Vec2{1, 1}));

  panel->border = 0;
  panel->keeps_aspect = true;
  // The box is 600 by 200 pixels, so the height sets the limit: the picture gets 400 by 200 and is
  // centred from x 400 to 800.
  panel->texture = Plain(20, 10, kWhite);  // 2:1 in a 3:1 box
  const Overlay fitted = ui.canvas.Draw();
  ASSERT_EQ(fitted.size(), 1u);
  EXPECT_EQ(fitted[0].corners[0], (Vec2{400, 500}));
  EXPECT_EQ(fitted[0].corners[2], (Vec2{800, 700}));
}

// One label in a box of 300 by 60 at the middle of the screen, which should draw as a single quad.
class LabelTest : public ::testing::Test {
 protected:
  LabelTest() : ui_(kScreen) { label_ = ui_.Make("label", {.size = {300, 60}})->Add<Label>("Hay Day"); }

  // The result refers into `overlay_`, which the next call replaces. Copy a size or texture out of
  // it before drawing again.
  const OverlayQuad& Drawn() {
    overlay_ = ui_.canvas.Draw();
    EXPECT_EQ(overlay_.size(), 1u);
    return overlay_.at(0);
  }
  static Vec2 SizeOf(const OverlayQuad& quad) { return quad.corners[2] - quad.corners[0]; }

  UiFixture ui_;
  Handle<Label> label_;
  Overlay overlay_;
};

TEST_F(LabelTest, AnUnchangedLabelKeepsItsTexture) {
  // Holding on to the texture keeps its address from being used again, so comparing pointers
  // really tells an old texture from a new one.
  const std::shared_ptr<const Texture> first = Drawn().texture;
  ASSERT_TRUE(first);
  EXPECT_EQ(Drawn().texture, first);
  label_->Owner().SetLocalPosition({10, 20, 0});  // moving it costs no drawing
  EXPECT_EQ(Drawn().texture, first);
  // New words need a new picture, unlike the move above, which only shifts the quad.
  label_->text = "Hay Days";
  EXPECT_NE(Drawn().texture, first);
  label_->style.color = kRed;
  const std::shared_ptr<const Texture> red = Drawn().texture;
  label_->Owner().SetLocalScale({1.01f, 1.01f, 1});  // a small scale does not draw it again
  EXPECT_EQ(Drawn().texture, red);
}

TEST_F(LabelTest, ItHasItsColourAndShadowAndSitsInTheMiddle) {
  label_->style = {.size = 40, .color = kYellow, .shadow_color = kBlack};
  const OverlayQuad& quad = Drawn();
  const Image& pixels = quad.texture->Pixels();
  ASSERT_GT(pixels.width, 0);
  int yellow = 0;
  int black = 0;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const Color c = PixelAt(pixels, x, y);
      // Only nearly opaque pixels count, which leaves out the soft edges of the letters.
      if (c.a > 0.99f && c.r > 0.95f && c.g > 0.85f && c.b < 0.1f) ++yellow;
      if (c.a > 0.99f && c.r < 0.05f && c.g < 0.05f) ++black;
    }
  }
  EXPECT_GT(yellow, 100);
  EXPECT_GT(black, 20);
  // The midpoint of two opposite corners is the quad's centre, which should lie within a few
  // pixels of the box's.
  const Vec2 center = (quad.corners[0] + quad.corners[2]) / 2.0f;
  EXPECT_NEAR(center.x, kMiddle.x, 4);
  EXPECT_NEAR(center.y, kMiddle.y, 6);
  EXPECT_LT(SizeOf(quad).y, 60 + 10);
}

TEST_F(LabelTest, ItShrinksToFitAndBreaksLines) {
  label_->style.size = 30;
  // Tall enough for two lines at size 30, so that the box's height does not shrink the text and
  // the line heights can be compared.
  label_->Owner().Get<Rect>()->SetSize({300, 200});
  const Vec2 one_line = SizeOf(Drawn());
  label_->text = "Hay Day\nHay Day";
  const Vec2 two_lines = SizeOf(Drawn());
  EXPECT_NEAR(two_lines.y, 2 * one_line.y, 12);
  // A carriage return before the line break must add neither a line nor any width.
  label_->text = "Hay Day\r\nHay Day";
  EXPECT_EQ(SizeOf(Drawn()), two_lines);

  label_->text = "A very long line of text that can never fit in the box at its size";
  const Vec2 shrunk = SizeOf(Drawn());
  EXPECT_LE(shrunk.x, 300 + 8);
  // The text is scaled as a whole: squeezing the long line into the width makes it lower than the
  // short one.
  EXPECT_LT(shrunk.y, one_line.y);
  label_->Owner().Get<Rect>()->SetSize({300, 20});
  EXPECT_LE(SizeOf(Drawn()).y, 20 + 8) << "it fits the height too";
  label_->Owner().Get<Rect>()->SetSize({300, 200});

  label_->style.wraps = true;
  const Vec2 wrapped = SizeOf(Drawn());
  EXPECT_LE(wrapped.x, 300 + 8);
  // More than two lines tall: with wrapping on, the text is broken into lines rather than squeezed
  // into one.
  EXPECT_GT(wrapped.y, 2 * one_line.y);
  EXPECT_LE(wrapped.y, 200 + 8);

  label_->style.align = Align::kLeft;
  label_->text = "Go";
  // The box is 300 wide round x 600, so its sides are at 450 and 750.
  EXPECT_NEAR(Drawn().corners[0].x, 450, 3);
  label_->style.align = Align::kRight;
  EXPECT_NEAR(Drawn().corners[2].x, 750, 6);
}

// The screen of a small form, drawn at 16:9, 4:3 and 20:9, and written out to look at.
TEST(DrawTest, AFormLooksRightOnEveryScreen) {
  for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{1600, 720}}) {
    UiFixture ui(screen);
    const Color paper = Rgb(0xf3e6c8);
    const auto frame = std::make_shared<const Texture>([=] {
      return MakeImage(48, 48, [=](Vec2 uv) {
        // The distance to the nearest side, as a share of the texture. On 48 pixels the dark rim
        // is a little under 4 wide and the lighter band ends before 7; the white inside takes on
        // the colour of the picture that uses it.
        const float edge = std::min({uv.x, uv.y, 1 - uv.x, 1 - uv.y});
        return edge < 0.08f ? Rgb(0x5a3a1e) : edge < 0.14f ? Rgb(0xc9a46a) : kWhite;
      });
    });
    const Handle<Object> panel = ui.Make("panel", {.size = {600, 460}});
    const Handle<Picture> panel_picture = panel->Add<Picture>(frame, paper);
    panel_picture->border = 24;
    panel_picture->blocks_taps = true;
    // Anchored to the panel's top edge, so a negative y leads down into the panel.
    ui.Make("title", {.anchor = anchor::kTop, .position = {0, -50}, .size = {560, 60}}, panel.Get())
        ->Add<Label>("Join the League", TextStyle{.typeface = Typeface::kDisplay, .size = 44, .color = Rgb(0xd8452b)});
    ui.Make("body", {.anchor = anchor::kTop, .position = {0, -130}, .size = {560, 80}}, panel.Get())
        ->Add<Label>("Pick a team name and a logo, then pull against farmers all over the county.",
                     TextStyle{.size = 22, .color = Rgb(0x3b2a1a), .shadow_color = kClear, .wraps = true});

    const Handle<Object> field = ui.Make("field", {.position = {0, 10}, .size = {400, 56}}, panel.Get());
    field->Add<Picture>(frame, kWhite)->border = 10;
    const Handle<Label> typed =
        ui.Make("typed", {.size = {370, 44}}, field.Get())
            ->Add<Label>("",
                         TextStyle{.size = 26, .align = Align::kLeft, .color = Rgb(0x202020), .shadow_color = kClear});
    const Handle<Label> hint =
        ui.Make("hint", {.size = {370, 44}}, field.Get())
            ->Add<Label>("Team name",
                         TextStyle{.size = 26, .align = Align::kLeft, .color = kGrey, .shadow_color = kClear});
    const Handle<TextField> text_field = field->Add<TextField>(typed, hint);

    const Handle<Object> track = ui.Make("track", {.position = {0, -70}, .size = {400, 12}}, panel.Get());
    track->Add<Picture>(nullptr, Rgb(0x7a5a3a));
    const Handle<Object> knob = ui.Make("knob", {.size = {28, 44}}, track.Get());
    knob->Add<Picture>(nullptr, Rgb(0xd8452b));
    // Puts the knob 30% along the track, 120 of its 400 units from the left end.
    track->Add<Slider>(0.0f, 1.0f, knob)->SetValue(0.3f);

    const std::array<const char*, 3> names{"Join", "Back", "Later"};
    std::vector<Handle<Button>> buttons;
    for (int index = 0; index < 3; ++index) {
      // The buttons stand at -190, 0 and 190 from the panel's middle; being 170 wide, they leave
      // gaps of 20.
      const Handle<Object> button =
          ui.Make(names[index], {.anchor = anchor::kBottom, .position = {(index - 1) * 190.0f, 60}, .size = {170, 70}},
                  panel.Get());
      button->Add<Picture>(frame, Rgb(0x3a8f3a))->border = 14;
      buttons.push_back(button->Add<Button>());
      ui.Make("label", {.size = {160, 60}}, button.Get())
          ->Add<Label>(names[index], TextStyle{.typeface = Typeface::kDisplay, .size = 32});
    }
    buttons[2]->interactable = false;
    // A corner button, anchored to the screen's top right.
    const Handle<Object> close = ui.Make(
        "close", {.anchor = anchor::kTopRight, .position = {-20, -20}, .size = {64, 64}, .pivot = anchor::kTopRight});
    // The pivot is the button's own top right corner, so it covers the stretch from 20 to 84 units
    // in from the screen's right and top edges.
    close->Add<Picture>(frame, Rgb(0xd8452b))->border = 12;
    close->Add<Button>();
    ui.Make("x", {.size = {64, 64}}, close.Get())
        ->Add<Label>("X", TextStyle{.typeface = Typeface::kDisplay, .size = 36});

    // The field takes typed text only once it has the focus, so the tap must come first.
    ui.Tap(field->Get<Rect>()->ScreenCenter());
    ui.input.Type("Mud Kings");
    ui.Frame();
    EXPECT_EQ(text_field->Text(), "Mud Kings");
    // Not released before the picture is made, so that "Back" is drawn pressed.
    ui.input.FingerDown(1, buttons[1]->Owner().Get<Rect>()->ScreenCenter());  // held down
    ui.Frame();

    const int width = static_cast<int>(screen.x);
    const int height = static_cast<int>(screen.y);
    const Image shot = RasterOverlay(ui.canvas.Draw(), width, height, Rgb(0x6f9fd8));
    const auto pixel = [&](Vec2 point) {
      // Canvas points count y from the bottom and image rows from the top.
      return PixelAt(shot, static_cast<int>(point.x), height - 1 - static_cast<int>(point.y));
    };
    // A button's face, just inside its border, is darker when pressed or disabled.
    const auto face = [&](int index) {
      // This is 25.5 units in from the left and 14 up on a button of 170 by 70: past the drawn rim
      // and clear of the centred words.
      return pixel(buttons[index]->Owner().Get<Rect>()->ScreenPoint({0.15f, 0.2f})).g;
    };
    EXPECT_NEAR(face(0), Rgb(0x3a8f3a).g, 0.02f);
    EXPECT_LT(face(1), face(0) * 0.8f);
    // The three looks must be told apart: a disabled button is darker still than a pressed one.
    EXPECT_LT(face(2), face(1));
    // The close button stands in the top right corner whatever the screen.
    const float scale = screen.y / kCanvasHeight;
    // 30 in and 70 down falls between 20 and 84 both ways, on the close button's face and away
    // from its letter.
    EXPECT_NEAR(pixel({screen.x - 30 * scale, screen.y - 70 * scale}).r, Rgb(0xd8452b).r, 0.02f);
    // Only 10 in from the right, within the gap of 20 beside the button, so the background shows.
    EXPECT_NEAR(pixel({screen.x - 10 * scale, screen.y - 50 * scale}).b, Rgb(0x6f9fd8).b, 0.02f);

    const testing_support::TempDir dir;
    WriteTestPng(shot, dir.Path() / "form.png");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "form.png"));
    // Copies are kept only when the variable names a folder. The three screens differ in width, so
    // the width in the name stops one from overwriting another.
    if (const char* keep = std::getenv("KELM_UI_SHOTS")) {
      WriteTestPng(shot, std::filesystem::path{keep} / ("form_" + std::to_string(width) + ".png"));
    }
  }
}

}  // namespace
}  // namespace engine
