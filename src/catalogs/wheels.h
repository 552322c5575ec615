#pragma once

// Rim types 0..6 and tire types 0..1, chosen per axle by the truck catalog. Models load at the resource root;
// textures are under "Textures/wheels_tires/", with "_nm" appended for their normal maps.

#include <array>
#include <string_view>

#include "catalogs/table.h"

namespace game {

namespace catalog_rows {

struct Rim {
  int r;
  std::string_view rim_string, rim_texture;
};

inline constexpr auto kRims = std::to_array<Rim>({
    {0, "rim_0", "rim_0"},
    {1, "rim_1", "rim_1"},
    {2, "rim_2", "rim_2"},
    {3, "rim_0", "rim_3"},
    {4, "rim_1", "rim_4"},
    {5, "rim_2", "rim_5"},
    {6, "rim_2", "rim_6"},
});

// Friction curves: extremum slip and value, then asymptote slip and value; the values scale with the tyre's life.
struct Tire {
  int t;
  std::string_view tire_string, tire_texture;
  float tire_fe_slip, tire_fe_value, tire_fa_slip, tire_fa_value;  // forward
  float tire_se_slip, tire_se_value, tire_sa_slip, tire_sa_value;  // sideways
};

inline constexpr auto kTires = std::to_array<Tire>({
    {0, "tire_0", "tire_0", 0.4, 2, 0.8, 10.5, 0.2, 2, 0.5, 10.75},
    {1, "tire_1", "tire_1", 0.4, 1, 0.8, 0.5, 0.2, 1, 0.5, 0.75},
});

template <typename T>
constexpr std::array<T, 7> RimColumn(T Rim::*column) {
  return ByIndex<7>(kRims, &Rim::r, column);
}

template <typename T>
constexpr std::array<T, 2> TireColumn(T Tire::*column) {
  return ByIndex<2>(kTires, &Tire::t, column);
}

}  // namespace catalog_rows

struct Wheels {
  // Rim model; the weight sled's wheels use entry 0 as model and as texture under "Textures/".
  static constexpr std::array<std::string_view, 7> rim_string = catalog_rows::RimColumn(&catalog_rows::Rim::rim_string);
  static constexpr std::array<std::string_view, 7> rim_texture =
      catalog_rows::RimColumn(&catalog_rows::Rim::rim_texture);

  // Tyre model; a dual wheel loads it twice.
  static constexpr std::array<std::string_view, 2> tire_string =
      catalog_rows::TireColumn(&catalog_rows::Tire::tire_string);
  static constexpr std::array<std::string_view, 2> tire_texture =
      catalog_rows::TireColumn(&catalog_rows::Tire::tire_texture);
  static constexpr std::array<float, 2> tire_fe_slip = catalog_rows::TireColumn(&catalog_rows::Tire::tire_fe_slip);
  static constexpr std::array<float, 2> tire_fe_value = catalog_rows::TireColumn(&catalog_rows::Tire::tire_fe_value);
  static constexpr std::array<float, 2> tire_fa_slip = catalog_rows::TireColumn(&catalog_rows::Tire::tire_fa_slip);
  static constexpr std::array<float, 2> tire_fa_value = catalog_rows::TireColumn(&catalog_rows::Tire::tire_fa_value);
  static constexpr std::array<float, 2> tire_se_slip = catalog_rows::TireColumn(&catalog_rows::Tire::tire_se_slip);
  static constexpr std::array<float, 2> tire_se_value = catalog_rows::TireColumn(&catalog_rows::Tire::tire_se_value);
  static constexpr std::array<float, 2> tire_sa_slip = catalog_rows::TireColumn(&catalog_rows::Tire::tire_sa_slip);
  static constexpr std::array<float, 2> tire_sa_value = catalog_rows::TireColumn(&catalog_rows::Tire::tire_sa_value);
};

}  // namespace game
