#pragma once

#include <string>
#include <string_view>

#include "engine/fwd.h"

// The saved keys of the season, the career and the league profile: each key's spelling, its default and the values it
// may hold. A stored value outside its range, or of another type, reads as the default, so a damaged save file can
// never put a season, a card or a profile into a state that the game can't leave.
namespace game::keys {

struct IntKey {
  std::string name;
  int fallback = 0;
  int low = 0;
  int high = 0;
};

// `none` is a value that is valid besides the range, such as -1 for "no pull-off".
struct FloatKey {
  std::string name;
  float fallback = 0;
  float low = 0;
  float high = 0;
  float none = 0;
};

struct StringKey {
  std::string name;
  std::string fallback;
};

int Read(const engine::Prefs& prefs, const IntKey& key);
float Read(const engine::Prefs& prefs, const FloatKey& key);
std::string Read(const engine::Prefs& prefs, const StringKey& key);
// A race result string that can't be read gives the key's default.
std::string ReadRaceResult(const engine::Prefs& prefs, const StringKey& key);

void Write(engine::Prefs& prefs, const IntKey& key, int value);
void Write(engine::Prefs& prefs, const FloatKey& key, float value);
void Write(engine::Prefs& prefs, const StringKey& key, std::string_view value);

inline constexpr int kMaxInt = 2'147'483'647;
inline constexpr float kMaxFeet = 100'000;  // far past any pull or climb
inline constexpr int kMaxRaceShare = 10;    // the most points one race gives
inline constexpr int kLastLogo = 27;
inline constexpr int kNoRank = -1;
inline constexpr int kRankLimit = 999'999'999;  // the standings order ranks from 1000000000 down

// Season record. `next_race` is 9 from the last race until the final standings close the season.
inline IntKey NextRace() {
  return {"next_race", 0, 0, 9};
}
inline IntKey League() {
  return {"league", 0, 0, 5};
}
StringKey TeamName(int t);
IntKey TeamLogo(int t);
IntKey TeamPoints(int t);
FloatKey TeamFirst(int t, int r);
FloatKey TeamPulloff(int t, int r);
IntKey TeamRacePoints(int t, int r);
StringKey MyDistance(int r);
// The final standings of a season: the upload and the season prize each happen once, whatever restarts come between.
inline IntKey SeasonUploaded() {
  return {"season_uploaded", 0, 0, 1};
}
inline IntKey SeasonPrizePaid() {
  return {"season_prize_paid", 0, 0, 1};
}
inline IntKey MySeason() {
  return {"my_season", 0, 0, kMaxInt};
}
// The best pull of a truck in a race of a league, in feet; its default depends on the reader.
FloatKey BestPull(int c, int i, int league, int r, float fallback);

// Career.
inline IntKey Points() {
  return {"points", 0, 0, kMaxInt};
}
inline IntKey MyCard() {
  return {"my_card", -1, -1, 2};
}
inline IntKey MyRankLevel() {
  return {"my_rank_level", 0, 0, 6};
}
// A card earned whose bonus the farm has not paid yet.
inline IntKey CardUnpaid() {
  return {"do_next_card", 0, 0, 1};
}

// League profile.
inline IntKey MyId() {
  return {"my_id", -1, -1, kMaxInt};
}
inline StringKey MyHandle() {
  return {"my_handle", "---"};
}
inline IntKey MyLogo() {
  return {"my_logo", -1, -1, kLastLogo};
}
inline IntKey MyRank() {
  return {"my_rank", kNoRank, kNoRank, kRankLimit};
}

}  // namespace game::keys
