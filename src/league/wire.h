#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The league server's wire format: the four form bodies that the game posts, and what it reads from the replies.
// Pure functions of their arguments, so that the request threads can call them without sharing anything.
namespace game::wire {

inline constexpr std::string_view kAddProfilePath = "/qel/svlt/Add_Profile";
inline constexpr std::string_view kSeasonTeamsPath = "/qel/svlt/Get_Season_Teams_2";
inline constexpr std::string_view kAddSeasonPath = "/qel/svlt/Add_Season_2";
inline constexpr std::string_view kDoRankPath = "/qel/svlt/Do_Rank";
inline constexpr int kLeaguePort = 8443;

inline constexpr int kTeams = 8;
inline constexpr int kRaces = 9;
inline constexpr int kLogos = 28;        // the team logo table
inline constexpr int kDrawnLogos = 23;   // locally drawn opponents use logos 0..22
inline constexpr int kWindowBefore = 7;  // the opponent window starts up to this many records before a better one
inline constexpr int kNoRank = -1;
inline constexpr float kNoPulloff = -1;
inline constexpr std::string_view kNoRaceResult = "-1:";
// A reply longer than this is not the league's: it reads as no reply.
inline constexpr size_t kMaxReplyBytes = 64 * 1024;

// The first names that fallback teams are called by; the local opponent fill draws from them too.
std::span<const std::string_view> OpponentField();

// A float as the league writes numbers: general form, at most seven significant digits, "." as the point.
std::string FormatNumber(float value);

// Each character outside ASCII, a whole UTF-8 sequence or a stray byte, becomes one "?".
std::string ToAscii(std::string_view utf8);

// One race result string: "287.5:" for a first run alone, "300:298.25:" with a pull-off, kNoRaceResult for none.
std::string FormatRaceResult(float first);
std::string FormatRaceResult(float first, float pulloff);

struct RaceResult {
  float first = 0;             // a negative first run reads as 0
  float pulloff = kNoPulloff;  // kNoPulloff: none
};
// Empty when a number can't be read, isn't finite, or the pull-off is negative but not kNoPulloff.
std::optional<RaceResult> ReadRaceResult(std::string_view text);

// Request bodies, byte for byte. Names go as the cleaner leaves them.
std::string ProfileBody(int logo, std::string_view cleaned_handle);
std::string SeasonTeamsBody(int my_id, float best_pull, int league);
struct SeasonUpload {
  int id = -1;
  int logo = 0;
  std::string cleaned_handle;
  int season = 0;
  int league = 0;
  int best_feet = 0;  // the season's best pull in whole feet
  int truck_class = 0;
  int truck_index = 0;
  std::array<std::string, kRaces> results;  // race result strings, kNoRaceResult for a race without one
};
std::string SeasonUploadBody(const SeasonUpload& upload);
std::string RankBody(int my_id, int points);

// The new profile id from an Add_Profile reply; empty when unreadable or negative.
std::optional<int> ReadProfileReply(std::string_view reply);
// The world rank from a Do_Rank reply "ok~<rank>"; empty for any other reply.
std::optional<int> ReadRankReply(std::string_view reply);

// What the season teams starter draws for the teams the reply can't fill, before the request starts.
struct SeasonTeamsDraw {
  int window = 0;                  // 0..kWindowBefore
  std::array<int, kTeams> name{};  // index into OpponentField()
  std::array<int, kTeams> logo{};  // 0..kDrawnLogos - 1
  std::array<int, kTeams> rank{};  // 1000..9998
  std::array<std::array<float, kRaces>, kTeams> first{};
  std::array<std::array<float, kRaces>, kTeams> pulloff{};
  std::array<std::array<int, kRaces>, kTeams> replacement{};  // 10..49, for a negative draw
};

// Returns a whole number from low to high, both included.
using UniformInt = std::function<int(int low, int high)>;

// Draws in the game's fixed order. `best_feet` is the player's best pull of each race in whole feet; a hill climb
// draws its first results from 20..99 feet of height instead.
SeasonTeamsDraw DrawSeasonTeams(const UniformInt& uniform, std::span<const int, kRaces> best_feet,
                                std::span<const bool, kRaces> hill_climb);

struct Player {
  int id = -1;
  int rank = kNoRank;
  std::string handle;
  int logo = 0;
};

struct TeamSlot {
  std::string name;
  int logo = 0;
  int rank = 0;
  std::array<float, kRaces> first{};
  std::array<float, kRaces> pulloff{};
};

struct SeasonTeams {
  std::array<TeamSlot, kTeams> slots;  // slot 0 is the player
  int filled = 0;                      // slots filled from the reply, in order from slot 0
};

// Fills `teams` from a season teams reply, slot by slot, as far as the reply can be read. Slots it doesn't reach, and
// races that a record doesn't list, keep what they held. Fewer than kTeams filled: the local fill does the rest.
void ReadSeasonTeams(std::string_view reply, const Player& player, const SeasonTeamsDraw& draw, SeasonTeams& teams);

}  // namespace game::wire
