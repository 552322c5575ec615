// The league area of the game: its requests on their threads, over real TLS on loopback, and what the main thread
// takes over from them.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "career/season.h"
#include "league/join_form.h"
#include "league/wire.h"
#include "league_client_fixture.h"
#include "league_server/league_fixture.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using league_client_testing::Answer;
using league_client_testing::ClosedPort;
using league_client_testing::Game;
using league_client_testing::PollUntil;
using league_client_testing::ScriptedLeague;

constexpr int kLeague = 2;
// More than the seven slots beside the player's, so the server alone can fill a season.
constexpr int kOthers = 9;

// Gives each pair of team and race its own distance: teams are 10 feet apart, and nine races add
// at most 4. Team 3 in race 5 runs 232.5, so a value in the wrong slot shows up.
float OthersFirstRun(int team, int race) {
  return 200 + 10.0f * team + 0.5f * race;
}

// Nine other players, each with a season of kLeague and 100 .. 900 career points: ranks 9th .. 1st.
void FillTheLeague(league_testing::LeagueServerFixture& server) {
  // The profile has to come first, because the upload and the rank request name the team by its
  // id. On a fresh server the ids count up from 1, which makes the team number usable as the id. A
  // failed ASSERT here leaves only this helper, not the test that called it.
  for (int team = 1; team <= kOthers; ++team) {
    ASSERT_EQ(server.Post(wire::kAddProfilePath, wire::ProfileBody(team, "farm " + std::to_string(team))).status, 200);
    wire::SeasonUpload upload{.id = team,
                              .logo = team,
                              .cleaned_handle = "farm " + std::to_string(team),
                              .season = 1,
                              .league = kLeague,
                              .best_feet = 300};
    // Race 0 is a full pull with a pull-off distance and the others have a first run only, so both
    // forms of a result make the trip.
    for (int r = 0; r < wire::kRaces; ++r) {
      upload.results[r] =
          r == 0 ? wire::FormatRaceResult(300, 250 + team) : wire::FormatRaceResult(OthersFirstRun(team, r));
    }
    ASSERT_EQ(server.Post(wire::kAddSeasonPath, wire::SeasonUploadBody(upload)).status, 200);
    ASSERT_EQ(server.Post(wire::kDoRankPath, wire::RankBody(team, 100 * team)).status, 200);
  }
}

// The host can be given apart from the certificate file, so a test can connect by a name that the
// certificate doesn't hold. The limits keep their defaults.
LeagueOptions TrustingOnly(int port, const std::filesystem::path& ca_file, std::string host = "localhost") {
  return {.peer = {.host = std::move(host), .port = port, .ca_file = ca_file}};
}

// Checks the slots from `from` up, those that the server left to the game. The set folds equal
// names together, so its size matches only when no opponent appears twice: with `from` at 4, four
// different names are expected, each one from OpponentField.
void ExpectLocalOpponents(const Season& season, int from, const char* what) {
  std::set<std::string> names;
  for (int t = from; t < Season::kTeams; ++t) {
    names.insert(season.team_name[t]);
    // The records served in these tests have ranks of 10 or better, so a rank from 1000 up marks a
    // local opponent.
    EXPECT_GE(season.team_rank[t], 1000) << what;
    EXPECT_LE(season.team_logo[t], 22) << what;
  }
  EXPECT_EQ(names.size(), static_cast<size_t>(Season::kTeams - from)) << what;
  for (const std::string& name : names) {
    const auto field = wire::OpponentField();
    EXPECT_NE(std::find(field.begin(), field.end(), name), field.end()) << what << ": " << name;
  }
}

// The steps build on each other: the profile gives the id that the rank and the upload are sent
// under, and the first rank is the one that the last step compares with.
TEST(LeagueClientTest, AProfileOpponentsAndAnUploadGoThroughTheLeagueServer) {
  league_testing::LeagueServerFixture server;
  FillTheLeague(server);
  Game game(TrustingOnly(server.Server().Port(), server.Server().CertificateFile()));

  // The server gets the cleaned name; the player keeps the filtered one.
  game.league->Net_Add_Profile(CleanText("Big Shit"), 7, "big shit");
  // The condition does the work here: calling ProfileArrived is how the main thread takes the
  // reply over, so the fields below are read only after it has returned true.
  ASSERT_TRUE(PollUntil([&] { return game.league->ProfileArrived(); }));
  EXPECT_EQ(game.league->my_id, kOthers + 1);
  EXPECT_EQ(game.league->my_handle, "big shit");
  EXPECT_EQ(game.league->my_logo, 7);
  EXPECT_TRUE(game.league->GO_HIDE_ADD_PROFILE_UI);
  EXPECT_EQ(game.prefs->GetInt("my_id"), kOthers + 1);
  EXPECT_EQ(game.prefs->GetString("my_handle"), "big shit");

  game.league->Net_Do_Rank(450);
  ASSERT_TRUE(PollUntil([&] {
    game.league->TakeRank();
    return game.league->GO_SET_RANK;
  }));
  // 450 points beat teams 1 to 4 (100 to 400) and lose to teams 5 to 9, which gives 6th place.
  EXPECT_EQ(game.league->my_rank, 6);  // no rank before: nothing to show a change from
  EXPECT_FALSE(game.league->GO_SHOW_RANK);

  Season& season = game.NewSeason(kLeague);
  ASSERT_TRUE(game.WaitForOpponents());
  EXPECT_EQ(game.league->HIGHEST_TEAM_SET, Season::kTeams);
  EXPECT_TRUE(season.built);
  EXPECT_EQ(season.team_name[0], "big shit");
  EXPECT_EQ(season.team_rank[0], 6);
  for (int c = 1; c < Season::kTeams; ++c) {
    const std::string& name = season.team_name[c];
    ASSERT_EQ(name.rfind("farm ", 0), 0u) << name;
    // The team number is read from the name, since the test doesn't presume which of the nine
    // landed in which slot.
    const int team = std::stoi(name.substr(5));
    EXPECT_EQ(season.team_logo[c], team);
    // The player at 6th pushes the weaker teams down by one: team 5 stays 5th, while team 4
    // becomes 7th.
    EXPECT_EQ(season.team_rank[c], team > 4 ? kOthers + 1 - team : kOthers + 2 - team);
    EXPECT_EQ(season.team_first[c][0], 300);
    EXPECT_EQ(season.team_pulloff[c][0], 250 + team);
    EXPECT_EQ(season.team_first[c][5], OthersFirstRun(team, 5));
    EXPECT_EQ(season.team_pulloff[c][5], -1);
    // The opponents are also written to the prefs, slot by slot.
    EXPECT_EQ(game.prefs->GetString("team_name[" + std::to_string(c) + "]"), name);
  }

  // A season won race by race, uploaded, and the rank that follows.
  for (int race = 0; race < Season::kRaces; ++race) {
    season.GoToNextRace();
    season.FinishPull({0, 1, 2, 3, 4, 5, 6, 7}, wire::FormatRaceResult(301, 280.5f));
  }
  game.league->Net_Add_Season(season, game.truck);
  // Only Net_Add_Season was called, so the rank that arrives here comes from a request that the
  // upload set off. It went from 6 to 10, hence GO_SHOW_RANK rather than GO_SET_RANK.
  ASSERT_TRUE(PollUntil([&] {
    game.league->TakeRank();
    return game.league->GO_SHOW_RANK;
  }));
  EXPECT_EQ(game.league->last_rank, 6);
  EXPECT_EQ(game.league->my_rank, kOthers + 1);  // 90 career points, behind all nine
  EXPECT_EQ(game.prefs->GetInt("my_rank"), kOthers + 1);

  // Another player now meets the season under its cleaned name.
  const league_testing::Reply reply = server.Post(wire::kSeasonTeamsPath, wire::SeasonTeamsBody(1, 300, kLeague));
  EXPECT_NE(reply.body.find("<#>big good<#>7<#>"), std::string::npos) << reply.body;
  EXPECT_NE(reply.body.find("301:280.5:"), std::string::npos) << reply.body;
}

// Each case breaks the exchange at a different stage, from the TLS handshake to the reading of the
// reply. The season must still be built every time, with local opponents in the slots that weren't
// filled.
TEST(LeagueClientTest, AFailedRequestEndsQuietlyWithLocalOpponents) {
  testing_support::TempDir folder;
  const auto good = testing_support::MakeTlsFiles(folder.Path(), "good", {"localhost", "127.0.0.1"});
  const auto stranger = testing_support::MakeTlsFiles(folder.Path(), "stranger", {"localhost", "127.0.0.1"});
  const auto named_only = testing_support::MakeTlsFiles(folder.Path(), "named", {"localhost"});
  auto scripted = [](Answer answer) { return [answer](const std::string&, int) { return answer; }; };
  std::string four_records;
  // Each record has an id, a name, logo 3, two empty fields, rank k and a single race. The missing
  // fields and races must not make it unreadable.
  for (int k = 1; k <= 4; ++k) {
    four_records +=
        std::to_string(k) + "<#>four " + std::to_string(k) + "<#>3<#><#><#>" + std::to_string(k) + "<@>310:305:<!>";
  }
  ScriptedLeague broken(good, scripted({500, "it broke"}));
  ScriptedLeague garbled(good, scripted({200, "<#>\x01<!>~~not a league~~"}));
  ScriptedLeague short_reply(good, scripted({200, four_records}));
  // Nothing releases this server's requests, so only the client's time-out can end them.
  ScriptedLeague silent(good, scripted({200, ""}), /*held=*/true);
  ScriptedLeague by_name(named_only, scripted({200, four_records}));

  struct Case {
    const char* what;
    LeagueOptions options;
    int filled;
  };
  const Case cases[] = {
      {"a certificate of another authority", TrustingOnly(short_reply.Port(), stranger.ca_file), 0},
      {"a host name the certificate doesn't hold", TrustingOnly(by_name.Port(), named_only.ca_file, "127.0.0.1"), 0},
      {"a refused connection", TrustingOnly(ClosedPort(), good.ca_file), 0},
      {"a server error", TrustingOnly(broken.Port(), good.ca_file), 0},
      {"a garbled reply", TrustingOnly(garbled.Port(), good.ca_file), 0},
      {"a silent server past the time-out",
       {.peer = {.host = "localhost", .port = silent.Port(), .ca_file = good.ca_file}, .limits = {.timeout = 300ms}},
       0},
      {"a reply of four readable records", TrustingOnly(short_reply.Port(), good.ca_file), 4},
  };
  for (const Case& c : cases) {
    Game game(c.options);
    // A known identity, so that the checks below can tell if a failed request changed it. Logo 25
    // lies above the 22 that local opponents stop at, so slot 0 can't be mistaken for one of them.
    game.league->my_handle = "me";
    game.league->my_logo = 25;
    game.league->my_id = 77;
    const auto start = std::chrono::steady_clock::now();
    Season& season = game.NewSeason(1);
    ASSERT_TRUE(game.WaitForOpponents()) << c.what;
    // Far below the default time-out of 10 seconds, so a case that merely waited for it would fail
    // here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << c.what;
    EXPECT_EQ(game.league->HIGHEST_TEAM_SET, c.filled) << c.what;
    EXPECT_TRUE(season.built) << c.what;
    EXPECT_EQ(season.team_name[0], "me") << c.what;
    EXPECT_EQ(season.team_logo[0], 25) << c.what;
    // Slot 0 is the player's even when the server filled nothing, so the local ones start at 1 at
    // the earliest. With four records they are slots 4 to 7.
    ExpectLocalOpponents(season, std::max(c.filled, 1), c.what);
    if (c.filled > 1) {
      EXPECT_EQ(season.team_name[1], "four 2") << c.what;  // the first record fills the player's slot
      EXPECT_EQ(season.team_pulloff[3][0], 305) << c.what;
    }
    EXPECT_EQ(game.prefs->GetString("team_name[7]"), season.team_name[7]) << c.what;

    // The profile and the rank requests fail as quietly, and change nothing.
    game.league->Net_Add_Profile("new name", 3, "new name");
    game.league->Net_Do_Rank(40);
    // Waiting for Busy to end makes sure that both replies are in, or have failed, before TakeRank
    // looks for one.
    ASSERT_TRUE(PollUntil([&] { return !game.league->Busy(); })) << c.what;
    game.league->TakeRank();
    // The server with four records answers these two requests with status 200 as well, so the
    // checks for no change are made only where no usable reply came.
    if (c.filled == 0) {
      EXPECT_FALSE(game.league->ProfileArrived()) << c.what;
      EXPECT_EQ(game.league->my_id, 77) << c.what;
      EXPECT_FALSE(game.league->GO_SET_RANK || game.league->GO_SHOW_RANK) << c.what;
      EXPECT_EQ(game.league->my_rank, -1) << c.what;
    }
  }
  EXPECT_EQ(LeagueOptions{}.limits.timeout, 10s);  // how long a request waits in play
}

// Both seasons are of league 0, so the league can't tell their replies apart. The server holds
// each reply and puts its ticket into the team names, which shows whose opponents were taken.
TEST(LeagueClientTest, OpponentsForASeasonNoLongerOpenAreDropped) {
  testing_support::TempDir folder;
  const auto files = testing_support::MakeTlsFiles(folder.Path(), "league", {"localhost"});
  // Each reply names its teams after the request that it answers.
  ScriptedLeague server(
      files,
      [](const std::string&, int ticket) {
        std::string reply;
        for (int k = 1; k <= 8; ++k) {
          reply += std::to_string(k) + "<#>reply" + std::to_string(ticket) + "<#>1<#><#><#>" + std::to_string(k) +
                   "<@>200:<!>";
        }
        return Answer{200, reply};
      },
      /*held=*/true);
  Game game(TrustingOnly(server.Port(), files.ca_file));

  game.NewSeason(0);
  // Waiting for the first body makes sure that ticket 0 belongs to the first season; otherwise the
  // two requests could arrive in either order.
  ASSERT_TRUE(PollUntil([&] { return server.Bodies().size() == 1; }));
  game.season.reset();  // resigned while its opponents were on the way
  Season& next = game.NewSeason(0);
  ASSERT_TRUE(PollUntil([&] { return server.Bodies().size() == 2; }));

  server.Release(1);  // the first season's reply comes, and is dropped
  // Gives the released reply time to arrive. Without the pause, the polls below could pass just
  // because nothing had come yet.
  std::this_thread::sleep_for(200ms);
  for (int step = 0; step < 50; ++step) EXPECT_FALSE(game.league->OpponentsArrived(next, game.truck));
  EXPECT_FALSE(next.built);

  // Tickets below 2 may go now, which frees ticket 1, the request of the season still open.
  server.Release(2);
  ASSERT_TRUE(game.WaitForOpponents());
  EXPECT_EQ(next.team_name[1], "reply1");
  EXPECT_EQ(next.team_name[7], "reply1");
  EXPECT_FALSE(game.league->OpponentsArrived(next, game.truck));  // taken over once
}

TEST(LeagueClientTest, TheUploadSendsTheCleanedNameOnceAndItsRankFollows) {
  testing_support::TempDir folder;
  const auto files = testing_support::MakeTlsFiles(folder.Path(), "league", {"localhost"});
  ScriptedLeague server(files, [](const std::string& endpoint, int) {
    // The endpoint is the last part of the request's path. Only the rank request gets a rank, so
    // the 57 below must have come from it.
    return Answer{200, endpoint == "Do_Rank" ? "ok~57" : "ok"};
  });
  Game game(TrustingOnly(server.Port(), files.ca_file));
  // The values go into the prefs first, and Restart then builds the career and the league anew
  // from the same database, as a launch with saved progress would. No logo is set, which is why
  // the upload says logo=-1.
  game.prefs->Set("my_handle", "crap farm");
  game.prefs->Set("my_id", 12);
  game.prefs->Set("my_rank", 60);
  game.prefs->Set("my_season", 4);
  // All nine races are behind, so the season counts as finished as soon as it is built.
  game.prefs->Set("next_race", 9);
  game.prefs->Set("league", 3);
  game.prefs->Set("my_distance[0]", "300:298.25:");
  game.prefs->Set("my_distance[1]", "<!>");  // unreadable: sent as no result
  // Sent as rank=344, cut to whole feet. The truck's own best_pull of 290 isn't what goes out.
  game.prefs->Set("best_pull[0][1][3][4]", 344.75f);
  game.Restart();
  game.career->AddPoints(10);

  game.season = std::make_unique<Season>(*game.prefs, *game.career, *game.league);
  game.season->BuildSeason(game.truck);
  ASSERT_TRUE(game.season->Finished());
  game.league->Net_Add_Season(*game.season, game.truck);
  game.league->Net_Add_Season(*game.season, game.truck);  // once a season
  ASSERT_TRUE(PollUntil([&] {
    game.league->TakeRank();
    return game.league->GO_SHOW_RANK;
  }));
  EXPECT_EQ(game.league->my_rank, 57);
  EXPECT_EQ(game.league->last_rank, 60);

  const auto bodies = server.Bodies();
  // One upload and one rank request: the second Net_Add_Season added nothing.
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0],
            "id=12&logo=-1&handle=good farm&season=4&league=3&rank=344&c=0&i=1&r0=300:298.25:&r1=-1:&r2=-1:&r3=-1:"
            "&r4=-1:&r5=-1:&r6=-1:&r7=-1:&r8=-1:");
  EXPECT_EQ(bodies[1], "id=12&pts=10");

  // A restart at the final standings doesn't upload again.
  game.Restart();
  game.season = std::make_unique<Season>(*game.prefs, *game.career, *game.league);
  game.season->BuildSeason(game.truck);
  game.league->Net_Add_Season(*game.season, game.truck);
  // Time for an unwanted request to reach the server before the count is checked.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(server.Bodies().size(), 2u);
}

TEST(LeagueClientTest, ARankReplyRaisesTheFlagThatShowsWhetherTheRankChanged) {
  testing_support::TempDir folder;
  const auto files = testing_support::MakeTlsFiles(folder.Path(), "league", {"localhost"});
  ScriptedLeague ok(files, [](const std::string&, int) { return Answer{200, "ok~57"}; });
  ScriptedLeague refused(files, [](const std::string&, int) { return Answer{200, "no~57"}; });
  // `before` is the rank held when the reply comes, `set` and `show` are the flags expected after
  // it, and `after` is the resulting rank.
  struct Case {
    int before;
    const ScriptedLeague& server;
    bool set;
    bool show;
    int after;
  };
  // An equal rank, or none before (-1), raises GO_SET_RANK; a changed one, 60 to 57, raises
  // GO_SHOW_RANK. A reply that doesn't begin with "ok" raises neither and leaves the 60.
  const Case cases[] = {
      {57, ok, true, false, 57}, {60, ok, false, true, 57}, {-1, ok, true, false, 57}, {60, refused, false, false, 60}};
  for (const Case& c : cases) {
    Game game(TrustingOnly(c.server.Port(), files.ca_file));
    game.league->my_id = 3;
    game.league->my_rank = c.before;
    game.league->Net_Do_Rank(120);
    ASSERT_TRUE(PollUntil([&] { return !game.league->Busy(); }));
    game.league->TakeRank();
    EXPECT_EQ(game.league->GO_SET_RANK, c.set) << c.before;
    EXPECT_EQ(game.league->GO_SHOW_RANK, c.show) << c.before;
    EXPECT_EQ(game.league->my_rank, c.after) << c.before;
    // An accepted reply moves the old rank to last_rank, even the -1 that means none; a refused
    // one leaves it at 0. Comparing ports tells which server the case used.
    EXPECT_EQ(game.league->last_rank, c.server.Port() == ok.Port() ? c.before : 0) << c.before;
  }
}

TEST(LeagueClientTest, QuittingInMidRequestEndsPromptly) {
  testing_support::TempDir folder;
  const auto files = testing_support::MakeTlsFiles(folder.Path(), "league", {"localhost"});
  ScriptedLeague server(
      files,
      [](const std::string&, int) {
        return Answer{200, "1"};
      },
      /*held=*/true);
  // Held by pointer so that the test can destroy the game at a chosen moment and time it.
  auto game = std::make_unique<Game>(TrustingOnly(server.Port(), files.ca_file));
  game->league->Net_Add_Profile("waiting", 1, "waiting");
  game->NewSeason(0);
  game->league->Net_Do_Rank(5);
  // All three requests are held at the server at once, so the game ends while each is waiting for
  // its reply and not before it was sent.
  ASSERT_TRUE(PollUntil([&] { return server.Bodies().size() == 3; }));
  EXPECT_TRUE(game->league->Busy());

  const auto start = std::chrono::steady_clock::now();
  // The server still holds the replies, and the default time-out is 10 seconds, so the limit below
  // is met only if destruction breaks the requests off.
  game.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}

}  // namespace
}  // namespace game
