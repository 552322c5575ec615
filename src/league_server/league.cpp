/*
 * Answers the four league requests by turning a form body into checked values, calling the store
 * and formatting its result as reply text. Each League method follows the same path: Form::Parse
 * with its own field list, a check of the values, one store call, then 200 with the reply, or
 * Refuse with 400. The store is reached only after the checks pass, so a malformed request leaves
 * the tables alone. League itself holds nothing but the reference to the store.
 */
#include "league_server/league.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <optional>

#include "league_server/form.h"

namespace league_server {
namespace {

constexpr int kLogos = 28;
constexpr int kLeagues = 6;
// Has 13 digits, so it fits within kMaxNumberLength, which ReadInteger tests before the range.
constexpr long long kMaxProfileId = 1'000'000'000'000LL;
constexpr long long kMaxPoints = 1'000'000'000LL;
constexpr int kMaxSeasons = 1'000'000;
constexpr int kMaxFeet = 100'000;
// Generous bounds for a truck's class and index, so that new trucks need no new server.
constexpr int kMaxTruckNumber = 99;
constexpr double kMaxBestPull = 1e6;

const std::vector<std::string_view> kProfileFields = {"id", "logo", "handle"};
const std::vector<std::string_view> kSeasonTeamsFields = {"id", "c", "i", "best", "season", "league"};
// Form::Parse takes these names as the exact set, in any order. "rank" is the season's best pull
// in feet here, not a rank.
const std::vector<std::string_view> kSeasonFields = {
    "id", "logo", "handle", "season", "league", "rank", "c", "i", "r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"};
const std::vector<std::string_view> kRankFields = {"id", "pts"};

Answer Refuse(std::string_view why) {
  return {400, fmt::format("refused: {}", why)};
}

// The cast loses nothing, because ReadInteger has already held the value between two ints.
std::optional<int> ReadSmall(std::string_view text, int low, int high) {
  auto value = ReadInteger(text, low, high);
  return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// The game always sends the class and index of a season teams request empty.
bool IsEmptyOrTruckNumber(std::string_view text) {
  // The optional is tested for being there, not for its value, so "0" counts as a number.
  return text.empty() || ReadInteger(text, 0, kMaxTruckNumber);
}

// Nothing is escaped: handles and results were checked on upload and can't hold a separator.
// Without teams the reply is an empty text, still sent with status 200.
std::string TeamsReply(const std::vector<TeamRecord>& teams) {
  std::string reply;
  for (const TeamRecord& team : teams) {
    // Header fields 3 and 4 carry the season's truck: class and index.
    reply += fmt::format("{}<#>{}<#>{}<#>{}<#>{}<#>{}<@>{}<!>", team.profile_id, team.handle, team.logo,
                         team.truck_class, team.truck_index, team.world_rank, fmt::join(team.results, "<#>"));
  }
  return reply;
}

std::optional<SeasonUpload> ReadSeasonUpload(const Form& form) {
  auto id = ReadInteger(form.Get("id"), 1, kMaxProfileId);
  auto logo = ReadSmall(form.Get("logo"), 0, kLogos - 1);
  auto number = ReadSmall(form.Get("season"), 0, kMaxSeasons);
  auto league = ReadSmall(form.Get("league"), 0, kLeagues - 1);
  auto best_feet = ReadSmall(form.Get("rank"), 0, kMaxFeet);
  auto truck_class = ReadSmall(form.Get("c"), 0, kMaxTruckNumber);
  auto truck_index = ReadSmall(form.Get("i"), 0, kMaxTruckNumber);
  // These test whether each value could be read, so a logo, season or league of 0 passes.
  if (!id || !logo || !number || !league || !best_feet || !truck_class || !truck_index) return std::nullopt;
  if (!IsValidHandle(form.Get("handle"))) return std::nullopt;
  SeasonUpload season{.profile_id = *id,
                      .logo = *logo,
                      .handle = std::string(form.Get("handle")),
                      .season = *number,
                      .league = *league,
                      .best_feet = *best_feet,
                      .truck_class = *truck_class,
                      .truck_index = *truck_index};
  for (int r = 0; r < kRaces; ++r) {
    std::string_view result = form.Get(fmt::format("r{}", r));
    if (!IsValidRaceResult(result)) return std::nullopt;
    // The checked text is kept as it came and not reformatted, so other players receive the same
    // digits that were uploaded.
    season.results[r] = result;
  }
  return season;
}

}  // namespace

Answer League::AddProfile(std::string_view body) {
  auto form = Form::Parse(body, kProfileFields);
  if (!form) return Refuse("fields");
  // A new profile has no id yet, and the game says so with exactly "-1"; another spelling such as
  // "-01" is refused.
  if (form->Get("id") != "-1") return Refuse("id");
  auto logo = ReadSmall(form->Get("logo"), 0, kLogos - 1);
  if (!logo) return Refuse("logo");
  if (!IsValidHandle(form->Get("handle"))) return Refuse("handle");
  return {200, std::to_string(store_.AddProfile(std::string(form->Get("handle")), *logo))};
}

// Only the id and the league reach the store. The other four fields are checked for form and then
// dropped, so they don't affect which teams come back.
Answer League::SeasonTeams(std::string_view body) {
  auto form = Form::Parse(body, kSeasonTeamsFields);
  if (!form) return Refuse("fields");
  auto id = ReadInteger(form->Get("id"), 1, kMaxProfileId);
  auto league = ReadSmall(form->Get("league"), 0, kLeagues - 1);
  auto best = ReadNumber(form->Get("best"));
  if (!id || !league || !best || std::abs(*best) > kMaxBestPull || !ReadInteger(form->Get("season"), 0, kMaxSeasons) ||
      !IsEmptyOrTruckNumber(form->Get("c")) || !IsEmptyOrTruckNumber(form->Get("i"))) {
    return Refuse("fields");
  }
  auto teams = store_.SeasonTeams(*id, *league, kMaxSeasonTeams);
  // An empty optional means that the asking profile doesn't exist. An empty list is a normal
  // answer: nobody else has a season in this league.
  if (!teams) return Refuse("unknown profile");
  return {200, TeamsReply(*teams)};
}

Answer League::AddSeason(std::string_view body) {
  auto form = Form::Parse(body, kSeasonFields);
  if (!form) return Refuse("fields");
  auto season = ReadSeasonUpload(*form);
  if (!season) return Refuse("fields");
  if (!store_.AddSeason(*season)) return Refuse("unknown profile");
  return {200, "ok"};
}

Answer League::DoRank(std::string_view body) {
  auto form = Form::Parse(body, kRankFields);
  if (!form) return Refuse("fields");
  auto id = ReadInteger(form->Get("id"), 1, kMaxProfileId);
  auto points = ReadInteger(form->Get("pts"), 0, kMaxPoints);
  if (!id || !points) return Refuse("fields");
  // The points replace the stored total instead of adding to it, so a repeated request does no
  // harm. The returned rank already counts them: the leader gets "ok~1".
  auto rank = store_.SetPoints(*id, *points);
  if (!rank) return Refuse("unknown profile");
  return {200, fmt::format("ok~{}", *rank)};
}

}  // namespace league_server
