/*
 * Tests a racing season from its build through nine races to its close, both in memory and in the
 * saved keys behind it. The fixture builds a season with known values, runs races by handing it
 * finishing orders, and imitates a relaunch by dropping the season and building another from the
 * same saved progress. Tests edit saved keys between those two steps to steer what the relaunch
 * finds. Preferences and career totals outlive each season, so checks on them compare with a value
 * read beforehand or with keys the current season has rewritten.
 */
#include "career/season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "career_fixture.h"
#include "catalogs/slib.h"

namespace game {
namespace {

constexpr TruckChoice kTruck{.c = 1, .i = 2, .best_pull = 280};
// An order lists team numbers by finishing place: the index is the place from 0, the value the
// team. Team 0 is the player.
constexpr Season::Order kInOrder = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr Season::Order kPlayerLast = {1, 2, 3, 4, 5, 6, 7, 0};

class SeasonTest : public ::testing::Test {
 protected:
  // Each test starts with a league 1 season already built and saved. A test that needs another
  // league calls NewSeason again on the same progress.
  SeasonTest() { NewSeason(); }

  // A season as the opponents' arrival leaves it: built, with every team named.
  void NewSeason(int league = 1) {
    season = std::make_unique<Season>(*progress.prefs, *progress.career, *progress.league);
    season->league = league;
    for (int t = 0; t < Season::kTeams; ++t) {
      season->team_name[t] = "team " + std::to_string(t);
      season->team_logo[t] = t;
      season->team_rank[t] = 100 + t;
      // The values differ by team, so a mix-up between teams shows after a reload: team 6 gets 256
      // for all its races.
      season->team_first[t].fill(250.0f + t);
      season->team_pulloff[t].fill(-1);
    }
    // This comes last because it saves the season; the names and pulls filled in above have to be
    // there by then.
    season->FinishBuild();
  }

  // As a new launch finds the saved season.
  void Resume() {
    // The old season goes before Restart so that it does not live across it. The new one is then
    // made from the pointers as Restart leaves them.
    season.reset();
    progress.Restart();
    season = std::make_unique<Season>(*progress.prefs, *progress.career, *progress.league);
    season->BuildSeason(kTruck);
  }

  // The type comes from the caller and is not looked up in the league's race_type, so a test can
  // score any race as any type. GoToNextRace has to come before the finish call.
  void RunRace(const Season::Order& order, int type = SLib::RACE_TYPE_PULL, std::string_view result = "287.5:") {
    season->GoToNextRace();
    if (type == SLib::RACE_TYPE_PULL) season->FinishPull(order, result);
    if (type == SLib::RACE_TYPE_TUG) season->FinishTug(order);
    if (type == SLib::RACE_TYPE_HILL) season->FinishHill(order);
  }

  // Follows the pointer on every call, so it still reaches the current preferences after Restart.
  engine::Prefs& prefs() { return *progress.prefs; }

  // Declared before season, so it exists when the constructor builds the first season and is
  // destroyed after the last one.
  career_testing::Progress progress;
  std::unique_ptr<Season> season;
};

TEST_F(SeasonTest, EachRaceTypeScoresPlacesSavesAndPaysTheCareer) {
  struct Case {
    int type;
    Season::Order order;
    int player_points;
    int race_total;
  };
  // Pulls and hill climbs pay 10 for first place down to 3 for eighth, 52 in all. A tug-of-war
  // shares out 30, with 8 for second place and 1 for last.
  const Case cases[] = {
      {SLib::RACE_TYPE_PULL, kInOrder, 10, 52},
      {SLib::RACE_TYPE_HILL, {3, 0, 1, 2, 4, 5, 6, 7}, 9, 52},
      {SLib::RACE_TYPE_TUG, kPlayerLast, 1, 30},
      {SLib::RACE_TYPE_TUG, {5, 0, 1, 2, 3, 4, 6, 7}, 8, 30},
  };
  for (const Case& c : cases) {
    NewSeason();
    // Career points pile up across the cases, since progress is shared, so only the increase is
    // checked.
    const int career_before = progress.career->total_points;
    RunRace(c.order, c.type);
    int total = 0;
    for (int t = 0; t < Season::kTeams; ++t) total += season->team_points[t];
    EXPECT_EQ(total, c.race_total);
    EXPECT_EQ(season->team_points[0], c.player_points);
    EXPECT_EQ(season->team_race_points[0][0], c.player_points);
    EXPECT_EQ(progress.career->total_points, career_before + c.player_points);
    EXPECT_EQ(season->next_race, 1);
    EXPECT_TRUE(season->set_ui);
    EXPECT_EQ(prefs().GetInt("next_race"), 1);
    EXPECT_EQ(prefs().GetInt("team_points[0]"), c.player_points);
    EXPECT_EQ(prefs().GetInt("team_race_points[0][0]"), c.player_points);
    // Only a pull keeps the player's result string; a tug or a hill climb leaves the build's.
    EXPECT_EQ(prefs().GetString("my_distance[0]"), c.type == SLib::RACE_TYPE_PULL ? "287.5:" : "-1:");
  }
}

TEST_F(SeasonTest, ABuiltSeasonIsSavedWholeButResumedOnlyAfterItsFirstRace) {
  EXPECT_EQ(prefs().GetString("team_name[3]"), "team 3");
  // The fallback of -1 tells a saved 0 from a key that was not written.
  EXPECT_EQ(prefs().GetInt("team_race_points[5][8]", -1), 0);
  EXPECT_EQ(prefs().GetString("my_distance[8]"), "-1:");
  // A missing next_race is what marks the season as not yet raced.
  EXPECT_FALSE(prefs().Get("next_race"));

  // Built, never raced: the next visit builds a new season, asking the league for opponents again.
  Resume();
  EXPECT_FALSE(season->built);
  EXPECT_EQ(season->next_race, 0);
  EXPECT_NE(season->opponents_request, 0u);
  EXPECT_EQ(season->PointsText(), "-- pts");
}

TEST_F(SeasonTest, AfterARaceARestartResumesEveryTeamWithThePlayersCurrentProfile) {
  NewSeason(3);
  // NewSeason sets the league on the object only; the resumed season is checked against this saved
  // value.
  prefs().Set("league", 3);
  RunRace(kInOrder);
  RunRace(kPlayerLast);
  // The season was saved with "team 0" and logo 0 for the player, so the new values can only come
  // from the profile.
  progress.league->my_handle = "renamed";
  progress.league->my_logo = 27;
  prefs().Set("my_handle", "renamed");
  prefs().Set("my_logo", 27);

  Resume();
  EXPECT_TRUE(season->built);
  EXPECT_TRUE(season->set_ui);
  EXPECT_EQ(season->next_race, 2);
  EXPECT_EQ(season->this_race, 0);
  EXPECT_EQ(season->league, 3);
  EXPECT_EQ(season->team_name[0], "renamed");
  EXPECT_EQ(season->team_logo[0], 27);
  EXPECT_EQ(season->team_name[4], "team 4");
  EXPECT_EQ(season->team_points[0], 13);  // 10 + 3
  EXPECT_EQ(season->team_points[1], 19);  // 9 + 10
  EXPECT_EQ(season->team_race_points[1][1], 10);
  EXPECT_EQ(season->team_race_points[1][2], 0);  // unrun, written by the build
  EXPECT_EQ(season->team_first[6][4], 256);
  EXPECT_EQ(season->team_pulloff[6][4], -1);
  EXPECT_EQ(season->PointsText(), "13 pts");
  EXPECT_EQ(season->team_rank[2], 0);  // ranks are not kept
}

// The keys are spoiled in different ways: too high, too low, of another type, or deleted. Each
// falls back alone, and the rest of the season still resumes.
TEST_F(SeasonTest, SavedSeasonValuesOutOfRangeReadAsTheirDefaults) {
  RunRace(kInOrder);
  prefs().Set("league", 6);
  prefs().Set("team_logo[2]", 28);
  prefs().Set("team_points[3]", -4);
  prefs().Set("team_first[4][1]", 1e30f);
  prefs().Set("team_first[4][2]", -3.0f);
  prefs().Set("team_pulloff[4][3]", -0.5f);
  // -1 is valid here, meaning no pull-off, while the -0.5 above is rejected and reads as 299.
  prefs().Set("team_pulloff[4][4]", -1.0f);
  prefs().Set("team_race_points[5][0]", 11);
  prefs().Set("team_name[6]", 12);  // of another type
  prefs().Delete("team_race_points[7][3]");
  Resume();
  EXPECT_EQ(season->league, 0);
  EXPECT_EQ(season->team_logo[2], 0);
  EXPECT_EQ(season->team_points[3], 0);
  EXPECT_EQ(season->team_first[4][1], 315);
  EXPECT_EQ(season->team_first[4][2], 315);
  EXPECT_EQ(season->team_pulloff[4][3], 299);
  EXPECT_EQ(season->team_pulloff[4][4], -1);
  EXPECT_EQ(season->team_race_points[5][0], -1);
  EXPECT_EQ(season->team_name[6], "---");
  EXPECT_EQ(season->team_race_points[7][3], -1);

  // A next race out of range is no season at all: a new one is built.
  for (int next_race : {-1, 10, 99}) {
    prefs().Set("next_race", next_race);
    Resume();
    EXPECT_FALSE(season->built) << next_race;
    EXPECT_EQ(season->next_race, 0) << next_race;
  }
}

TEST_F(SeasonTest, AFinishedSeasonResumesAtItsFinalStandingsAndPaysAndUploadsOnce) {
  NewSeason(2);
  prefs().Set("league", 2);
  // 7 wins and 2 last places: 76 points, second to team 1's 83.
  for (int race = 0; race < Season::kRaces; ++race) RunRace(race < 7 ? kInOrder : kPlayerLast);
  ASSERT_TRUE(season->Finished());
  EXPECT_EQ(prefs().GetInt("next_race"), 9);
  RunRace(kInOrder);  // a tenth race scores nothing
  EXPECT_EQ(season->next_race, 9);
  EXPECT_EQ(season->team_points[0], 76);

  // Killed before the final standings showed: each restart resumes there, and nothing is owed twice.
  Resume();
  ASSERT_TRUE(season->built);
  ASSERT_TRUE(season->Finished());
  // The first call claims the upload and records it, so the call after the next restart gets
  // false.
  EXPECT_TRUE(season->TakeUpload());
  Resume();
  EXPECT_FALSE(season->TakeUpload());
  // Places count from 0, so 1 is second and also indexes the prize table.
  EXPECT_EQ(season->FinalPlace(), 1);
  EXPECT_EQ(season->TakeSeasonPrize(), SLib::season_final_prize[2][1]);
  Resume();
  Resume();
  EXPECT_TRUE(season->Finished());
  EXPECT_FALSE(season->TakeUpload());
  EXPECT_FALSE(season->TakeSeasonPrize());

  // Closing counts the season and stops it from resuming. The build that follows clears both
  // once-only flags.
  const int seasons_before = prefs().GetInt("my_season");
  season->Close();
  EXPECT_EQ(prefs().GetInt("my_season"), seasons_before + 1);
  Resume();
  EXPECT_FALSE(season->built);  // a new season, whose end will pay and upload again
  EXPECT_EQ(prefs().GetInt("season_uploaded"), 0);
  EXPECT_EQ(prefs().GetInt("season_prize_paid"), 0);
}

TEST_F(SeasonTest, StandingsKeepTiesInTeamOrderAndTheCutFollowsTheThirdAndSixthRace) {
  season->team_points = {10, 20, 10, 5, 20, 0, 0, 9};
  EXPECT_EQ(season->OrderStandings(STANDINGS_SEASON), (Season::Order{1, 4, 0, 2, 7, 3, 5, 6}));
  EXPECT_EQ(season->OrderStandings(STANDINGS_FINAL), (Season::Order{1, 4, 0, 2, 7, 3, 5, 6}));
  // Starting ranks sort upwards, unlike points: -1 comes first and 9000 last, and teams 1 and 3,
  // both on 500, stay in team order.
  season->team_rank = {-1, 500, 20, 500, 7, 9000, 8, 21};
  EXPECT_EQ(season->OrderStandings(STANDINGS_START), (Season::Order{0, 4, 6, 2, 7, 1, 3, 5}));
  season->this_race = 4;
  season->team_race_points = {};
  // Points are dealt in reverse, so team 7 wins. Teams 4 and 5 tie, as do 0 to 3, and each group
  // comes out in ascending order.
  for (int t = 0; t < Season::kTeams; ++t) season->team_race_points[t][4] = Season::kTugPoints[7 - t];
  EXPECT_EQ(season->OrderStandings(STANDINGS_TUG), (Season::Order{7, 6, 4, 5, 0, 1, 2, 3}));
  // Missing race points (-1) still place every team once.
  for (auto& races : season->team_race_points) races.fill(-1);
  EXPECT_EQ(season->OrderStandings(STANDINGS_PULL), kInOrder);

  struct Cut {
    int this_race;
    int leader;
    std::optional<int> threshold;
  };
  // The threshold is half the leader's points, rounded down: 20 gives 10 and 29 gives 14. Races
  // count from 0, so 2 and 5 are the third and sixth; after others there is no cut.
  const Cut cuts[] = {{2, 20, 10}, {5, 29, 14}, {1, 20, std::nullopt}, {8, 20, std::nullopt}};
  for (const Cut& cut : cuts) {
    season->this_race = cut.this_race;
    season->team_points = {9, cut.leader, 3, 0, 0, 0, 0, 0};
    EXPECT_EQ(season->CutThreshold(), cut.threshold) << cut.this_race;
  }
}

TEST_F(SeasonTest, LocalOpponentsAreDrawnAroundTheBestPullsByRaceType) {
  const int league = 1;  // pulls, hill climbs at races 2 and 4, a tug-of-war at race 6
  NewSeason(league);
  // The first two indices are kTruck's c and i, and the last is the race.
  prefs().Set("best_pull[1][2][1][0]", 80.0f);
  prefs().Set("best_pull[1][2][1][1]", 400.0f);
  // Cleared so that a slot the fill leaves alone reads 0 instead of the fixture's values.
  season->team_first = {};
  season->team_pulloff = {};
  season->FillLocalOpponents(3, progress.random, kTruck);

  EXPECT_EQ(season->team_name[1], "team 1");  // slots before the fill keep what they had
  EXPECT_EQ(season->team_first[2][0], 0);
  std::set<std::string> names;
  for (int t = 3; t < Season::kTeams; ++t) {
    names.insert(season->team_name[t]);
    EXPECT_GE(season->team_logo[t], 0);
    EXPECT_LE(season->team_logo[t], 22);
    EXPECT_GE(season->team_rank[t], 1000);
    EXPECT_LE(season->team_rank[t], 9998);
    for (int r = 0; r < Season::kRaces; ++r) {
      const float first = season->team_first[t][r];
      const float pulloff = season->team_pulloff[t][r];
      const int type = SLib::race_type[league][r];
      if (type == SLib::RACE_TYPE_TUG) {
        EXPECT_EQ(first, 0);
        continue;
      }
      if (type == SLib::RACE_TYPE_HILL) {
        EXPECT_GE(first, 20);
        EXPECT_LE(first, 99);
        continue;
      }
      // A best of 80 draws at most 139, so it never earns a pull-off. A best of 400 draws 300 to
      // 459 and always does, with a pull-off of 150 to 349. A best of 250 draws 150 to 309 and can
      // go either way.
      const float best = r == 0 ? 80 : r == 1 ? 400 : 250;  // 250 for a race never pulled
      // A negative draw is replaced by 10..49.
      EXPECT_TRUE((first >= best - 100 && first <= best + 59) || (first >= 10 && first <= 49)) << r << " " << first;
      if (first < 300) {
        EXPECT_EQ(pulloff, -1);
      } else {
        EXPECT_TRUE(pulloff >= best - 250 && pulloff <= best - 51) << pulloff;
      }
      EXPECT_EQ(first, std::floor(first));
    }
  }
  // Slots 3 to 7 are five teams and the set drops duplicates, so a size of 5 means that no name
  // was drawn twice.
  EXPECT_EQ(names.size(), 5u);
}

}  // namespace
}  // namespace game
