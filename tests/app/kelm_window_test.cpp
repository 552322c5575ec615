// Starts the real game in a window on a virtual display, plays it with the keyboard and the mouse, and looks at it.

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

// The picture is kept small, as the display draws in software.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kScreenWidth = 1600;  // of the virtual display
constexpr int kScreenHeight = 1200;

std::string Kelm() {
  return (testing_support::ProgramFolder() / "kelm").string();
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

// Runs a shell command and returns what it printed, or none when it failed.
std::optional<std::string> Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char chunk[4096];
  for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, got);
  return pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

// A window dump of 24 or 32 bits a pixel, as the X server writes it, as a picture.
engine::Image ReadWindowDump(const std::string& dump) {
  constexpr int kHeaderFields = 25;
  if (dump.size() < kHeaderFields * 4) throw std::runtime_error("the window dump is too short");
  const auto field = [&dump](size_t index) {
    uint32_t value;
    std::memcpy(&value, dump.data() + index * 4, 4);
    return ntohl(value);
  };
  const uint32_t header_size = field(0), width = field(4), height = field(5), byte_order = field(7);
  const uint32_t bits_per_pixel = field(11), bytes_per_line = field(12), colours = field(19);
  if (bits_per_pixel != 32) throw std::runtime_error("the window dump is not of 32 bits a pixel");
  const size_t pixels_start = header_size + colours * 12;
  if (dump.size() < pixels_start + size_t{height} * bytes_per_line) throw std::runtime_error("the dump is cut short");
  engine::Image image{static_cast<int>(width), static_cast<int>(height), {}};
  for (uint32_t row = 0; row < height; ++row) {
    for (uint32_t column = 0; column < width; ++column) {
      const auto* pixel =
          reinterpret_cast<const uint8_t*>(dump.data() + pixels_start + row * bytes_per_line + column * 4);
      const bool least_first = byte_order == 0;
      image.rgba.insert(image.rgba.end(), {least_first ? pixel[2] : pixel[1], least_first ? pixel[1] : pixel[2],
                                           least_first ? pixel[0] : pixel[3], 255});
    }
  }
  return image;
}

uint32_t Pixel(const engine::Image& image, int x, int y) {  // from the top left
  const size_t at = (static_cast<size_t>(y) * image.width + x) * 4;
  return image.rgba[at] << 16 | image.rgba[at + 1] << 8 | image.rgba[at + 2];
}

size_t ColourCount(const engine::Image& image) {
  std::set<uint32_t> colours;
  for (size_t at = 0; at + 3 < image.rgba.size(); at += 4 * 5) {
    colours.insert(image.rgba[at] << 16 | image.rgba[at + 1] << 8 | image.rgba[at + 2]);
  }
  return colours.size();
}

class KelmWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // -displayfd 1 makes the server pick a free display and say which on its stdout.
    display_server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0",
                                 fmt::format("{}x{}x24", kScreenWidth, kScreenHeight), "-nolisten", "tcp"});
    const std::optional<std::string> number = display_server_->ReadLine(std::chrono::seconds(30));
    ASSERT_TRUE(number) << "the virtual display did not start";
    display_ = ":" + *number;
  }

  std::string OnDisplay(const std::string& command) const { return "DISPLAY=" + display_ + " " + command; }

  // A sanitized build sees the display's own libraries (D-Bus, the GL driver) keep a few bytes to the end; the game's
  // own code is checked for leaks through kelm-play, which has the same session and none of those libraries.
  std::vector<std::string> Environment() const {
    return {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=null", "ASAN_OPTIONS=detect_leaks=0"};
  }

  void Click(const std::string& window, Vec2 point) const {
    ASSERT_TRUE(Shell(OnDisplay(fmt::format("xdotool mousemove --window {} {} {} click 1", window,
                                            static_cast<int>(point.x), static_cast<int>(point.y)))));
    ASSERT_TRUE(Shell("sleep 1"));  // for a few frames to be drawn
  }

  // The window as it is shown, kept beside the tests to be looked at.
  engine::Image Shoot(const std::string& window, const std::string& name) const {
    const std::optional<std::string> dump = Shell(OnDisplay("xwd -silent -id " + window));
    if (!dump) throw std::runtime_error("no window dump");
    engine::Image image = ReadWindowDump(*dump);
    engine::WritePng(image, testing_support::ProgramFolder().parent_path() / "tests" / name);
    return image;
  }

  // The game's scene takes a while to build and to draw its first frames in software: the shot waits for a picture.
  engine::Image ShootOnceDrawn(const std::string& window, const std::string& name) const {
    constexpr int kTries = 60;     // half a second apart
    constexpr size_t kDrawn = 50;  // colours in a drawn frame, not a blank one
    engine::Image image = Shoot(window, name);
    for (int k = 0; k < kTries && ColourCount(image) <= kDrawn; ++k) {
      Shell("sleep 0.5");
      image = Shoot(window, name);
    }
    return image;
  }

  std::unique_ptr<ChildProcess> display_server_;
  std::string display_;
  testing_support::TempDir data_;
};

TEST_F(KelmWindowTest, PlaysInAWindowAndQuitsWhenAsked) {
  ChildProcess kelm({Kelm(), "--size", fmt::format("{}x{}", kWidth, kHeight), "--data-dir", data_.Path().string()},
                    Environment());
  const std::optional<std::string> found =
      Shell(OnDisplay("timeout 60 xdotool search --sync --onlyvisible --name '^Kelm$'"));
  ASSERT_TRUE(found) << "no window came up";
  const std::string window = found->substr(0, found->find('\n'));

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
  const std::optional<std::string> found =
      Shell(OnDisplay("timeout 60 xdotool search --sync --onlyvisible --name '^Kelm$'"));
  ASSERT_TRUE(found) << "no window came up";
  const std::string window = found->substr(0, found->find('\n'));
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
