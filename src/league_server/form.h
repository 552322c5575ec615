#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace league_server {

// How large a field may be. A team name is cut to 12 characters by the game, and the word filter may lengthen it by
// a third ("good" for a three-letter word); numbers and race results are short.
inline constexpr size_t kMaxHandleLength = 16;
inline constexpr size_t kMaxNumberLength = 16;
inline constexpr size_t kMaxRaceResultLength = 40;

// The fields of a form body, read raw: the game inserts its values without percent-encoding.
class Form {
 public:
  // Splits "a=1&b=2" and keeps it only when it has exactly the `expected` names, each once.
  static std::optional<Form> Parse(std::string_view body, const std::vector<std::string_view>& expected);

  std::string_view Get(std::string_view name) const;

 private:
  std::map<std::string, std::string, std::less<>> fields_;
};

// Plain decimal, an optional leading "-", within [low, high].
std::optional<long long> ReadInteger(std::string_view text, long long low, long long high);

// A finite decimal number with "." as the point.
std::optional<double> ReadNumber(std::string_view text);

// Printable ASCII without the protocol's separators, 1 to kMaxHandleLength characters.
bool IsValidHandle(std::string_view handle);

// "first:" or "first:pulloff:" where first is -1 or a distance, and pulloff a distance or -1.
bool IsValidRaceResult(std::string_view result);

}  // namespace league_server
