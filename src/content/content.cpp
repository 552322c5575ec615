/*
 * Registers the resources kind by kind; only the pictures need the assets path.
 */
#include "content/content.h"

namespace content {

void AddResources(Resources& resources, const std::filesystem::path& assets) {
  AddPictures(resources, assets);
  AddSurfaces(resources);
  AddModels(resources);
  AddSounds(resources);
}

}  // namespace content
