#pragma once

#include <array>
#include <memory>
#include <string>

#include "career/season_screen.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "events/hill.h"
#include "events/hud.h"
#include "events/pull.h"
#include "events/results.h"
#include "practice_fixture.h"

namespace game::testing {

// A game with an open season at one race of one league: eight named teams in run order 0..7, each with its result
// for the race, and the podium's, gauges' and pull-off panel's labels that the tests read.
class SeasonGame : public PracticeGame {
 public:
  SeasonGame(int league, int race) {
    kelm& k = *game;
    k.season_screen->season = std::make_unique<Season>(engine.prefs, *k.career, *k.league);
    Season& s = season();
    s.league = league;
    s.next_race = race;
    s.GoToNextRace();
    s.puller_list = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int t = 0; t < Season::kTeams; ++t) s.team_name[t] = "team " + std::to_string(t);
    k.total_pullers = Season::kTeams;
    for (int t = 0; t < Season::kTeams; ++t) k.race_position[t] = t;
    k.venue = SLib::race_venue[league][race];
    MakeLabels();
  }

  Season& season() { return *game->season_screen->season; }
  Pull& pull() { return *game->pull; }
  Results& results() { return *game->results; }
  Hill& hill() { return *game->hill; }
  float& Result(int team) { return season().team_distance[team][season().this_race]; }

  // Opponents' results; the player runs at `slot` of the order, which is the identity with the player moved there.
  void SetField(const std::array<float, 8>& results, int slot) {
    kelm& k = *game;
    int next = 1;
    for (int s = 0; s < Season::kTeams; ++s) k.race_position[s] = s == slot ? 0 : next++;
    k.current_run = slot;
    SeasonScreen& screen = *k.season_screen;
    screen.runs_over_300 = 0;
    screen.pulloff_list.clear();
    for (int t = 0; t < Season::kTeams; ++t) {
      Result(t) = results[t];
      season().team_first[t][season().this_race] = results[t];
      if (t > 0 && results[t] >= Pull::kFullPullFeet) {
        screen.runs_over_300 += 1;
        screen.pulloff_list.push_back(t);
        season().team_pulloff[t][season().this_race] = results[t] / 2;
      }
    }
  }

  // A pull run of the player's at this race's venue.
  void StartPull() {
    const int v = game->venue;
    pull().ResetPull(Terrains::start_pos[v][0], Terrains::start_rot[v][0], kelm::STATE_PULL);
  }

  // Steps of the pull, or of the hill, until `until` holds or a minute has passed.
  template <class Until>
  int StepPullUntil(Until until) {
    int steps = 0;
    for (; !until() && steps < 3000; ++steps) pull().Step_Pull();
    return steps;
  }
  template <class Until>
  int StepHillUntil(Until until) {
    int steps = 0;
    for (; !until() && steps < 3000; ++steps) hill().Step_Hill();
    return steps;
  }

 private:
  Handle<Label> NewLabel(const std::string& name) { return engine.canvas.Root().CreateChild(name)->Add<Label>(); }
  Handle<Object> NewObject(const std::string& name) { return engine.canvas.Root().CreateChild(name); }

  void MakePodium(Results::Podium& podium, const std::string& prefix) {
    podium.final_go = NewObject(prefix + "final_go");
    podium.final_label_go = podium.final_go->CreateChild(prefix + "final_label_go");
    for (int k = 0; k < Results::kPodium; ++k) {
      podium.ri_go[k] = podium.final_go->CreateChild(prefix + "final_ri_go");
      podium.name[k] = podium.ri_go[k]->CreateChild("name")->Add<Label>();
      podium.prize[k] = podium.ri_go[k]->CreateChild("prize")->Add<Label>();
    }
    podium.leave_go = NewObject(prefix + "final_b_go");
    podium.skip_go = NewObject(prefix + "result_skip_go");
  }

  void MakeLabels() {
    Pull::Ui& p = pull().ui;
    p.ui_feet = NewLabel("ui_feet");
    p.ui_inch = NewLabel("ui_inch");
    p.ui_pull_best_t = NewLabel("ui_pull_best_t");
    p.ui_pulloff_go = NewObject("ui_pulloff_go");
    p.ui_pulloff_b_go = NewObject("ui_pulloff_b_go");
    p.ui_pulloff_position = NewLabel("ui_pulloff_position");
    p.ui_season_oob_go = NewObject("ui_season_oob_go");
    for (Handle<Object>& letter : p.ui_season_oob_ltr_go) letter = p.ui_season_oob_go->CreateChild("letter");
    for (const Handle<Object>& hidden : {p.ui_season_oob_go, p.ui_pulloff_go, p.ui_pulloff_b_go})
      hidden->SetActive(false);
    Hill::Ui& h = hill().ui;
    h.ui_hill_text = NewLabel("ui_hill_text");
    h.ui_hill_feet = NewLabel("ui_hill_feet");
    h.ui_hill_inch = NewLabel("ui_hill_inch");
    MakePodium(results().ui.pull, "ui_");
    MakePodium(results().ui.hill, "ui_hill_");
  }
};

}  // namespace game::testing
