#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fwd.h"
#include "league/wire.h"

namespace game {

class Career;
class League;

// The truck that the player races the season with, and its best pull in the race at hand (feet). The league draws
// opponents around them.
struct TruckChoice {
  int c = 0;  // truck class
  int i = 0;  // truck index
  float best_pull = 0;
};

// The standings views, by what orders their rows.
enum StandingsView : int {
  STANDINGS_PULL = 0,    // points of the last pull
  STANDINGS_SEASON = 1,  // season points
  STANDINGS_START = 2,   // the season's opponents by world rank
  STANDINGS_TUG = 3,     // points of the last tug-of-war
  STANDINGS_HILL = 4,    // points of the last hill climb
  STANDINGS_FINAL = 5,   // top three, with the season prizes
};

// The record of one open season: eight teams, team 0 always the player's, by the nine races of a league. It builds
// itself anew or from the saved season, scores each race from its finishing order, adds the player's points to the
// career and saves itself at once.
class Season {
 public:
  static constexpr int kTeams = wire::kTeams;
  static constexpr int kRaces = wire::kRaces;
  template <class T>
  using PerTeamAndRace = std::array<std::array<T, kRaces>, kTeams>;
  using Order = std::array<int, kTeams>;  // team indices, the first row first

  // Points for places 1..8.
  static constexpr Order kPullPoints = {10, 9, 8, 7, 6, 5, 4, 3};
  static constexpr Order kHillPoints = {10, 9, 8, 7, 6, 5, 4, 3};
  static constexpr Order kTugPoints = {10, 8, 4, 4, 1, 1, 1, 1};

  Season(engine::Prefs& prefs, Career& career, League& league);

  // Resumes the saved season when one is running (next_race 1..9), else starts a new one.
  void BuildSeason(const TruckChoice& truck);
  // A new season: empty results, and its opponents asked of the league.
  void CreateSeason(const TruckChoice& truck);
  // The opponents are complete: the season is saved whole, with no race run.
  void FinishBuild();
  // Fills the slots from `from` to 7 with opponents drawn here, around the player's best pulls.
  void FillLocalOpponents(int from, engine::Random& random, const TruckChoice& truck);

  // Each race's finishing order, the winner first. FinishPull also saves the player's race result string.
  void FinishPull(const Order& f, std::string_view my_distance_string);
  void FinishHill(const Order& f);
  void FinishTug(const Order& f);
  void GoToNextRace() { this_race = next_race; }

  // Team indices in the order of a standings view; ties keep the lower index first.
  Order OrderStandings(int w) const;
  // After the third and the sixth race: half the leader's season points, below which the player is cut.
  std::optional<int> CutThreshold() const;
  // All nine races are scored: the final standings are due.
  bool Finished() const { return next_race == kRaces; }
  // The player's place in the final standings, 0 first.
  int FinalPlace() const;
  // The season prize that the player has won and not yet been paid; given once, whatever restarts come between. The
  // caller queues the pay-in in the same frame.
  std::optional<int> TakeSeasonPrize();
  // Whether the finished season is still to be uploaded; true once.
  bool TakeUpload();
  // The season has ended (finished, cut or resigned): counted, and no longer resumed.
  void Close();

  // "-- pts" while the season is being built, then the player's season points.
  std::string PointsText() const;

  std::array<std::string, kTeams> team_name;
  std::array<int, kTeams> team_logo{};
  std::array<int, kTeams> team_points{};
  std::array<int, kTeams> team_rank{};    // lower is better; -1 none
  PerTeamAndRace<float> team_first{};     // feet, or height in feet for a hill climb
  PerTeamAndRace<float> team_pulloff{};   // feet; -1 none
  PerTeamAndRace<float> team_distance{};  // the race being run
  PerTeamAndRace<int> team_race_points{};
  std::vector<int> puller_list = std::vector<int>(kTeams, 0);
  int next_race = 0;  // 0..9; 9 after the last race
  int this_race = 0;  // not saved
  int league = 1;
  bool built = false;
  bool set_ui = false;

  // Which opponents request this season waits for; the league's answers to any other are dropped.
  uint64_t opponents_request = 0;

 private:
  void Score(const Order& f, const Order& points, std::optional<std::string_view> my_distance);
  void SetNextRace();
  void ResumeTeam(int t);
  void DrawLocalTeam(int t, std::vector<bool>& drawn, engine::Random& random);
  void DrawLocalRace(int t, int r, engine::Random& random, const TruckChoice& truck);
  void ClearResults();

  engine::Prefs& prefs_;
  Career& career_;
  League& league_;
};

}  // namespace game
