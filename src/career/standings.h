#pragma once

#include <array>
#include <string_view>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;
class Season;

// The standings, the cut, the season's end, and the career that they add up to.
class Standings {
 public:
  static constexpr int kRows = 8;
  static constexpr int kPrizePlaces = 3;
  // Index = team logo; each is "Textures/logos/" + its name.
  static constexpr std::array<std::string_view, 28> logo_string = {
      "alien", "axe",     "badgers",   "bulldogs", "clown",   "fire",  "flower",  "hal9k",  "jupiter", "knives",
      "bale",  "turtles", "lightning", "wasp",     "rockets", "toxic", "snakes",  "tigers", "sharks",  "minotaur",
      "qv",    "kelm",    "tornado",   "train",    "earth",   "barn",  "tractor", "chess"};
  // Each row's offset to the right of its resting x when a view starts to slide in; the fourth is 2601.
  static constexpr std::array<float, kRows> kRowStart = {1001, 1601, 2201, 2601, 3401, 4001, 4601, 5201};
  static constexpr float kHeadingSlide = 200;  // canvas units above its home

  struct Row {
    Handle<Object> bar;
    Handle<Picture> img;
    Handle<Label> name, pts;
  };

  struct Ui {
    Handle<Button> ui_season_rank_b, ui_season_resign_b, ui_season_cut_b, ui_season_rate_ok_b, ui_season_rate_no_b;
    Handle<Object> ui_standings_go;
    std::array<Row, kRows> rows;
    Handle<Object> ui_standings_heading_bar_go;
    Handle<Label> ui_standings_heading_main, ui_standings_heading_right;
    Handle<Button> ui_standings_b;
    Handle<Object> ui_standings_b_go;
    Handle<Label> ui_standings_b_t;
    Handle<Object> ui_standings_final_go;
    std::array<Handle<Label>, kPrizePlaces> ui_standings_final_name, ui_standings_final_pts;
    Handle<Object> ui_season_cut_go;
    Handle<Label> ui_season_cut_points;
    Handle<Object> ui_season_rate_go;
  };

  explicit Standings(kelm& k) : kelm_(k) {}

  Ui ui;
  // The season screen's cases that this area runs.
  bool show_season_standings = false;
  bool show_season_final = false;
  bool show_season_cut = false;

  int show_standings_type = 0;  // the view on screen
  bool standings_slide = false, standings_slide_run = false;
  float standings_slide_rate = 80;   // canvas units a physics step
  float standings_slide_stop = 500;  // the rows' resting x, canvas units
  std::array<float, kRows> standings_slide_amt = kRowStart;
  bool standings_heading_slide = false;
  float standings_heading_slide_amt = kHeadingSlide;
  Vec3 standings_heading_slide_home{0};
  int cut_points = 0;  // the last cut threshold; kept across seasons
  bool player_got_season_prize = false;
  bool season_final_shown = false, season_cut_shown = false;

  void SetStandingsUI(int w);
  // The heading bar starts its slide in from above, from its home.
  void ArmHeadingSlide();
  // One step of the heading and row slides; true once the rows have come to rest.
  bool StepSlide();
  void PlaceRows();

  // Step cases.
  void StepStandings();
  void StepFinal();
  void StepCut();

  void rankselect();
  void standingsokselect();
  void seasonstandingsokselect();
  void seasonpopulateselect();
  void seasonfinalselect();
  void seasonquitselect();
  void cutselect();
  void rateselect();
  void norateselect();
  void ExitSeason();

 private:
  void DrawFinal(const Season& season);
  void DrawRows(const Season& season, int w);
  void ApplyCut();
  void BindButton();
  void EndSeason();

  kelm& kelm_;
};

}  // namespace game
