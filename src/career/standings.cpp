/*
 * Draws the tables of a season in play and walks the player from a race's result to the season's
 * end. SetStandingsUI fills the rows and starts a slide, StepStandings moves it one physics step
 * at a time, and once the rows rest the button gets its handlers. Those handlers lead from the
 * race points to the season standings, and from there to the cut, the final or the rating panel
 * through flags such as show_season_cut. The season belongs to the season screen and is null when
 * none is open. Each way out passes through EndSeason, which destroys it.
 */
#include "career/standings.h"

#include <string>

#include "career/season.h"
#include "career/season_screen.h"
#include "catalogs/slib.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "controller/screen_refs.h"
#include "engine/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "league/league.h"

namespace game {
namespace {

constexpr float kHeadingSlideStep = 10;  // canvas units a physics step
constexpr int kPrizeTicks = 20;          // a season prize is paid in this many steps
constexpr int kRatingBonus = 5000, kRatingBonusRate = 100;
constexpr int kLastRace = Season::kRaces - 1;
constexpr Color kPlayerRow{0, 1, 0, 1};

// Labels are optional: an unset handle is passed over.
void SetColor(const Handle<Label>& label, Color color) {
  if (label) label->style.color = color;
}

}  // namespace

// The view w picks both the team order and the figures in the right column. The final view returns
// early: it starts no slide and leaves its panels to StepFinal.
void Standings::SetStandingsUI(int w) {
  const Season* season = kelm_.season_screen->season.get();
  if (season == nullptr) return;
  if (w == STANDINGS_FINAL) return DrawFinal(*season);
  SetText(ui.ui_standings_heading_right, w == STANDINGS_START ? "World Ranking" : "Points");
  DrawRows(*season, w);
  SeasonScreen& screen = *kelm_.season_screen;
  screen.ShowCalendar(false);
  Show(screen.ui.ui_season_wait_go, false);
  Show(ui.ui_standings_go, true);
  // Only the heading is started here; StepSlide releases the rows once it is down. Resetting the
  // offsets puts every row back off to the right, so a redraw slides in afresh.
  standings_heading_slide = true;
  standings_heading_slide_amt = kHeadingSlide;
  standings_slide_amt = kRowStart;
}

void Standings::DrawRows(const Season& season, int w) {
  const Season::Order order = season.OrderStandings(w);
  Resources& resources = kelm_.GetEngine().resources;
  for (int r = 0; r < kRows; ++r) {
    // Row r is a place in the table and team is who holds it. Team 0 is the player, drawn in
    // green.
    const int team = order[r];
    const Row& row = ui.rows[r];
    const Color color = team == 0 ? kPlayerRow : kWhite;
    SetColor(row.name, color);
    SetColor(row.pts, color);
    const int logo = season.team_logo[team];
    if (row.img) {
      // A logo number outside the 28 names clears the picture, so a row can't keep the logo of the
      // team drawn there before.
      row.img->texture = logo >= 0 && logo < static_cast<int>(logo_string.size())
                             ? resources.textures.Load("Textures/logos/" + std::string(logo_string[logo]))
                             : nullptr;
    }
    SetText(row.name, season.team_name[team]);
    switch (w) {
      case STANDINGS_START:
        // A rank of -1 means no ranking and shows as dashes.
        SetText(row.pts, season.team_rank[team] == -1 ? "---" : std::to_string(season.team_rank[team]));
        break;
      case STANDINGS_SEASON:
        SetText(row.pts, std::to_string(season.team_points[team]));
        break;
      default:
        // The pull and hill views show the points of the current race alone, not the season's sum.
        SetText(row.pts, std::to_string(season.team_race_points[team][season.this_race]));
    }
  }
}

// The top three with their prizes; the player's prize is paid here, once however often this is drawn.
void Standings::DrawFinal(const Season& season) {
  const Season::Order order = season.OrderStandings(STANDINGS_FINAL);
  const auto& prizes = SLib::season_final_prize[season.league];
  player_got_season_prize = false;
  for (int k = 0; k < kPrizePlaces; ++k) {
    SetText(ui.ui_standings_final_name[k], season.team_name[order[k]]);
    SetText(ui.ui_standings_final_pts[k], "$" + std::to_string(prizes[k]));
    // StepFinal reads this to decide whether to wait for the button or leave at once.
    if (order[k] == 0) player_got_season_prize = true;
  }
  if (const auto prize = kelm_.season_screen->season->TakeSeasonPrize()) {
    kelm_.wallet.QueuePayIn(*prize, *prize / kPrizeTicks, Wallet::Pending::kAdd);
  }
}

void Standings::ArmHeadingSlide() {
  standings_heading_slide = true;
  standings_heading_slide_amt = kHeadingSlide;
  if (!ui.ui_standings_heading_bar_go) return;
  Object& bar = *ui.ui_standings_heading_bar_go;
  // The home is read from where the bar stands, so call this only while the bar is at home: a call
  // in mid-slide would take the raised position for the home.
  standings_heading_slide_home = bar.Position();
  bar.SetPosition({standings_slide_stop, standings_heading_slide_home.y + kHeadingSlide, bar.Position().z});
}

bool Standings::StepSlide() {
  bool rested = false;
  if (standings_heading_slide) {
    // From 200 at 10 a step the heading lands in 20 steps. Until then the rows wait at their start
    // offsets, the first at x 500 + 1001 = 1501.
    standings_heading_slide_amt = std::max(standings_heading_slide_amt - kHeadingSlideStep, 0.0f);
    if (Object* bar = ui.ui_standings_heading_bar_go.Get()) {
      const Vec3 at = bar->Position();
      const float x = kelm_.season_screen->show_season_populate ? standings_slide_stop : at.x;
      bar->SetPosition({x, standings_heading_slide_home.y + standings_heading_slide_amt, at.z});
    }
    if (standings_heading_slide_amt <= 0) {
      standings_heading_slide = false;
      standings_slide = true;
    }
  } else if (standings_slide) {
    standings_slide_run = false;
    for (float& amt : standings_slide_amt) {
      // A row may overshoot and is put back a step later: at 80 a step, 1001 falls to -39 after 13
      // steps and to 0 on the 14th. The last row, from 5201, takes 66 steps and is set right on
      // the 67th, the step that reports rest.
      if (amt > 0) {
        amt -= standings_slide_rate;
        standings_slide_run = true;
      } else if (amt < 0) {
        amt = 0;
      }
    }
    if (!standings_slide_run) {
      standings_slide = false;
      rested = true;
    }
  }
  PlaceRows();
  return rested;
}

void Standings::PlaceRows() {
  for (int r = 0; r < kRows; ++r) {
    Object* bar = ui.rows[r].bar.Get();
    if (bar == nullptr) continue;
    const Vec3 at = bar->Position();
    bar->SetPosition({standings_slide_stop + standings_slide_amt[r], at.y, at.z});
  }
}

void Standings::StepStandings() {
  // StepSlide is true for a single step per slide, so the button is bound and shown once, and
  // can't be pressed while rows still move.
  if (StepSlide()) BindButton();
}

void Standings::BindButton() {
  if (!ui.ui_standings_b) return;
  Listeners& on_click = ui.ui_standings_b->on_click;
  // This handler hides the panel and the button, so it goes first: run after standingsokselect, it
  // would hide the standings that one had just shown.
  on_click.Set([this] { seasonpopulateselect(); });
  Show(ui.ui_standings_b_go, true);
  if (show_standings_type == STANDINGS_PULL || show_standings_type == STANDINGS_HILL) {
    on_click.Add([this] { standingsokselect(); });
    SetText(ui.ui_standings_b_t, "Next");
  } else {
    on_click.Add([this] { seasonstandingsokselect(); });
    SetText(ui.ui_standings_b_t, "Ok");
  }
}

void Standings::StepFinal() {
  // The first step draws and sets player_got_season_prize; later steps act on it. With a prize the
  // panel stays until Ok, otherwise the season ends on the next step.
  if (!season_final_shown) {
    season_final_shown = true;
    SetStandingsUI(STANDINGS_FINAL);
    if (ui.ui_standings_b) ui.ui_standings_b->on_click.Set([this] { seasonfinalselect(); });
    SetText(ui.ui_standings_b_t, "Ok");
    Show(ui.ui_standings_b_go, true);
    Show(ui.ui_standings_final_go, true);
    Show(ui.ui_standings_go, false);
    return;
  }
  if (player_got_season_prize) return;
  // Outside the top three there is nothing to show.
  Show(ui.ui_standings_final_go, false);
  Show(ui.ui_standings_b_go, false);
  ExitSeason();
}

void Standings::StepCut() {
  // Drawn once; cutselect clears the flag so that a later cut shows again.
  if (season_cut_shown) return;
  season_cut_shown = true;
  SetText(ui.ui_season_cut_points, std::to_string(cut_points));
  Show(ui.ui_season_cut_go, true);
  Show(kelm_.season_screen->ui.ui_season_points_go, true);
}

void Standings::seasonpopulateselect() {
  Show(ui.ui_standings_go, false);
  Show(ui.ui_standings_b_go, false);
  kelm_.season_screen->show_season_populate = false;
}

void Standings::standingsokselect() {
  // With the type changed, the next slide to rest binds the Ok handler in place of Next.
  show_standings_type = STANDINGS_SEASON;
  show_season_standings = true;
  SetText(ui.ui_standings_heading_main, "Season Standings");
  SetStandingsUI(STANDINGS_SEASON);
  ApplyCut();
}

// The cut, after the third and the sixth race, on the season standings that follow that race only: the same
// standings opened from the calendar cut nobody.
void Standings::ApplyCut() {
  const Season* season = kelm_.season_screen->season.get();
  if (season == nullptr) return;
  const auto threshold = season->CutThreshold();
  if (!threshold) return;
  // Kept even when the player passes, since seasonstandingsokselect compares against it. Reaching
  // the threshold is enough: at a threshold of 40, 40 points stay in and 39 are cut.
  cut_points = *threshold;
  if (season->team_points[0] < cut_points) show_season_cut = true;
}

void Standings::rankselect() {
  SetText(ui.ui_standings_heading_main, "Season Standings");
  // The bar is hidden, but its slide still counts down before the rows move.
  Show(ui.ui_standings_heading_bar_go, false);
  SetStandingsUI(STANDINGS_SEASON);
  show_standings_type = STANDINGS_SEASON;
  show_season_standings = true;
  SetText(ui.ui_standings_b_t, "Ok");
  if (Season* season = kelm_.season_screen->season.get()) season->set_ui = true;
}

void Standings::seasonstandingsokselect() {
  Show(ui.ui_standings_go, false);
  Show(ui.ui_standings_b_go, false);
  show_season_standings = false;
  Season* season = kelm_.season_screen->season.get();
  // A player below the threshold gets neither the final nor the rating panel from here.
  if (season == nullptr || season->team_points[0] < cut_points) return;
  if (season->this_race == kLastRace) {
    show_season_final = true;
    season_final_shown = false;
    kelm_.league->Net_Add_Season(*season, kelm_.season_screen->Truck());  // once a season
    return;
  }
  if (kelm_.ok_show_rating) {
    kelm_.ok_show_rating = false;
    Show(ui.ui_season_rate_go, true);
  }
}

void Standings::rateselect() {
  Engine& engine = kelm_.GetEngine();
  // With no address set there is nothing to open; the bonus is paid all the same.
  if (const std::string& page = kelm_.GetSettings().store_page; !page.empty()) engine.OpenAddress(page);
  // 5000 at 100 a step is paid over 50 steps.
  kelm_.wallet.QueuePayIn(kRatingBonus, kRatingBonusRate, Wallet::Pending::kReplace);
  saved::DidARating().Write(engine.prefs, 1);
  Show(ui.ui_season_rate_go, false);
}

void Standings::norateselect() {
  // Declining pays nothing and saves nothing.
  Show(ui.ui_season_rate_go, false);
}

void Standings::seasonfinalselect() {
  ExitSeason();
}

void Standings::ExitSeason() {
  // Both flags are cleared so that the next season's final starts from its drawing step.
  show_season_final = false;
  season_final_shown = false;
  EndSeason();
}

void Standings::seasonquitselect() {
  ExitSeason();
}

void Standings::cutselect() {
  Show(ui.ui_season_cut_go, false);
  show_season_cut = false;
  season_cut_shown = false;
  EndSeason();
}

// The same for the three ways out of a season.
void Standings::EndSeason() {
  SeasonScreen& screen = *kelm_.season_screen;
  // Close needs the season alive, so it comes before the reset. Pointers and references to the
  // season are dead afterwards, so callers must not touch it once this returns.
  if (screen.season) screen.season->Close();
  screen.season.reset();
  Show(ui.ui_standings_final_go, false);
  screen.show_season_wait = true;
  kelm_.ChangeState(KelmIds::STATE_MAIN);
}

}  // namespace game
