#pragma once

// The six skins of the weight sled, one per league; skin 0 outside a season.

#include <array>
#include <string_view>

#include "catalogs/table.h"

namespace game {

namespace catalog_rows {

struct Sled {
  int s;
  std::string_view sled_string, sled_texture;
  Vec3 sledweight_pos;
};

inline constexpr auto kSleds = std::to_array<Sled>({
    {0, "sled", "greensled", {0, 0.66, -6.55}},
    {1, "sled", "sled_orange", {0, 0.66, -6.55}},
    {2, "sled", "sled_purple", {0, 0.66, -6.55}},
    {3, "sled", "sled_red", {0, 0.66, -6.55}},
    {4, "sled", "sled_yellow", {0, 0.66, -6.55}},
    {5, "sled", "sled_black", {0, 0.66, -6.55}},
});

template <typename T>
constexpr std::array<T, 6> SledColumn(T Sled::*column) {
  return ByIndex<6>(kSleds, &Sled::s, column);
}

}  // namespace catalog_rows

struct Sleds {
  // Sled model under "Prefab/".
  static constexpr std::array<std::string_view, 6> sled_string =
      catalog_rows::SledColumn(&catalog_rows::Sled::sled_string);
  // Texture under "Textures/" of the sled and its weight box, with "_nm" appended for the normal map.
  static constexpr std::array<std::string_view, 6> sled_texture =
      catalog_rows::SledColumn(&catalog_rows::Sled::sled_texture);
  // Where the weight box starts on the sled.
  static constexpr std::array<Vec3, 6> sledweight_pos = catalog_rows::SledColumn(&catalog_rows::Sled::sledweight_pos);
};

}  // namespace game
