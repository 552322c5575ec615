#pragma once

#include <string>
#include <string_view>

namespace content::emblems {

// SVG drawings that show what their name says, to be laid over a badge's ground. A name without a drawing of its
// own gives an empty string.

// On a 128 x 128 round badge centred at (64, 64), inside a radius of about 50.
std::string TeamEmblem(std::string_view logo);
// On a 160 x 180 shield, in the box from (40, 24) to (120, 104).
std::string LeagueEmblem(std::string_view league_texture);
// On a 192 x 128 picture whose ground starts at y 96: the venue's landmark against its sky.
std::string VenueLandmark(std::string_view venue_texture);

}  // namespace content::emblems
