// The game's side of the league against a real league server over TLS on loopback.

#include <gtest/gtest.h>

#include <string>

#include "league/wire.h"
#include "league_server/league_fixture.h"

namespace {

using namespace game::wire;

constexpr int kLeague = 2;
constexpr int kOthers = 9;

float FirstRun(int team, int race) {
  return 200 + 10.0f * team + 0.5f * race;
}
float Pulloff(int team, int race) {
  return 250 + team + 0.25f * race;
}
bool FullPull(int race) {
  return race % 3 == 0;
}

SeasonUpload Season(int id, int team) {
  SeasonUpload upload{.id = id,
                      .logo = team,
                      .cleaned_handle = "farm " + std::to_string(team),
                      .season = 1,
                      .league = kLeague,
                      .best_feet = 300,
                      .truck_class = 1,
                      .truck_index = team % 3};
  for (int r = 0; r < kRaces; ++r) {
    upload.results[r] = FullPull(r) ? FormatRaceResult(300, Pulloff(team, r)) : FormatRaceResult(FirstRun(team, r));
  }
  return upload;
}

class LeagueTest : public ::testing::Test, public league_testing::LeagueServerFixture {
 protected:
  std::string Ask(std::string_view path, const std::string& body) {
    league_testing::Reply reply = Post(path, body);
    EXPECT_EQ(reply.status, 200) << body << ": " << reply.body;
    return reply.body;
  }
};

TEST_F(LeagueTest, NinePlayersSeasonsBecomeTheTenthsOpponentsAndSurviveARestart) {
  for (int team = 1; team <= kOthers; ++team) {
    auto id = ReadProfileReply(Ask(kAddProfilePath, ProfileBody(team, "farm " + std::to_string(team))));
    ASSERT_EQ(id, team);
    Ask(kAddSeasonPath, SeasonUploadBody(Season(team, team)));
  }
  // Career points 100 .. 900 rank the nine from 9th to 1st; the tenth's 450 points rank it 6th.
  for (int team = kOthers; team >= 1; --team) {
    EXPECT_EQ(ReadRankReply(Ask(kDoRankPath, RankBody(team, 100 * team))), kOthers + 1 - team);
  }
  auto my_id = ReadProfileReply(Ask(kAddProfilePath, ProfileBody(7, "tenth")));
  ASSERT_EQ(my_id, 10);
  auto my_rank = ReadRankReply(Ask(kDoRankPath, RankBody(*my_id, 450)));
  ASSERT_EQ(my_rank, 6);

  std::string reply = Ask(kSeasonTeamsPath, SeasonTeamsBody(*my_id, 287.5f, kLeague));
  SeasonTeamsDraw draw;
  draw.window = 3;
  SeasonTeams teams;
  ReadSeasonTeams(reply, {.id = *my_id, .rank = *my_rank, .handle = "tenth", .logo = 7}, draw, teams);

  // Weakest first: the first better team (rank 5) is the fifth record, so the window starts at the second.
  ASSERT_EQ(teams.filled, kTeams);
  EXPECT_EQ(teams.slots[0].name, "tenth");
  EXPECT_EQ(teams.slots[0].rank, 6);
  for (int c = 0; c < kTeams; ++c) {
    const int team = c + 2;
    const TeamSlot& slot = teams.slots[c];
    if (c > 0) {
      EXPECT_EQ(slot.name, "farm " + std::to_string(team));
      EXPECT_EQ(slot.logo, team);
      EXPECT_EQ(slot.rank, team > 4 ? kOthers + 1 - team : kOthers + 2 - team);  // the tenth is ranked among them
    }
    for (int r = 0; r < kRaces; ++r) {
      EXPECT_EQ(slot.first[r], FullPull(r) ? 300 : FirstRun(team, r)) << c << " " << r;
      EXPECT_EQ(slot.pulloff[r], FullPull(r) ? Pulloff(team, r) : kNoPulloff) << c << " " << r;
    }
  }

  Restart();
  EXPECT_EQ(Ask(kSeasonTeamsPath, SeasonTeamsBody(*my_id, 287.5f, kLeague)), reply);
  EXPECT_EQ(ReadRankReply(Ask(kDoRankPath, RankBody(*my_id, 450))), 6);
  EXPECT_EQ(ReadProfileReply(Ask(kAddProfilePath, ProfileBody(0, "eleventh"))), 11);
}

TEST_F(LeagueTest, TheServerRefusesWhatTheGameMustNeverSend) {
  // A name that the join form's filter would have cleaned, and a result with a separator in it.
  EXPECT_EQ(Post(kAddProfilePath, ProfileBody(1, "a<!>b")).status, 400);
  ASSERT_EQ(ReadProfileReply(Ask(kAddProfilePath, ProfileBody(1, "ok farm"))), 1);
  SeasonUpload upload = Season(1, 1);
  upload.results[4] = "300<#>1:";
  EXPECT_EQ(Post(kAddSeasonPath, SeasonUploadBody(upload)).status, 400);
  // Non-ASCII letters go as "?", one for each character, which the server takes.
  EXPECT_EQ(ReadProfileReply(Ask(kAddProfilePath, ProfileBody(2, "h\xc3\xa9\xc3\xa9 haw"))), 2);
  ASSERT_EQ(ReadProfileReply(Ask(kAddProfilePath, ProfileBody(3, "asker"))), 3);
  Ask(kAddSeasonPath, SeasonUploadBody(Season(2, 2)));
  std::string reply = Ask(kSeasonTeamsPath, SeasonTeamsBody(3, 300, kLeague));
  EXPECT_EQ(reply.find("2<#>farm 2<#>2<#>"), 0u) << reply;
  EXPECT_EQ(reply.find("300<#>1:"), std::string::npos);
}

}  // namespace
