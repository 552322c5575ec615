// kelm-play: the game with no display and no sound device, run by commands on stdin.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "app/settings_file.h"
#include "driver.h"
#include "engine/prefs/prefs.h"

namespace {

// The command line as given. An empty league text or a zero port means that the option was not
// used, and MakeSessionOptions then leaves the setting alone.
struct PlayOptions {
  std::string data_dir;
  std::string size = "1280x720";
  uint64_t seed = 1;
  std::vector<std::string> saved;
  std::string league_host;
  int league_port = 0;  // 0: as the settings say
  std::string league_ca;
};

// The text must be a number to its last character: as an int, "5" is read, while "5.0", "5 " and
// an empty text throw.
template <class Number>
Number ReadNumber(std::string_view text, std::string_view what) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
    throw std::invalid_argument(fmt::format("--set: \"{}\" is not {}", text, what));
  }
  return number;
}

// KEY=int:5, KEY=float:0.5 or KEY=string:abc.
std::pair<std::string, engine::Prefs::Value> ParseSaved(const std::string& setting) {
  const auto equals = setting.find('=');
  // Searched from the equals sign on, so a key may itself hold a colon: "a:b=int:5" has the key
  // "a:b".
  const auto colon = setting.find(':', equals);
  if (equals == std::string::npos || equals == 0 || colon == std::string::npos) {
    throw std::invalid_argument(fmt::format("--set \"{}\" is not KEY=int:N, KEY=float:X or KEY=string:TEXT", setting));
  }
  std::string key = setting.substr(0, equals);
  // In "coins=int:5" the equals sign is at 5 and the colon at 9, so the type is the 3 characters
  // from 6 and the value starts at 10.
  const std::string_view type = std::string_view(setting).substr(equals + 1, colon - equals - 1);
  const std::string_view value = std::string_view(setting).substr(colon + 1);
  if (type == "int") return {key, ReadNumber<int>(value, "a whole number")};
  if (type == "float") return {key, ReadNumber<float>(value, "a number")};
  // Keeps everything after the first colon that follows the equals sign, further colons included;
  // it may be empty.
  if (type == "string") return {key, std::string(value)};
  throw std::invalid_argument(fmt::format("--set: the type \"{}\" is none of int, float and string", type));
}

app::SessionOptions MakeSessionOptions(const PlayOptions& options) {
  const app::ScreenSize size = app::ParseScreenSize(options.size);
  // Makes missing parent folders too, and does nothing when the folder is already there.
  std::filesystem::create_directories(options.data_dir);
  app::SessionOptions session{
      .width = size.width,
      .height = size.height,
      .seed = options.seed,
      .data_folder = options.data_dir,
      .settings = app::ReadSettingsFile(options.data_dir / std::filesystem::path(app::kSettingsFileName))};
  // Options given on the command line win over what the settings file says.
  if (!options.league_host.empty()) session.settings.league_host = options.league_host;
  // The range check on the option starts at 1, so 0 can only mean that none was given.
  if (options.league_port != 0) session.settings.league_port = options.league_port;
  if (!options.league_ca.empty()) session.settings.league_ca_file = options.league_ca;
  // Parsed in the order given. A malformed one throws here, before there is a session.
  for (const std::string& setting : options.saved) session.saved.push_back(ParseSaved(setting));
  return session;
}

int Drive(const PlayOptions& options) {
  app::Session session(MakeSessionOptions(options));
  // Declared after the session it refers to, so it is destroyed first.
  play::Driver driver(session);
  // Runs until the input ends. A failed command shows only in its own answer; the loop goes on and
  // the exit code stays 0.
  for (std::string line; std::getline(std::cin, line);) {
    // getline strips only the line feed, so a line ended by CR LF would leave the CR on the last
    // argument.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // endl flushes, so a program at the other end of a pipe can read each answer before it sends
    // its next command.
    std::cout << driver.Run(line).dump() << std::endl;
  }
  return 0;
}

// The final 0 given to setenv keeps a value that the environment already has.
int Run(int argc, char** argv) {
  // Drawing needs no display, even where there is one; the game runs silent of itself.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  CLI::App cli{"Runs the game with no display and no sound device, under the control of commands on stdin.",
               "kelm-play"};
  PlayOptions options;
  cli.add_option("--data-dir", options.data_dir, "The folder for saved progress and settings.ini")->required();
  cli.add_option("--size", options.size, "The size of the picture, WIDTHxHEIGHT in pixels")->capture_default_str();
  cli.add_option("--seed", options.seed, "The seed of the game's generator")->capture_default_str();
  cli.add_option("--set", options.saved, "Writes a saved key before the game starts: KEY=int:5, float:0.5, string:abc");
  cli.add_option("--league-host", options.league_host, "The league server's host");
  cli.add_option("--league-port", options.league_port, "The league server's port")->check(CLI::Range(1, 65535));
  cli.add_option("--league-ca", options.league_ca, "The authority that the league server's certificate is signed by");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& done) {
    // --help arrives as a Success, which is itself a ParseError, so it must be caught first or it
    // would be reported as a mistake.
    return cli.exit(done);
  } catch (const CLI::ParseError& error) {
    std::cerr << "kelm-play: " << error.what() << '\n';
    return error.get_exit_code();
  }
  return Drive(options);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    // Reached by what is thrown after parsing, such as a malformed --set.
    std::cerr << "kelm-play: " << error.what() << '\n';
    return 1;
  }
}
