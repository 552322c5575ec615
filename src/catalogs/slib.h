#pragma once

// The league schedule: six leagues of nine races each, with their venues, race types, fees, prizes, sled masses and
// tug-of-war boundaries. Money is in whole dollars.

#include <array>
#include <string_view>

#include "catalogs/table.h"

namespace game {

// One entry per league.
template <typename T>
using PerLeague = std::array<T, 6>;

// One entry per race of a league's season, indexed [league][race].
template <typename T>
using PerRace = Grid<T, 6, 9>;

namespace catalog_rows {

struct League {
  int l;
  std::string_view league_name, league_texture;
  std::array<int, 3> season_final_prize;  // 1st, 2nd, 3rd
};

inline constexpr auto kLeagues = std::to_array<League>({
    {0, "merrox\r\nopen circuit", "merrox", {40000, 30000, 21000}},
    {1, "omega open\r\nleague", "omega", {45000, 32000, 24000}},
    {2, "q.v.\r\ninvitational", "qv_shafts", {55000, 36000, 28000}},
    {3, "spitfire plugs\r\nthrowndown", "spitfire", {60000, 40000, 30000}},
    {4, "snakecharmer\r\npulling", "snakecharmer", {65000, 45000, 32000}},
    {5, "punjab circuit", "punjab", {76000, 48000, 34000}},
});

// Every league charges the same fees and pays the same prizes.
inline constexpr std::array<int, 9> kRaceFees = {500, 1000, 1250, 700, 1100, 1800, 900, 1400, 2500};
inline constexpr std::array<int, 9> kRacePrizes = {1000, 2000, 3650, 1300, 2400, 2900, 1700, 2100, 5000};

constexpr PerRace<int> EveryLeague(const std::array<int, 9>& races) {
  PerRace<int> table{};
  table.fill(races);
  return table;
}

}  // namespace catalog_rows

struct SLib {
  static constexpr int RACE_TYPE_PULL = 0;  // a sled pull
  static constexpr int RACE_TYPE_TUG = 1;   // a tug-of-war tournament
  static constexpr int RACE_TYPE_HILL = 2;  // a hill climb

  // Two lines separated by CR LF, but for the last league.
  static constexpr PerLeague<std::string_view> league_name =
      catalog_rows::ByIndex<6>(catalog_rows::kLeagues, &catalog_rows::League::l, &catalog_rows::League::league_name);
  // Icon under "Textures/leagues/".
  static constexpr PerLeague<std::string_view> league_texture =
      catalog_rows::ByIndex<6>(catalog_rows::kLeagues, &catalog_rows::League::l, &catalog_rows::League::league_texture);
  // Season prize by final place 0, 1, 2.
  static constexpr PerLeague<std::array<int, 3>> season_final_prize = catalog_rows::ByIndex<6>(
      catalog_rows::kLeagues, &catalog_rows::League::l, &catalog_rows::League::season_final_prize);

  static constexpr PerRace<int> race_fee = catalog_rows::EveryLeague(catalog_rows::kRaceFees);
  static constexpr PerRace<int> race_prize = catalog_rows::EveryLeague(catalog_rows::kRacePrizes);

  // Venue 1..11 of the venue catalog.
  static constexpr PerRace<int> race_venue = {{
      {2, 2, 3, 6, 2, 6, 2, 4, 1},
      {5, 6, 5, 4, 7, 2, 1, 1, 4},
      {1, 8, 2, 4, 3, 5, 6, 5, 8},
      {11, 11, 2, 1, 4, 6, 6, 6, 5},
      {2, 1, 4, 5, 6, 8, 11, 6, 1},
      {6, 10, 2, 8, 1, 1, 4, 9, 5},
  }};

  static constexpr PerRace<int> race_type = {{
      {0, 0, 2, 0, 1, 0, 0, 0, 0},
      {0, 0, 2, 0, 2, 0, 1, 0, 0},
      {0, 0, 0, 0, 2, 0, 0, 2, 0},
      {0, 1, 0, 0, 0, 2, 1, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 2, 0, 0, 0, 1, 0, 2, 0},
  }};

  // Sled of a pull race, in physics mass units; tug-of-war and hill-climb races hold a negative placeholder.
  static constexpr PerRace<float> sled_mass = {{
      {1600, 1700, -2, 1800, -2, 1850, 1900, 2000, 2100},
      {2200, 2400, -2, 2600, -2, 2700, -1, 2800, 3200},
      {2400, 2500, 2900, 3200, -1, 3100, 3400, -2, 3500},
      {2700, -1, 3000, 3200, 3500, -2, -1, 3700, 3900},
      {3100, 3200, 3300, 3400, 3500, 3600, 3700, 4000, 4400},
      {4000, -2, 4250, 4500, 4600, -1, 4700, -1, 5000},
  }};

  // Axis of the tug-of-war boundary from the venue's tug-of-war start: 0 along x at tug_range, 2 along z at 10, any
  // other value no boundary.
  static constexpr PerRace<int> tug_dir = {{
      {-1, -1, -1, -1, 2, -1, -1, -1, -1},
      {2, -1, -1, -1, -1, -1, 2, -1, -1},
      {2, -1, -1, -1, -1, -1, -1, -1, -1},
      {-1, 2, -1, -1, -1, -1, 0, -1, -1},
      {-1, -1, -1, -1, -1, -1, -1, -1, -1},
      {-1, -1, -1, -1, -1, 2, -1, -1, -1},
  }};

  static constexpr PerRace<int> tug_range = {{
      {-1, -1, -1, -1, 10, -1, -1, -1, -1},
      {10, -1, -1, -1, -1, -1, 10, -1, -1},
      {10, -1, -1, -1, 10, 10, -1, -1, -1},
      {-1, 10, -1, -1, -1, -1, 10, -1, -1},
      {-1, -1, -1, -1, -1, -1, -1, -1, -1},
      {-1, -1, -1, -1, -1, -1, 10, -1, -1},
  }};
};

}  // namespace game
