/*
 * Looks a key's name up, first as a single capital letter and then in a small table, and gives no
 * value for other names.
 */
#include "app/key_names.h"

#include <array>
#include <utility>

namespace app {
namespace {

using engine::KeyCode;

constexpr int kLetters = 26;

constexpr std::array<std::pair<std::string_view, KeyCode>, 6> kNamedKeys{{
    {"Up", KeyCode::kUp},
    {"Down", KeyCode::kDown},
    {"Left", KeyCode::kLeft},
    {"Right", KeyCode::kRight},
    {"Space", KeyCode::kSpace},
    {"Backspace", KeyCode::kBackspace},
}};

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] < 'A' + kLetters) {
    // Needs the letter codes to be consecutive: "D" is kA + 3. Lower-case names fall through to
    // the table and find nothing.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::kA) + (name[0] - 'A'));
  }
  for (const auto& [key_name, key] : kNamedKeys) {
    if (key_name == name) return key;
  }
  return std::nullopt;
}

}  // namespace app
