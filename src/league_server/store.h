#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace league_server {

inline constexpr int kRaces = 9;

// One finished season as a player sends it.
struct SeasonUpload {
  long long profile_id = 0;
  int logo = 0;
  std::string handle;
  int season = 0;  // how many seasons the player had begun
  int league = 0;
  int best_feet = 0;  // the season's best pull
  int truck_class = 0;
  int truck_index = 0;
  std::array<std::string, kRaces> results;  // race result strings
};

// Another player's latest season of a league, as the season teams reply shows it.
struct TeamRecord {
  long long profile_id = 0;
  std::string handle;
  int logo = 0;
  long long world_rank = 0;
  int truck_class = 0;
  int truck_index = 0;
  std::array<std::string, kRaces> results;
};

// Profiles, seasons and career points in one SQLite file. Safe to call from several threads at once.
class Store {
 public:
  // Opens or creates the file. Throws std::runtime_error when it can't.
  explicit Store(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Returns the new profile's id, counted from 1.
  long long AddProfile(const std::string& handle, int logo);

  // Stores the season and makes its name and logo the profile's. False, storing nothing, for an unknown profile.
  bool AddSeason(const SeasonUpload& season);

  // Sets the profile's career points and returns its world rank: 1 + the number of profiles with more points.
  std::optional<long long> SetPoints(long long profile_id, long long points);

  // The world rank of a known profile.
  std::optional<long long> WorldRank(long long profile_id);

  // Up to `limit` other profiles' latest seasons of `league`, those nearest the profile in world rank, the weakest
  // first (largest rank number), so that the game's window lands on teams of a like rank. Empty optional for an unknown
  // profile.
  std::optional<std::vector<TeamRecord>> SeasonTeams(long long profile_id, int league, size_t limit);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace league_server
