#pragma once

#include <memory>
#include <string_view>

#include "catalogs/vocabulary.h"
#include "content/screens/screen_kit.h"

namespace content::farm_art {

using namespace game;

// The farm hub's pictures, drawn from SVG written here, in the palette of the game's screens.
std::shared_ptr<const Texture> ButtonTexture();
// Three bars: the folded main menu.
std::shared_ptr<const Texture> MenuIconTexture();
// The four main buttons' icons: a spanner, a key tag, a calendar page and a weight sled.
std::shared_ptr<const Texture> GarageIconTexture();
std::shared_ptr<const Texture> StoreIconTexture();
std::shared_ptr<const Texture> SeasonIconTexture();
std::shared_ptr<const Texture> PracticeIconTexture();
// A career card: 0 rookie, 1 pro, 2 legend.
std::shared_ptr<const Texture> CardTexture(int card);
// A cross in a ring: the big info panel closes at a touch, and this says where a thumb would look for it.
std::shared_ptr<const Texture> CloseMarkTexture();

}  // namespace content::farm_art
