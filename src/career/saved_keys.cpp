/*
 * Reads and writes preferences through key objects that carry the stored name, a default and the
 * permitted range. The numeric reads do the checking, so a caller need not test the range again.
 * The writes store what they are given, and a number out of range turns into the default at its
 * next read. The later functions build keys by formatting indices into the name, so reader and
 * writer must pass the same indices.
 */
#include "career/saved_keys.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/prefs/prefs.h"
#include "league/wire.h"

namespace game::keys {

int Read(const engine::Prefs& prefs, const IntKey& key) {
  const int value = prefs.GetInt(key.name, key.fallback);
  return value >= key.low && value <= key.high ? value : key.fallback;
}

float Read(const engine::Prefs& prefs, const FloatKey& key) {
  const float value = prefs.GetFloat(key.name, key.fallback);
  const bool in_range = std::isfinite(value) && value >= key.low && value <= key.high;
  // `none` is matched exactly and may lie outside the range: a pull-off of -1 passes although
  // `low` is 0.
  return in_range || value == key.none ? value : key.fallback;
}

std::string Read(const engine::Prefs& prefs, const StringKey& key) {
  return prefs.GetString(key.name, key.fallback);
}

std::string ReadRaceResult(const engine::Prefs& prefs, const StringKey& key) {
  std::string text = Read(prefs, key);
  return text == wire::kNoRaceResult || wire::ReadRaceResult(text) ? text : key.fallback;
}

void Write(engine::Prefs& prefs, const IntKey& key, int value) {
  prefs.Set(key.name, value);
}

void Write(engine::Prefs& prefs, const FloatKey& key, float value) {
  prefs.Set(key.name, value);
}

void Write(engine::Prefs& prefs, const StringKey& key, std::string_view value) {
  prefs.Set(key.name, std::string(value));
}

StringKey TeamName(int t) {
  return {fmt::format("team_name[{}]", t), "---"};
}

IntKey TeamLogo(int t) {
  return {fmt::format("team_logo[{}]", t), 0, 0, kLastLogo};
}

IntKey TeamPoints(int t) {
  return {fmt::format("team_points[{}]", t), 0, 0, wire::kRaces * kMaxRaceShare};
}

FloatKey TeamFirst(int t, int r) {
  return {fmt::format("team_first[{}][{}]", t, r), 315, 0, kMaxFeet, 0};
}

FloatKey TeamPulloff(int t, int r) {
  return {fmt::format("team_pulloff[{}][{}]", t, r), 299, 0, kMaxFeet, wire::kNoPulloff};
}

IntKey TeamRacePoints(int t, int r) {
  // -1 is both default and lower bound, which keeps a race without a result apart from one that
  // gave 0 points.
  return {fmt::format("team_race_points[{}][{}]", t, r), -1, -1, kMaxRaceShare};
}

StringKey MyDistance(int r) {
  return {fmt::format("my_distance[{}]", r), std::string(wire::kNoRaceResult)};
}

FloatKey BestPull(int c, int i, int league, int r, float fallback) {
  return {fmt::format("best_pull[{}][{}][{}][{}]", c, i, league, r), fallback, 0, kMaxFeet, 0};
}

}  // namespace game::keys
