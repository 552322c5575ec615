#include "truck/player_gauges.h"

#include <gtest/gtest.h>

#include "fake_host.h"

namespace game {
namespace {

// An engine that overheats and blows reports to the bars and the repair offer only from the truck the player drives;
// the tug-of-war draw may put the player in slot 1.
TEST(PlayerGaugesTest, OnlyTheTruckThePlayerDrivesMovesTheBarsOrOpensTheRepairOffer) {
  struct Case {
    int me;
    TruckRole role;
    bool shown;
  };
  for (const Case& c :
       {Case{0, {.number = 0}, true}, Case{0, {.number = 1}, false}, Case{1, {.number = 1}, true},
        Case{1, {.number = 0}, false}, Case{1, {.number = 0, .is_main = true}, true},
        Case{1, {.number = 0, .has_fork = true}, true}, Case{0, {.number = 0, .is_store = true}, false}}) {
    SCOPED_TRACE(::testing::Message() << "me " << c.me << " slot " << c.role.number << " main " << c.role.is_main
                                      << " fork " << c.role.has_fork << " store " << c.role.is_store);
    FakeHost host;
    host.me = c.me;
    PlayerGauges gauges(host, c.role);
    gauges.SetDamageBg(0.5f);
    gauges.SetDamage(0.5f, true);
    gauges.SetRepair(400, 7600, true);
    EXPECT_EQ(host.damage_bg.size(), c.shown ? 1u : 0u);
    EXPECT_EQ(host.damage.size(), c.shown ? 1u : 0u);
    ASSERT_EQ(host.repairs.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(host.repairs[0].repair, 400);
    }
  }
}

}  // namespace
}  // namespace game
