#pragma once

#include <filesystem>

namespace gallery {

// Each race venue from its catalog cameras, a truck at each start that the season uses there, as 1280 x 720
// pictures, with the time that each frame took to draw at the highest quality.
void VenueViews(const std::filesystem::path& out);

}  // namespace gallery
