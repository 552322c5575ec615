/*
 * Checks the client side of the league's text protocol: request bodies going out, replies coming
 * in. Record and Reply assemble reply text in the wire format, FixedDraw supplies known fallback
 * values, and Read runs the parser on both with a fresh result, so each expected value can be
 * traced to its source. The number tests cover the text form that the bodies and race lists share.
 * The season team tests then follow one reply through its stages: choosing the window, filling the
 * slots, falling back on unreadable parts and stopping early. The last test checks the ranges from
 * which the random fallback is drawn.
 */
#include "league/wire.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace game::wire;

// Nine entries, one for each race, with a separator between them but none at the end.
const std::string kNoResults = "-1:<#>-1:<#>-1:<#>-1:<#>-1:<#>-1:<#>-1:<#>-1:<#>-1:";

// Builds one record without its closing <!>, so callers add it or leave it off on purpose. The six
// header fields are id, name, logo, two fixed numbers and rank; <@> divides them from the race
// list.
std::string Record(int id, int rank, const std::string& races = kNoResults, const std::string& logo = "4") {
  return std::to_string(id) + "<#>team" + std::to_string(id) + "<#>" + logo + "<#>1<#>2<#>" + std::to_string(rank) +
         "<@>" + races;
}

// Records with ids 1..count and ranks falling from `first_rank`, then the empty tail.
std::string Reply(int count, int first_rank, int step = 10) {
  // Reply(3, 200) gives ids 1, 2, 3 with ranks 200, 190, 180. As every record ends in <!>,
  // splitting at that mark yields one empty element more than there are records.
  std::string reply;
  for (int k = 0; k < count; ++k) reply += Record(k + 1, first_rank - step * k) + "<!>";
  return reply;
}

// Fallback values that differ by slot, so a test can tell which slot's draw was used: slot 1 gets
// name index 1, logo 20 + 1 % 3 = 21 and rank 5001.
SeasonTeamsDraw FixedDraw(int window = 0) {
  SeasonTeamsDraw draw;
  draw.window = window;
  for (int t = 0; t < kTeams; ++t) {
    draw.name[t] = t;
    draw.logo[t] = 20 + t % 3;
    draw.rank[t] = 5000 + t;
    for (int r = 0; r < kRaces; ++r) {
      draw.first[t][r] = 250;
      draw.pulloff[t][r] = 240;
      // Unlike the 250 and 240 above, so a 33 in a result shows that a negative draw was replaced.
      draw.replacement[t][r] = 33;
    }
  }
  return draw;
}

// Rank 60 makes the reader search for a better ranked record; tests that don't want this search
// pass kNoRank instead.
const Player kPlayer{.id = 500, .rank = 60, .handle = "my team", .logo = 27};

// Starts from a new SeasonTeams each time. Tests that check what the reader leaves untouched call
// ReadSeasonTeams themselves on a prepared one.
SeasonTeams Read(const std::string& reply, const Player& player = kPlayer, int window = 0) {
  SeasonTeams teams;
  ReadSeasonTeams(reply, player, FixedDraw(window), teams);
  return teams;
}

TEST(WireBodies, AreByteForByteTheLeagues) {
  // The results are already in wire form, each with its closing colon. best_feet travels under the
  // key rank, which the expected body below pins down.
  SeasonUpload upload{.id = 12,
                      .logo = 27,
                      .cleaned_handle = "good farm",
                      .season = 3,
                      .league = 5,
                      .best_feet = 301,
                      .truck_class = 4,
                      .truck_index = 2,
                      .results = {"300:298.25:", "287.5:", "-1:", "41.5:", "-1:", "-1:", "-1:", "-1:", "-1:"}};
  // Spaces are sent as they are, not percent-encoded. In the second handle each character beyond
  // ASCII becomes a single question mark however many bytes it has, and so does the stray byte
  // 0xff: one for the two-byte letter, then three after the space.
  const std::pair<std::string, std::string> cases[] = {
      {ProfileBody(5, "bubba farms"), "id=-1&logo=5&handle=bubba farms"},
      {ProfileBody(0, "caf\xc3\xa9 \xe2\x98\x83\xf0\x9f\x9a\x9c\xff"), "id=-1&logo=0&handle=caf? ???"},
      {SeasonTeamsBody(12, 287.5f, 3), "id=12&c=&i=&best=287.5&season=0&league=3"},
      {SeasonTeamsBody(-1, 0.1f, 0), "id=-1&c=&i=&best=0.1&season=0&league=0"},
      {SeasonUploadBody(upload),
       "id=12&logo=27&handle=good farm&season=3&league=5&rank=301&c=4&i=2&r0=300:298.25:&r1=287.5:&r2=-1:&r3=41.5:"
       "&r4=-1:&r5=-1:&r6=-1:&r7=-1:&r8=-1:"},
      {RankBody(12, 505), "id=12&pts=505"},
  };
  for (const auto& [body, expected] : cases) EXPECT_EQ(body, expected);
}

TEST(WireNumbers, WriteInGeneralFormAndReadRaceResults) {
  // Seven significant digits are kept: 1234567 still fits, 12345678 needs an exponent and is
  // rounded, and a third ends after seven threes. Negative zero must lose its sign.
  const std::pair<float, std::string> numbers[] = {
      {287.5f, "287.5"},          {300, "300"}, {298.25f, "298.25"},     {0.1f, "0.1"},    {1234567, "1234567"},
      {12345678, "1.234568e+07"}, {-0.0f, "0"}, {1.0f / 3, "0.3333333"}, {-12.5f, "-12.5"}};
  for (const auto& [value, text] : numbers) EXPECT_EQ(FormatNumber(value), text);
  EXPECT_EQ(FormatRaceResult(287.5f), "287.5:");
  EXPECT_EQ(FormatRaceResult(300, 298.25f), "300:298.25:");

  // An empty race means the text must be refused as a whole.
  struct Case {
    std::string text;
    std::optional<RaceResult> race;
  };
  // A pulloff of -1 means there was none. A negative first pull reads as 0, so -1 and -5 give the
  // same result, but for the pull-off -1 is the one negative number accepted. Text after the
  // second colon is ignored, while a leading space, a decimal comma, nan, inf or a number too
  // large for a float spoils the entry.
  const Case races[] = {
      {"300:298.5:", RaceResult{300, 298.5f}},
      {"287.25:", RaceResult{287.25f, -1}},
      {"-1:", RaceResult{0, -1}},
      {"287.25", RaceResult{287.25f, -1}},
      {"-5:", RaceResult{0, -1}},
      {"300:-1:", RaceResult{300, -1}},
      {"1e3:", RaceResult{1000, -1}},
      {"300:298.5:7", RaceResult{300, 298.5f}},
      {"300:-2:", std::nullopt},
      {"nan:", std::nullopt},
      {"inf:", std::nullopt},
      {"300:inf:", std::nullopt},
      {"abc:", std::nullopt},
      {"", std::nullopt},
      {"300:x:", std::nullopt},
      {"1,5:", std::nullopt},
      {" 300:", std::nullopt},
      {"1e39:", std::nullopt},
  };
  for (const Case& c : races) {
    auto race = ReadRaceResult(c.text);
    // ASSERT ends the test on a mismatch, so past the next line both optionals are known to hold a
    // value and may be dereferenced.
    ASSERT_EQ(race.has_value(), c.race.has_value()) << c.text;
    if (!race) continue;
    EXPECT_EQ(race->first, c.race->first) << c.text;
    EXPECT_EQ(race->pulloff, c.race->pulloff) << c.text;
  }
}

TEST(WireReplies, ProfileAndRankRepliesReadOnlyWhatTheyShould) {
  // What stands before the first ~ must be a whole non-negative int: a trailing space or an
  // overflow refuses it. The last reply begins with a good id but is two bytes over the size
  // limit, so it is refused for its length.
  const std::pair<std::string, std::optional<int>> profiles[] = {
      {"57", 57},
      {"57~welcome", 57},
      {"0", 0},
      {"-3", std::nullopt},
      {"x", std::nullopt},
      {"", std::nullopt},
      {"~5", std::nullopt},
      {"5 ", std::nullopt},
      {"99999999999", std::nullopt},
      {"5~" + std::string(kMaxReplyBytes, 'x'), std::nullopt}};
  for (const auto& [reply, id] : profiles) EXPECT_EQ(ReadProfileReply(reply), id) << reply.substr(0, 20);

  // The prefix must be a lower-case ok. Accepted ranks are -1 and 1 to 999999999; 0 and 1000000000
  // lie just outside. A further ~ ends the number, and what follows it is ignored.
  const std::pair<std::string, std::optional<int>> ranks[] = {
      {"ok~57", 57},           {"ok~57~more", 57},     {"ok~-1", -1},           {"ok~999999999", 999999999},
      {"OK~57", std::nullopt}, {"ok", std::nullopt},   {"ok~", std::nullopt},   {"ok~1000000000", std::nullopt},
      {"ok~-5", std::nullopt}, {"ok~0", std::nullopt}, {"no~57", std::nullopt}, {"ok~5.5", std::nullopt},
      {"57", std::nullopt}};
  for (const auto& [reply, rank] : ranks) EXPECT_EQ(ReadRankReply(reply), rank) << reply;
}

// The window: slot 0 takes the race list of the window's first record, slot c the identity of the record c later.
TEST(WireSeasonTeams, TheWindowStartsNearTheFirstBetterRankedRecord) {
  struct Case {
    const char* what;
    std::string reply;
    int my_rank;
    int window;
    int first_slot_id;  // the record that fills slot 1 is the next one
  };
  // Better means a smaller rank number. With my rank at 125 and ranks falling from 200 by tens, k
  // = 8 (rank 120) is the first better one, and the window starts three earlier at k = 5, which is
  // id 6. The first two cases draw 5 and still start at record 1.
  const Case cases[] = {
      {"no rank", Reply(19, 200), kNoRank, 5, 1},
      {"nobody better", Reply(19, 200), 1, 5, 1},
      // 20 elements, first better at k = 15: s = 12, and 12 + 8 > 19 gives 10.
      {"near the end", Reply(19, 200), 55, 3, 11},
      {"in the middle", Reply(19, 200), 125, 3, 6},   // k = 8, s = 5
      {"near the start", Reply(19, 200), 185, 7, 1},  // k = 2, s < 0 gives 0
      {"short reply", Reply(9, 200), 135, 0, 1},      // k = 7, 7 + 8 > 9 gives max(10 - 10, 0)
  };
  for (const Case& c : cases) {
    SeasonTeams teams = Read(c.reply, {.id = 500, .rank = c.my_rank, .handle = "my team", .logo = 27}, c.window);
    // Eight slots is the most that can be filled, the player's own included.
    EXPECT_EQ(teams.filled, std::min(8, 19 - c.first_slot_id + 1)) << c.what;
    EXPECT_EQ(teams.slots[0].name, "my team") << c.what;
    EXPECT_EQ(teams.slots[0].logo, 27) << c.what;
    EXPECT_EQ(teams.slots[0].rank, c.my_rank) << c.what;
    // The window's first record gives slot 0 its races but not its name, so slot 1 shows the
    // record after it. For a first id of 11 that is team12 with rank 200 - 110 = 90.
    EXPECT_EQ(teams.slots[1].name, "team" + std::to_string(c.first_slot_id + 1)) << c.what;
    EXPECT_EQ(teams.slots[1].rank, 200 - 10 * c.first_slot_id) << c.what;
  }
}

TEST(WireSeasonTeams, SkipsThePlayersOwnRecordAndFillsTheSlotFromTheNext) {
  // Id 500 is the player's own and sits where slot 1 would be read. Nine records are sent: one for
  // slot 0, the skipped one, and seven that fill slots 1 to 7 exactly.
  std::string reply = Record(1, 90) + "<!>" + Record(500, 80) + "<!>";
  for (int k = 0; k < 7; ++k) reply += Record(10 + k, 70 - k) + "<!>";
  SeasonTeams teams = Read(reply, {.id = 500, .rank = kNoRank, .handle = "me", .logo = 3});
  EXPECT_EQ(teams.filled, 8);
  EXPECT_EQ(teams.slots[1].name, "team10");
  EXPECT_EQ(teams.slots[7].name, "team16");
}

TEST(WireSeasonTeams, ReadsRaceListsAndKeepsUnlistedRaces) {
  SeasonTeams teams;
  // The 7s mark what the reader didn't write: it matches no value in the reply or in FixedDraw.
  for (auto& slot : teams.slots) slot.first.fill(7), slot.pulloff.fill(7);
  std::string reply = Record(1, 90, "300:298.5:<#>287.25:") + "<!>" + Record(2, 80, "-1:") + "<!>";
  // Called directly because Read would start from a new SeasonTeams and lose the 7s.
  ReadSeasonTeams(reply, kPlayer, FixedDraw(), teams);
  EXPECT_EQ(teams.filled, 2);
  EXPECT_EQ(teams.slots[0].first[0], 300);
  EXPECT_EQ(teams.slots[0].pulloff[0], 298.5f);
  EXPECT_EQ(teams.slots[0].first[1], 287.25f);
  EXPECT_EQ(teams.slots[0].pulloff[1], -1);
  for (int r = 2; r < kRaces; ++r) EXPECT_EQ(teams.slots[0].first[r], 7);
  // The -1 on the wire means no result and is stored as a pull of 0, with -1 kept for the
  // pull-off.
  EXPECT_EQ(teams.slots[1].first[0], 0);
  EXPECT_EQ(teams.slots[1].pulloff[0], -1);
  EXPECT_EQ(teams.slots[1].first[1], 7);
  EXPECT_EQ(teams.slots[2].first[0], 7);  // not reached
}

TEST(WireSeasonTeams, AnUnreadableIdentityTakesTheFallbackButKeepsItsRaces) {
  // Each header has one bad field and a readable id. 28 is one past the highest logo, and
  // 1000000000 is one past the highest rank that can be read.
  const std::pair<std::string, std::string> headers[] = {
      {"logo not a number", "2<#>rival<#>x<#>1<#>2<#>80"},
      {"logo outside the table", "2<#>rival<#>28<#>1<#>2<#>80"},
      {"negative logo", "2<#>rival<#>-1<#>1<#>2<#>80"},
      {"rank the standings can't order", "2<#>rival<#>4<#>1<#>2<#>1000000000"},
      {"no rank field", "2<#>rival<#>4"},
  };
  for (const auto& [what, header] : headers) {
    // No rank is given, so the window search doesn't read ranks. With a rank to compare, an
    // unreadable one would end the whole read with nothing filled, as the last reader test shows.
    SeasonTeams teams = Read(Record(1, 90) + "<!>" + header + "<@>123.5:<!>", {.id = 500, .rank = kNoRank});
    ASSERT_EQ(teams.filled, 2) << what;
    // The name is replaced along with the bad field, although rival could be read: name, logo and
    // rank come together from the draw for slot 1.
    EXPECT_EQ(teams.slots[1].name, OpponentField()[1]) << what;
    EXPECT_EQ(teams.slots[1].logo, 21) << what;
    EXPECT_EQ(teams.slots[1].rank, 5001) << what;
    EXPECT_EQ(teams.slots[1].first[0], 123.5f) << what;
  }
}

TEST(WireSeasonTeams, AnUnreadableRaceListTakesTheFallbackForAllNineRaces) {
  // One bad entry discards the list, even beside good ones as in the last case. Ten entries are
  // too many, and an empty list counts as unreadable, unlike a short one, which leaves the
  // remaining races as they were.
  const std::string lists[] = {"300:abc:", "nan:", "300:-7:", "", kNoResults + "<#>-1:", "1<#>x:<#>3:"};
  SeasonTeamsDraw draw = FixedDraw();
  draw.first[1][0] = -4;    // replaced by 33
  draw.first[1][1] = 310;   // a full pull gets a pull-off
  draw.pulloff[1][2] = -9;  // never read: no full pull
  draw.first[1][3] = 300;
  draw.pulloff[1][3] = -9;  // replaced by 33
  for (const std::string& list : lists) {
    SeasonTeams teams;
    ReadSeasonTeams(Record(1, 90) + "<!>" + Record(2, 80, list) + "<!>", {.id = 500, .rank = kNoRank}, draw, teams);
    ASSERT_EQ(teams.filled, 2) << list;
    const TeamSlot& slot = teams.slots[1];
    EXPECT_EQ(slot.name, "team2");
    EXPECT_EQ(slot.first[0], 33) << list;
    // A pull below 300 gets no pull-off, so the drawn 240 is not used here.
    EXPECT_EQ(slot.pulloff[0], -1) << list;
    EXPECT_EQ(slot.first[1], 310) << list;
    EXPECT_EQ(slot.pulloff[1], 240) << list;
    // 300 already counts as a full pull, so its pull-off is read, and the negative draw is
    // replaced.
    EXPECT_EQ(slot.pulloff[3], 33) << list;
    for (int r = 4; r < kRaces; ++r) EXPECT_EQ(slot.first[r], 250) << list;
  }
  // No race list at all.
  SeasonTeams teams;
  // This header has no <@> at all. Its identity is readable, but the races still come from the
  // draw.
  ReadSeasonTeams(Record(1, 90) + "<!>2<#>bare<#>4<#>1<#>2<#>80<!>", kPlayer, draw, teams);
  EXPECT_EQ(teams.filled, 2);
  EXPECT_EQ(teams.slots[1].first[0], 33);
}

TEST(WireSeasonTeams, StopsWhereTheReplyCanNoLongerBeRead) {
  struct Case {
    const char* what;
    std::string reply;
    int my_rank;
    int filled;
  };
  // A bad rank met during the window search leaves nothing filled, because the search runs before
  // the slots. A bad id or missing name met while filling keeps the slots before it, hence 2, and
  // the five good records after it are not reached. The huge reply starts with nine good records
  // but is refused whole for its size.
  const Case cases[] = {
      {"five readable records", Reply(5, 200), kNoRank, 5},
      {"no final separator", Reply(3, 200) + Record(9, 100), kNoRank, 4},
      {"unreadable rank in the window search", Record(1, 90) + "<!>1<#>x<#>4<#>1<#>2<#>?<@>1:<!>" + Reply(8, 10), 55,
       0},
      {"no rank field in the window search", "1<#>x<#>4<@>1:<!>" + Reply(8, 10), 55, 0},
      {"unreadable id", Reply(2, 200) + "x<#>team<#>4<#>1<#>2<#>80<@>1:<!>" + Reply(5, 100), kNoRank, 2},
      {"negative id", Reply(2, 200) + Record(-4, 80) + "<!>" + Reply(5, 100), kNoRank, 2},
      {"no name field", Reply(2, 200) + "77<@>1:<!>" + Reply(5, 100), kNoRank, 2},
      {"garbled", "<<!>>~~<#><@>:::", 55, 0},
      {"empty", "", 55, 0},
      {"huge", Reply(9, 200) + std::string(kMaxReplyBytes, '!'), kNoRank, 0},
  };
  for (const Case& c : cases) {
    SeasonTeams teams = Read(c.reply, {.id = 500, .rank = c.my_rank, .handle = "me", .logo = 1});
    EXPECT_EQ(teams.filled, c.filled) << c.what;
  }
}

TEST(WireDraw, FallbackResultsFollowTheBestPullAndHillsDrawHeights) {
  const std::array<int, kRaces> best = {80, 80, 80, 80, 80, 80, 80, 80, 80};
  std::array<bool, kRaces> hill{};
  hill[4] = true;
  // Returning the bounds themselves makes every range visible without chance.
  auto lowest = [](int low, int) { return low; };
  auto highest = [](int, int high) { return high; };
  SeasonTeamsDraw low = DrawSeasonTeams(lowest, best, hill);
  SeasonTeamsDraw high = DrawSeasonTeams(highest, best, hill);
  EXPECT_EQ(low.window, 0);
  EXPECT_EQ(high.window, 7);
  // The draw includes both its ends, so the highest name index must be the last valid one, 100 of
  // 101 names.
  EXPECT_EQ(high.name[0], static_cast<int>(OpponentField().size()) - 1);
  EXPECT_EQ(OpponentField().size(), 101u);
  EXPECT_EQ(OpponentField()[100], "gordon");
  EXPECT_EQ(high.logo[3], 22);
  EXPECT_EQ(low.rank[3], 1000);
  EXPECT_EQ(high.rank[3], 9998);
  // Around a best of 80, the first pull runs from 100 below to 49 above, and the pull-off from 250
  // below to 9 above. These ranges reach below zero, which is why a replacement is drawn too.
  EXPECT_EQ(low.first[2][0], -20);
  EXPECT_EQ(high.first[2][0], 129);
  EXPECT_EQ(low.pulloff[2][0], -170);
  EXPECT_EQ(high.pulloff[2][0], 89);
  // Race 4 is the hill: its range is 20 to 99 and has no negative part.
  EXPECT_EQ(low.first[2][4], 20);
  EXPECT_EQ(high.first[2][4], 99);
  EXPECT_EQ(low.replacement[7][8], 10);
  EXPECT_EQ(high.replacement[7][8], 49);

  // A seeded run: once read as a fallback, no result is negative, and all lie where the draw allows.
  std::mt19937 random(7);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int run = 0; run < 200; ++run) {
    SeasonTeams teams;
    ReadSeasonTeams(Record(1, 90) + "<!>" + Record(2, 80, "bad") + "<!>", {.id = 500, .rank = kNoRank},
                    DrawSeasonTeams(uniform, best, hill), teams);
    for (int r = 0; r < kRaces; ++r) {
      float first = teams.slots[1].first[r];
      // Replacements of 10 to 49 fall inside 0 to 129, so the lower bound holds for them as well.
      EXPECT_TRUE(r == 4 ? first >= 20 && first <= 99 : first >= 0 && first <= 129) << first;
      // The highest first pull is 129, short of a full pull, so no pull-off may appear.
      EXPECT_EQ(teams.slots[1].pulloff[r], -1);
    }
  }
}

}  // namespace
