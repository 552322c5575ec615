/*
 * Spawns trucks, a sled and chains into a practice game and checks their positions, angles, names
 * and parents. The pull and tug-of-war tests open a season and set the venue first, because the
 * expected sled texture is the league and the tug-of-war trucks stand at the venue's start.
 * Results are then read back from the game's slots, from the fixture or from the store's own row.
 */
#include "events/spawners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "career/career.h"
#include "career/season_screen.h"
#include "catalogs/terrains.h"
#include "engine/physics/joint.h"
#include "league/league.h"
#include "practice_fixture.h"

namespace game {
namespace {

using testing::PracticeGame;

constexpr float kDegrees = 0.01f;

// The difference is folded into -180 to 180 degrees first, so -20 seen against 340 wanted gives 0
// and passes.
void ExpectAngles(Vec3 seen, Vec3 wanted) {
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(std::remainder(seen[k] - wanted[k], 360.0f), 0, kDegrees);
  }
}

void OpenSeason(kelm& game, int league, int race) {
  game.season_screen->season = std::make_unique<Season>(game.GetEngine().prefs, *game.career, *game.league);
  game.season_screen->season->league = league;
  game.season_screen->season->this_race = race;
}

TEST(Spawners, APullTruckStartsAtTheVenueAndAPracticeTruckOnTheFarmTrackWithTheSeasonsSled) {
  PracticeGame farm;
  kelm& game = *farm.game;
  constexpr int kLeague = 2, kRace = 0, kVenue = 1;  // a pull down a course along z
  OpenSeason(game, kLeague, kRace);
  game.venue = kVenue;
  // Entry 0 of a venue's starts serves the pull; the tug-of-war test below reads entry 1.
  const Vec3 pos = Terrains::start_pos[kVenue][0], rot = Terrains::start_rot[kVenue][0];

  game.spawners->CreatePullVehicle(game.me, pos, rot, kelm::STATE_PULL);
  const vehicle* truck = farm.truck();
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->root->name, "tractor_go");
  EXPECT_EQ(game.sled_go->name, "sled_go");
  for (const Object* placed : {truck->root.Get(), game.sled_go.Get()}) {
    EXPECT_EQ(placed->Position(), pos);
    ExpectAngles(placed->EulerAngles(), rot);
  }
  EXPECT_EQ(truck->sled_home, pos);
  EXPECT_EQ(truck->base_rotation, rot);
  EXPECT_FLOAT_EQ(truck->chassis_last, pos.z);
  EXPECT_EQ(truck->sled_texture, kLeague);
  ASSERT_TRUE(truck->sled.sledchain_go[0]) << "the pull chain";

  game.DestroyVehicle(game.tractor_go[game.me], game.tractor[game.me]);
  game.venue = kelm::TERRAIN_FARM;
  // The same position and rotation go in as for the pull, so the fixed farm values expected below
  // show that the practice state does not use them.
  game.spawners->CreatePullVehicle(game.me, pos, rot, kelm::STATE_PRACTICE_PULL);
  truck = farm.truck();
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->root->Position(), Vec3(2.4f, 0.5f, 85)) << "whatever it was given";
  ExpectAngles(truck->root->EulerAngles(), {0, 88, 0});
  ExpectAngles(game.sled_go->EulerAngles(), {0, 94, 0});
  // Here chassis_last is the truck's x, where the pull above has its z: turned by 88 degrees, the
  // truck drives nearly along x.
  EXPECT_FLOAT_EQ(truck->chassis_last, 2.4f);
  EXPECT_EQ(truck->sled_texture, kLeague);
  ASSERT_TRUE(truck->sled.sledchain_go[0]);
}

TEST(Spawners, TugTrucksFaceEachOtherAndTheirChainsLinksAlternate) {
  PracticeGame farm;
  kelm& game = *farm.game;
  constexpr int kLeague = 0, kRace = 4, kVenue = 2;  // a tug-of-war
  OpenSeason(game, kLeague, kRace);
  game.venue = kVenue;
  // Both slots may hold the same truck.
  for (int slot : {0, 1}) game.spawners->CreateTugVehicle(slot, 0, 1);
  ASSERT_TRUE(game.tractor[0] && game.tractor[1]);
  EXPECT_NE(game.tractor[0].Get(), game.tractor[1].Get());
  const Vec3 start = Terrains::start_rot[kVenue][1];
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    const vehicle& truck = *game.tractor[slot];
    EXPECT_EQ(truck.root->Position(), Terrains::start_pos[kVenue][1]);
    // Slot 0 keeps the start rotation. Slot 1 gets half a turn about y and one degree more about
    // z: (0, 0, 0) would become (0, 180, 1).
    const Vec3 turn{start.x, start.y + 180.0f * static_cast<float>(slot), start.z + static_cast<float>(slot)};
    EXPECT_EQ(truck.base_rotation, turn);
    EXPECT_FALSE(truck.sled.sled) << "no sled in a tug-of-war";
  }

  // The other truck's chassis joint is there before the chain, as the tug-of-war's reset adds it.
  vehicle& other = *game.tractor[1];
  other.chassis_hj = other.chassis->Add<HingeJoint>(farm.engine.physics, nullptr);
  game.spawners->CreateTugChain(0);
  const auto& links = game.spawners->tug_chain_go[0];
  ASSERT_EQ(links.size(), 20u);
  for (int j = 0; j < 20; ++j) {
    SCOPED_TRACE(j);
    ASSERT_TRUE(links[j]);
    EXPECT_EQ(links[j]->name, "tug_chain[0][" + std::to_string(j) + "]");
    // Even links have a roll of 0 and odd links one of 90 degrees, each compared modulo a full
    // turn.
    EXPECT_NEAR(std::remainder(links[j]->EulerAngles().z - static_cast<float>(j % 2) * 90, 360.0f), 0, kDegrees);
    // The links form one line of parents: link 0 hangs under the chassis of truck 0, link 1 under
    // link 0, and so on.
    EXPECT_EQ(links[j]->Parent(), j == 0 ? game.tractor[0]->chassis : links[j - 1]);
  }
}

TEST(Spawners, TheStoreRowShowsTheClassFirstThreeTrucksWhateverIsSelected) {
  PracticeGame farm;
  kelm& game = *farm.game;
  // With truck 2 selected, a row built from the selection would fail the check of i against n at
  // the first two places.
  game.i = 2;
  game.spawners->CreateStoreVehicles(1);
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const Handle<vehicle>& truck = game.spawners->store_ride[n];
    ASSERT_TRUE(truck);
    EXPECT_EQ(truck->c, 1);
    EXPECT_EQ(truck->i, n);
    EXPECT_TRUE(truck->is_store);
    EXPECT_FALSE(truck->is_running);
    const Handle<Object>& root = game.spawners->store_ride_go[n];
    EXPECT_EQ(root->name, "tractor_go[" + std::to_string(n) + "]");
    EXPECT_FLOAT_EQ(root->Position().y, 0.5f);
    EXPECT_FLOAT_EQ(root->Position().x, Spawners::ride_position[n].position.x);
    ExpectAngles(root->EulerAngles(), {0, 340, 0});
  }
}

}  // namespace
}  // namespace game
