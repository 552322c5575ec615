#pragma once

#include <memory>
#include <string_view>

#include "catalogs/vocabulary.h"

namespace content::farm_art {

using namespace game;

// The farm hub's pictures, drawn from SVG written here, in the palette of the game's screens.
inline constexpr uint32_t kInk = 0x1d1b26;    // panels
inline constexpr uint32_t kCream = 0xfff4dc;  // text and rims
inline constexpr uint32_t kAmber = 0xf5b32a;  // buttons
inline constexpr uint32_t kGrass = 0x5cc24a;  // the player's own
inline constexpr uint32_t kRust = 0xb5562a;   // the farm's barn red

std::shared_ptr<const Texture> PanelTexture();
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

}  // namespace content::farm_art
