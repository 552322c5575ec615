#pragma once

// The engine parts that the garage sells, indexed [group][part]: group 0 forced induction, group 1 air flow.

#include <array>
#include <string_view>

#include "catalogs/table.h"

namespace game {

// One entry per engine part, indexed [group][part].
template <typename T>
using PerPart = Grid<T, 2, 5>;

namespace catalog_rows {

struct Part {
  int g, p;
  std::string_view parts_string, parts_name, parts_desc;
  int parts_cost, parts_bonus_hp;
  float parts_bonus_temp, parts_bonus_damage, parts_boost_max;
  bool turbo;  // a turbocharger, which gives the truck its turbo
};

inline constexpr auto kParts = std::to_array<Part>({
    {0, 0, "turbo", "Turbo", "Entry level forced induction.", 12000, 5000, 0.0001, 0.0001, 0.1, true},
    {0, 1, "bov", "Blow Off", "Prevent damage from excess surge.", 5000, 0, -0.0001, -0.0002, 0, false},
    {0, 2, "wastegate", "Wastegate", "Keeps boost pressure to set value.", 6000, 0, -0.0002, -0.0002, 0, false},
    {0, 3, "twinturbo", "Twin Turbo", "Improved power form forced induction.", 25000, 9000, 0.0002, 0.0002, 0.2, true},
    {0, 4, "tripleturbo", "Triple Turbo", "Insane turbo power.", 64000, 18750, 0.0004, 0.0004, 0.3, true},
    {1, 0, "air_filter", "Air Filter", "Simple intake flow", 3000, 150, 0.0001, 0.0001, 0, false},
    {1, 1, "header", "Header", "Better exhaust flow", 4000, 200, -0.0002, -0.0001, 0, false},
    {1, 2, "intake", "Intake", "Better intake flow", 5500, 300, -0.0002, -0.0002, 0, false},
    {1, 3, "injector", "Injectors", "Improve fuel delivery", 6000, 1000, 0.0002, 0.0002, 0, false},
    {1, 4, "chip", "Fuel Map", "Improved fuel mapping", 8000, 1000, 0.0004, 0.0004, 0, false},
});

template <typename T>
constexpr PerPart<T> PartColumn(T Part::*column) {
  return ByCell<2, 5>(kParts, &Part::g, &Part::p, column);
}

}  // namespace catalog_rows

struct PLib {
  // Icon under "Textures/parts/".
  static constexpr PerPart<std::string_view> parts_string = catalog_rows::PartColumn(&catalog_rows::Part::parts_string);
  static constexpr PerPart<std::string_view> parts_name = catalog_rows::PartColumn(&catalog_rows::Part::parts_name);
  static constexpr PerPart<std::string_view> parts_desc = catalog_rows::PartColumn(&catalog_rows::Part::parts_desc);
  static constexpr PerPart<int> parts_cost = catalog_rows::PartColumn(&catalog_rows::Part::parts_cost);
  // Motor torque added when bought.
  static constexpr PerPart<int> parts_bonus_hp = catalog_rows::PartColumn(&catalog_rows::Part::parts_bonus_hp);
  // Added to the engine heating rate, and to the damage rate, when bought.
  static constexpr PerPart<float> parts_bonus_temp = catalog_rows::PartColumn(&catalog_rows::Part::parts_bonus_temp);
  static constexpr PerPart<float> parts_bonus_damage =
      catalog_rows::PartColumn(&catalog_rows::Part::parts_bonus_damage);
  // Turbo boost limit; a truck takes the highest among its bought parts.
  static constexpr PerPart<float> parts_boost_max = catalog_rows::PartColumn(&catalog_rows::Part::parts_boost_max);

  // Whether part (g, p) is a turbocharger: a truck with one bought has a turbo.
  static constexpr bool GivesTurbo(int g, int p) { return kTurbo[g][p]; }

 private:
  static constexpr PerPart<bool> kTurbo = catalog_rows::PartColumn(&catalog_rows::Part::turbo);
};

}  // namespace game
