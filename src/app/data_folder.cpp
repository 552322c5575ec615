/*
 * Settles which folder holds the game's files: a chosen path is created when absent, and without
 * one SDL supplies a per-user folder.
 */
#include "app/data_folder.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <system_error>

namespace app {
namespace {

constexpr const char* kFolderName = "kelm";

std::filesystem::path UserDataFolder() {
  // SDL allocates this string, so SDL_free has to release it.
  const std::unique_ptr<char, decltype(&SDL_free)> path{SDL_GetPrefPath("", kFolderName), SDL_free};
  if (!path) throw std::runtime_error(std::string("there is no data folder for the game: ") + SDL_GetError());
  return path.get();
}

}  // namespace

std::filesystem::path OpenDataFolder(const std::optional<std::filesystem::path>& chosen) {
  if (!chosen) return UserDataFolder();
  std::error_code error;
  // An existing folder makes this return false with no error, so the error code is checked
  // instead.
  std::filesystem::create_directories(*chosen, error);
  if (error || !std::filesystem::is_directory(*chosen)) {
    throw std::runtime_error("can't use " + chosen->string() + " as the data folder" +
                             (error ? ": " + error.message() : ": it is not a folder"));
  }
  return *chosen;
}

}  // namespace app
