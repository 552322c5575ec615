#pragma once

#include <memory>
#include <string_view>

#include "catalogs/vocabulary.h"
#include "content/screens/screen_kit.h"

namespace content::season_art {

using namespace game;

// Makes the season's pictures known by path: the 28 team logos, the six league badges, the three trophies, the mud
// flake and a picture of each venue.
void AddSeasonPictures(Resources& resources);

std::shared_ptr<const Texture> PanelTexture();
std::shared_ptr<const Texture> ButtonTexture();
// A ring round a chosen logo.
std::shared_ptr<const Texture> MarkerTexture();

}  // namespace content::season_art
