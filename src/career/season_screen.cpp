/*
 * Runs the season screen, from the way in through league choice and opponents to the calendar and
 * the preparation of the next race. Control hangs on a set of show flags: the entry function puts
 * up the panels for them, and Step_Season serves the first one set, in a fixed order, with the
 * calendar last. The Season object exists only once a league is picked or a saved season resumed,
 * so code that can run earlier tests for it. Redrawing the calendar also draws the running order,
 * which the race then takes from the controller and the season.
 */
#include "career/season_screen.h"

#include <algorithm>
#include <string>

#include "career/farm.h"
#include "career/standings.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "controller/screen_refs.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"
#include "league/league.h"

namespace game {
namespace {

constexpr std::string_view kBuilding = "Building Season Data";
constexpr float kFullPullFeet = 300;
// An opponent whose first pull was 400 feet gets a pull-off between 200 and 380.
constexpr float kPulloffShareLow = 0.5f, kPulloffShareHigh = 0.95f;

// The calendar's trophies and mud, in the UI root's units.
constexpr float kFallGrowth = 1.03f;  // speed-up a step
constexpr int kFallSpeedLow = 2, kFallSpeedHigh = 3;
// Start heights grow with the tile's index, so later tiles tend to land later. Tile 2's trophy
// starts between 900 and 1099, its mud between 1400 and 1599.
constexpr int kTrophyDropBase = 300, kMudDropBase = 800, kDropPerRace = 300, kDropSpread = 199;
constexpr float kMudFarAbove = 300, kMudFarSpeed = 5;
constexpr int kMudNearLow = 2, kMudNearHigh = 4;
constexpr float kMudScaleLow = 0.1f, kMudScaleHigh = 0.4f;
constexpr int kMudXLow = 50, kMudXHigh = 69;
constexpr float kMudSize = 40;  // canvas units before its scale
// The points that earn a cup; a lower score shows mud alone.
constexpr int kGoldPoints = 10, kSilverPoints = 9, kBronzePoints = 8;

// Both ends included.
int Uniform(Random& random, int low, int high) {
  return random.Int(low, high + 1);
}

}  // namespace

SeasonScreen::SeasonScreen(kelm& k) : kelm_(k) {}

SeasonScreen::~SeasonScreen() = default;

// Without a season the saved league and race 0 stand in. After the last race `next_race` is 9,
// past the end of the races, so it is held at 8 for the key.
TruckChoice SeasonScreen::Truck() const {
  const int league = season ? season->league : saved::SeasonLeague().Read(kelm_.GetEngine().prefs);
  const int race = season ? std::min(season->next_race, Season::kRaces - 1) : 0;
  return {kelm_.c, kelm_.i, saved::BestPull(kelm_.c, kelm_.i, league, race, 0).Read(kelm_.GetEngine().prefs)};
}

// ---- The way in ----

void SeasonScreen::seasonselect() {
  // The truck comes back standing in the season zone, which must not send it here again before it has left.
  kelm_.farm->NavLightDisable(KelmIds::COLLIDER_SEASON);
  kelm_.DestroyVehicle(kelm_.main_tractor_go, kelm_.main_tractor);
  // The departure plays whenever no season is running.
  show_season_truck_leave = saved::NextRace().Read(kelm_.GetEngine().prefs) == 0;
  // Comes after the departure flag is set, because ChangeState_Season chooses its panels by that
  // flag.
  kelm_.ChangeState(KelmIds::STATE_SEASON);
}

// Sets up the panels for whichever flag is set, testing them in the same order as Step_Season. The
// departure plays over the main screen's panel, so the farm's buttons and gauge are hidden for it.
void SeasonScreen::ChangeState_Season() {
  if (kelm_.state == KelmIds::STATE_PULL) kelm_.DestroyVehicle(kelm_.tractor_go[kelm_.me], kelm_.tractor[kelm_.me]);
  Standings& standings = *kelm_.standings;
  if (show_season_truck_leave) {
    Show(kelm_.farm->ui.ui_main_buttons, false);
    Show(kelm_.farm->ui.ui_main_gauge_go, false);
    Show(kelm_.ui.ui_go[KelmIds::STATE_MAIN], true);
    LoadSemi();
  } else {
    Show(kelm_.ui.ui_go[KelmIds::STATE_SEASON], true);
    if (show_season_join) {
      ShowJoinForm();
    } else if (standings.show_season_standings) {
      SetText(ui.ui_season_points_t, season ? season->PointsText() : "-- pts");
      Show(ui.ui_join_go, false);
      Show(standings.ui.ui_standings_heading_bar_go, true);
    } else if (show_season_wait) {
      ShowWaitOrPicker();
    }
  }
  // Hidden on every way in, even where its text was just set; SetSeasonUI brings it back with the
  // calendar.
  Show(ui.ui_season_points_go, false);
}

void SeasonScreen::ShowCalendar(bool shown) {
  Show(ui.ui_season_data_go, shown);
  Show(ui.ui_season_farm_go, shown);
}

// The form waits for a league's reply, which may never come: its farm button is the way out meanwhile.
void SeasonScreen::ShowJoinForm() {
  Standings& standings = *kelm_.standings;
  Show(standings.ui.ui_standings_go, false);
  ShowCalendar(false);
  Show(ui.ui_join_go, true);
  Show(ui.ui_season_farm_go, true);
  // The form is built once, and only when its controls and all logo buttons exist; later visits
  // reuse it.
  if (!join_form && ui.join.ui_join_if && ui.join.ui_join_b && ui.join.ui_join_logo_select && ui.join.ui_join_choose &&
      std::all_of(ui.join.ui_join_logo.begin(), ui.join.ui_join_logo.end(), [](const auto& b) { return bool(b); })) {
    join_form = std::make_unique<JoinForm>(*kelm_.league, ui.join);
  }
  if (!join_form) return;
  join_form->SetJoinLogos();
  // "---" is the handle of a profile not yet made, so it is not put into the field.
  if (kelm_.league->my_handle != "---") ui.join.ui_join_if->SetText(kelm_.league->my_handle);
  SetText(ui.join.ui_join_choose, "Select a team logo");
  kelm_.GetEngine().canvas.Focus(ui.join.ui_join_if);
}

// The saved `next_race` decides: anything but 0 is a season to resume, 0 opens the league picker.
// `show_season_wait` stays set in both cases.
void SeasonScreen::ShowWaitOrPicker() {
  Standings& standings = *kelm_.standings;
  Show(ui.ui_join_go, false);
  Show(standings.ui.ui_standings_go, false);
  Show(standings.ui.ui_standings_b_go, false);
  ShowCalendar(false);
  if (saved::NextRace().Read(kelm_.GetEngine().prefs) != 0) {
    // A running season, resumed from the saved one.
    Show(ui.ui_season_wait_go, true);
    NewSeason();
    SetText(ui.ui_season_wait_t, kBuilding);
    // A resumed season is complete when this returns; the next StepBuildWait finds it built and
    // takes the panel down.
    season->BuildSeason(Truck());
    return;
  }
  Show(ui.ui_season_league_go, true);
  show_league_select = true;
}

void SeasonScreen::NewSeason() {
  // Replaces any season held so far. The new one refers to the preferences, career and league,
  // which must outlive it.
  season = std::make_unique<Season>(kelm_.GetEngine().prefs, *kelm_.career, *kelm_.league);
}

void SeasonScreen::leagueselect(int league) {
  if (league < 0 || league >= kLeagues) return;
  show_league_select = false;
  Show(ui.ui_season_league_go, false);
  Show(ui.ui_season_wait_go, true);
  SetText(ui.ui_season_wait_t, kBuilding);
  NewSeason();
  // Has to come between NewSeason and BuildSeason: a new season does not load its league, and
  // Truck looks up the best pull by it.
  season->league = league;
  // Saved as well, since a resumed season reads its league from here.
  saved::SeasonLeague().Write(kelm_.GetEngine().prefs, league);
  season->BuildSeason(Truck());
}

// ---- The step ----

void SeasonScreen::Step_Season() {
  Standings& standings = *kelm_.standings;
  if (show_season_truck_leave) return StepSemi();
  if (show_season_join) return TakeProfile();
  if (standings.show_season_standings) return standings.StepStandings();
  if (standings.show_season_final) return standings.StepFinal();
  if (standings.show_season_cut) return standings.StepCut();
  // Tested before the wait flag, which is still set while the picker is up.
  if (show_league_select) return;  // the picker waits for a league button
  if (show_season_wait) return StepBuildWait();
  if (show_season_populate) return StepPopulate();
  StepCalendar();
}

// The profile reply has been saved by the league: the form gives way to the league picker for good.
void SeasonScreen::TakeProfile() {
  League& league = *kelm_.league;
  // Either sign will do; until one comes, the form stays up.
  if (!league.GO_HIDE_ADD_PROFILE_UI && !league.ProfileArrived()) return;
  show_season_join = false;
  Show(ui.ui_join_go, false);
  ShowCalendar(false);
  Show(ui.ui_season_league_go, true);
  show_league_select = true;
}

// For a new season this passes twice: first the opponents arrive and their list is shown, then a
// later step finds the season built and clears the wait flag. Only after that does Step_Season get
// as far as StepPopulate. A resumed season is built already and goes straight on.
void SeasonScreen::StepBuildWait() {
  if (!season) return;
  Standings& standings = *kelm_.standings;
  if (season->built) {
    show_season_wait = false;
    // The season is ready: its "Building" panel does not stay over the calendar that comes up now.
    Show(ui.ui_season_wait_go, false);
    standings.ArmHeadingSlide();
    Show(standings.ui.ui_standings_heading_bar_go, true);
    if (season->Finished()) {
      // A season closed after its last race and before its end: its final standings are still due.
      standings.show_season_final = true;
      standings.season_final_shown = false;
      kelm_.league->Net_Add_Season(*season, Truck());  // once: it asks the season whether it is still due
    }
    return;
  }
  if (kelm_.league->OpponentsArrived(*season, Truck())) ShowOpponents();
}

void SeasonScreen::ShowOpponents() {
  Standings& standings = *kelm_.standings;
  Show(ui.ui_season_wait_go, false);
  SetText(standings.ui.ui_standings_heading_main, "Season Opponents");
  Show(standings.ui.ui_standings_heading_bar_go, false);
  standings.SetStandingsUI(STANDINGS_START);
  show_season_populate = true;
  standings.PlaceRows();
  Show(standings.ui.ui_standings_go, true);
  Show(standings.ui.ui_standings_b_go, false);
}

// Moves the opponents' rows until their slide is over; the button stays hidden until then, so the
// list can't be left halfway.
void SeasonScreen::StepPopulate() {
  Standings& standings = *kelm_.standings;
  if (!standings.StepSlide()) return;
  if (standings.ui.ui_standings_b)
    standings.ui.ui_standings_b->on_click.Set([&standings] { standings.seasonpopulateselect(); });
  Show(standings.ui.ui_standings_b_go, true);
  SetText(standings.ui.ui_standings_b_t, "Events");
}

void SeasonScreen::StepCalendar() {
  if (season && season->set_ui) {
    // A one-shot request, raised by the season after a build or a scored race. Clearing it keeps
    // the tiles from being rebuilt, and their falls restarted, in each step.
    season->set_ui = false;
    ShowCalendar(true);
    SetSeasonUI();
  }
  if (drop_trophy) StepTrophies();
}

// ---- The calendar ----

void SeasonScreen::SetSeasonUI() {
  if (!season) return;
  for (int i = 0; i < Season::kRaces; ++i) DrawTile(i);
  kelm_.total_pullers = Season::kTeams;
  // This and the puller count must be set before DrawNextRace, which draws the running order from
  // them.
  season->puller_list = {0, 1, 2, 3, 4, 5, 6, 7};
  const int league = season->league;
  if (ui.ui_league_icon) {
    ui.ui_league_icon->texture =
        kelm_.GetEngine().resources.textures.Load("Textures/leagues/" + std::string(SLib::league_texture[league]));
  }
  for (const Handle<Label>& name : ui.ui_league_name_t) SetText(name, SLib::league_name[league]);
  // A finished season has no tenth race to look up in the tables.
  if (season->next_race < Season::kRaces) DrawNextRace();
  SetText(ui.ui_season_points_t, season->PointsText());
  Show(ui.ui_season_points_go, true);
}

// Draws a tile as done, next or still to come, by comparing its index with `next_race`. The old
// mud is destroyed first, or each redraw would add another layer.
void SeasonScreen::DrawTile(int i) {
  const RaceTile& tile = ui.tiles[i];
  const int n = season->next_race;
  const int v = SLib::race_venue[season->league][i];
  Resources& resources = kelm_.GetEngine().resources;
  Destroy(champion_mud_holder[i]);
  champion_mud_holder[i] = nullptr;
  champion_mud[i].clear();
  trophy[i] = {};
  // DrawDoneTile switches the picture off for a race without a cup, so it is switched on again
  // before each redraw.
  if (tile.image) tile.image->enabled = true;
  SetText(tile.location_t, Terrains::location[v]);
  const auto venue_picture = resources.textures.Load("Textures/races/" + std::string(Terrains::texture[v]));
  if (i < n) return DrawDoneTile(i, season->team_race_points[0][i]);
  SetText(tile.points_t, "");
  if (tile.image) tile.image->texture = venue_picture;
  if (i > n) return SetText(tile.caption_t, "");
  SetText(tile.caption_t, "Next");
  if (ui.ui_next_image) ui.ui_next_image->texture = venue_picture;
  SetText(ui.ui_next_location_t, Terrains::location[v]);
}

void SeasonScreen::DrawDoneTile(int i, int p) {
  const RaceTile& tile = ui.tiles[i];
  Engine& engine = kelm_.GetEngine();
  Random& random = engine.random;
  if (!tile.image_go) return;
  const Vec3 at = tile.image_go->Position();
  // The mud holder is the tile image's first child, so that the trophy is drawn over the mud.
  const Handle<Object> holder = tile.image_go->CreateChild("champion_mud_holder");
  holder->SetAsFirstChild();
  champion_mud_holder[i] = holder;
  const auto mud = engine.resources.textures.Load("Textures/champion_mud_gold");
  // One flake for each point, so a race with no points gets none.
  for (int j = 0; j < p; ++j) {
    const float s = random.Float(kMudScaleLow, kMudScaleHigh);
    const Handle<Object> flake =
        holder->CreateChild("champion_mud[" + std::to_string(i) + "][" + std::to_string(j) + "]");
    flake->Add<Rect>(Layout{.size = Vec2{kMudSize}});
    flake->Add<Picture>(mud);
    flake->SetLocalScale(Vec3{s});
    const float e = static_cast<float>(Uniform(random, 0, 3));
    const float jf = 1.333f * static_cast<float>(j);
    // Without a cup the flakes pile upwards from below the tile's position, with one they run
    // downwards from above it. For j = 3 and e = 2 the height is about 6 below the position with 4
    // points, and about 18 above it with 10.
    const float y = p < kBronzePoints ? at.y - (12 - jf - e) : at.y + 20 - jf + e;
    Faller f{.go = flake, .home = {at.x + static_cast<float>(Uniform(random, kMudXLow, kMudXHigh)), y, at.z}};
    f.vel = static_cast<float>(Uniform(random, kFallSpeedLow, kFallSpeedHigh));
    f.done = false;
    flake->SetPosition(
        {f.home.x, static_cast<float>(Uniform(random, 0, kDropSpread) + kDropPerRace * i + kMudDropBase), f.home.z});
    champion_mud[i].push_back(f);
  }
  const char* cup = p == kGoldPoints     ? "Textures/gold_trophy"
                    : p == kSilverPoints ? "Textures/silver_trophy"
                    : p == kBronzePoints ? "Textures/bronze_trophy"
                                         : nullptr;
  if (tile.image) {
    // No cup means no texture, and the picture is disabled with it so that no blank image is drawn
    // over the mud.
    tile.image->texture = cup ? engine.resources.textures.Load(cup) : nullptr;
    tile.image->enabled = cup != nullptr;
  }
  SetText(tile.points_t, std::to_string(p));
  SetText(tile.caption_t, "Points");
  Faller& t = trophy[i];
  // The trophy is the tile's own image, lifted up and dropped back to where it was, so no extra
  // object is made for it.
  t = {.go = tile.image_go, .home = at};
  t.vel = static_cast<float>(Uniform(random, kFallSpeedLow, kFallSpeedHigh));
  t.done = false;
  // The start height is an absolute one, not an offset from the tile.
  tile.image_go->SetPosition(
      {at.x, static_cast<float>(Uniform(random, 0, kDropSpread) + kDropPerRace * i + kTrophyDropBase), at.z});
  drop_trophy = true;
}

void SeasonScreen::DrawNextRace() {
  const int league = season->league;
  const int n = season->next_race;
  const int fee = SLib::race_fee[league][n];
  SetText(ui.ui_season_entry_t, "Fee: $" + std::to_string(fee));
  SetText(ui.ui_season_prize_t, "Prize: $" + std::to_string(SLib::race_prize[league][n]));
  // Money equal to the fee is enough.
  const bool short_of_fee = kelm_.money < fee;
  std::string action = short_of_fee ? "No Funds" : "";
  switch (SLib::race_type[league][n]) {
    case SLib::RACE_TYPE_TUG:
      SetText(ui.ui_race_type_t, "Tug o' War");
      if (!short_of_fee) action = "go";
      break;
    case SLib::RACE_TYPE_HILL:
      // Must run before the action text is made, because it draws the order and so sets
      // `current_run`, which the text names. The same holds for the pull below.
      SetHillPosition();
      SetText(ui.ui_race_type_t, "Hill Climb");
      if (!short_of_fee) action = "You go\r\n" + std::string(number_to_word[kelm_.current_run]);
      break;
    default:
      SetPullPosition();
      SetText(ui.ui_race_type_t, "Tractor Pull");
      if (!short_of_fee) action = "You go\r\n" + std::string(number_to_word[kelm_.current_run]);
  }
  SetText(ui.ui_season_action_t, action);
}

void SeasonScreen::StepTrophies() {
  // StepFaller raises this for anything still moving. If it stays false through the loop,
  // everything has landed and the stepping stops.
  drop_trophy_run = false;
  for (int i = 0; i < Season::kRaces && season && i < season->next_race; ++i) {
    if (!trophy[i].done) StepFaller(trophy[i], false);
    for (Faller& flake : champion_mud[i]) {
      if (!flake.done) StepFaller(flake, true);
    }
  }
  if (!drop_trophy_run) drop_trophy = false;
}

// One step of a fall; a flake of mud vanishes as it lands, a trophy stays.
bool SeasonScreen::StepFaller(Faller& f, bool mud) {
  // A destroyed object counts as landed, so that it can't keep the fall going.
  if (!f.go) {
    f.done = true;
    return false;
  }
  const Vec3 at = f.go->Position();
  if (mud && at.y - f.home.y > kMudFarAbove) {
    f.vel = kMudFarSpeed;
    // Looks one far step ahead. With a home of 100, a flake at 412 would reach 407 and keeps speed
    // 5; one at 404 would reach 399, within 300 of home, so it draws a slower speed of 2 to 4.
    if (at.y - kMudFarSpeed - f.home.y <= kMudFarAbove) {
      f.vel = static_cast<float>(Uniform(kelm_.GetEngine().random, kMudNearLow, kMudNearHigh));
    }
  } else {
    f.vel *= kFallGrowth;
  }
  // Tested before the move, so a fast faller is not drawn below its home; a trophy is set exactly
  // on it.
  if (at.y - f.vel < f.home.y) {
    f.done = true;
    if (mud) {
      f.go->SetActive(false);
    } else {
      f.go->SetPosition(f.home);
    }
    return false;
  }
  f.go->SetPosition({at.x, at.y - f.vel, at.z});
  drop_trophy_run = true;
  return true;
}

// ---- Race preparation ----

void SeasonScreen::SetPullPosition() {
  if (!season) return;
  Season& s = *season;
  const std::vector<int>& p = s.puller_list;
  const int count = std::min<int>(kelm_.total_pullers, static_cast<int>(p.size()));
  if (!pulloff) {
    const int n = s.next_race;
    pulloff_list.clear();
    runs_over_300 = 0;
    for (int k = 0; k < count; ++k) {
      const int t = p[k];
      float& first = s.team_distance[t][n];
      first = s.team_first[t][n];
      // The first puller is the player, whose run is still to be made, so it is not counted here.
      if (k == 0 || first < kFullPullFeet) continue;
      // A pull-off that is already known is kept; a new one is drawn only where the marker stands.
      if (s.team_pulloff[t][n] == wire::kNoPulloff) {
        s.team_pulloff[t][n] = first * kelm_.GetEngine().random.Float(kPulloffShareLow, kPulloffShareHigh);
      }
      runs_over_300 += 1;
      // The list holds positions in `puller_list`, not team numbers; the two agree while the list
      // runs 0 to 7.
      pulloff_list.push_back(k);
    }
  } else {
    const int r = s.this_race;
    for (int k = 0; k < count; ++k) {
      const int t = p[k];
      // The player starts the pull-off at 0, as that distance is yet to be pulled.
      s.team_distance[t][r] = t > 0 ? s.team_pulloff[t][r] : 0;
    }
  }
  const std::vector<int> order = RandomizeRaceOrder(std::vector<int>(p.begin(), p.begin() + count));
  // Overwrites just the first `count` places; any after them keep their old values.
  std::copy(order.begin(), order.end(), kelm_.race_position.begin());
}

void SeasonScreen::SetHillPosition() {
  if (!season) return;
  Season& s = *season;
  // A hill climb has no pull-off, so entries left from an earlier pull are dropped.
  pulloff_list.clear();
  const int count = std::min<int>(kelm_.total_pullers, static_cast<int>(s.puller_list.size()));
  for (int k = 0; k < count; ++k) {
    const int t = s.puller_list[k];
    s.team_distance[t][s.next_race] = s.team_first[t][s.next_race];
  }
  const std::vector<int> order =
      RandomizeRaceOrder(std::vector<int>(s.puller_list.begin(), s.puller_list.begin() + count));
  std::copy(order.begin(), order.end(), kelm_.race_position.begin());
}

// Shuffles by drawing positions until a free one comes up. Teams 0, 1, 2 with draws 2, 0, 1 give
// the order 2, 0, 1, and the player's `current_run` is 1. If team 0 is not in the list,
// `current_run` keeps its old value.
std::vector<int> SeasonScreen::RandomizeRaceOrder(const std::vector<int>& i) {
  Random& random = kelm_.GetEngine().random;
  const int n = static_cast<int>(i.size());
  std::vector<int> order(i.size());
  std::vector<bool> placed(i.size(), false);
  race_pos_holder.clear();
  for (int j = 0; j < n; ++j) {
    int at = 0;
    do {
      at = random.Int(0, n);
    } while (placed[at]);
    placed[at] = true;
    if (i[at] == 0) {
      kelm_.current_run = j;
      current_run_racer = 0;
    }
    order[j] = i[at];
    race_pos_holder.push_back(i[at]);
  }
  return order;
}

}  // namespace game
