#pragma once

// The real game in a window on a virtual display, and the tools to play it and to look at it there.

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/image.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace testing_support {

using engine::Vec2;

inline constexpr int kScreenWidth = 1600;  // of the virtual display
inline constexpr int kScreenHeight = 1200;

inline std::string Kelm() {
  return (testing_support::ProgramFolder() / "kelm").string();
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

// Runs a shell command and returns what it printed, or none when it failed.
inline std::optional<std::string> Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char chunk[4096];
  for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, got);
  return pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

// A window dump of 24 or 32 bits a pixel, as the X server writes it, as a picture.
inline engine::Image ReadWindowDump(const std::string& dump) {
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

inline uint32_t Pixel(const engine::Image& image, int x, int y) {  // from the top left
  const size_t at = (static_cast<size_t>(y) * image.width + x) * 4;
  return image.rgba[at] << 16 | image.rgba[at + 1] << 8 | image.rgba[at + 2];
}

// The share of a box of two pictures (from the top left, ends excluded), looked at every other pixel, that differs: a
// pixel differs when one of its channels does by more than `channel_step` of 255.
inline double ChangedShare(const engine::Image& a, const engine::Image& b, int left, int top, int right, int bottom,
                           int channel_step = 40) {
  int changed = 0;
  int seen = 0;
  for (int y = top; y < bottom; y += 2) {
    for (int x = left; x < right; x += 2) {
      const uint32_t first = Pixel(a, x, y);
      const uint32_t second = Pixel(b, x, y);
      int most = 0;
      for (int shift : {0, 8, 16}) {
        most = std::max(most,
                        std::abs(static_cast<int>((first >> shift) & 255) - static_cast<int>((second >> shift) & 255)));
      }
      changed += most > channel_step;
      ++seen;
    }
  }
  return seen == 0 ? 0 : static_cast<double>(changed) / seen;
}

inline size_t ColourCount(const engine::Image& image) {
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

  // The game's window once it is shown, or nothing within a minute.
  std::optional<std::string> FindWindow() const {
    const std::optional<std::string> found =
        Shell(OnDisplay("timeout 60 xdotool search --sync --onlyvisible --name '^Kelm$'"));
    if (!found) return std::nullopt;
    return found->substr(0, found->find('\n'));
  }

  // The window comes up before its first picture, which a loaded machine takes some seconds to draw.
  void WaitForFirstPicture(const std::string& window) const {
    for (int tries = 0; tries < 60; ++tries) {
      if (ColourCount(Shoot(window, "kelm-first-picture.png")) > 50) return;
      Shell("sleep 0.5");
    }
  }

  // The window as it is shown, once it has drawn a picture.
  engine::Image ShootOnceDrawn(const std::string& window, const std::string& name) const {
    WaitForFirstPicture(window);
    return Shoot(window, name);
  }

  std::unique_ptr<ChildProcess> display_server_;
  std::string display_;
  testing_support::TempDir data_;
};

}  // namespace testing_support
