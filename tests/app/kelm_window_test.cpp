// Starts the real game in a window on a virtual display, plays it with the keyboard and the mouse, and looks at it.

#include "support/kelm_window.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>

#include "engine/math/math.h"
#include "engine/render/image.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

using engine::Vec2;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing_support::ChildProcess;
using testing_support::ColourCount;
using testing_support::Kelm;
using testing_support::KelmWindowTest;
using testing_support::kScreenHeight;
using testing_support::kScreenWidth;
using testing_support::Pixel;
using testing_support::ReadFile;
using testing_support::Shell;

// The picture is kept small, as the display draws in software.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

TEST_F(KelmWindowTest, PlaysInAWindowAndQuitsWhenAsked) {
  ChildProcess kelm({Kelm(), "--size", fmt::format("{}x{}", kWidth, kHeight), "--data-dir", data_.Path().string()},
                    Environment());
  const std::optional<std::string> found = FindWindow();
  ASSERT_TRUE(found) << "no window came up";
  const std::string window = *found;

  // A click at the bottom right, and keys.
  ASSERT_TRUE(Shell(OnDisplay("xdotool windowfocus --sync " + window)));
  const Vec2 button{kWidth - 120 * kHeight / 600, kHeight - 60 * kHeight / 600};  // from the top left
  Click(window, button);
  ASSERT_TRUE(Shell(OnDisplay("xdotool key --delay 50 a Left space BackSpace k")));
  ASSERT_TRUE(Shell("sleep 1"));
  const engine::Image shot = ShootOnceDrawn(window, "kelm-window.png");
  EXPECT_EQ(shot.width, kWidth);
  EXPECT_EQ(shot.height, kHeight);
  EXPECT_GT(ColourCount(shot), 50u) << "the window is blank";

  // At 4:3 the picture is scaled by 1.5 between black bars above and below, and a click lands where it is seen.
  constexpr int kBar = 90;
  ASSERT_TRUE(Shell(OnDisplay("xdotool windowsize --sync " + window + " 960 720")));
  Click(window, button * 1.5f + Vec2{0, kBar});
  const engine::Image scaled = ShootOnceDrawn(window, "kelm-window-4x3.png");
  ASSERT_EQ(scaled.width, 960);
  ASSERT_EQ(scaled.height, 720);
  EXPECT_EQ(Pixel(scaled, 480, kBar / 2), 0u) << "no black bar above";
  EXPECT_EQ(Pixel(scaled, 480, 720 - kBar / 2), 0u) << "no black bar below";
  EXPECT_NE(Pixel(scaled, 480, kBar + 5), 0u) << "the picture does not reach the bar";
  EXPECT_GT(ColourCount(scaled), 50u);

  // The window manager's close and a terminal's interrupt both come as a quit.
  kelm.Signal(SIGTERM);
  EXPECT_EQ(kelm.Wait(), 0);
}

TEST_F(KelmWindowTest, FullScreenKeepsThePicturesShape) {
  ChildProcess kelm(
      {Kelm(), "--fullscreen", "--size", fmt::format("{}x{}", kWidth, kHeight), "--data-dir", data_.Path().string()},
      Environment());
  const std::optional<std::string> found = FindWindow();
  ASSERT_TRUE(found) << "no window came up";
  const std::string window = *found;
  ASSERT_TRUE(Shell("sleep 1"));

  // The display is 1600 x 1200: the picture is scaled by 2.5 to 1600 x 900, between bars of 150.
  const engine::Image shot = ShootOnceDrawn(window, "kelm-fullscreen.png");
  ASSERT_EQ(shot.width, kScreenWidth);
  ASSERT_EQ(shot.height, kScreenHeight);
  EXPECT_EQ(Pixel(shot, 800, 75), 0u);
  EXPECT_EQ(Pixel(shot, 800, kScreenHeight - 75), 0u);
  EXPECT_NE(Pixel(shot, 800, 160), 0u);
  EXPECT_GT(ColourCount(shot), 50u);

  kelm.Signal(SIGTERM);
  EXPECT_EQ(kelm.Wait(), 0);
}

TEST_F(KelmWindowTest, StartingWrongIsOneLineAndAFailure) {
  const std::filesystem::path err = data_.Path() / "stderr";
  const auto run = [&](std::vector<std::string> arguments, std::vector<std::string> environment) {
    arguments.insert(arguments.begin(), Kelm());
    ChildProcess kelm(arguments, environment, err);
    kelm.CloseInput();
    const std::optional<int> status = kelm.Wait(std::chrono::seconds(60));
    EXPECT_TRUE(status && *status != 0);
    return ReadFile(err);
  };
  const std::string folder = data_.Path().string();

  EXPECT_THAT(run({"--size", "wide"}, Environment()), StartsWith("kelm: --size"));

  std::ofstream(data_.Path() / "settings.ini") << "league_port = 70000\n";
  const std::string bad_setting = run({"--data-dir", folder}, Environment());
  EXPECT_THAT(bad_setting, StartsWith("kelm: "));
  EXPECT_THAT(bad_setting, HasSubstr("settings.ini:1: league_port must be"));
  EXPECT_EQ(std::count(bad_setting.begin(), bad_setting.end(), '\n'), 1) << bad_setting;
  std::filesystem::remove(data_.Path() / "settings.ini");

  const std::string no_display = run({"--data-dir", folder}, {"DISPLAY=:999", "SDL_VIDEODRIVER=x11"});
  EXPECT_THAT(no_display, HasSubstr("kelm: there is no display"));
}

}  // namespace
