#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "catalogs/vocabulary.h"

// What every screen's pictures are drawn with: the one palette of the game's screens, and SVG written here.
namespace content {

using namespace game;

inline constexpr uint32_t kInk = 0x1d1b26;     // panels and faces
inline constexpr uint32_t kCream = 0xfff4dc;   // text and marks
inline constexpr uint32_t kSignal = 0xe8452c;  // red zones and needles
inline constexpr uint32_t kAmber = 0xf5b32a;   // highlights and buttons
inline constexpr uint32_t kGrass = 0x5cc24a;   // the player's own

// "#rrggbb".
std::string Hex(uint32_t rgb);
// An SVG document of that size round `body`.
std::string Svg(int width, int height, const std::string& body);
// A texture painted from SVG at its first use, at twice its stated size for large screens.
std::shared_ptr<const Texture> FromSvg(std::string svg);

// The panel that the screens' boxes stand on; it keeps its rounded corners however it is stretched.
std::shared_ptr<const Texture> PanelTexture();
// The same panel all but opaque, for a table of many small texts read over a busy scene.
std::shared_ptr<const Texture> SolidPanelTexture();
// The screens' button in white, to be tinted the colour of what it does; it keeps its corners when stretched.
std::shared_ptr<const Texture> TintedButtonTexture();

}  // namespace content
