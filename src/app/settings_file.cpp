/*
 * Reads the settings file into game::Settings, starting from the defaults and changing only the
 * keys that are named. ParseSettings() walks the lines, ParseLine() splits each one and Setters()
 * picks the function that checks and stores the value. Problems travel up as exceptions, and each
 * level adds what it knows: the key, then the source and line number.
 */
#include "app/settings_file.h"

#include <fmt/core.h>

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace app {
namespace {

constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

using Setter = std::function<void(game::Settings&, std::string_view value)>;

// Gives a view into the same text, so the text must outlive it. '\r' is among the blanks so that
// files with Windows line ends read the same.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// A value may be put in double quotes, to keep blanks at its ends.
std::string_view Unquote(std::string_view value) {
  // A lone quote mark is kept, since one character can't be a pair; two with nothing between them
  // give an empty value.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

void SetPort(game::Settings& settings, std::string_view value) {
  int port = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
  // Refuses empty text, trailing characters such as "80a", and numbers too large for an int, which
  // from_chars reports as an error. The setting is written only after all checks pass.
  if (error != std::errc{} || end != value.data() + value.size() || port < kLowestPort || port > kHighestPort) {
    throw std::invalid_argument(fmt::format("must be a whole number from {} to {}", kLowestPort, kHighestPort));
  }
  settings.league_port = port;
}

void SetHost(game::Settings& settings, std::string_view value) {
  // An empty host passes, and is what makes LocalLeague start the game's own league.
  if (value.find_first_of(" \t/:") != std::string_view::npos) {
    throw std::invalid_argument("must be a host name or address, with no scheme, port or path");
  }
  settings.league_host = value;
}

void SetStorePage(game::Settings& settings, std::string_view value) {
  if (!value.empty() && !value.starts_with("https://") && !value.starts_with("http://")) {
    throw std::invalid_argument("must be an http or https address");
  }
  settings.store_page = value;
}

const std::map<std::string, Setter, std::less<>>& Setters() {
  // Built once, on first use. std::less<> lets find() take a string_view without making a string,
  // and the map's order lists the known keys alphabetically in the error message.
  static const std::map<std::string, Setter, std::less<>> setters{
      {"league_host", SetHost},
      {"league_port", SetPort},
      {"league_ca_file", [](game::Settings& settings, std::string_view value) { settings.league_ca_file = value; }},
      {"store_page", SetStorePage},
      {"analytics_key", [](game::Settings& settings, std::string_view value) { settings.analytics_key = value; }},
  };
  return setters;
}

void ParseLine(game::Settings& settings, std::string_view line) {
  // Only the first '=' splits, so "analytics_key = a=b" stores "a=b".
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) {
    throw std::invalid_argument(fmt::format("expected \"key = value\", not \"{}\"", line));
  }
  const std::string_view key = Trim(line.substr(0, equals));
  const auto setter = Setters().find(key);
  if (setter == Setters().end()) {
    std::string known;
    for (const auto& [name, set] : Setters()) known += (known.empty() ? "" : ", ") + name;
    throw std::invalid_argument(fmt::format("unknown key \"{}\" (the keys are {})", key, known));
  }
  try {
    // Blanks go before the quotes do, so blanks inside the quotes survive.
    setter->second(settings, Unquote(Trim(line.substr(equals + 1))));
  } catch (const std::invalid_argument& error) {
    // Puts the key in front, as in "league_port must be a whole number from 1 to 65535".
    throw std::invalid_argument(fmt::format("{} {}", key, error.what()));
  }
}

}  // namespace

game::Settings ParseSettings(std::string_view text, std::string_view source) {
  game::Settings settings;
  std::istringstream lines{std::string(text)};
  std::string line;
  // The number goes up for skipped lines too, so it matches what an editor shows. When a key
  // appears twice, the later line wins.
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string_view content = Trim(line);
    // '#' counts only at the start of a line; after a value it is part of that value.
    if (content.empty() || content.front() == '#') continue;
    try {
      ParseLine(settings, content);
    } catch (const std::invalid_argument& error) {
      throw SettingsError(fmt::format("{}:{}: {}", source, number, error.what()));
    }
  }
  return settings;
}

game::Settings ReadSettingsFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  std::ifstream stream(file, std::ios::binary);
  // A folder of this name may open as a stream on some systems, so the file type is checked too.
  if (!std::filesystem::is_regular_file(file, error) || !stream)
    throw SettingsError(fmt::format("{}: can't be read", file.string()));
  std::ostringstream text;
  // An empty file inserts nothing and sets the stream's fail bit, but str() is still empty and
  // gives the defaults.
  text << stream.rdbuf();
  return ParseSettings(text.str(), file.string());
}

}  // namespace app
