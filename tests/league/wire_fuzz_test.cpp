/*
 * Feeds damaged league replies to the readers in the wire code, and checks that whatever they
 * accept lies in the range the game can use. Each run mutates one of four well-formed seeds and
 * passes the same text to all the readers, so each also meets replies meant for another. One
 * seeded generator drives the edits and the player's values, which lets a failure be repeated, and
 * two counters at the end show that enough mutated replies were still readable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "league/wire.h"

namespace {

using namespace game::wire;

constexpr int kRuns = 300'000;
constexpr unsigned kSeed = 20261230;

// A reply of the league's own making, to mutate from.
std::string SeedReply() {
  // Full pulls with a pull-off, plain first runs and a race without a result. The index (k + r) %
  // 5 below starts each team at a different one.
  const char* races[] = {"300:298.25:", "287.5:", "-1:", "41.5:", "312:0:"};
  std::string reply;
  for (int k = 0; k < 12; ++k) {
    // Ranks fall from 900 to 130 over the twelve teams, so the weakest comes first, as in a real
    // reply.
    reply += std::to_string(k + 1) + "<#>team " + std::to_string(k) + "<#>" + std::to_string(k * 2) + "<#>1<#>2<#>" +
             std::to_string(900 - 70 * k) + "<@>";
    for (int r = 0; r < kRaces; ++r) reply += std::string(r ? "<#>" : "") + races[(k + r) % 5];
    reply += "<!>";
  }
  return reply;
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  std::string Mutate(std::string text) {
    int edits = Between(1, 8);
    for (int e = 0; e < edits; ++e) Edit(text);
    return text;
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  void Edit(std::string& text) {
    // The separators and markers of the replies, and numbers that are hard to read: not finite,
    // negative or too large for an int.
    static const std::vector<std::string> kTokens = {"<!>", "<@>", "<#>",          ":",   "~", "-", "-1", "0", "1e38",
                                                     "nan", "inf", "999999999999", "ok~", "<", ">", "."};
    // The position may equal the size. insert, erase and substr accept that, but overwriting a
    // character doesn't, hence the check in the first case.
    size_t at = text.empty() ? 0 : static_cast<size_t>(Between(0, static_cast<int>(text.size())));
    switch (Between(0, 5)) {
      case 0:
        if (at < text.size()) text[at] = static_cast<char>(Between(0, 255));
        break;
      case 1:
        text.insert(at, kTokens[static_cast<size_t>(Between(0, static_cast<int>(kTokens.size()) - 1))]);
        break;
      case 2:
        text.erase(at, static_cast<size_t>(Between(1, 40)));
        break;
      case 3:
        text.insert(at, text.substr(at, static_cast<size_t>(Between(1, 200))));
        break;
      case 4:
        text.resize(at);
        break;
      default:
        // The check comes before the doubling, so a text can end up just short of twice the limit
        // but doesn't grow without bound.
        if (text.size() < kMaxReplyBytes) text += text;  // now and then past the size a reply may have
    }
  }
  std::mt19937 random_;
};

bool IsReadRank(int rank) {
  return rank == kNoRank || (rank >= 1 && rank < 1'000'000'000);
}
// The comparison alone would let infinity through.
bool IsReadFirst(float feet) {
  return std::isfinite(feet) && feet >= 0;
}
// The marker for no pull-off is negative, so it has to be allowed by name.
bool IsReadPulloff(float feet) {
  return std::isfinite(feet) && (feet >= 0 || feet == kNoPulloff);
}

TEST(WireFuzz, MutatedRepliesNeverCrashAndReadOnlyOrderlyValues) {
  Mutator mutator(kSeed);
  const std::string seeds[] = {SeedReply(), "57~welcome", "ok~57", "300:298.25:"};
  std::array<int, kRaces> best{};
  best.fill(280);
  std::array<bool, kRaces> hill{};
  SeasonTeamsDraw draw = DrawSeasonTeams([&](int low, int high) { return mutator.Between(low, high); }, best, hill);
  int full = 0, partial = 0;  // how deep the mutations reach
  for (int run = 0; run < kRuns; ++run) {
    const std::string& seed = seeds[run % 4];
    std::string reply = mutator.Mutate(seed);
    draw.window = mutator.Between(0, kWindowBefore);
    // One run in four on average has no rank. The ids run past both ends of the seed's 1 to 12, so
    // the player is sometimes among the records and sometimes not.
    Player player{.id = mutator.Between(-1, 14), .rank = mutator.Between(0, 3) ? mutator.Between(1, 1000) : kNoRank};

    SeasonTeams teams;
    ReadSeasonTeams(reply, player, draw, teams);
    ASSERT_GE(teams.filled, 0);
    ASSERT_LE(teams.filled, kTeams);
    full += teams.filled == kTeams;
    partial += teams.filled > 0 && teams.filled < kTeams;
    for (int c = 0; c < teams.filled; ++c) {
      const TeamSlot& slot = teams.slots[c];
      // Slot 0 holds the player's own data rather than values read from the reply, so only its
      // distances are checked.
      if (c > 0) {
        ASSERT_TRUE(slot.logo >= 0 && slot.logo < kLogos) << reply;
        ASSERT_TRUE(IsReadRank(slot.rank)) << reply;
      }
      for (int r = 0; r < kRaces; ++r) {
        ASSERT_TRUE(IsReadFirst(slot.first[r])) << reply;
        ASSERT_TRUE(IsReadPulloff(slot.pulloff[r])) << reply;
      }
    }
    auto id = ReadProfileReply(reply);
    ASSERT_TRUE(!id || *id >= 0) << reply;
    auto rank = ReadRankReply(reply);
    ASSERT_TRUE(!rank || IsReadRank(*rank)) << reply;
    auto race = ReadRaceResult(reply);
    ASSERT_TRUE(!race || (IsReadFirst(race->first) && IsReadPulloff(race->pulloff))) << reply;
  }
  // At least 1 percent, more than 3,000 runs of each kind. Without this, mutations that ruined
  // every reply would let the loop pass with no slot checked.
  EXPECT_GT(full, kRuns / 100);
  EXPECT_GT(partial, kRuns / 100);
}

}  // namespace
