/*
 * Writes the form bodies of the league's requests and reads its replies, with no state beyond
 * constants. Numbers from a reply pass the strict readers near the top, which give nothing rather
 * than a doubtful value. For a season, DrawSeasonTeams first makes every random choice that could
 * be needed; ReadSeasonTeams then fills team slots from the reply and takes those draws where a
 * record has gaps. Bodies leave as ASCII.
 */
#include "league/wire.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace game::wire {
namespace {

// Drawn by index, with the array's size as the limit, so a change in length also changes the
// draws.
constexpr std::array<std::string_view, 101> kOpponentField = {
    "mo",     "jed",       "bubba",  "joebob",  "bud",    "hayes",  "rayford", "rider", "jessie", "dixie",  "tucker",
    "dwayne", "emmett",    "floyd",  "garrett", "hugh",   "lee",    "les",     "clara", "pearl",  "jo",     "stella",
    "leah",   "metuhsela", "buck",   "dale",    "hank",   "bill",   "roscoe",  "ronny", "titus",  "tony",   "vern",
    "chloe",  "jonah",     "mary",   "vance",   "will",   "marty",  "biff",    "quinn", "wes",    "wilbur", "doc",
    "lynn",   "levi",      "kyle",   "jorge",   "jose",   "jude",   "jamal",   "ian",   "irving", "horace", "gus",
    "emil",   "ed",        "don",    "dave",    "mitch",  "sam",    "werner",  "rex",   "porter", "carter", "cesar",
    "cliff",  "craig",     "curt",   "dante",   "bob",    "riley",  "lucas",   "sofie", "noah",   "victor", "vincente",
    "bjorn",  "wyatt",     "olivia", "lucia",   "marie",  "benito", "emma",    "claus", "rolf",   "tomas",  "sung",
    "jens",   "santo",     "sem",    "aurelio", "agusta", "jon",    "sven",    "mac",   "roman",  "van",    "leon",
    "markus", "gordon"};

// A reply is records, each a header part and a race part, each of those a list of fields:
// "7<#>bob<#>3<@>120:<#>300:45:<!>". FixText drops "<", ">", "#" and "@", so a filtered name can't
// contain a separator.
constexpr std::string_view kRecordSeparator = "<!>";
constexpr std::string_view kPartSeparator = "<@>";
constexpr std::string_view kFieldSeparator = "<#>";
constexpr char kResultSeparator = ':';
constexpr char kReplySeparator = '~';
constexpr std::string_view kRankOk = "ok";

// Header fields of a team record.
constexpr size_t kIdField = 0;
// Positions count from 0, so a header needs six fields to have a rank. Fields 3 and 4 are not
// read.
constexpr size_t kNameField = 1;
constexpr size_t kLogoField = 2;
constexpr size_t kRankField = 5;

// The standings order ranks from a start of 1000000000, so a rank must stay below it.
constexpr int kRankLimit = 1'000'000'000;
// A drawn first pull of at least this many feet also gets a pull-off.
constexpr float kFullPullFeet = 300;
constexpr int kWindowSize = 10;  // records that the window may need: eight slots and two to skip

// Fallback draws, in feet.
constexpr int kFirstBelowBest = 100, kFirstAboveBest = 49;
// Both ends of each of these ranges can be drawn.
constexpr int kPulloffBelowBest = 250, kPulloffAboveBest = 9;
constexpr int kHillLow = 20, kHillHigh = 99;
constexpr int kReplacementLow = 10, kReplacementHigh = 49;
constexpr int kFallbackRankLow = 1000, kFallbackRankHigh = 9998;

// Gives at least one part, even for empty text, so callers take [0] without a check. The parts are
// views into `text`, which must outlive them, and the separator must not be empty.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + separator.size());
  }
}

// The whole text must be the number: "", "12x", " 12", "+12" and a value too large for int all
// give nothing.
std::optional<int> ReadInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ReadFloat(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", which would upset later comparisons of distances.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Takes kNoRank or 1 to 999999999; 0 and 1000000000 are refused.
std::optional<int> ReadRank(std::string_view text) {
  auto rank = ReadInt(text);
  if (!rank || !(*rank == kNoRank || (*rank >= 1 && *rank < kRankLimit))) return std::nullopt;
  return rank;
}

// Refuses anything outside 0 to kLogos - 1, so a logo that gets through can index the logos.
std::optional<int> ReadLogo(std::string_view text) {
  auto logo = ReadInt(text);
  if (!logo || *logo < 0 || *logo >= kLogos) return std::nullopt;
  return logo;
}

// A missing field reads as empty text, which ReadInt refuses, so missing and unreadable fields
// take the same path.
std::string_view Field(const std::vector<std::string_view>& fields, size_t index) {
  return index < fields.size() ? fields[index] : std::string_view();
}

std::string Number(int value) {
  return std::to_string(value);
}

// Bytes in a UTF-8 sequence from its lead byte; 1 for a byte that can't lead one.
size_t SequenceLength(unsigned char lead) {
  // C0, C1 and anything above F4 never start a valid sequence, so they fall through to 1.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

bool IsContinuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where the window of eight slots starts: a few records before the first that ranks better than the player. Empty
// when a rank on the way can't be read.
std::optional<size_t> WindowStart(const std::vector<std::string_view>& elements, const Player& player, int window) {
  const size_t n = elements.size();
  if (n < 2 || player.rank == kNoRank) return 0;
  // The last element is left out, as the text behind the final separator; n - 1 therefore counts
  // the records.
  for (size_t k = 0; k + 1 < n; ++k) {
    auto header = Split(Split(elements[k], kPartSeparator)[0], kFieldSeparator);
    auto rank = header.size() > kRankField ? ReadRank(header[kRankField]) : std::nullopt;
    // Without a start ReadSeasonTeams fills no slot, so the league draws the opponents locally.
    if (!rank) return std::nullopt;
    // A smaller rank is better, so this passes over records that are equal to the player or worse.
    if (*rank >= player.rank) continue;
    // Signed, because the step back can go below the first record.
    long s = static_cast<long>(k) - window;
    if (s < 0) return 0;
    // Too near the end for eight slots, so the last ten elements are used. With n = 21 and s = 14,
    // 14 + 8 exceeds 20 and the window starts at 11. That leaves room for the player's own record
    // and the tail.
    if (static_cast<size_t>(s) + kTeams > n - 1) return n > kWindowSize ? n - kWindowSize : 0;
    return static_cast<size_t>(s);
  }
  return 0;
}

void FillFallbackIdentity(const SeasonTeamsDraw& draw, int c, TeamSlot& slot) {
  auto names = OpponentField();
  // Clamped, so that a draw outside the list still gives a name.
  slot.name = names[static_cast<size_t>(std::clamp<int>(draw.name[c], 0, static_cast<int>(names.size()) - 1))];
  slot.logo = draw.logo[c];
  slot.rank = draw.rank[c];
}

void FillFallbackRaces(const SeasonTeamsDraw& draw, int c, TeamSlot& slot) {
  for (int r = 0; r < kRaces; ++r) {
    auto or_replacement = [&](float feet) { return feet < 0 ? static_cast<float>(draw.replacement[c][r]) : feet; };
    slot.first[r] = or_replacement(draw.first[c][r]);
    // A pull-off belongs only to a full first pull. A first draw of -12 with replacement 31 gives
    // 31 and no pull-off; a first of 320 with a pull-off draw of -20 gives 320 and 31.
    slot.pulloff[r] = slot.first[r] >= kFullPullFeet ? or_replacement(draw.pulloff[c][r]) : kNoPulloff;
  }
}

// The race list is read whole or not at all.
void FillRaces(const std::vector<std::string_view>& parts, const SeasonTeamsDraw& draw, int c, TeamSlot& slot) {
  std::vector<RaceResult> races;
  if (parts.size() > 1) {
    auto entries = Split(parts[1], kFieldSeparator);
    // A list longer than kRaces skips the loop, so its size can't match below and it counts as
    // unreadable.
    for (size_t j = 0; j < entries.size() && entries.size() <= kRaces; ++j) {
      auto race = ReadRaceResult(entries[j]);
      if (!race) break;
      races.push_back(*race);
    }
    // One bad entry discards the good ones before it: "120:<#>abc" keeps nothing, and all the
    // races are drawn.
    if (races.size() != entries.size()) races.clear();
  }
  if (races.empty()) return FillFallbackRaces(draw, c, slot);
  // A shorter list writes only its own races; the later ones keep what the slot held.
  for (size_t j = 0; j < races.size(); ++j) {
    slot.first[j] = races[j].first;
    slot.pulloff[j] = races[j].pulloff;
  }
}

}  // namespace

std::span<const std::string_view> OpponentField() {
  return kOpponentField;
}

// At most seven significant digits, without trailing zeros and with a point in any locale: 300
// gives "300", 312.5 gives "312.5".
std::string FormatNumber(float value) {
  if (value == 0) value = 0;  // no "-0"
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
  return std::string(text, result.ptr);
}

// Each whole character outside ASCII becomes one "?", however many bytes it has.
std::string ToAscii(std::string_view utf8) {
  std::string ascii;
  ascii.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      ascii += static_cast<char>(lead);
      ++i;
      continue;
    }
    size_t length = SequenceLength(lead);
    size_t next = i + 1;
    while (next < i + length && next < utf8.size() && IsContinuation(utf8[next])) ++next;
    ascii += '?';
    i = next == i + length ? next : i + 1;  // a broken sequence costs its lead byte only
  }
  return ascii;
}

// The colon closes each number: 120 gives "120:", and with a pull-off of 45.5 after 300 the result
// is "300:45.5:". ReadRaceResult reads both back.
std::string FormatRaceResult(float first) {
  return FormatNumber(first) + kResultSeparator;
}

std::string FormatRaceResult(float first, float pulloff) {
  return FormatRaceResult(first) + FormatNumber(pulloff) + kResultSeparator;
}

// A pull-off counts only when a second colon closes it: "300:45:" has one, while "300:45" is read
// as 300 alone.
std::optional<RaceResult> ReadRaceResult(std::string_view text) {
  size_t colon = text.find(kResultSeparator);
  bool has_pulloff =
      colon != std::string_view::npos && text.find(kResultSeparator, colon + 1) != std::string_view::npos;
  auto first = ReadFloat(text.substr(0, colon));
  if (!first) return std::nullopt;
  // A negative first distance becomes 0, but a negative pull-off other than kNoPulloff makes the
  // whole result unreadable.
  RaceResult race{.first = std::max(*first, 0.0f)};
  if (!has_pulloff) return race;
  size_t end = text.find(kResultSeparator, colon + 1);
  auto pulloff = ReadFloat(text.substr(colon + 1, end - colon - 1));
  if (!pulloff || (*pulloff < 0 && *pulloff != kNoPulloff)) return std::nullopt;
  race.pulloff = *pulloff;
  return race;
}

// The handle goes in unescaped, so it must have been through FixText, which drops "&", "+" and
// "%".
std::string ProfileBody(int logo, std::string_view cleaned_handle) {
  return ToAscii("id=-1&logo=" + Number(logo) + "&handle=" + std::string(cleaned_handle));
}

std::string SeasonTeamsBody(int my_id, float best_pull, int league) {
  return ToAscii("id=" + Number(my_id) + "&c=&i=&best=" + FormatNumber(best_pull) +
                 "&season=0&league=" + Number(league));
}

std::string SeasonUploadBody(const SeasonUpload& u) {
  // The form's "rank" carries the best distance in feet, not the world rank.
  std::string body = "id=" + Number(u.id) + "&logo=" + Number(u.logo) + "&handle=" + u.cleaned_handle +
                     "&season=" + Number(u.season) + "&league=" + Number(u.league) + "&rank=" + Number(u.best_feet) +
                     "&c=" + Number(u.truck_class) + "&i=" + Number(u.truck_index);
  for (int r = 0; r < kRaces; ++r) body += "&r" + Number(r) + "=" + u.results[r];
  return ToAscii(body);
}

std::string RankBody(int my_id, int points) {
  return ToAscii("id=" + Number(my_id) + "&pts=" + Number(points));
}

std::optional<int> ReadProfileReply(std::string_view reply) {
  if (reply.size() > kMaxReplyBytes) return std::nullopt;
  // Reads up to the first "~", or the whole reply if there is none: "57~x" and "57" both give 57.
  // A negative id counts as a failure.
  auto id = ReadInt(reply.substr(0, reply.find(kReplySeparator)));
  if (!id || *id < 0) return std::nullopt;
  return id;
}

std::optional<int> ReadRankReply(std::string_view reply) {
  if (reply.size() > kMaxReplyBytes) return std::nullopt;
  auto parts = Split(reply, std::string_view(&kReplySeparator, 1));
  // "ok~57" gives 57; "ok" alone, or any other first word, gives nothing. Parts after the second
  // are ignored.
  if (parts.size() < 2 || parts[0] != kRankOk) return std::nullopt;
  return ReadRank(parts[1]);
}

// Draws everything up front, needed or not, so reading the reply takes no random numbers and can
// run on the request's thread. `uniform` must include both its bounds.
SeasonTeamsDraw DrawSeasonTeams(const UniformInt& uniform, std::span<const int, kRaces> best_feet,
                                std::span<const bool, kRaces> hill_climb) {
  SeasonTeamsDraw draw;
  draw.window = uniform(0, kWindowBefore);
  for (int t = 0; t < kTeams; ++t) {
    draw.name[t] = uniform(0, static_cast<int>(kOpponentField.size()) - 1);
    draw.logo[t] = uniform(0, kDrawnLogos - 1);
    draw.rank[t] = uniform(kFallbackRankLow, kFallbackRankHigh);
  }
  for (int t = 0; t < kTeams; ++t) {
    for (int r = 0; r < kRaces; ++r) {
      int b = best_feet[r];
      // With a best of 300 a pull draws 200 to 349 feet and its pull-off 50 to 309. With a best of
      // 40 the first draw can go down to -60, which is what the replacement is for. A hill climb
      // stays below 100, so its pull-off draw is never used.
      draw.first[t][r] = static_cast<float>(hill_climb[r] ? uniform(kHillLow, kHillHigh)
                                                          : uniform(b - kFirstBelowBest, b + kFirstAboveBest));
      draw.pulloff[t][r] = static_cast<float>(uniform(b - kPulloffBelowBest, b + kPulloffAboveBest));
      draw.replacement[t][r] = uniform(kReplacementLow, kReplacementHigh);
    }
  }
  return draw;
}

void ReadSeasonTeams(std::string_view reply, const Player& player, const SeasonTeamsDraw& draw, SeasonTeams& teams) {
  // Slots below `filled` are complete. Each early return leaves the count at what was finished,
  // and the caller fills the rest.
  teams.filled = 0;
  if (reply.size() > kMaxReplyBytes) return;
  const auto elements = Split(reply, kRecordSeparator);
  auto start = WindowStart(elements, player, draw.window);
  if (!start) return;
  size_t b = *start;
  for (int c = 0; c < kTeams; ++c) {
    for (;;) {
      if (b >= elements.size()) return;
      auto parts = Split(elements[b++], kPartSeparator);
      auto header = Split(parts[0], kFieldSeparator);
      auto id = ReadInt(header[kIdField]);
      if (!id || *id < 0) return;
      // The player already has slot 0, so their own record is skipped; the loop moves to the next
      // record for the same slot.
      if (*id == player.id) continue;
      if (header.size() <= kNameField) return;
      TeamSlot& slot = teams.slots[c];
      auto logo = ReadLogo(Field(header, kLogoField));
      auto rank = ReadRank(Field(header, kRankField));
      // Slot 0 takes the races of the first usable record but carries the player's own name, logo
      // and rank.
      if (c == 0) {
        slot.name = player.handle;
        slot.logo = player.logo;
        slot.rank = player.rank;
      } else if (logo && rank) {
        slot.name = header[kNameField];
        slot.logo = *logo;
        slot.rank = *rank;
      } else {
        // An unreadable logo or rank replaces the name as well, so an identity is all from the
        // record or all drawn. The record's races are still used.
        FillFallbackIdentity(draw, c, slot);
      }
      FillRaces(parts, draw, c, slot);
      // Counted only once both the identity and the races are in place.
      ++teams.filled;
      break;
    }
  }
}

}  // namespace game::wire
