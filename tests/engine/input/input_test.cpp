/*
 * Feeds raw finger, key and text events to the input and checks what a frame sees of them. Events
 * only gather until NextFrame, which publishes them as touches, key states and typed text. A press
 * and release that arrive together are spread over two frames, so the game does not miss either.
 * The platform's finger numbers are replaced by small ids that are reused.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using Phases = std::vector<std::pair<int, TouchPhase>>;

// Keeps the order of Touches(), so comparing the result checks the order as well as ids and
// phases.
Phases PhasesOf(const Input& input) {
  Phases phases;
  for (const Touch& touch : input.Touches()) phases.emplace_back(touch.finger_id, touch.phase);
  return phases;
}

TEST(InputTest, NewFingersTakeTheLowestFreeId) {
  Input input;
  input.FingerDown(70, {1, 1});
  input.FingerDown(71, {2, 2});
  input.FingerDown(72, {3, 3});
  input.NextFrame();
  EXPECT_EQ(PhasesOf(input), (Phases{{0, TouchPhase::kBegan}, {1, TouchPhase::kBegan}, {2, TouchPhase::kBegan}}));

  input.FingerUp(70);
  input.NextFrame();
  EXPECT_EQ(PhasesOf(input),
            (Phases{{0, TouchPhase::kEnded}, {1, TouchPhase::kStationary}, {2, TouchPhase::kStationary}}));

  // Id 0 is free again once its end has been seen.
  input.FingerDown(80, {5, 5});
  // A down for a finger that is already down counts as a move.
  input.FingerDown(71, {9, 9});
  input.NextFrame();
  // The new finger gets id 0 but is listed last: the order here is by arrival, not by id.
  EXPECT_EQ(PhasesOf(input), (Phases{{1, TouchPhase::kMoved}, {2, TouchPhase::kStationary}, {0, TouchPhase::kBegan}}));
  EXPECT_EQ(input.Touches()[0].position, (Vec2{9, 9}));
}

TEST(InputTest, AShortTapBeginsInOneFrameAndEndsInTheNext) {
  Input input;
  input.FingerDown(5, {10, 20});
  input.FingerUp(5);
  input.FingerDown(6, {30, 40});
  input.FingerCancel(6);
  input.NextFrame();
  EXPECT_EQ(PhasesOf(input), (Phases{{0, TouchPhase::kBegan}, {1, TouchPhase::kBegan}}));
  input.NextFrame();
  EXPECT_EQ(PhasesOf(input), (Phases{{0, TouchPhase::kEnded}, {1, TouchPhase::kCancelled}}));
  input.NextFrame();
  EXPECT_TRUE(input.Touches().empty());
}

TEST(InputTest, ADoubleTapWithinOneFrameIsTwoFingers) {
  Input input;
  input.FingerDown(5, {10, 20});
  input.FingerUp(5);
  // The same platform finger, but the first tap still has its end to show, so this one needs an id
  // of its own, 1.
  input.FingerDown(5, {11, 21});
  input.NextFrame();
  EXPECT_EQ(PhasesOf(input), (Phases{{0, TouchPhase::kBegan}, {1, TouchPhase::kBegan}}));
  // This up belongs to the second tap; the end of the first was held back and comes out in the
  // same frame.
  input.FingerUp(5);
  input.NextFrame();
  EXPECT_EQ(PhasesOf(input), (Phases{{0, TouchPhase::kEnded}, {1, TouchPhase::kEnded}}));
}

TEST(InputTest, KeysChangeOnceAFrame) {
  Input input;
  input.KeyDown(KeyCode::kM);
  input.KeyDown(KeyCode::kM);  // a repeat
  input.KeyUp(KeyCode::kM);
  input.NextFrame();
  EXPECT_TRUE(input.WasPressed(KeyCode::kM));
  EXPECT_TRUE(input.IsHeld(KeyCode::kM));
  EXPECT_FALSE(input.WasReleased(KeyCode::kM));
  EXPECT_FALSE(input.WasPressed(KeyCode::kK));

  input.NextFrame();
  EXPECT_FALSE(input.WasPressed(KeyCode::kM));
  EXPECT_TRUE(input.WasReleased(KeyCode::kM));
  EXPECT_FALSE(input.IsHeld(KeyCode::kM));

  input.NextFrame();
  EXPECT_FALSE(input.WasReleased(KeyCode::kM));
}

TEST(InputTest, LosingFocusCancelsEveryFingerAndReleasesEveryKey) {
  Input input;
  input.FingerDown(1, {1, 1});
  input.KeyDown(KeyCode::kA);
  input.NextFrame();
  input.FingerDown(2, {2, 2});  // not yet seen
  input.LoseFocus();
  input.NextFrame();
  // The finger already seen is cancelled at once; the unseen one must begin before its cancel can
  // follow in the next frame.
  EXPECT_EQ(PhasesOf(input), (Phases{{0, TouchPhase::kCancelled}, {1, TouchPhase::kBegan}}));
  EXPECT_TRUE(input.WasReleased(KeyCode::kA));
  EXPECT_FALSE(input.IsHeld(KeyCode::kA));
  input.NextFrame();
  EXPECT_EQ(PhasesOf(input), (Phases{{1, TouchPhase::kCancelled}}));
  input.NextFrame();
  EXPECT_TRUE(input.Touches().empty());
}

TEST(InputTest, TypedTextLastsOneFrameWithItsBackspaces) {
  Input input;
  input.Type("Bé");
  input.KeyDown(KeyCode::kBackspace);
  input.KeyDown(KeyCode::kBackspace);  // held: it repeats
  input.Type("x");
  EXPECT_EQ(input.TypedText(), "");
  input.NextFrame();
  // Each backspace, repeats included, is kept as \b in its place among the letters.
  EXPECT_EQ(input.TypedText(), "Bé\b\bx");
  EXPECT_TRUE(input.WasPressed(KeyCode::kBackspace));
  input.NextFrame();
  EXPECT_EQ(input.TypedText(), "");
}

}  // namespace
}  // namespace engine
