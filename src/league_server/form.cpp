/*
 * Splits a form body into named fields and checks the text of single values: integers, decimals,
 * handles and race results. Form::Parse settles which fields are there, and the Read and IsValid
 * functions then judge the values that Get hands out. Bad input gives an empty optional or false,
 * so callers need no exception handling for it.
 */
#include "league_server/form.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace league_server {
namespace {

// Farther than any truck pulls a sled or climbs a hill, in feet.
constexpr double kMaxFeet = 100000;
constexpr double kNoResult = -1;

// "~" ends a reply's id, "<", ">", "#", "@" and ":" build the season records, "&" the form.
constexpr std::string_view kSeparators = "~<>#@:&";

// Gives one part more than there are separators, so there is at least one: "287.5:" gives "287.5"
// and "", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool IsDistance(double feet) {
  return feet >= 0 && feet <= kMaxFeet;
}

}  // namespace

std::optional<Form> Form::Parse(std::string_view body, const std::vector<std::string_view>& expected) {
  Form form;
  for (std::string_view pair : Split(body, '&')) {
    size_t equals = pair.find('=');
    // An empty body ends here too, as its single empty part has no "=". Only the first "="
    // divides, so a value may hold more of them.
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view name = pair.substr(0, equals);
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) return std::nullopt;
    if (!form.fields_.emplace(name, pair.substr(equals + 1)).second) return std::nullopt;
  }
  // The names are all expected and none came twice, so an equal count means that none is missing.
  if (form.fields_.size() != expected.size()) return std::nullopt;
  return form;
}

// The view points into this form and is valid only as long as the form lives. An absent name reads
// as an empty value.
std::string_view Form::Get(std::string_view name) const {
  auto found = fields_.find(name);
  return found == fields_.end() ? std::string_view() : std::string_view(found->second);
}

std::optional<long long> ReadInteger(std::string_view text, long long low, long long high) {
  if (text.empty() || text.size() > kMaxNumberLength) return std::nullopt;
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end test is what refuses "12x".
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<double> ReadNumber(std::string_view text) {
  if (text.empty() || text.size() > kMaxNumberLength) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan", which the last test refuses. An exponent such as "1e3"
  // passes.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool IsValidHandle(std::string_view handle) {
  if (handle.empty() || handle.size() > kMaxHandleLength) return false;
  return std::all_of(handle.begin(), handle.end(),
                     [](char c) { return c >= ' ' && c <= '~' && kSeparators.find(c) == std::string_view::npos; });
}

bool IsValidRaceResult(std::string_view result) {
  if (result.size() > kMaxRaceResultLength) return false;
  std::vector<std::string_view> fields = Split(result, ':');
  // "300:298.25:" splits into "300", "298.25" and "": the empty last part proves the closing ":".
  if ((fields.size() != 2 && fields.size() != 3) || !fields.back().empty()) return false;
  auto first = ReadNumber(fields[0]);
  if (!first || !(*first == kNoResult || IsDistance(*first))) return false;
  if (fields.size() == 2) return true;
  auto pulloff = ReadNumber(fields[1]);
  return pulloff && (*pulloff == kNoResult || IsDistance(*pulloff));
}

}  // namespace league_server
