#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace app {

struct ScreenSize {
  int width = 1280;  // pixels
  int height = 720;

  bool operator==(const ScreenSize&) const = default;
};

// "1280x720". Throws std::invalid_argument with a message that says what is wrong.
ScreenSize ParseScreenSize(std::string_view text);

// What `kelm` is started with.
struct KelmOptions {
  ScreenSize size;
  bool fullscreen = false;
  std::optional<std::filesystem::path> data_dir;  // none: the user's own data folder
};

struct ParsedOptions {
  std::optional<KelmOptions> options;  // none: stop with `exit_status`
  int exit_status = 0;
};

// `arguments` begins with the program's name. Help and the version go to `out`, a bad option as one line to `err`.
ParsedOptions ParseKelmOptions(std::span<const char* const> arguments, std::ostream& out, std::ostream& err);

}  // namespace app
