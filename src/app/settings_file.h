#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "controller/settings.h"

namespace app {

// The optional settings file in the data folder: one `key = value` a line, blank lines and lines that start with '#'
// left out.
inline constexpr std::string_view kSettingsFileName = "settings.ini";

// A line that can't be read. Its message is one line that names the file, the line number and what is wrong.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `source` names the text in messages. Throws SettingsError.
game::Settings ParseSettings(std::string_view text, std::string_view source);

// The defaults when there is no such file. Throws SettingsError, also when the file is there but can't be read.
game::Settings ReadSettingsFile(const std::filesystem::path& file);

}  // namespace app
