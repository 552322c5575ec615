#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "career/season.h"
#include "catalogs/vocabulary.h"
#include "league/join_form.h"

namespace game {

class kelm;

// The season screen: the league choice, the opponents, the calendar, and the road into each race. Its step runs one
// case a physics step, the first whose flag is up, in a fixed order.
class SeasonScreen {
 public:
  static constexpr int kLeagues = 6;

  // One race of the calendar.
  struct RaceTile {
    Handle<Object> image_go;  // the trophy or the venue picture; the mud and the trophy fall on it
    Handle<Picture> image;
    Handle<Label> location_t, points_t, caption_t;
  };

  struct Ui {
    std::array<Handle<Button>, 3> season_button_bar;  // 0 the farm, 1 go, 2 the garage
    Handle<Object> ui_season_farm_go;                 // the farm button's own panel, shown with the calendar
    std::array<Handle<Button>, kLeagues> ui_season_league_b;
    Handle<Object> ui_season_go;         // the screen's own root, under the state's UI root
    Handle<Object> ui_season_league_go;  // the league picker
    Handle<Object> ui_season_wait_go;    // the waiting panel
    Handle<Label> ui_season_wait_t;
    Handle<Object> ui_season_data_go;  // the calendar
    std::array<RaceTile, Season::kRaces> tiles;
    Handle<Picture> ui_next_image;
    Handle<Label> ui_next_location_t, ui_season_entry_t, ui_season_prize_t, ui_season_action_t, ui_race_type_t;
    Handle<Picture> ui_league_icon;
    std::array<Handle<Label>, 2> ui_league_name_t;
    Handle<Object> ui_season_points_go;
    Handle<Label> ui_season_points_t;
    Handle<Object> ui_join_go;
    JoinFormUi join;
  };

  explicit SeasonScreen(kelm& k);
  ~SeasonScreen();

  Ui ui;
  std::unique_ptr<Season> season;  // only while a season is open
  std::unique_ptr<JoinForm> join_form;

  // The step's flags, in the order that it reads them; the standings' own are the standings area's.
  bool show_season_truck_leave = true;
  bool show_season_join = true;  // a player without a league profile joins first
  bool show_league_select = false;
  bool show_season_wait = true;  // no season on screen yet: the picker or the build wait
  bool show_season_populate = false;

  // The calendar's falling trophies and mud.
  struct Faller {
    Handle<Object> go;
    Vec3 home{0};
    float vel = 0;  // canvas units a step
    bool done = true;
  };
  bool drop_trophy = false, drop_trophy_run = false;
  std::array<Faller, Season::kRaces> trophy;
  std::array<Handle<Object>, Season::kRaces> champion_mud_holder;
  std::array<std::vector<Faller>, Season::kRaces> champion_mud;
  static constexpr std::array<std::string_view, 8> number_to_word = {"1st", "2nd", "3rd", "4th",
                                                                     "5th", "6th", "7th", "8th"};

  // The race preparation that the events read; the run order and the player's slot are the controller's.
  bool pulloff = false;  // the pull is in its pull-off
  int current_run_racer = 0;
  int runs_over_300 = 0;
  std::vector<int> pulloff_list;  // positions in the season's puller list
  std::vector<int> race_pos_holder;

  // The departure cut-scene.
  struct SemiWheel {
    Handle<Object> wheel, rim;
    std::vector<Handle<Object>> tires;
    Handle<WheelCollider> wc;
  };
  Handle<Object> semi_tractor, semi_trailer, semi_front, semi_rear;
  Handle<RigidBody> semi_front_rb, semi_rear_rb;
  std::array<std::array<SemiWheel, 2>, 3> semi_front_wheels;
  std::array<std::array<SemiWheel, 2>, 2> semi_rear_wheels;
  float semi_turn_wait = 0;  // s of the stop
  bool semi_started = true, semi_stopped = false, semi_gas = true;
  float semi_fo_timer = 0.2f, semi_idle_timer = 0.2f;  // s to the next running sound, the next idle sound
  Vec3 semi_target_cam{115.39f, 5.91f, 50.5f};
  float main2season_button_wait = 3;  // s
  int show_season_truck_leave_once = 0;
  Clip semi_fo, semi_stop, semi_idle, semi_start;

  void ChangeState_Season();
  // The exit code of the season screen: the departure, if it still runs, ends here.
  void Exit();
  void Step_Season();

  void seasonselect();
  void leagueselect(int league);
  void main2seasonskipselect();

  void SetSeasonUI();
  void SetPullPosition();
  void SetHillPosition();
  std::vector<int> RandomizeRaceOrder(const std::vector<int>& i);

  void LoadSemi();
  bool BuildSemiWheel(SemiWheel& w, const Handle<Object>& parent, Vec3 at, std::string_view rim,
                      const Handle<RigidBody>& body);
  void BuildSemiTractor();
  void BuildSemiTrailer();

  // The truck that the season is raced with, and its best pull in the next race.
  TruckChoice Truck() const;

  // Shows or hides the calendar, and the farm button with it.
  void ShowCalendar(bool shown);

 private:
  void ShowJoinForm();
  void ShowWaitOrPicker();
  void TakeProfile();
  void StepBuildWait();
  void ShowOpponents();
  void StepPopulate();
  void StepCalendar();
  void NewSeason();
  void DrawTile(int i);
  void DrawDoneTile(int i, int p);
  void DrawNextRace();
  void StepTrophies();
  bool StepFaller(Faller& f, bool mud);
  void StepSemi();
  void StepSemiCamera(Vec3 t);
  void StepSemiSound();
  void StepSemiDrive(Vec3 t);
  void TurnSemiWheels();
  void EndSemi();
  void DestroySemi();
  void PlaySemi(const Clip& clip);

  kelm& kelm_;
};

}  // namespace game
