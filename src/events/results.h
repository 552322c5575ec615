#pragma once

#include <array>
#include <string>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;
class Leaderboard;

// The results count-up and the podium of a pull and of a hill climb. After the player's run, the teams that run
// later are revealed on the live board one by one, each counting up from 0 with a speed-up and a slow-down; then the
// pull may go to a pull-off, and otherwise the podium slides in, the player is paid and the season is told.
class Results {
 public:
  enum class Event { kPull, kHill };

  static constexpr int kTeams = 8;
  static constexpr int kPodium = 3;
  static constexpr int kSliders = 4;  // the podium's label and its three rows, or the pull-off panel alone

  // A podium panel: pull and hill each have one.
  struct Podium {
    Handle<Object> final_go;        // the panel
    Handle<Object> final_label_go;  // its heading, which slides in first
    std::array<Handle<Object>, kPodium> ri_go;
    std::array<Handle<Label>, kPodium> name, prize;
    Handle<Object> leave_go;  // the pull's leave button, shown once the rows are in; the hill's is on its panel
    Handle<Object> skip_go;   // the skip button of the count-up
    // The truck's pad, pedals, dials and readings, put away while the grown board is read and back for the next run.
    Handle<Object> driving_go;
  };

  struct Ui {
    Handle<Button> ui_result_skip_b, ui_hill_result_skip_b;
    Podium pull, hill;
  };

  explicit Results(kelm& k) : kelm_(k) {}

  Ui ui;
  bool run_complete = false;         // every team of the run set has its result on the board
  bool checked_for_pulloff = false;  // the pull-off rule has been applied to this run
  bool show_final = false;           // the final has been decided
  bool skip_results = false;
  bool adding_run = false;      // a team's result is counting up
  float adding_run_final = 0;   // that team's real result, feet
  float adding_run_speed = 1;   // feet a tick
  float adding_run_timer = 0;   // s to the next tick
  float adding_next_timer = 0;  // s to the next team
  float ADDING_RUN_TIMER_WAIT = 1;
  float ADDING_NEXT_TIMER_WAIT = 1;
  float ADDING_WAIT_TIMER = 0.05f;
  bool grow_pullrank = false, shrink_pullrank = false;
  bool result_slide = false, result_slide_continue = false;
  std::array<float, kSliders> result_amt{};  // x offsets still to slide, px
  std::array<Vec3, kSliders> result_home{};
  std::array<int, kTeams> final_order{};  // finishing order, winner first
  std::string my_distance_string;         // the pull's race result string

  // A new run: nothing counted, nothing decided, the usual waits; the event's podium and skip button hidden.
  void Reset(Event e);
  // Once a physics step after the run, while no repair offer is on screen.
  void Step(Event e);

  // The slide that brings the pull-off panel in.
  void SlideInPullOff(Vec3 panel_home);
  // The final, once a race: the podium slides in, the player is paid, the season is told.
  void Final(Event e);

  void resultskipselect();
  void hillresultskipselect();

  // Whole dollars won at podium place k (0..2), by the race's entry fee and prize.
  static int PrizeFor(int place, int fee, int prize);
  // The pull's prize label, which shows the amount before it is cut to whole dollars.
  static std::string PullPrizeText(int place, int fee, int prize);

 private:
  Podium& PodiumOf(Event e) { return e == Event::kPull ? ui.pull : ui.hill; }
  Leaderboard& Board(Event e);
  void Redraw(Event e);
  float& Result(int team);

  void CountUp(Event e);
  void Grow(Event e);
  void Skip(Event e);
  void Tick();
  void NextTeam(Event e);
  void AfterCount(Event e);
  void Shrink(Event e);
  void Slide(Event e);

  void OrderFinish(Event e, bool after_pulloff);
  void ShowPodium(Event e);
  void TellSeason(Event e, bool after_pulloff);

  kelm& kelm_;
};

}  // namespace game
