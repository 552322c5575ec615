#pragma once

#include <memory>
#include <string_view>

#include "catalogs/vocabulary.h"

namespace content::season_art {

using namespace game;

// The season screens' colours.
inline constexpr uint32_t kInk = 0x1d1b26;    // panels
inline constexpr uint32_t kCream = 0xfff4dc;  // text
inline constexpr uint32_t kAmber = 0xf5b32a;  // buttons
inline constexpr uint32_t kGrass = 0x5cc24a;  // the player's own

// Makes the season's pictures known by path: the 28 team logos, the six league badges, the three trophies, the mud
// flake and a picture of each venue.
void AddSeasonPictures(Resources& resources);

std::shared_ptr<const Texture> PanelTexture();
std::shared_ptr<const Texture> ButtonTexture();
// A ring round a chosen logo.
std::shared_ptr<const Texture> MarkerTexture();

}  // namespace content::season_art
