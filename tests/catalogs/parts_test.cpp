/*
 * Pins the tuning part, wheel and sled catalogs to known contents, so that an accidental edit of a
 * table fails a check. The tests read the static tables directly through group and part, rim, tire
 * or skin indexes; they share no state and may run in any order. Shapes are asserted before the
 * tables are indexed, then come rules that link several columns, then exact values of single
 * entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogs/plib.h"
#include "catalogs/sleds.h"
#include "catalogs/slib.h"
#include "catalogs/wheels.h"
#include "printers.h"

namespace game {
namespace {

TEST(PLib, TwoGroupsOfFiveParts) {
  ASSERT_EQ(PLib::parts_name.size(), 2u);
  for (std::size_t g = 0; g < 2; ++g) {
    ASSERT_EQ(PLib::parts_name[g].size(), 5u);
    for (std::size_t p = 0; p < 5; ++p) {
      // The checks below carry no message of their own, so the trace is what names the group and
      // part in a failure.
      SCOPED_TRACE("part " + std::to_string(g) + ", " + std::to_string(p));
      EXPECT_FALSE(PLib::parts_string[g][p].empty());
      EXPECT_FALSE(PLib::parts_name[g][p].empty());
      EXPECT_FALSE(PLib::parts_desc[g][p].empty());
      EXPECT_GT(PLib::parts_cost[g][p], 0);
    }
  }
}

TEST(PLib, WhatEachPartDoes) {
  struct Case {
    int g, p;
    bool turbo, more_torque, cooler;
  };
  const Case cases[] = {
      {0, 0, true, true, false},  {0, 1, false, false, true}, {0, 2, false, false, true}, {0, 3, true, true, false},
      {0, 4, true, true, false},  {1, 0, false, true, false}, {1, 1, false, true, true},  {1, 2, false, true, true},
      {1, 3, false, true, false}, {1, 4, false, true, false},
  };
  // Each flag is checked in both directions, and turbo must agree between GivesTurbo and a
  // positive boost. Cooler means a temperature bonus below zero: part 0, 4 adds 0.0004 and so
  // counts as not cooler.
  for (const Case& x : cases) {
    SCOPED_TRACE("part " + std::to_string(x.g) + ", " + std::to_string(x.p));
    EXPECT_EQ(PLib::GivesTurbo(x.g, x.p), x.turbo);
    EXPECT_EQ(PLib::parts_boost_max[x.g][x.p] > 0, x.turbo);
    EXPECT_EQ(PLib::parts_bonus_hp[x.g][x.p] > 0, x.more_torque);
    EXPECT_EQ(PLib::parts_bonus_temp[x.g][x.p] < 0, x.cooler);
  }
  // The blow-off valve and the wastegate also spare the engine.
  EXPECT_LT(PLib::parts_bonus_damage[0][1], 0);
  EXPECT_LT(PLib::parts_bonus_damage[0][2], 0);
}

TEST(PLib, TheBiggestTurboSetsTheBoostLimit) {
  // Twin and triple turbo bought: the limit is the higher of the two, not their sum.
  EXPECT_EQ(std::max(PLib::parts_boost_max[0][3], PLib::parts_boost_max[0][4]), 0.3f);
  // With entry 3 pinned at 0.2, the maximum of 0.3 above can only come from entry 4; a sum would
  // give 0.5.
  EXPECT_EQ(PLib::parts_boost_max[0][0], 0.1f);
  EXPECT_EQ(PLib::parts_boost_max[0][3], 0.2f);
}

TEST(PLib, SingleParts) {
  EXPECT_EQ(PLib::parts_name[0][1], "Blow Off");
  EXPECT_EQ(PLib::parts_string[1][0], "air_filter");
  EXPECT_EQ(PLib::parts_name[1][4], "Fuel Map");
  // The key in parts_string needn't resemble the name on show: "chip" belongs to "Fuel Map".
  EXPECT_EQ(PLib::parts_string[1][4], "chip");
  EXPECT_EQ(PLib::parts_desc[0][3], "Improved power form forced induction.");
  EXPECT_EQ(PLib::parts_desc[1][2], "Better intake flow");
  EXPECT_EQ(PLib::parts_cost[0][4], 64000);
  EXPECT_EQ(PLib::parts_cost[1][2], 5500);
  EXPECT_EQ(PLib::parts_bonus_hp[0][4], 18750);
  EXPECT_EQ(PLib::parts_bonus_hp[1][0], 150);
  EXPECT_EQ(PLib::parts_bonus_temp[0][4], 0.0004f);
  EXPECT_EQ(PLib::parts_bonus_damage[1][1], -0.0001f);
}

TEST(Wheels, RimsAndTires) {
  ASSERT_EQ(Wheels::rim_string.size(), 7u);
  ASSERT_EQ(Wheels::rim_texture.size(), 7u);
  // Rim types 3, 4 and 5 reuse the models of 0, 1 and 2 with textures of their own.
  for (std::size_t r = 0; r < 7; ++r) {
    // The remainder gives 0, 1, 2, 0, 1, 2 for types 0 to 5. Type 6 would come out as 0, so it is
    // set to model 2 by hand.
    const std::size_t model = r == 6 ? 2 : r % 3;
    EXPECT_EQ(Wheels::rim_string[r], "rim_" + std::to_string(model)) << "rim type " << r;
    EXPECT_EQ(Wheels::rim_texture[r], "rim_" + std::to_string(r)) << "rim type " << r;
  }
  ASSERT_EQ(Wheels::tire_string.size(), 2u);
  EXPECT_EQ(Wheels::tire_string[1], "tire_1");
  EXPECT_EQ(Wheels::tire_texture[0], "tire_0");
}

TEST(Wheels, FrictionCurves) {
  struct Case {
    const char* what;
    // Indexed by tire type. Both types share their slips and differ in the values alone.
    std::array<float, 2> got, want;
  };
  const Case cases[] = {
      {"forward extremum slip", Wheels::tire_fe_slip, {0.4f, 0.4f}},
      {"forward extremum value", Wheels::tire_fe_value, {2, 1}},
      {"forward asymptote slip", Wheels::tire_fa_slip, {0.8f, 0.8f}},
      {"forward asymptote value", Wheels::tire_fa_value, {10.5f, 0.5f}},
      {"sideways extremum slip", Wheels::tire_se_slip, {0.2f, 0.2f}},
      {"sideways extremum value", Wheels::tire_se_value, {2, 1}},
      {"sideways asymptote slip", Wheels::tire_sa_slip, {0.5f, 0.5f}},
      {"sideways asymptote value", Wheels::tire_sa_value, {10.75f, 0.75f}},
  };
  for (const Case& x : cases) EXPECT_EQ(x.got, x.want) << x.what;
}

TEST(Sleds, OneSkinPerLeague) {
  ASSERT_EQ(Sleds::sled_string.size(), SLib::league_name.size());
  // Listed in full because the first name breaks the pattern of the rest. The loop indexes this by
  // skin, so a further league needs an entry here too.
  const char* textures[] = {"greensled", "sled_orange", "sled_purple", "sled_red", "sled_yellow", "sled_black"};
  for (std::size_t s = 0; s < Sleds::sled_string.size(); ++s) {
    SCOPED_TRACE("skin " + std::to_string(s));
    EXPECT_EQ(Sleds::sled_string[s], "sled");
    EXPECT_EQ(Sleds::sled_texture[s], textures[s]);
    EXPECT_EQ(Sleds::sledweight_pos[s], Vec3(0, 0.66f, -6.55f));
  }
}

}  // namespace
}  // namespace game
