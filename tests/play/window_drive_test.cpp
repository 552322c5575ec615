// The first drive of a new game in the real window, by real key events from the display.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/kelm_window.h"

namespace {

using testing_support::ChildProcess;
using testing_support::Shell;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// The share of the middle of the picture, clear of the screens' panels, that differs between two shots.
double ChangedShare(const engine::Image& a, const engine::Image& b) {
  return testing_support::ChangedShare(a, b, kWidth / 4, kHeight / 6, kWidth * 3 / 4, kHeight * 2 / 3);
}

class WindowDriveTest : public testing_support::KelmWindowTest {};

TEST_F(WindowDriveTest, UpAndSpaceHeldDriveTheFarmTruckAway) {
  ChildProcess kelm(
      {testing_support::Kelm(), "--size", fmt::format("{}x{}", kWidth, kHeight), "--data-dir", data_.Path().string()},
      Environment());
  const std::optional<std::string> found = FindWindow();
  ASSERT_TRUE(found) << "no window came up";
  const std::string window = *found;
  WaitForFirstPicture(window);
  ASSERT_TRUE(Shell(OnDisplay("xdotool windowfocus --sync " + window)));

  // Standing still, only the idle's smoke and rumble change the picture: that is the measure of what driving must beat.
  Shell("sleep 1");
  const engine::Image parked = Shoot(window, "window-drive-parked.png");
  Shell("sleep 1");
  const double still = ChangedShare(parked, Shoot(window, "window-drive-still.png"));

  // A busy machine draws slowly in software, so the drive is given time to show rather than a fixed wait: until the
  // view has changed by enough, and by far more than standing changed it.
  constexpr int kLongestDrive = 30;  // s
  ASSERT_TRUE(Shell(OnDisplay("xdotool keydown Up keydown space")));
  double moved = 0;
  for (int second = 0; second < kLongestDrive && (moved <= 0.2 || moved <= 2 * still); ++second) {
    Shell("sleep 1");
    moved = ChangedShare(parked, Shoot(window, "window-drive-driving.png"));
  }
  ASSERT_TRUE(Shell(OnDisplay("xdotool keyup Up keyup space")));
  EXPECT_LT(still, 0.15);
  EXPECT_GT(moved, 0.2) << "the view did not move with the truck";
  EXPECT_GT(moved, 2 * still) << "driving changes the view far more than standing";

  kelm.Signal(SIGTERM);
  EXPECT_EQ(kelm.Wait(), 0);
}

}  // namespace
