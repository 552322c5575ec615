#include "app/local_league.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/session.h"
#include "career/career.h"
#include "engine/math/random.h"
#include "engine/prefs/prefs.h"
#include "league/league.h"
#include "support/temp_dir.h"

namespace app {
namespace {

using namespace std::chrono_literals;

// Makes a profile through the league that the settings name; its id, or -1 when none came.
int JoinThrough(const game::Settings& settings) {
  engine::Prefs prefs;
  engine::Random random{3};
  game::Career career(prefs);
  game::League league(prefs, random, career, game::LeagueOptionsFrom(settings));
  league.Net_Add_Profile("home farm", 2, "home farm");
  const auto end = std::chrono::steady_clock::now() + 15s;
  while (!league.ProfileArrived() && league.Busy() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(2ms);
  }
  league.ProfileArrived();
  return league.my_id;
}

TEST(LocalLeagueTest, WithNoHostSetTheGameRunsItsOwnLeagueInTheDataFolder) {
  testing_support::TempDir data_folder;
  for (int launch = 1; launch <= 2; ++launch) {
    game::Settings settings;
    const auto league = LocalLeague::StartIfUnset(settings, data_folder.Path());
    ASSERT_TRUE(league);
    EXPECT_EQ(settings.league_host, "127.0.0.1");
    EXPECT_GT(settings.league_port, 0);
    EXPECT_EQ(settings.league_ca_file.parent_path(), data_folder.Path() / "league");
    // The tables outlive a launch: the second player's id follows the first's.
    EXPECT_EQ(JoinThrough(settings), launch);
  }
}

TEST(LocalLeagueTest, ASetHostIsLeftAloneAndAnUnusableFolderLeavesNoLeague) {
  testing_support::TempDir data_folder;
  game::Settings named;
  named.league_host = "league.invalid";
  EXPECT_FALSE(LocalLeague::StartIfUnset(named, data_folder.Path()));
  EXPECT_EQ(named.league_host, "league.invalid");
  EXPECT_EQ(named.league_port, 8443);
  game::Settings in_memory;
  EXPECT_FALSE(LocalLeague::StartIfUnset(in_memory, {}));

  // A file where the league's folder would go: no league, and a join that fails quietly.
  const auto blocked = data_folder.Path() / "blocked";
  { std::ofstream(blocked) << "not a folder"; }
  game::Settings unset;
  EXPECT_FALSE(LocalLeague::StartIfUnset(unset, blocked));
  EXPECT_TRUE(unset.league_host.empty());
  EXPECT_EQ(JoinThrough(unset), -1);
}

TEST(LocalLeagueTest, AGameInADataFolderTalksToItsOwnLeague) {
  testing_support::TempDir data_folder;
  const Session session({.data_folder = data_folder.Path()});
  EXPECT_EQ(session.Settings().league_host, "127.0.0.1");
  EXPECT_EQ(JoinThrough(session.Settings()), 1);
}

}  // namespace
}  // namespace app
