/*
 * Looks for the assets folder from the executable's own folder upwards, finding the executable
 * through Linux's /proc; the root folder itself is not tried.
 */
#include "engine/base/assets.h"

#include <stdexcept>

namespace engine {

std::filesystem::path FindAssets() {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  for (auto folder = program.parent_path(); folder != folder.root_path(); folder = folder.parent_path()) {
    if (std::filesystem::is_directory(folder / "assets")) return folder / "assets";
  }
  throw std::runtime_error("there is no assets folder above " + program.string());
}

}  // namespace engine
