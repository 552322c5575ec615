/*
 * Runs a real league server for each test and talks to it over HTTPS as a game client would. The
 * fixture gives every test a new folder and database, so profile ids start at 1 and can be written
 * into the expected replies. The body helpers build valid requests, and a test changes the part it
 * is about. What the server stored is checked through later replies, since ranks and team lists
 * reveal points, names and results.
 */
#include "league_server/server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "league_server/certificate.h"
#include "league_server/league.h"
#include "league_server/league_fixture.h"

namespace {

using league_testing::LeagueServerFixture;
using league_testing::Reply;

// Text that ends in the separator yields an empty last part: a<!>b<!> gives a, b and an empty
// string. The separator must not be empty, or the loop would not advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  for (size_t at = 0;;) {
    size_t end = text.find(separator, at);
    // At the last part end is npos, and substr cuts the huge count down to the rest of the text.
    parts.push_back(text.substr(at, end - at));
    if (end == std::string::npos) return parts;
    at = end + separator.size();
  }
}

// The same nine empty results in two forms: as a reply lists them, and below as an upload sends
// them.
const std::string kNoResultsList = "-1:<#>-1:<#>-1:<#>-1:<#>-1:<#>-1:<#>-1:<#>-1:<#>-1:";
const std::string kNoResults = "&r0=-1:&r1=-1:&r2=-1:&r3=-1:&r4=-1:&r5=-1:&r6=-1:&r7=-1:&r8=-1:";

// Fixes logo 3, season 2, rank 300, class 1 and index 2. The first, fourth and fifth come back in
// the team records expected further down; 300 does not, as the rank there is computed from points.
std::string SeasonBody(int id, int league, const std::string& handle, const std::string& results = kNoResults) {
  return "id=" + std::to_string(id) + "&logo=3&handle=" + handle + "&season=2&league=" + std::to_string(league) +
         "&rank=300&c=1&i=2" + results;
}

std::string TeamsBody(int id, int league) {
  return "id=" + std::to_string(id) + "&c=&i=&best=280.5&season=0&league=" + std::to_string(league);
}

std::string RankBody(int id, int points) {
  return "id=" + std::to_string(id) + "&pts=" + std::to_string(points);
}

class LeagueServerTest : public ::testing::Test, public LeagueServerFixture {
 protected:
  // Returns the reply body, which is the new id as text. Handles are put in unescaped.
  std::string AddProfile(const std::string& handle, int logo = 3) {
    Reply reply = Post(kProfile, "id=-1&logo=" + std::to_string(logo) + "&handle=" + handle);
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.body;
  }
  void Expect(std::string_view path, const std::string& body, const std::string& answer) {
    Reply reply = Post(path, body);
    EXPECT_EQ(reply.status, 200) << body << ": " << reply.body;
    EXPECT_EQ(reply.body, answer) << body;
  }

  static constexpr std::string_view kProfile = "/qel/svlt/Add_Profile";
  static constexpr std::string_view kTeams = "/qel/svlt/Get_Season_Teams_2";
  static constexpr std::string_view kSeason = "/qel/svlt/Add_Season_2";
  static constexpr std::string_view kRank = "/qel/svlt/Do_Rank";
};

TEST_F(LeagueServerTest, AnswersTheFourRequestsInTheLeaguesFormat) {
  EXPECT_EQ(AddProfile("bubba farms"), "1");
  EXPECT_EQ(AddProfile("jo", 4), "2");
  Expect(kSeason,
         SeasonBody(1, 1, "bubba farms!",
                    "&r0=300:298.25:&r1=287.5:&r2=-1:&r3=41.5:&r4=-1:&r5=-1:&r6=-1:&r7=-1:&r8=5e-05:"),
         "ok");
  // Points decide the rank that the team record below ends with: the 1 there comes from this
  // request.
  Expect(kRank, RankBody(1, 50), "ok~1");
  Expect(kRank, RankBody(2, 10), "ok~2");
  // The upload renamed the team; the header carries the truck's class and index in fields 3 and 4.
  Expect(kTeams, TeamsBody(2, 1),
         "1<#>bubba farms!<#>3<#>1<#>2<#>1<@>300:298.25:<#>287.5:<#>-1:<#>41.5:<#>-1:<#>-1:<#>-1:<#>-1:<#>5e-05:<!>");
  // The player's own seasons are not among the opponents, and another league has none.
  Expect(kTeams, TeamsBody(1, 1), "");
  Expect(kTeams, TeamsBody(2, 0), "");
}

// A rank is one more than the number of players with more points. Teams 1 and 3 tie at 500 behind
// 900, so both are 2nd, and the next is 4th, not 3rd.
TEST_F(LeagueServerTest, RanksByCareerPointsWithTiesSharingARank) {
  for (int p = 1; p <= 4; ++p) AddProfile("team" + std::to_string(p));
  Expect(kRank, RankBody(1, 500), "ok~1");
  Expect(kRank, RankBody(2, 900), "ok~1");
  Expect(kRank, RankBody(3, 500), "ok~2");
  Expect(kRank, RankBody(4, 0), "ok~4");
  // Sending 500 again leaves team 1 at rank 2. Points replace the earlier total; if they were
  // added, 1000 would put it first.
  Expect(kRank, RankBody(1, 500), "ok~2");
}

TEST_F(LeagueServerTest, RefusesMalformedRequestsAndStoresNothing) {
  // Gives player 1 a profile, a season and 100 points, so that the end of the test can tell
  // whether a refused request changed them.
  AddProfile("first");
  Expect(kSeason, SeasonBody(1, 2, "first"), "ok");
  Expect(kRank, RankBody(1, 100), "ok~1");

  // Must equal the beginning of SeasonBody(1, 2, "first"), because positions found in this string
  // are used to replace text in that one.
  const std::string season_start = "id=1&logo=3&handle=first&season=2&league=2&rank=300&c=1&i=2";
  // The other fields are valid, so a refusal can come only from r4.
  auto with_race = [&](const std::string& r4) {
    return season_start + "&r0=-1:&r1=-1:&r2=-1:&r3=-1:&r4=" + r4 + "&r5=-1:&r6=-1:&r7=-1:&r8=-1:";
  };
  // Handles may not hold characters that the reply format uses as marks, nor a tab or bytes beyond
  // ASCII, and 17 characters are too many. Missing, repeated and unknown fields are refused alike.
  // Race results are held to a stricter form than the client's reader: the closing colon is
  // required and a third number is an error.
  const std::vector<std::pair<std::string_view, std::string>> refused = {
      {kProfile, "id=-1&logo=3"},
      {kProfile, "id=-1&logo=3&handle="},
      {kProfile, "id=-1&logo=28&handle=x"},
      {kProfile, "id=-1&logo=-1&handle=x"},
      {kProfile, "id=-1&logo=3x&handle=x"},
      {kProfile, "id=7&logo=3&handle=x"},
      {kProfile, "id=-1&logo=3&handle=x&handle=y"},
      {kProfile, "id=-1&logo=3&handle=x&extra=1"},
      {kProfile, "id=-1&logo=3&handle=ab<!>cd"},
      {kProfile, "id=-1&logo=3&handle=a~b"},
      {kProfile, "id=-1&logo=3&handle=a:b"},
      {kProfile, "id=-1&logo=3&handle=a#b"},
      {kProfile, "id=-1&logo=3&handle=a@b"},
      {kProfile, "id=-1&logo=3&handle=a\tb"},
      {kProfile, "id=-1&logo=3&handle=caf\xc3\xa9"},
      {kProfile, "id=-1&logo=3&handle=12345678901234567"},
      {kSeason, SeasonBody(99, 2, "first")},
      {kSeason, SeasonBody(1, 6, "first")},
      {kSeason, SeasonBody(1, 2, "fi<rst")},
      {kSeason, SeasonBody(1, 2, "first").replace(season_start.find("rank=300"), 8, "rank=-1")},
      {kSeason, SeasonBody(1, 2, "first").replace(season_start.find("c=1"), 3, "c=")},
      {kSeason, with_race("abc:")},
      {kSeason, with_race("300:-5:")},
      {kSeason, with_race("nan:")},
      {kSeason, with_race("inf:")},
      {kSeason, with_race("-2:")},
      {kSeason, with_race("300")},
      {kSeason, with_race("300:298:7:")},
      {kSeason, with_race("300<#>1:")},
      {kSeason, with_race("")},
      {kTeams, TeamsBody(99, 2)},
      {kTeams, TeamsBody(-1, 2)},
      {kTeams, TeamsBody(1, 6)},
      {kTeams, "id=1&c=&i=&best=nan&season=0&league=2"},
      {kTeams, "id=1&c=&i=&best=&season=0&league=2"},
      {kTeams, "id=1&c=&i=&best=280&league=2"},
      {kRank, RankBody(99, 5)},
      {kRank, RankBody(1, -5)},
      {kRank, RankBody(0, 5)},
      {kRank, "id=1&pts=1e3"},
      {kRank, "id=1&pts=99999999999999999999"},
      {kRank, "id=1"},
  };
  for (const auto& [path, body] : refused) EXPECT_EQ(Post(path, body).status, 400) << path << " " << body;
  // The body is valid here, so the content type alone causes the refusal. The next request is
  // refused for its size, with a status of its own.
  EXPECT_EQ(Post(kRank, RankBody(1, 5), "text/plain").status, 400);
  EXPECT_EQ(Post(kProfile, "id=-1&logo=3&handle=" + std::string(5000, 'a')).status, 413);

  // No profile was made, no season stored, no points changed.
  EXPECT_EQ(AddProfile("second"), "2");
  // 50 points rank behind the 100 of player 1. Had the text/plain request set those to 5, this
  // would be rank 1.
  Expect(kRank, RankBody(2, 50), "ok~2");
  Expect(kTeams, TeamsBody(2, 2), "1<#>first<#>3<#>1<#>2<#>1<@>" + kNoResultsList + "<!>");
}

TEST_F(LeagueServerTest, OffersABoundedListNearestInRankWeakestFirstLatestSeasonOnly) {
  constexpr int kPlayers = 45;
  constexpr int kMe = 20;  // players 1..45 have 10, 20, .. 450 points, so the player is ranked 26th
  for (int p = 1; p <= kPlayers; ++p) {
    AddProfile("p" + std::to_string(p));
    Expect(kSeason, SeasonBody(p, 2, "p" + std::to_string(p)), "ok");
  }
  // Going from the most points down, each player lands behind those already entered, so player p
  // gets rank 46 - p at once and keeps it.
  for (int p = kPlayers; p >= 1; --p) Expect(kRank, RankBody(p, 10 * p), "ok~" + std::to_string(kPlayers + 1 - p));
  // A newer season replaces the older one; a season of another league shows only there.
  Expect(kSeason, SeasonBody(kMe + 1, 2, "newer", "&r0=5:" + kNoResults.substr(7)), "ok");
  Expect(kSeason, SeasonBody(kMe + 2, 3, "elsewhere"), "ok");

  Reply reply = Post(kTeams, TeamsBody(kMe, 2));
  ASSERT_EQ(reply.status, 200);
  std::vector<std::string> records = Split(reply.body, "<!>");
  // Each record closes with <!>, so the split leaves an empty part that must go before the ranks
  // are read.
  ASSERT_EQ(records.back(), "");
  records.pop_back();
  std::vector<int> ranks;
  // Field 5 of the header is the rank.
  for (const std::string& record : records) ranks.push_back(std::stoi(Split(Split(record, "<@>")[0], "<#>").at(5)));
  // The thirty nearest to rank 26 are ranks 11..41 without the player's own.
  ASSERT_EQ(ranks.size(), league_server::kMaxSeasonTeams);
  // Sorted when read backwards means the highest rank number, the weakest team, comes first.
  EXPECT_TRUE(std::is_sorted(ranks.rbegin(), ranks.rend())) << reply.body;
  EXPECT_EQ(ranks.front(), 41);
  EXPECT_EQ(ranks.back(), 11);
  EXPECT_EQ(std::count(ranks.begin(), ranks.end(), 26), 0);
  // Player 21 uploaded twice. The old name must be gone, and the new record has rank 46 - 21 = 25
  // and a first result of 5.
  EXPECT_EQ(reply.body.find("p21<#>"), std::string::npos);
  EXPECT_NE(reply.body.find("<!>21<#>newer<#>3<#>1<#>2<#>25<@>5:<#>-1:"), std::string::npos) << reply.body;

  // The season in league 3 is player 22's, at rank 46 - 22 = 24, and is the one record there.
  Expect(kTeams, TeamsBody(kMe, 3), "22<#>elsewhere<#>3<#>1<#>2<#>24<@>" + kNoResultsList + "<!>");
}

TEST_F(LeagueServerTest, ServesPlayersAtOnceWithoutLosingOrSharingAnId) {
  constexpr int kThreads = 6;
  constexpr int kEach = 5;
  // The client library makes its reader of reply lines on its first reply, behind a guard that the thread sanitizer
  // can't see, so the first reply comes here, before the players share that reader. It is refused and stores nothing.
  ASSERT_EQ(Post(kRank, RankBody(1, 5)).status, 400);
  // One list for each thread, all made beforehand, so the threads write to separate elements and
  // need no lock.
  std::vector<std::vector<int>> ids(kThreads);
  std::vector<std::thread> players;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while the threads run.
    players.emplace_back([&, t] {
      for (int n = 0; n < kEach; ++n) {
        Reply reply = Post(kProfile, "id=-1&logo=1&handle=t" + std::to_string(t));
        // A failed request is passed over here and shows up later as a missing id.
        if (reply.status != 200) continue;
        int id = std::stoi(reply.body);
        if (Post(kSeason, SeasonBody(id, 0, "t" + std::to_string(t))).status == 200) ids[t].push_back(id);
      }
    });
  }
  for (auto& player : players) player.join();
  std::vector<int> all;
  for (const auto& some : ids) all.insert(all.end(), some.begin(), some.end());
  std::sort(all.begin(), all.end());
  ASSERT_EQ(all.size(), size_t{kThreads * kEach});
  // Sorted ids that run from 1 to 30 without a gap prove that none was lost or given out twice.
  for (size_t k = 0; k < all.size(); ++k) EXPECT_EQ(all[k], static_cast<int>(k) + 1);
  // Player 1 sees the 29 others, and the closing <!> adds one empty part, which makes 30.
  EXPECT_EQ(Split(Post(kTeams, TeamsBody(1, 0)).body, "<!>").size(), size_t{kThreads * kEach});
}

TEST_F(LeagueServerTest, ClientsTrustOnlyItsCertificateForItsNames) {
  testing_support::TempDir other;
  league_server::CertificateFiles stranger{other.Path() / "cert.pem", other.Path() / "key.pem"};
  // It carries the right names, so the connection can fail only because the server's certificate
  // isn't the one trusted here. Status 0 means no reply came.
  league_server::WriteSelfSignedCertificate(stranger, {"localhost", "127.0.0.1"});
  EXPECT_EQ(league_testing::PostTo(Server().Port(), stranger.certificate, kRank, RankBody(1, 5)).status, 0);

  // A server whose certificate names another host is refused on 127.0.0.1.
  league_server::CertificateFiles elsewhere{other.Path() / "elsewhere.pem", other.Path() / "elsewhere.key"};
  league_server::WriteSelfSignedCertificate(elsewhere, {"elsewhere.test"});
  league_server::Server misnamed({.data_dir = other.Path(),
                                  .listen = "127.0.0.1",
                                  .port = 0,
                                  .certificate = elsewhere.certificate,
                                  .key = elsewhere.key});
  misnamed.Start();
  // Here the client does trust the certificate, so the host name check is what refuses it.
  EXPECT_EQ(league_testing::PostTo(misnamed.Port(), elsewhere.certificate, kRank, RankBody(1, 5)).status, 0);
  // The fixture's own server still answers a client that trusts its certificate, so the refusals
  // above aren't due to a broken setup.
  EXPECT_EQ(Post(kProfile, "id=-1&logo=0&handle=trusted").status, 200);
}

TEST_F(LeagueServerTest, StopsPromptlyAndKeepsEverythingAcrossARestart) {
  AddProfile("keeper");
  Expect(kSeason, SeasonBody(1, 4, "keeper"), "ok");
  Expect(kRank, RankBody(1, 77), "ok~1");

  auto started = std::chrono::steady_clock::now();
  Server().Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  // The port can still be asked for after Stop, and nothing may answer on it.
  int old_port = Server().Port();
  EXPECT_EQ(league_testing::PostTo(old_port, Server().CertificateFile(), kRank, RankBody(1, 5)).status, 0);

  // auto makes a copy, which is needed because Restart destroys the server that gave the path.
  auto certificate = Server().CertificateFile();
  Restart();
  EXPECT_EQ(Server().CertificateFile(), certificate);
  // Ids go on from the stored profile instead of starting again at 1.
  EXPECT_EQ(AddProfile("newcomer"), "2");
  // One point ranks behind the 77 stored before the restart, so those must have survived.
  Expect(kRank, RankBody(2, 1), "ok~2");
  Expect(kTeams, TeamsBody(2, 4), "1<#>keeper<#>3<#>1<#>2<#>1<@>" + kNoResultsList + "<!>");
}

}  // namespace
