#include "career/standings.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogs/slib.h"
#include "controller/wallet.h"
#include "season_game.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using testing::SeasonGame;

// Back from race `race`: its view as the event's leave handler draws it, then the season screen.
void LeaveRace(SeasonGame& g, int view) {
  Standings& st = g.standings();
  st.show_standings_type = view;
  st.SetStandingsUI(view);
  st.show_season_standings = true;
  g.screen().show_season_truck_leave = false;
  g.screen().show_season_wait = false;
  g.screen().show_season_join = false;
  g.game.ChangeState(KelmIds::STATE_SEASON);
}

// Steps through a slide until the standings button comes up, and taps it.
void TapWhenShown(SeasonGame& g, const std::string& caption) {
  Standings::Ui& ui = g.standings().ui;
  ASSERT_TRUE(g.StepUntil([&] { return SeasonGame::Shown(ui.ui_standings_b_go); }));
  ASSERT_EQ(SeasonGame::TextOf(ui.ui_standings_b_t), caption);
  SeasonGame::Tap(ui.ui_standings_b);
}

TEST(Standings, TheCutFollowsOnlyThePullsAndHillClimbsOfTheThirdAndSixthRaces) {
  struct Row {
    int league, race;  // the race just run, from 0
    int mine, leader;  // season points
    bool cut;
    int threshold;
  };
  // League 0 runs a hill climb third, a pull sixth and a pull fourth; league 5 a tug-of-war sixth.
  const Row rows[] = {
      {0, 2, 9, 20, true, 10}, {0, 2, 10, 20, false, 10}, {0, 5, 13, 29, true, 14},
      {0, 3, 1, 40, false, 0}, {5, 5, 1, 40, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("league " + std::to_string(row.league) + " race " + std::to_string(row.race) + " with " +
                 std::to_string(row.mine));
    SeasonGame g;
    g.game.Start();
    Season& s = g.OpenSeason(row.league, row.race + 1);
    s.this_race = row.race;
    s.team_points[0] = row.mine;
    s.team_points[3] = row.leader;
    const int type = SLib::race_type[row.league][row.race];
    const int view = type == SLib::RACE_TYPE_TUG    ? STANDINGS_TUG
                     : type == SLib::RACE_TYPE_HILL ? STANDINGS_HILL
                                                    : STANDINGS_PULL;
    LeaveRace(g, view);
    if (view != STANDINGS_TUG) {
      TapWhenShown(g, "Next");
      EXPECT_EQ(SeasonGame::TextOf(g.standings().ui.ui_standings_heading_main), "Season Standings");
    }
    TapWhenShown(g, "Ok");
    g.Steps(1);
    EXPECT_EQ(g.standings().show_season_cut, row.cut);
    EXPECT_EQ(SeasonGame::Shown(g.standings().ui.ui_season_cut_go), row.cut);
    if (row.cut) {
      EXPECT_EQ(SeasonGame::TextOf(g.standings().ui.ui_season_cut_points), std::to_string(row.threshold));
    }
  }
}

// The season standings opened from the calendar show the table and cut nobody, whatever race was run last.
TEST(Standings, TheCalendarsStandingsCutNobody) {
  struct Row {
    int league, race;  // the race just run, from 0: a tug-of-war sixth, a hill climb third
  };
  for (const Row row : {Row{5, 5}, Row{0, 2}}) {
    SCOPED_TRACE("league " + std::to_string(row.league) + " race " + std::to_string(row.race));
    SeasonGame g;
    g.game.Start();
    Season& s = g.OpenSeason(row.league, row.race + 1);
    s.this_race = row.race;
    s.team_points[0] = 1;
    s.team_points[3] = 40;
    g.screen().show_season_truck_leave = g.screen().show_season_wait = g.screen().show_season_join = false;
    g.game.ChangeState(KelmIds::STATE_SEASON);
    SeasonGame::Tap(g.standings().ui.ui_season_rank_b);
    TapWhenShown(g, "Ok");
    g.Steps(1);
    EXPECT_FALSE(g.standings().show_season_cut);
    EXPECT_FALSE(SeasonGame::Shown(g.standings().ui.ui_season_cut_go));
    EXPECT_TRUE(g.screen().season);
  }
}

// The three ways out of a season end it alike: counted, no longer resumed, and back to the farm.
TEST(Standings, TheCutResignAndFinalHandlersEndTheSeason) {
  struct Row {
    const char* name;
    void (Standings::*handler)();
  };
  const Row rows[] = {{"cut", &Standings::cutselect},
                      {"resign", &Standings::seasonquitselect},
                      {"final", &Standings::seasonfinalselect}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SeasonGame g;
    g.game.Start();
    saved::MySeason().Write(g.prefs(), 3);
    g.OpenSeason(1, 4);
    g.screen().show_season_wait = false;
    g.standings().show_season_cut = g.standings().show_season_final = true;
    g.game.ChangeState(KelmIds::STATE_SEASON);
    (g.standings().*row.handler)();
    EXPECT_EQ(saved::MySeason().Read(g.prefs()), 4);
    EXPECT_EQ(saved::NextRace().Read(g.prefs()), 0);
    EXPECT_FALSE(g.screen().season);
    EXPECT_TRUE(g.screen().show_season_wait);
    EXPECT_EQ(g.game.state, KelmIds::STATE_MAIN);
    const bool was_cut = std::string(row.name) == "cut";
    EXPECT_EQ(g.standings().show_season_cut, !was_cut);
    EXPECT_EQ(g.standings().show_season_final, was_cut);
  }
}

// A finished season: the player first on points, all nine races scored.
void FinishSeason(SeasonGame& g, int league, int my_points) {
  saved::NextRace().Write(g.prefs(), Season::kRaces);
  saved::SeasonLeague().Write(g.prefs(), league);
  for (int t = 0; t < Season::kTeams; ++t) {
    saved::TeamName(t).Write(g.prefs(), "team " + std::to_string(t));
    saved::TeamPoints(t).Write(g.prefs(), t == 0 ? my_points : 40 - t);
  }
}

TEST(Standings, TheFinalStandingsPayTheSeasonPrizeOnceAndShowOnlyToThePrizeWinners) {
  constexpr int kLeague = 3;
  for (const int mine : {80, 38, 10}) {  // first, second, and out of the prizes
    SCOPED_TRACE(mine);
    SeasonGame g;
    g.Join();
    FinishSeason(g, kLeague, mine);
    g.game.Start();
    const Wallet& wallet = g.game.wallet;
    const int before = g.game.money + wallet.add_money_amt;
    g.screen().show_season_join = false;
    g.screen().seasonselect();
    ASSERT_FALSE(g.screen().show_season_truck_leave);
    const int place = mine == 80 ? 0 : mine == 38 ? 1 : -1;
    g.Steps(1);  // the build wait sees the resumed season, and the final standings are due
    ASSERT_TRUE(g.standings().show_season_final);
    EXPECT_EQ(saved::SeasonUploaded().Read(g.prefs()), 1) << "the finished season is uploaded";
    g.Steps(1);
    if (place < 0) {
      g.Steps(1);
      EXPECT_FALSE(wallet.add_money);
      EXPECT_EQ(g.game.state, KelmIds::STATE_MAIN) << "outside the top three the season just ends";
      continue;
    }
    const int prize = SLib::season_final_prize[kLeague][place];
    EXPECT_TRUE(SeasonGame::Shown(g.standings().ui.ui_standings_final_go));
    EXPECT_EQ(SeasonGame::TextOf(g.standings().ui.ui_standings_final_pts[place]), "$" + std::to_string(prize));
    EXPECT_EQ(g.game.money + wallet.add_money_amt - before, prize);
    EXPECT_EQ(wallet.add_money_rate, prize / 20);
    // Drawn again, it pays nothing more.
    g.standings().SetStandingsUI(STANDINGS_FINAL);
    EXPECT_EQ(g.game.money + wallet.add_money_amt - before, prize);
    EXPECT_TRUE(g.standings().player_got_season_prize);
    SeasonGame::Tap(g.standings().ui.ui_standings_b);
    EXPECT_EQ(g.game.state, KelmIds::STATE_MAIN);
    EXPECT_EQ(saved::NextRace().Read(g.prefs()), 0);
  }
}

// A game closed at the final standings opens them again, but neither pays the prize nor uploads a second time.
TEST(Standings, ASavedNinthRaceResumesAtTheFinalStandingsWithPrizeAndUploadGivenOnce) {
  testing_support::TempDir dir;
  const auto file = dir.Path() / "progress.db";
  constexpr int kLeague = 0;
  const int prize = SLib::season_final_prize[kLeague][0];
  int first_total = 0;  // money and the pending pay-in, as the first launch leaves them
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    SeasonGame g({}, file);
    if (launch == 0) {
      g.Join();
      FinishSeason(g, kLeague, 90);
    }
    g.game.Start();
    const int before = g.game.money + g.game.wallet.add_money_amt;
    if (launch == 1) {
      EXPECT_EQ(before, first_total) << "the pay-in under way goes on where it was";
    }
    g.screen().show_season_join = false;
    g.screen().seasonselect();
    g.Steps(2);
    ASSERT_TRUE(g.standings().season_final_shown);
    EXPECT_TRUE(SeasonGame::Shown(g.standings().ui.ui_standings_final_go));
    EXPECT_EQ(saved::SeasonUploaded().Read(g.prefs()), 1);
    EXPECT_EQ(saved::SeasonPrizePaid().Read(g.prefs()), 1);
    const int after = g.game.money + g.game.wallet.add_money_amt;
    EXPECT_EQ(after - before, launch == 0 ? prize : 0);
    g.engine.RunFrame(0);  // commits the frame's saves
    first_total = g.game.money + g.game.wallet.add_money_amt;
  }
}

TEST(Standings, AcceptingTheRatingOpensOnlyAWebStorePageAndPaysAllTheSame) {
  struct Row {
    const char* store_page;
    bool opened;
  };
  const Row rows[] = {{"", false},
                      {"https://store.kelm.test/app", true},
                      {"http://store.kelm.test/app", true},
                      {"file:///etc/passwd", false},
                      {"javascript:alert(1)", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.store_page);
    SeasonGame g(Settings{.store_page = row.store_page});
    g.game.Start();
    g.standings().ui.ui_season_rate_go->SetActive(true);
    g.game.wallet.add_money_amt = 700;  // an earlier pay-in, which the bonus replaces
    SeasonGame::Tap(g.standings().ui.ui_season_rate_ok_b);
    EXPECT_EQ(g.opened.size(), row.opened ? 1u : 0u);
    if (row.opened) {
      EXPECT_EQ(g.opened[0], row.store_page);
    }
    EXPECT_EQ(g.game.wallet.add_money_amt, 5000);
    EXPECT_EQ(g.game.wallet.add_money_rate, 100);
    EXPECT_EQ(saved::DidARating().Read(g.prefs()), 1);
    EXPECT_FALSE(SeasonGame::Shown(g.standings().ui.ui_season_rate_go));
  }
}

TEST(Standings, TheRatingPromptComesAfterARaceOnceItIsDueAndNotAfterTheLast) {
  for (const int race : {3, 8}) {
    SCOPED_TRACE(race);
    SeasonGame g;
    g.game.Start();
    Season& s = g.OpenSeason(4, race + 1);
    s.this_race = race;
    g.game.ok_show_rating = true;
    LeaveRace(g, STANDINGS_PULL);
    TapWhenShown(g, "Next");
    TapWhenShown(g, "Ok");
    EXPECT_EQ(SeasonGame::Shown(g.standings().ui.ui_season_rate_go), race != 8);
    EXPECT_EQ(g.standings().show_season_final, race == 8);
    SeasonGame::Tap(g.standings().ui.ui_season_rate_no_b);
    EXPECT_FALSE(SeasonGame::Shown(g.standings().ui.ui_season_rate_go));
  }
}

}  // namespace
}  // namespace game
