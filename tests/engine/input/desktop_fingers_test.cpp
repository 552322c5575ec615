/*
 * Checks that keys and the mouse on a desktop reach the game as touches. Steering keys drive one
 * finger over a pad and Space drives another up a strip, while a letter in the key table goes
 * through as a key. Key and mouse calls go to DesktopFingers, its Update moves the fingers and
 * feeds the input, and the tests read the touches back from Input after NextFrame. Losing focus
 * cancels the fingers and releases the keys.
 */
#include "engine/input/desktop_fingers.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

constexpr float kFrame = 0.02f;
// Platform codes, turned into the engine's keys by the table passed to the fixture's
// DesktopFingers; letters and space are their own characters.
constexpr int kSdlUp = 1073741906;
constexpr int kSdlM = 'm';

// From the centre the finger can reach x 1090 to 1210 and y 140 to 440.
const SteeringPad kPad{.center = {1150, 200}, .side = 60, .up = 240, .down = 60};
const ClutchStrip kStrip{.bottom = {80, 100}, .top = 540};

class DesktopFingersTest : public ::testing::Test {
 protected:
  DesktopFingersTest() : fingers_(input_, {{kSdlUp, KeyCode::kUp}, {kSdlM, KeyCode::kM}, {' ', KeyCode::kSpace}}) {
    fingers_.SetSteeringPad(kPad);
    fingers_.SetClutchStrip(kStrip);
  }

  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      // Update must come first: it hands the finger events to the input, and NextFrame then makes
      // them visible. The other way round they would show a frame late.
      fingers_.Update(kFrame);
      input_.NextFrame();
    }
  }

  // The touch of this frame nearest to `near`.
  std::optional<Touch> TouchNear(Vec2 near) const {
    // Stays empty when there are no touches, so callers may dereference the result only while a
    // touch is listed.
    std::optional<Touch> nearest;
    for (const Touch& touch : input_.Touches()) {
      if (!nearest || glm::distance(touch.position, near) < glm::distance(nearest->position, near)) nearest = touch;
    }
    return nearest;
  }

  Input input_;
  DesktopFingers fingers_;
};

TEST_F(DesktopFingersTest, ArrowsSlideAFingerOverThePad) {
  EXPECT_TRUE(fingers_.PlatformKeyDown(kSdlUp));
  Frames(1);
  ASSERT_EQ(input_.Touches().size(), 1u);
  EXPECT_EQ(input_.Touches()[0].phase, TouchPhase::kBegan);
  EXPECT_EQ(input_.Touches()[0].position, kPad.center);
  EXPECT_FALSE(input_.IsHeld(KeyCode::kUp));  // the game sees only the finger

  Frames(1);
  // The slide covers the full reach up, 240, in kPadSlideTime, so this is one frame's share.
  const float step = kPad.up / DesktopFingers::kPadSlideTime * kFrame;
  EXPECT_EQ(input_.Touches()[0].phase, TouchPhase::kMoved);
  EXPECT_NEAR(input_.Touches()[0].position.y, kPad.center.y + step, 1e-3);

  fingers_.KeyDown(KeyCode::kRight);
  Frames(30);  // long past the slide time
  EXPECT_EQ(input_.Touches()[0].position, (kPad.center + Vec2{kPad.side, kPad.up}));
  EXPECT_EQ(input_.Touches()[0].phase, TouchPhase::kStationary);

  // Back the other way, through the centre line, to full left and reverse.
  fingers_.KeyUp(KeyCode::kRight);
  fingers_.PlatformKeyUp(kSdlUp);
  fingers_.KeyDown(KeyCode::kLeft);
  fingers_.KeyDown(KeyCode::kDown);
  Frames(30);
  EXPECT_EQ(input_.Touches()[0].position, (kPad.center + Vec2{-kPad.side, -kPad.down}));

  fingers_.KeyUp(KeyCode::kLeft);
  fingers_.KeyUp(KeyCode::kDown);
  Frames(1);
  EXPECT_EQ(input_.Touches()[0].phase, TouchPhase::kEnded);
  Frames(1);
  EXPECT_TRUE(input_.Touches().empty());
}

TEST_F(DesktopFingersTest, SpaceSlidesASecondFingerUpTheClutchStripWhileHeld) {
  fingers_.KeyDown(KeyCode::kUp);
  Frames(1);
  fingers_.PlatformKeyDown(' ');
  Frames(1);
  ASSERT_EQ(input_.Touches().size(), 2u);
  const Touch clutch = *TouchNear(kStrip.bottom);
  EXPECT_EQ(clutch.phase, TouchPhase::kBegan);
  EXPECT_EQ(clutch.position, kStrip.bottom);
  EXPECT_NE(clutch.finger_id, TouchNear(kPad.center)->finger_id);

  const float height = kStrip.top - kStrip.bottom.y;
  Frames(25);  // half a second
  // The strip is 440 high and takes 1.5 s, so after 0.5 s the finger is 146.7 above the bottom.
  EXPECT_NEAR(TouchNear(kStrip.bottom)->position.y, kStrip.bottom.y + height * 25 * kFrame / 1.5f, 0.05f);
  Frames(100);
  // Even at the top, 440 away, this is still the touch nearest to the bottom, as the pad is over
  // 1000 away.
  EXPECT_EQ(TouchNear(kStrip.bottom)->position, (Vec2{kStrip.bottom.x, kStrip.top}));

  fingers_.KeyUp(KeyCode::kSpace);
  Frames(1);
  EXPECT_EQ(TouchNear(kStrip.bottom)->phase, TouchPhase::kEnded);
  EXPECT_NE(TouchNear(kPad.center)->phase, TouchPhase::kEnded);
}

TEST_F(DesktopFingersTest, TheMouseIsAFingerAndLettersPassThrough) {
  fingers_.MouseMove({5, 5});  // no button down: nothing
  fingers_.MouseDown({10, 10});
  EXPECT_TRUE(fingers_.PlatformKeyDown(kSdlM));
  EXPECT_FALSE(fingers_.PlatformKeyDown('q'));  // not in the table
  Frames(1);
  ASSERT_EQ(input_.Touches().size(), 1u);
  EXPECT_EQ(input_.Touches()[0].position, (Vec2{10, 10}));
  EXPECT_TRUE(input_.WasPressed(KeyCode::kM));
  EXPECT_FALSE(input_.WasPressed(KeyCode::kQ));

  fingers_.MouseMove({20, 30});
  // The move and the release fall in one frame, and the ended touch still carries the last
  // position.
  fingers_.MouseUp();
  Frames(1);
  EXPECT_EQ(input_.Touches()[0].phase, TouchPhase::kEnded);
  EXPECT_EQ(input_.Touches()[0].position, (Vec2{20, 30}));
}

TEST_F(DesktopFingersTest, LosingFocusLetsGoOfAll) {
  fingers_.KeyDown(KeyCode::kUp);
  fingers_.KeyDown(KeyCode::kSpace);
  fingers_.KeyDown(KeyCode::kM);
  Frames(2);
  fingers_.LoseFocus();
  Frames(1);
  ASSERT_EQ(input_.Touches().size(), 2u);
  for (const Touch& touch : input_.Touches()) EXPECT_EQ(touch.phase, TouchPhase::kCancelled);
  EXPECT_TRUE(input_.WasReleased(KeyCode::kM));
  Frames(3);  // the keys it lost the ups of do not bring the fingers back
  EXPECT_TRUE(input_.Touches().empty());
}

}  // namespace
}  // namespace engine
