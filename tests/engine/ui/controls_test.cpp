/*
 * Checks how fingers, typed text and keys reach the buttons, sliders and text fields of a canvas,
 * and what the canvas reports about them. A test lays out controls on a 1200 by 600 screen, queues
 * input, and runs `Frame` so that the controls act on it; `Tap` stands for a whole click. Results
 * are read from counters that listeners raise, or from the controls themselves. Screen y grows
 * upwards, and a repeated `FingerDown` with the same id moves a finger that is already held.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ui_fixture.h"

namespace engine {
namespace {

// One pixel to the unit; the canvas's centre is (600, 300).
const Vec2 kScreen{1200, 600};
const Vec2 kMiddle{600, 300};
// Covers x from 550 to 650 and y from 250 to 350.
const Layout kMiddleSquare{.size = {100, 100}};

// Two overlapping buttons with a click counter each. The lower spans x 550 to 650 and the upper
// 590 to 690, so a touch at `kMiddle` lies on both and should go to the upper one, which was made
// later.
class ButtonTest : public ::testing::Test {
 protected:
  ButtonTest() : ui_(kScreen) {
    lower_ = ui_.MakeButton("lower", kMiddleSquare);
    upper_ = ui_.MakeButton("upper", {.position = {40, 0}, .size = {100, 100}});
    lower_->on_click.Add([this] { ++lower_clicks_; });
    upper_->on_click.Add([this] { ++upper_clicks_; });
  }

  UiFixture ui_;
  Handle<Button> lower_;
  Handle<Button> upper_;
  int lower_clicks_ = 0;
  int upper_clicks_ = 0;
};

TEST(ButtonCoverTest, OnlyTheTopmostShownInteractableButtonIsClicked) {
  struct Case {
    const char* what;
    // Runs after both buttons exist and have their listeners, so anything it makes comes later
    // among the siblings and lies on top of them.
    std::function<void(UiFixture&, Button& lower, Button& upper)> arrange;
    Vec2 tap;
    int lower_clicks;
    int upper_clicks;
  };
  // The taps follow from the layout: 45 to the left is x 555, short of the upper button's edge at
  // 590, and 60 up is y 360, above both tops at 350. In the last case, setting the root as parent
  // puts the lower button after its sibling.
  const Case cases[] = {
      {"the later sibling is on top", [](auto&, auto&, auto&) {}, kMiddle, 0, 1},
      {"only the lower one is there", [](auto&, auto&, auto&) {}, kMiddle - Vec2{45, 0}, 1, 0},
      {"outside both", [](auto&, auto&, auto&) {}, kMiddle + Vec2{0, 60}, 0, 0},
      {"the upper one is hidden", [](auto&, auto&, Button& upper) { upper.Owner().SetActive(false); }, kMiddle, 1, 0},
      {"its parent is hidden",
       [](UiFixture& ui, auto&, Button& upper) {
         // The upper button stays active itself; only its new parent is switched off, and that
         // must be enough to uncover the lower one.
         const Handle<Object> box = ui.Make("box", kMiddleSquare);
         upper.Owner().SetParent(box);
         box->SetActive(false);
       },
       kMiddle, 1, 0},
      // A button that can't be worked still covers the one below it.
      {"the upper one is not interactable", [](auto&, auto&, Button& upper) { upper.interactable = false; }, kMiddle, 0,
       0},
      {"a panel that blocks taps covers both",
       [](UiFixture& ui, auto&, auto&) { ui.Make("panel", kMiddleSquare)->Add<Picture>()->blocks_taps = true; },
       kMiddle, 0, 0},
      {"a picture that lets taps through covers neither",
       [](UiFixture& ui, auto&, auto&) { ui.Make("icon", kMiddleSquare)->Add<Picture>(); }, kMiddle, 0, 1},
      {"a covering picture inside the upper one is part of it",
       [](UiFixture& ui, auto&, Button& upper) {
         // The badge sits at the upper button's centre, x 640, right where the tap lands. It
         // blocks taps, yet the click still belongs to the button that holds it.
         ui.Make("badge", {.size = {20, 20}}, &upper.Owner())->Add<Picture>()->blocks_taps = true;
       },
       kMiddle + Vec2{40, 0}, 0, 1},
      {"the lower one is raised above the upper one",
       [](UiFixture& ui, Button& lower, auto&) { lower.Owner().SetParent(&ui.canvas.Root()); }, kMiddle, 1, 0},
  };
  for (const Case& c : cases) {
    // A new canvas for each case, since `arrange` hides, moves and adds objects.
    UiFixture ui(kScreen);
    int lower_clicks = 0;
    int upper_clicks = 0;
    const Handle<Button> lower = ui.MakeButton("lower", kMiddleSquare);
    const Handle<Button> upper = ui.MakeButton("upper", {.position = {40, 0}, .size = {100, 100}});
    lower->on_click.Add([&] { ++lower_clicks; });
    upper->on_click.Add([&] { ++upper_clicks; });
    c.arrange(ui, *lower, *upper);
    ui.Tap(c.tap);
    EXPECT_EQ(lower_clicks, c.lower_clicks) << c.what;
    EXPECT_EQ(upper_clicks, c.upper_clicks) << c.what;
  }
}

TEST_F(ButtonTest, ItFiresOnReleaseInsideItAndNotOtherwise) {
  int presses = 0;
  upper_->on_press.Add([&] { ++presses; });
  ui_.input.FingerDown(3, kMiddle);
  ui_.Frame();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(upper_clicks_, 0);
  // Slides the held finger to y 500, off both buttons, before it is lifted.
  ui_.input.FingerDown(3, kMiddle + Vec2{0, 200});
  ui_.Frame();
  ui_.input.FingerUp(3);
  ui_.Frame();
  EXPECT_EQ(upper_clicks_, 0) << "released outside";

  // Out and back in again does click.
  ui_.input.FingerDown(3, kMiddle);
  ui_.Frame();
  ui_.input.FingerDown(3, kMiddle + Vec2{0, 200});
  ui_.Frame();
  // The return and the release are queued together, with no frame between them. Two frames then
  // run before the count is read, and they must add up to one click.
  ui_.input.FingerDown(3, kMiddle);
  ui_.input.FingerUp(3);
  ui_.Frame();
  ui_.Frame();
  EXPECT_EQ(upper_clicks_, 1);

  // A cancelled finger does not; nor does one that went down elsewhere and came up on it.
  ui_.input.FingerDown(3, kMiddle);
  ui_.Frame();
  ui_.input.FingerCancel(3);
  ui_.Frame();
  // Finger 4 first touches empty canvas, so sliding onto the button later makes neither a press
  // nor a click.
  ui_.input.FingerDown(4, kMiddle + Vec2{0, 200});
  ui_.Frame();
  ui_.input.FingerDown(4, kMiddle);
  ui_.input.FingerUp(4);
  ui_.Frame();
  ui_.Frame();
  EXPECT_EQ(upper_clicks_, 1);
  // One press for each time finger 3 went down on the button: the slide off, the slide out and
  // back, and the cancelled one. Coming back onto the button is no new press.
  EXPECT_EQ(presses, 3);
}

TEST_F(ButtonTest, ItDoesNotFireWhenHiddenOrDisabledWhileHeld) {
  ui_.input.FingerDown(0, kMiddle);
  ui_.Frame();
  // Hiding the upper button bares the lower one under the finger. The sum of both counters shows
  // that the release is not passed on to it.
  upper_->Owner().SetActive(false);
  ui_.input.FingerUp(0);
  ui_.Frame();
  EXPECT_EQ(upper_clicks_ + lower_clicks_, 0);

  upper_->Owner().SetActive(true);
  ui_.input.FingerDown(0, kMiddle);
  ui_.Frame();
  upper_->interactable = false;
  ui_.input.FingerUp(0);
  ui_.Frame();
  EXPECT_EQ(upper_clicks_ + lower_clicks_, 0);
}

TEST_F(ButtonTest, AListenerMayDestroyItsButtonOrReplaceTheListeners) {
  int later = 0;
  // Listeners run in the order they were added: the fixture's counter, this one, then `later`. The
  // button's object is thus destroyed in the middle of its own round of calls.
  upper_->on_click.Add([this] { Destroy(Handle<Object>{&upper_->Owner()}); });
  upper_->on_click.Add([&] { ++later; });  // still called: it was listening at the start
  ui_.Tap(kMiddle);
  EXPECT_EQ(upper_clicks_, 1);
  EXPECT_EQ(later, 1);
  EXPECT_FALSE(upper_);
  ui_.scene.Update(0.02f);  // frees it
  ui_.Tap(kMiddle);
  EXPECT_EQ(lower_clicks_, 1) << "the lower one is topmost now";

  // Each click binds a fresh listener in place of all.
  int rebinds = 0;
  // The function captures itself by reference, so it has to outlive the taps that call it.
  std::function<void()> rebind = [&] {
    ++rebinds;
    // Replaces the listeners while they are being called. Had they piled up instead, the second
    // tap would count more than once and `rebinds` would pass 2.
    lower_->on_click.Set(rebind);
  };
  lower_->on_click.Set(rebind);
  ui_.Tap(kMiddle);
  ui_.Tap(kMiddle);
  EXPECT_EQ(rebinds, 2);

  // A press whose button is destroyed before the release is forgotten.
  ui_.input.FingerDown(0, kMiddle);
  ui_.Frame();
  // The finger is still down here. There is nothing left to count, so the steps below only have to
  // run through without touching the destroyed button.
  Destroy(Handle<Object>{&lower_->Owner()});
  ui_.scene.Update(0.02f);
  ui_.input.FingerUp(0);
  ui_.Frame();
  ui_.canvas.Draw();
}

TEST(SliderTest, DraggingAlongTheTrackMovesTheKnobWithinItsRange) {
  UiFixture ui(kScreen);
  // The track spans x 500 to 700 for values from -1 to 1, so 100 pixels make one unit of value and
  // the value is -1 + (x - 500) / 100.
  const Handle<Object> track = ui.Make("track", {.size = {200, 20}});
  const Handle<Object> knob = ui.Make("knob", {.size = {30, 60}}, track.Get());
  const Handle<Slider> slider = track->Add<Slider>(-1.0f, 1.0f, knob);
  int changes = 0;
  slider->on_change.Add([&] { ++changes; });
  EXPECT_EQ(slider->Value(), -1);
  EXPECT_EQ(Vec2{knob->Position()}, (Vec2{500, 300}));

  // Down on the knob, above the track, and along.
  ui.input.FingerDown(0, {505, 325});
  ui.Frame();
  EXPECT_NEAR(slider->Value(), -0.95f, 1e-5);
  ui.input.FingerDown(0, {650, 400});  // the finger may leave the track
  ui.Frame();
  EXPECT_NEAR(slider->Value(), 0.5f, 1e-5);
  EXPECT_NEAR(knob->Position().x, 650, 1e-3);
  EXPECT_EQ(knob->Position().y, 300);
  // Past the track's end at 700, so value and knob both stop at the end of the range.
  ui.input.FingerDown(0, {900, 300});
  ui.Frame();
  EXPECT_EQ(slider->Value(), 1);
  EXPECT_NEAR(knob->Position().x, 700, 1e-3);
  EXPECT_EQ(changes, 3);
  ui.input.FingerUp(0);
  ui.Frame();
  // The knob stands at 700, so this lands on the bare track, and the value goes straight to the
  // touched spot.
  ui.input.FingerDown(0, {600, 300});
  ui.Frame();
  EXPECT_NEAR(slider->Value(), 0, 1e-5);

  slider->SetValue(7);
  EXPECT_EQ(slider->Value(), 1);
  const int before = changes;
  slider->SetValue(1);  // no change, no news
  EXPECT_EQ(changes, before);

  slider->interactable = false;
  // The finger was not lifted after the last press, so this is a drag in progress, and switching
  // the slider off has to stop that too.
  ui.input.FingerDown(0, {500, 300});
  ui.Frame();
  EXPECT_EQ(slider->Value(), 1);
}

// A text field in the middle of the screen with its two labels, and a counter of its change
// notices.
class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() : ui_(kScreen) {
    const Handle<Object> box = ui_.Make("field", {.size = {300, 50}});
    box->Add<Picture>();
    const Handle<Label> text = ui_.Make("text", {.size = {280, 40}}, box.Get())->Add<Label>();
    placeholder_ = ui_.Make("placeholder", {.size = {280, 40}}, box.Get())->Add<Label>("Team name");
    field_ = box->Add<TextField>(text, placeholder_);
    field_->on_change.Add([this] { ++changes_; });
  }

  // Thin plain quads: the caret.
  int Carets() {
    int carets = 0;
    for (const OverlayQuad& quad : ui_.canvas.Draw()) {
      // The width limit leaves out untextured pictures such as the field's own box, 300 wide; the
      // texture check leaves out drawn text.
      if (!quad.texture && quad.corners[1].x - quad.corners[0].x < 5) ++carets;
    }
    return carets;
  }

  void Type(std::string_view text) {
    ui_.input.Type(text);
    ui_.Frame();
  }

  UiFixture ui_;
  Handle<Label> placeholder_;
  Handle<TextField> field_;
  int changes_ = 0;
};

TEST_F(TextFieldTest, TypingGoesToItOnceTappedWithBackspaceAndPlaceholder) {
  EXPECT_TRUE(placeholder_->Owner().IsShown());
  // Nothing has the focus yet, so these letters are dropped and do not turn up after the tap.
  Type("ignored");
  EXPECT_EQ(field_->Text(), "");

  EXPECT_EQ(Carets(), 0);
  ui_.Tap(kMiddle);
  EXPECT_EQ(ui_.canvas.Focused(), field_);
  EXPECT_EQ(Carets(), 1);
  Type("Bé");
  // The line break is left out, because the field holds a single line, while the letters on both
  // sides of it stay.
  Type("d\r\nx");
  EXPECT_EQ(field_->Text(), "Bédx");
  EXPECT_EQ(field_->TextLabel()->text, "Bédx");
  EXPECT_FALSE(placeholder_->Owner().IsShown());
  // One notice for each `Type`, not for each letter.
  EXPECT_EQ(changes_, 2);

  ui_.input.KeyDown(KeyCode::kBackspace);
  ui_.input.KeyDown(KeyCode::kBackspace);
  ui_.input.KeyDown(KeyCode::kBackspace);
  ui_.Frame();
  EXPECT_EQ(field_->Text(), "B");  // the é went as one
  // Backspaces may also arrive as typed characters. The first removes the "B", and the other two
  // find an empty text and do nothing.
  Type("\b\b\b");
  EXPECT_EQ(field_->Text(), "");
  EXPECT_TRUE(placeholder_->Owner().IsShown());
  // Two more notices: one for the three keys handled in a single frame, one for the typed
  // backspaces.
  EXPECT_EQ(changes_, 4);

  ui_.Tap(kMiddle + Vec2{0, 200});  // elsewhere
  EXPECT_FALSE(ui_.canvas.Focused());
  EXPECT_EQ(Carets(), 0);
  Type("z");
  EXPECT_EQ(field_->Text(), "");
}

// The letters and a tap elsewhere come in the same frame: the letters were typed into the field that had the focus.
TEST_F(TextFieldTest, TextTypedInTheFrameOfATapElsewhereIsKept) {
  ui_.Tap(kMiddle);
  Type("ab");
  ui_.input.Type("cd");
  ui_.input.FingerDown(0, kMiddle + Vec2{0, 200});
  ui_.Frame();
  EXPECT_EQ(field_->Text(), "abcd");
  EXPECT_FALSE(ui_.canvas.Focused());
  ui_.input.FingerUp(0);
  Type("e");
  EXPECT_EQ(field_->Text(), "abcd");
}

TEST_F(TextFieldTest, AListenerMayRewriteTheText) {
  // Keeps it to four letters without a "#", as a form would.
  field_->on_change.Add([this] {
    std::string text = field_->Text();
    std::erase(text, '#');
    // Applied to its own result this changes nothing, so the text settles: "a#bcdef" loses its
    // "#", is cut to "abcd", and stays there.
    field_->SetText(text.substr(0, 4));
  });
  ui_.Tap(kMiddle);
  Type("a#bcdef");
  EXPECT_EQ(field_->Text(), "abcd");
  EXPECT_EQ(field_->TextLabel()->text, "abcd");
}

TEST(CanvasLookTest, ItTellsWhatATapWouldFind) {
  UiFixture ui(kScreen);
  const Handle<Button> go = ui.MakeButton("go", kMiddleSquare);
  // The label fills the whole button, but as a child it does not count as covering it, and its
  // words become the button's `text`.
  ui.Make("go_label", {.size = {100, 100}}, &go->Owner())->Add<Label>("Go!");
  // Centred at x 1300, which is past the screen's right edge at 1200.
  const Handle<Button> off = ui.MakeButton("off", {.position = {700, 0}, .size = {100, 100}});
  const Handle<Button> hidden = ui.MakeButton("hidden", {.position = {-300, 0}, .size = {100, 100}});
  hidden->Owner().SetActive(false);
  const Handle<Button> under = ui.MakeButton("under", {.position = {-200, 0}, .size = {100, 100}});
  ui.Make("cover", {.position = {-200, 0}, .size = {120, 120}})->Add<Picture>()->blocks_taps = true;
  const Handle<Button> disabled = ui.MakeButton("disabled", {.position = {200, 0}, .size = {100, 100}});
  const Handle<Button> card = ui.MakeButton("card", {.position = {0, 200}, .size = {200, 150}});
  const Handle<Button> pin = ui.MakeButton("pin", {.size = {20, 20}}, &card->Owner());  // in the card's middle
  disabled->interactable = false;

  const UiLook look = ui.canvas.Look(go->Owner());
  EXPECT_TRUE(look.shown && look.interactable && look.on_screen && !look.covered);
  EXPECT_EQ(look.center, kMiddle);
  EXPECT_EQ(look.text, "Go!");
  EXPECT_FALSE(ui.canvas.Look(off->Owner()).on_screen);
  EXPECT_TRUE(ui.canvas.Look(under->Owner()).covered);
  // The pin is a button of its own at the card's centre, so a tap there would find the pin and not
  // the card, although the pin is the card's child.
  EXPECT_TRUE(ui.canvas.Look(card->Owner()).covered);
  EXPECT_FALSE(ui.canvas.Look(pin->Owner()).covered);
  EXPECT_FALSE(ui.canvas.Look(hidden->Owner()).shown);
  EXPECT_FALSE(ui.canvas.Look(disabled->Owner()).interactable);
  EXPECT_EQ(ui.canvas.FindAny("hidden"), Handle<Object>{&hidden->Owner()});
  EXPECT_FALSE(ui.scene.Find("hidden"));

  // The other five drop out for one reason each: off the screen, hidden, under the cover, not
  // interactable, and the card under its pin.
  const std::vector<Handle<Object>> controls = ui.canvas.TappableControls();
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0]->name, "go");
  EXPECT_EQ(controls[1]->name, "pin");
}

}  // namespace
}  // namespace engine
