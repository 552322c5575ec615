/*
 * Checks the league schedule, a set of parallel tables indexed by league and then race. The shape
 * comes first, then the rules that tie a race's type to its venue, sled and tug-of-war settings,
 * and last the exact fees, prizes, names and sample races. Venues are looked up in the Terrains
 * catalog, so a change to the start positions there can fail a test here.
 */
#include "catalogs/slib.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogs/terrains.h"
#include "printers.h"

namespace game {
namespace {

// The other tables are measured against the number of league names, so a league added to one table
// alone fails the shape test.
constexpr std::size_t kLeagues = SLib::league_name.size();

TEST(SLib, SixLeaguesOfNineRaces) {
  EXPECT_EQ(kLeagues, 6u);
  // A braced list needs a single element type, so the grids named here must all share one.
  for (const auto* grid :
       {&SLib::race_fee, &SLib::race_prize, &SLib::race_venue, &SLib::race_type, &SLib::tug_dir, &SLib::tug_range}) {
    ASSERT_EQ(grid->size(), kLeagues);
    for (const auto& races : *grid) EXPECT_EQ(races.size(), 9u);
  }
  ASSERT_EQ(SLib::sled_mass.size(), kLeagues);
  EXPECT_EQ(SLib::sled_mass[0].size(), 9u);
  EXPECT_EQ(SLib::league_texture.size(), kLeagues);
  EXPECT_EQ(SLib::season_final_prize.size(), kLeagues);
}

// For every race: a known type, a real venue with a start for that kind of event, and a sled only where one is pulled.
TEST(SLib, EveryRaceCanBeHeld) {
  for (std::size_t l = 0; l < kLeagues; ++l) {
    for (std::size_t r = 0; r < SLib::race_type[l].size(); ++r) {
      SCOPED_TRACE("league " + std::to_string(l) + ", race " + std::to_string(r));
      const int type = SLib::race_type[l][r];
      const int venue = SLib::race_venue[l][r];
      // The bounds are asserted before type and venue serve as indexes. Checking that venue is at
      // least 1 also keeps a negative one from turning into a huge number in the casts.
      ASSERT_GE(type, SLib::RACE_TYPE_PULL);
      ASSERT_LE(type, SLib::RACE_TYPE_HILL);
      ASSERT_GE(venue, 1) << "the farm holds no races";
      ASSERT_LT(static_cast<std::size_t>(venue), Terrains::location.size());
      // The start slot of an event is its race type: 0 pull, 1 tug-of-war, 2 hill climb.
      const auto& starts = Terrains::start_pos[static_cast<std::size_t>(venue)];
      ASSERT_LT(static_cast<std::size_t>(type), starts.size());
      // The zero vector marks an empty slot. Single coordinates may well be zero or negative, as
      // in the tug-of-war start at venue 6 with a height of -11.5.
      EXPECT_NE(starts[static_cast<std::size_t>(type)], Vec3(0)) << "no start at venue " << venue;
      // Holds both ways: a pull must have a mass above zero, and other races must not. The tables
      // use both -1 and -2 for no sled, and either passes.
      EXPECT_EQ(SLib::sled_mass[l][r] > 0, type == SLib::RACE_TYPE_PULL) << "sled mass " << SLib::sled_mass[l][r];
      if (type == SLib::RACE_TYPE_TUG) {
        EXPECT_TRUE(SLib::tug_dir[l][r] == 0 || SLib::tug_dir[l][r] == 2);
        // Direction 0 needs a positive range; for direction 2 the range is left unchecked.
        if (SLib::tug_dir[l][r] == 0) {
          EXPECT_GT(SLib::tug_range[l][r], 0);
        }
      }
    }
  }
}

TEST(SLib, NonPullRacesPerLeague) {
  const int expected[] = {2, 3, 2, 3, 0, 3};
  for (std::size_t l = 0; l < kLeagues; ++l) {
    int non_pull = 0;
    // The comparison adds 1 for each race that isn't a pull. The expected counts sum to 13 of the
    // 54 races, and league 4 holds pulls only.
    for (int type : SLib::race_type[l]) non_pull += type != SLib::RACE_TYPE_PULL;
    EXPECT_EQ(non_pull, expected[l]) << "league " << l;
  }
}

TEST(SLib, OnlyOneTugOfWarHasAnXBoundary) {
  for (std::size_t l = 0; l < kLeagues; ++l) {
    for (std::size_t r = 0; r < 9; ++r) {
      const bool x_boundary = SLib::race_type[l][r] == SLib::RACE_TYPE_TUG && SLib::tug_dir[l][r] == 0;
      // Compared as equal truth values, so the test fails both when league 3, race 6 loses its
      // boundary and when another race gains one.
      EXPECT_EQ(x_boundary, l == 3 && r == 6) << "league " << l << ", race " << r;
    }
  }
  EXPECT_EQ(SLib::tug_range[3][6], 10);
}

TEST(SLib, EveryLeagueChargesAndPaysTheSame) {
  // Indexed by race within the season. The amounts don't rise steadily: race 3 costs 700 after the
  // 1250 of race 2.
  const int fees[] = {500, 1000, 1250, 700, 1100, 1800, 900, 1400, 2500};
  const int prizes[] = {1000, 2000, 3650, 1300, 2400, 2900, 1700, 2100, 5000};
  for (std::size_t l = 0; l < kLeagues; ++l) {
    for (std::size_t r = 0; r < 9; ++r) {
      EXPECT_EQ(SLib::race_fee[l][r], fees[r]) << "league " << l << ", race " << r;
      EXPECT_EQ(SLib::race_prize[l][r], prizes[r]) << "league " << l << ", race " << r;
    }
  }
}

TEST(SLib, Leagues) {
  struct Case {
    std::string_view name, texture;
    int first, second, third;
  };
  // The line break inside a name is part of the stored text and must match as carriage return plus
  // line feed.
  const Case cases[] = {
      {"merrox\r\nopen circuit", "merrox", 40000, 30000, 21000},
      {"omega open\r\nleague", "omega", 45000, 32000, 24000},
      {"q.v.\r\ninvitational", "qv_shafts", 55000, 36000, 28000},
      {"spitfire plugs\r\nthrowndown", "spitfire", 60000, 40000, 30000},
      {"snakecharmer\r\npulling", "snakecharmer", 65000, 45000, 32000},
      {"punjab circuit", "punjab", 76000, 48000, 34000},
  };
  ASSERT_EQ(std::size(cases), kLeagues);
  for (std::size_t l = 0; l < kLeagues; ++l) {
    SCOPED_TRACE("league " + std::to_string(l));
    EXPECT_EQ(SLib::league_name[l], cases[l].name);
    EXPECT_EQ(SLib::league_texture[l], cases[l].texture);
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ(SLib::season_final_prize[l], (std::array{cases[l].first, cases[l].second, cases[l].third}));
  }
}

TEST(SLib, SchedulesOfSingleRaces) {
  struct Case {
    int l, r, venue, type;
    float sled;
    int tug_dir;
  };
  // For example, {1, 4, 7, 2, -2, -1} is league 1, race 4: a hill climb at venue 7, with no sled
  // and no tug direction. The masses are matched exactly, so here -1 and -2 are not
  // interchangeable.
  const Case cases[] = {
      {0, 0, 2, 0, 1600, -1},  {0, 2, 3, 2, -2, -1},    {0, 4, 2, 1, -2, 2},    {0, 8, 1, 0, 2100, -1},
      {1, 4, 7, 2, -2, -1},    {1, 6, 1, 1, -1, 2},     {1, 8, 4, 0, 3200, -1}, {2, 1, 8, 0, 2500, -1},
      {2, 7, 5, 2, -2, -1},    {3, 0, 11, 0, 2700, -1}, {3, 1, 11, 1, -1, 2},   {3, 6, 6, 1, -1, 0},
      {4, 6, 11, 0, 3700, -1}, {4, 8, 1, 0, 4400, -1},  {5, 1, 10, 2, -2, -1},  {5, 2, 2, 0, 4250, -1},
      {5, 5, 1, 1, -1, 2},     {5, 7, 9, 2, -1, -1},    {5, 8, 5, 0, 5000, -1},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE("league " + std::to_string(x.l) + ", race " + std::to_string(x.r));
    EXPECT_EQ(SLib::race_venue[x.l][x.r], x.venue);
    EXPECT_EQ(SLib::race_type[x.l][x.r], x.type);
    EXPECT_EQ(SLib::sled_mass[x.l][x.r], x.sled);
    EXPECT_EQ(SLib::tug_dir[x.l][x.r], x.tug_dir);
  }
}

}  // namespace
}  // namespace game
