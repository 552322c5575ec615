/*
 * Parses the command line into KelmOptions, or into an exit status when the program should stop at
 * once. The size is taken as text and checked by ParseScreenSize(), so its faults get their own
 * message.
 */
#include "app/options.h"

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <stdexcept>
#include <string>

namespace app {
namespace {

// A window smaller than this can't hold the UI; one larger than this is a typing mistake.
constexpr int kSmallestSide = 160;
constexpr int kLargestSide = 16384;

// The whole text must be a number: from_chars stops at the first other character, so "720p" leaves
// `end` short of the text's end and is refused. A minus sign passes here and fails the range check
// later.
bool ReadSide(std::string_view text, int& side) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

}  // namespace

ScreenSize ParseScreenSize(std::string_view text) {
  const auto cross = text.find('x');
  ScreenSize size;
  // Splits at the first 'x', so "1280x720x2" leaves "720x2" for the height and is refused, as is
  // "1280x" with its empty height.
  if (cross == std::string_view::npos || !ReadSide(text.substr(0, cross), size.width) ||
      !ReadSide(text.substr(cross + 1), size.height)) {
    throw std::invalid_argument(fmt::format("size \"{}\" is not of the form WIDTHxHEIGHT, such as 1280x720", text));
  }
  if (size.width < kSmallestSide || size.height < kSmallestSide || size.width > kLargestSide ||
      size.height > kLargestSide) {
    throw std::invalid_argument(
        fmt::format("size \"{}\": each side must be from {} to {} pixels", text, kSmallestSide, kLargestSide));
  }
  return size;
}

ParsedOptions ParseKelmOptions(std::span<const char* const> arguments, std::ostream& out, std::ostream& err) {
  CLI::App cli{"Kelm: truck and tractor pulling, made for touch.", "kelm"};
  cli.set_version_flag("--version", "kelm " KELM_VERSION);
  KelmOptions options;
  std::string size = "1280x720";
  std::string data_dir;
  cli.add_option("--size", size, "The size of the picture, WIDTHxHEIGHT in pixels")->capture_default_str();
  cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen, keeping the picture's shape");
  cli.add_option("--data-dir", data_dir, "The folder for saved progress and settings.ini");
  try {
    cli.parse(static_cast<int>(arguments.size()), arguments.data());
    options.size = ParseScreenSize(size);
  } catch (const CLI::Success& done) {
    return {.exit_status = cli.exit(done, out, err)};
  } catch (const CLI::ParseError& error) {
    err << "kelm: " << error.what() << '\n';
    return {.exit_status = error.get_exit_code()};
  } catch (const std::invalid_argument& error) {
    err << "kelm: --size: " << error.what() << '\n';
    return {.exit_status = static_cast<int>(CLI::ExitCodes::ValidationError)};
  }
  // An empty path counts as none given, which leads to the user's own folder.
  if (!data_dir.empty()) options.data_dir = data_dir;
  return {.options = options};
}

}  // namespace app
