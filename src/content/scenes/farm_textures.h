#pragma once

#include <string>
#include <string_view>

#include "catalogs/vocabulary.h"

namespace content::scenes {

using namespace game;

// The farm's pictures, by path. The farm buildings share one atlas of 4 x 4 tiles.
inline constexpr std::string_view kFarmAtlas = "Textures/farm/atlas";
inline constexpr std::string_view kFarmProps = "Textures/farm/props";  // a palette for the kit's models
inline constexpr std::string_view kFarmGrass = "Textures/farm/grass";
inline constexpr std::string_view kFarmRoad = "Textures/farm/road";
inline constexpr std::string_view kFarmStubble = "Textures/farm/stubble";
inline constexpr std::string_view kFarmWater = "Textures/farm/water";
inline constexpr std::string_view kFarmHills = "Textures/farm/hills";
inline constexpr std::string_view kShopFloor = "Textures/farm/shop_floor";  // the garage's painted concrete
inline constexpr std::string_view kShopWall = "Textures/farm/shop_wall";    // its pegboard lining
// The showroom's polished tiles, once over its whole floor, with the glass walls and their posts mirrored in them.
inline constexpr std::string_view kShowroomTiles = "Textures/farm/showroom_floor";

// A zone's sign board, and a distance board of the practice lane.
std::string SignTexture(std::string_view word);
std::string BoardTexture(int feet);

// Each with a normal map at the same path followed by "_nm".
void AddFarmTextures(Resources& resources);

}  // namespace content::scenes
