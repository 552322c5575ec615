#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;
class vehicle;

// The tug-of-war: an eight-team knockout of three rounds. The player's matches are real, two trucks chained back to
// back pulling away from each other; every other match of a round is a coin toss.
class Tug {
 public:
  static constexpr int kTeams = 8;
  static constexpr int kRounds = 3;            // 8, 4 and 2 teams; round 2 is the final
  static constexpr float kCountdown = 4;       // s from a match's reset to its "Go"
  static constexpr float kBoostTorque = 5000;  // torque-limit bonus of a full boost bar

  struct Ui {
    Handle<Button> ui_tug_finish_b, ui_bracket_b;
    // The bracket by round: 8, 4 and 2 entries.
    std::array<std::vector<Handle<Object>>, kRounds> ui_bracket_bar, ui_bracket_img;
    std::array<std::vector<Handle<Label>>, kRounds> ui_bracket_name;
    // The match header.
    Handle<Picture> ui_left_tugger_img, ui_right_tugger_img;
    Handle<Label> ui_left_tugger_name, ui_right_tugger_name;
    Handle<Label> ui_tug_center;
    Handle<Object> ui_tugger_boost_img_go;
    std::array<Handle<Object>, 2> ui_tugger_boost_bar_go;  // by slot
    // The result panel.
    Handle<Object> ui_tug_winner_go;
    Handle<Label> ui_tug_winner_t, ui_tug_winner_sub_t;
  };

  explicit Tug(kelm& k) : kelm_(k) {}

  Ui ui;

  // The tournament.
  bool start_tug = false;          // a new tournament at the next bracket entry
  int this_tug = 0;                // the bracket round in play
  std::vector<int> race_position;  // the current round's pairing: teams 2m and 2m + 1 meet in match m
  std::array<int, 4> tug_winner_r0{};
  std::array<int, 2> tug_winner_r1{};
  std::array<int, kTeams> tug_result_order{};  // the finishing order, the winner first
  int tug_final_winner = 0;
  int my_tug_number = 0;  // the player's match in the round; -1 once the player is out
  int my_opponent = 0;
  bool tug_lost = false;
  bool tug_tournament_complete = false;

  // The match.
  bool tug_started = false;
  float tug_start_timer = kCountdown;  // s
  int tug_won = -1;                    // the winning slot
  bool update_tug_bracket = true;      // the decided match is still to be put into the bracket
  std::array<float, 2> wrecked_at{};   // s into the match at which each slot's truck was wrecked; 0 not yet
  float match_time = 0;                // s since "Go"

  // The boost rhythm that the Z key taps out: the first tap starts timing, the second fixes the beat, two taps in
  // the windows of the next beats lock it, and from then on a tap late in each beat fills the bar.
  float tug_boost = 0;                      // the bar, 0..1
  bool tug_boost_go = false;                // a rhythm is locked
  bool tug_boost_now = false;               // inside the window of a locked beat
  bool tug_boosted = false;                 // a tap waits for a window
  float tug_boost_timer = 0;                // s into the locked beat
  float tug_boost_interval = 0;             // s: the locked beat
  int tug_boost_reset = 0;                  // windows missed in a row (less those hit)
  bool tug_boost_do_interval_set = false;   // a measurement is under way
  bool tug_boost_setting_interval = false;  // learning the beat
  float tug_boost_interval_count = 0;       // s into the beat being learned
  float tug_boost_interval_set = 0;         // s: the beat being learned, 0 until the second tap
  bool tug_interval_now = false;            // inside the window of a beat being learned
  int tug_boost_time_set_count = 0;         // windows hit while learning
  int tug_boost_time_set_count_reset = 0;   // windows missed while learning

  // Draws a new bracket.
  void SetTugStartPosition();
  // Builds the match: both trucks, their hinges and chains, and a fresh countdown.
  void ResetTug();
  // Once a physics step in the match state.
  void Step_Tug();
  // The opponent's driver, each step of a running match.
  void UpdateTugAI();
  // Resolves the round in play (or the final) into the bracket.
  void SetTugBracket();
  // A tap of the boost key.
  void BoostTap();

  void tugselect();
  void tugleaveselect();
  void tugtournamentdoneselect();

 private:
  void StepBoostRhythm();
  void StepLockedBeat(vehicle* mine);
  void StepLearnedBeat();
  void ShowBoostImage(bool shown);
  void MarkOutOfCourse();
  void Countdown();
  // The winning slot when the match is decided in this step, else -1.
  int WinTest() const;
  int WreckTest();
  void Decide(int slot);
  void Finish();
  void ShowResult(const std::string& title, const std::string& sub, bool to_standings);
  void ResolveRound(int r);
  void ResolveFinal();
  void ShowBracketRow(int row, const std::vector<int>& teams);
  // The logo and name of a team, the player's from the league profile.
  int LogoOf(int team) const;
  // The team's logo on a picture; none for -1.
  void ShowLogo(Picture& img, int team) const;
  std::string NameOf(int team) const;
  bool Coin();

  kelm& kelm_;
};

}  // namespace game
