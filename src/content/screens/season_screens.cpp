/*
 * Builds the widgets of the season state once, under one root, and stores handles to them in the
 * Ui structs of the season screen and the standings. Nothing here reacts to taps or fills in live
 * figures; code that holds those structs does that through the handles. BuildSeasonScreens
 * registers the pictures first, then builds the calendar, the button bar and the panels, and
 * finally hides them. The calendar's pieces hang on one object and the other panels on the root,
 * so that each can be shown without the rest. Positions are canvas units with y upwards, hence the
 * negative offsets from top anchors.
 */
#include "content/screens/season_screens.h"

#include <string>
#include <utility>

#include "career/season_screen.h"
#include "career/standings.h"
#include "catalogs/slib.h"
#include "content/screens/season_art.h"
#include "content/screens/widgets.h"
#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"
#include "events/pull.h"

namespace content {
namespace {

using namespace season_art;

// Canvas units.
constexpr float kBorder = 16;  // of rounded corner that a stretched panel or button keeps
// Used both as the distance from the screen's edges and as the gap between neighbouring buttons,
// so a change moves whole rows.
constexpr float kMargin = 14;
constexpr Vec2 kTileSize{128, 116};
constexpr float kTileGap = 8;
constexpr Vec2 kNextPanelSize{300, 400};
constexpr Vec2 kBarButtonSize{136, 64};  // five in a row, apart, on a 4:3 screen
constexpr float kRankButtonWidth = 150, kResignButtonWidth = 126;
constexpr Vec2 kPointsSize{210, 54};
constexpr Vec2 kLeagueButtonSize{250, 120};
// The rows start 8 units under the heading bar, which begins at 2 * 14 + 54 = 82 and is 44 high,
// ending at 126. A change to the margin, the points board or the heading has to be carried over to
// kRowsTop by hand.
constexpr float kRowHeight = 42, kRowGap = 5, kRowsTop = 134;
constexpr float kStandingsWidth = 600;  // pixels: the slide places the rows in pixels from their resting x
// The join form keeps clear of the button bar's band, so that the farm button below it can be tapped.
constexpr Vec2 kJoinSize{640, 486};
// The form's lower edge lies 486 / 2 - 36 = 207 units below the screen's centre, and the bar's
// band takes 14 + 64 = 78 from the bottom. The two stay apart on a canvas at least 570 units high.
constexpr float kJoinRaise = 36;  // the form's centre above the screen's
constexpr float kLogoSide = 56, kLogoGap = 8;
constexpr int kLogosARow = 7;

// Made once per build and passed by reference, so that the boards and buttons share two textures
// instead of rendering one each. PanelTexture is qualified because screen_kit declares a function
// of that name in the enclosing namespace, and a bare call would be ambiguous.
struct Art {
  std::shared_ptr<const Texture> panel = season_art::PanelTexture();
  std::shared_ptr<const Texture> button = season_art::ButtonTexture();
};

// The season's boards and buttons stop the taps that land on them.
Handle<Object> Board(Object& parent, const std::string& name, const Layout& layout,
                     std::shared_ptr<const Texture> frame) {
  // Framed has to leave a Picture on the object it returns, because the next step takes it from
  // there.
  Handle<Object> object = Framed(parent, name, layout, std::move(frame), kBorder);
  object->Get<Picture>()->blocks_taps = true;
  return object;
}

// For pictures whose shape differs from their box: they are fitted, not stretched. Leaving out the
// texture gives an empty picture to be filled through the returned handle, as the race and league
// images are.
Handle<Picture> Pictured(Object& parent, const std::string& name, const Layout& layout,
                         std::shared_ptr<const Texture> picture = nullptr) {
  const Handle<Picture> shown = Widget(parent, name, layout)->Add<Picture>(std::move(picture));
  shown->keeps_aspect = true;
  return shown;
}

// A button with a caption in dark letters.
Handle<Button> Captioned(Object& parent, const std::string& name, const Layout& layout, const Art& art,
                         const std::string& caption, Handle<Label>* caption_label = nullptr) {
  // The caption scales with the button: its box is 90% of the width and 60% of the height, and the
  // letters are 0.4 of the height, 25.6 units on a bar button 64 high. The label is a child named
  // after the button with "_t" added.
  const Handle<Object> object = Board(parent, name, layout, art.button);
  const Handle<Label> label =
      Text(*object, name + "_t", {.size = layout.size * Vec2{0.9f, 0.6f}}, Ink(layout.size.y * 0.4f), caption);
  // Only a caller whose caption changes later needs the label; the standings' Ok button asks for
  // it.
  if (caption_label) *caption_label = label;
  return object->Add<Button>();
}

// Stands on the root and not on the calendar, so the points can be shown while the calendar is
// hidden.
void BuildPoints(Object& root, SeasonScreen::Ui& ui, const Art& art) {
  ui.ui_season_points_go = Board(
      root, "ui_season_points_go",
      {.anchor = anchor::kTopLeft, .position = {kMargin, -kMargin}, .size = kPointsSize, .pivot = anchor::kTopLeft},
      art.panel);
  ui.ui_season_points_t =
      Text(*ui.ui_season_points_go, "ui_season_points_t", {.size = kPointsSize * 0.8f}, Display(28), "-- pts");
}

void BuildTiles(Object& calendar, SeasonScreen::Ui& ui, const Art& art) {
  // Leaves room for the points board above the tiles: 14 + 54 + 14 puts the first row 82 units
  // below the top.
  const Vec2 grid_origin{kMargin, -(kMargin * 2 + kPointsSize.y)};
  for (int t = 0; t < Season::kRaces; ++t) {
    const int column = t % 3, row = t / 3;
    // Tiles fill three columns row by row. Tile 4 is column 1, row 1, at x 14 + 136 = 150 and y
    // -82 - 124 = -206. The grid's right edge lies at 14 + 3 * 128 + 2 * 8 = 414.
    const Vec2 at = grid_origin + Vec2{column * (kTileSize.x + kTileGap), -row * (kTileSize.y + kTileGap)};
    const Handle<Object> tile =
        Board(calendar, Indexed("ui_season_tile", t),
              {.anchor = anchor::kTopLeft, .position = at, .size = kTileSize, .pivot = anchor::kTopLeft}, art.panel);
    SeasonScreen::RaceTile& race = ui.tiles[t];
    // The caption and the points read as one header line, "Points" at the left and the figure at the right.
    race.caption_t =
        Text(*tile, Indexed("ui_season_tile_caption", t),
             {.anchor = anchor::kTopLeft, .position = {8, -6}, .size = {76, 22}, .pivot = anchor::kTopLeft},
             Display(17, kCream, Align::kLeft));
    race.image = Pictured(*tile, Indexed("ui_season_tile_img", t), {.position = {0, 2}, .size = {96, 62}});
    // The object that carries the picture is kept as well, so that the image can be switched off
    // as a whole while the tile stays.
    race.image_go = Handle<Object>(&race.image->Owner());
    race.points_t =
        Text(*tile, Indexed("ui_season_tile_points", t),
             {.anchor = anchor::kTopRight, .position = {-8, -6}, .size = {34, 22}, .pivot = anchor::kTopRight},
             Display(17, kAmber, Align::kRight));
    race.location_t =
        Text(*tile, Indexed("ui_season_tile_location", t),
             {.anchor = anchor::kBottom, .position = {0, 6}, .size = {118, 18}, .pivot = anchor::kBottom}, Plain(14));
  }
}

void BuildNextRace(Object& calendar, SeasonScreen::Ui& ui, const Art& art) {
  const Handle<Object> panel = Board(calendar, "ui_season_next_go",
                                     {.anchor = anchor::kTopRight,
                                      .position = {-kMargin, -kMargin},
                                      .size = kNextPanelSize,
                                      .pivot = anchor::kTopRight},
                                     art.panel);
  ui.ui_league_icon =
      Pictured(*panel, "ui_season_league_icon",
               {.anchor = anchor::kTopLeft, .position = {14, -12}, .size = {58, 64}, .pivot = anchor::kTopLeft});
  // The league's name has two labels: entry 0 here goes with the calendar, and entry 1, built on
  // the root in BuildSeasonScreens, stays when the calendar is hidden.
  ui.ui_league_name_t[0] =
      Text(*panel, "ui_season_league_name_t",
           {.anchor = anchor::kTopLeft, .position = {80, -10}, .size = {206, 68}, .pivot = anchor::kTopLeft},
           Display(22, kCream, Align::kLeft));
  ui.ui_next_image =
      Pictured(*panel, "ui_season_next_img",
               {.anchor = anchor::kTop, .position = {0, -86}, .size = {240, 120}, .pivot = anchor::kTop});
  // Here y is the line's top measured from the panel's top, and size is the height of its box, not
  // of its letters.
  const auto line = [&](const std::string& name, float y, float size, const TextStyle& style) {
    return Text(*panel, name, {.anchor = anchor::kTop, .position = {0, y}, .size = {270, size}, .pivot = anchor::kTop},
                style);
  };
  // The lines are stacked by hand, each starting a few units under the one before: 210 + 24 = 234,
  // next at 236. The last ends at 326 + 62 = 388, inside the panel's 400, so a further line needs
  // a taller panel.
  ui.ui_next_location_t = line("ui_season_next_location_t", -210, 24, Plain(20));
  ui.ui_race_type_t = line("ui_season_race_type_t", -236, 30, Display(26));
  ui.ui_season_entry_t = line("ui_season_entry_t", -270, 24, Plain(20));
  ui.ui_season_prize_t = line("ui_season_prize_t", -296, 24, Plain(20));
  ui.ui_season_action_t = line("ui_season_action_t", -326, 62, Display(26));
}

// The farm button stands on the screen's root, not on the calendar: the join form, too, offers the way home. The
// calendar's own buttons stand at either end of the bar, the standings and resign at the left, go at the right.
void BuildButtonBar(Object& root, Object& calendar, kelm& k, const Art& art) {
  SeasonScreen::Ui& ui = k.season_screen->ui;
  Standings::Ui& standings = k.standings->ui;
  const auto bar = [&](const std::string& name, float x, const std::string& caption, Object& parent) {
    return Captioned(parent, name,
                     {.anchor = anchor::kBottomRight,
                      .position = {x, kMargin},
                      .size = kBarButtonSize,
                      .pivot = anchor::kBottomRight},
                     art, caption);
  };
  // Buttons on the right are counted from the right edge: Go at -14 and Garage one step of 150
  // further in, at -164.
  const float step = kBarButtonSize.x + kMargin;
  // The indices are fixed meanings for whoever reads the array: 0 is Farm, 1 is Go, 2 is Garage.
  // They do not follow the order on the screen.
  ui.season_button_bar[1] = bar("season_button_bar[1]", -kMargin, "Go", calendar);
  ui.season_button_bar[2] = bar("season_button_bar[2]", -kMargin - step, "Garage", calendar);
  // A holder as large as the root, so that the farm button is shown and hidden by itself while its
  // anchor still refers to the screen's bottom edge.
  ui.ui_season_farm_go = Widget(root, "ui_season_farm_go", {.size = root.Get<Rect>()->Size()});
  // The way home stands in the middle, under the join form as under the calendar, whatever the screen's width.
  ui.season_button_bar[0] =
      Captioned(*ui.ui_season_farm_go, "season_button_bar[0]",
                {.anchor = anchor::kBottom, .position = {0, kMargin}, .size = kBarButtonSize, .pivot = anchor::kBottom},
                art, "Farm");
  // The pull shares the Go button, but a handle that was set earlier is kept.
  if (!k.pull->ui.ui_season_go_b) k.pull->ui.ui_season_go_b = ui.season_button_bar[1];
  const auto left = [&](const std::string& name, float x, float width, const std::string& caption) {
    return Captioned(calendar, name,
                     {.anchor = anchor::kBottomLeft,
                      .position = {x, kMargin},
                      .size = {width, kBarButtonSize.y},
                      .pivot = anchor::kBottomLeft},
                     art, caption);
  };
  // The longest caption has a wider button, so that it keeps a margin inside its edges; the shortest a narrower one,
  // so that the farm button in the middle stands as far from either side on a 4:3 screen.
  standings.ui_season_rank_b = left("ui_season_rank_b", kMargin, kRankButtonWidth, "Standings");
  // Starts after the Standings button and two margins, at 178, and ends at 304. The two buttons on
  // the right reach 300 units in from their edge, which leaves the middle to Farm.
  standings.ui_season_resign_b =
      left("ui_season_resign_b", kMargin * 2 + kRankButtonWidth, kResignButtonWidth, "Resign");
}

void BuildLeaguePicker(Object& root, SeasonScreen::Ui& ui, const Art& art, Resources& resources) {
  // Fits two columns and three rows with a margin round each button, and 50 units for the title:
  // 542 by 466. More than six leagues would run out of the panel.
  const Vec2 size{kLeagueButtonSize.x * 2 + kMargin * 3, kLeagueButtonSize.y * 3 + kMargin * 4 + 50};
  ui.ui_season_league_go = Board(root, "ui_season_league_go", {.size = size}, art.panel);
  Text(*ui.ui_season_league_go, "ui_season_league_title",
       {.anchor = anchor::kTop, .position = {0, -8}, .size = {size.x - 40, 44}, .pivot = anchor::kTop}, Display(30),
       "Choose a League");
  for (int l = 0; l < SeasonScreen::kLeagues; ++l) {
    const int column = l % 2, row = l / 2;
    // League 3 is column 1, row 1: x is 14 + 264 = 278 and y is -(64 + 134) = -198.
    const Vec2 at{kMargin + column * (kLeagueButtonSize.x + kMargin),
                  -(50 + kMargin + row * (kLeagueButtonSize.y + kMargin))};
    const Handle<Object> button = Board(
        *ui.ui_season_league_go, Indexed("ui_season_league_b", l),
        {.anchor = anchor::kTopLeft, .position = at, .size = kLeagueButtonSize, .pivot = anchor::kTopLeft}, art.button);
    // Relies on AddSeasonPictures having registered this path, which is why the pictures are added
    // before any panel is built.
    Pictured(*button, Indexed("ui_season_league_badge", l),
             {.anchor = anchor::kLeft, .position = {10, 0}, .size = {80, 96}, .pivot = anchor::kLeft},
             resources.textures.Load("Textures/leagues/" + std::string(SLib::league_texture[l])));
    // Starts from the display style for its face and alignment, then swaps the cream for dark ink
    // and makes the shadow transparent, since the letters stand on a light button.
    TextStyle ink = Display(22, kCream, Align::kLeft);
    ink.color = Rgb(kInk);
    ink.shadow_color = Color{0, 0, 0, 0};
    Text(*button, Indexed("ui_season_league_t", l),
         {.anchor = anchor::kLeft, .position = {98, 0}, .size = {146, 90}, .pivot = anchor::kLeft}, ink,
         std::string(SLib::league_name[l]));
    ui.ui_season_league_b[l] = button->Add<Button>();
  }
}

// Only the frame and an empty label are made here; the message is put in through ui_season_wait_t.
void BuildWait(Object& root, SeasonScreen::Ui& ui, const Art& art) {
  ui.ui_season_wait_go = Board(root, "ui_season_wait_go", {.size = {420, 110}}, art.panel);
  ui.ui_season_wait_t = Text(*ui.ui_season_wait_go, "ui_season_wait_t", {.size = {380, 60}}, Display(28));
}

void BuildStandings(Object& root, Standings::Ui& ui, const Art& art, float scale) {
  // Divides the pixel width by the canvas scale to get canvas units: at a scale of 1.5, 600 pixels
  // are 400 units. It is worked out once, so the bars keep the width for the scale at build time.
  const float width = kStandingsWidth / scale;
  ui.ui_standings_go = Widget(root, "ui_standings_go", {.size = root.Get<Rect>()->Size()});
  for (int r = 0; r < Standings::kRows; ++r) {
    Standings::Row& row = ui.rows[r];
    // Rows hang from the top left corner at x 0, their resting place, and are 47 units apart: row
    // 2 lies at 134 + 2 * 47 = 228 below the top.
    row.bar = Board(*ui.ui_standings_go, Indexed("ui_standings_bar", r),
                    {.anchor = anchor::kTopLeft,
                     .position = {0, -(kRowsTop + r * (kRowHeight + kRowGap))},
                     .size = {width, kRowHeight},
                     .pivot = anchor::kTopLeft},
                    art.panel);
    row.img =
        Pictured(*row.bar, Indexed("ui_standings_img", r),
                 {.anchor = anchor::kLeft, .position = {8, 0}, .size = Vec2{kRowHeight - 6}, .pivot = anchor::kLeft});
    row.name = Text(*row.bar, Indexed("ui_standings_name", r),
                    {.anchor = anchor::kLeft,
                     .position = {kRowHeight + 14, 0},
                     .size = {width * 0.6f, kRowHeight - 10},
                     .pivot = anchor::kLeft},
                    Display(24, kCream, Align::kLeft));
    row.pts = Text(*row.bar, Indexed("ui_standings_pts", r),
                   {.anchor = anchor::kRight,
                    .position = {-14, 0},
                    .size = {width * 0.25f, kRowHeight - 10},
                    .pivot = anchor::kRight},
                   Display(24, kCream, Align::kRight));
  }
  // Under the panel, so that closing the table takes its heading with it.
  ui.ui_standings_heading_bar_go = Board(*ui.ui_standings_go, "ui_standings_heading_bar_go",
                                         {.anchor = anchor::kTopLeft,
                                          .position = {0, -kMargin * 2 - kPointsSize.y},
                                          .size = {width, 44},
                                          .pivot = anchor::kTopLeft},
                                         art.panel);
  ui.ui_standings_heading_main =
      Text(*ui.ui_standings_heading_bar_go, "ui_standings_heading_main",
           {.anchor = anchor::kLeft, .position = {14, 0}, .size = {width * 0.6f, 34}, .pivot = anchor::kLeft},
           Display(26, kCream, Align::kLeft));
  ui.ui_standings_heading_right =
      Text(*ui.ui_standings_heading_bar_go, "ui_standings_heading_right",
           {.anchor = anchor::kRight, .position = {-14, 0}, .size = {width * 0.35f, 30}, .pivot = anchor::kRight},
           Plain(20, kCream, Align::kRight));
  // Stands on the root, not on the table, so hiding the table does not hide it; the handle to its
  // object, taken below, is there to switch it separately.
  ui.ui_standings_b =
      Captioned(root, "ui_standings_b",
                {.anchor = anchor::kBottom, .position = {0, kMargin}, .size = kBarButtonSize, .pivot = anchor::kBottom},
                art, "Ok", &ui.ui_standings_b_t);
  ui.ui_standings_b_go = Handle<Object>(&ui.ui_standings_b->Owner());
}

void BuildFinal(Object& root, Standings::Ui& ui, const Art& art) {
  ui.ui_standings_final_go = Board(root, "ui_standings_final_go", {.size = {460, 300}}, art.panel);
  Text(*ui.ui_standings_final_go, "ui_standings_final_title",
       {.anchor = anchor::kTop, .position = {0, -14}, .size = {400, 44}, .pivot = anchor::kTop}, Display(32),
       "Final Standings");
  // Rows are 62 apart, at 80, 142 and 204 below the top, and the third ends at 248 of the panel's
  // 300. A fourth place would end at 310, outside it. number_to_word needs an entry for each
  // place.
  for (int k = 0; k < Standings::kPrizePlaces; ++k) {
    const float y = -80 - k * 62.0f;
    Text(*ui.ui_standings_final_go, Indexed("ui_standings_final_place", k),
         {.anchor = anchor::kTopLeft, .position = {20, y}, .size = {50, 44}, .pivot = anchor::kTopLeft}, Display(28),
         std::string(SeasonScreen::number_to_word[k]));
    ui.ui_standings_final_name[k] =
        Text(*ui.ui_standings_final_go, Indexed("ui_standings_final_name", k),
             {.anchor = anchor::kTopLeft, .position = {80, y}, .size = {210, 44}, .pivot = anchor::kTopLeft},
             Display(26, kCream, Align::kLeft));
    ui.ui_standings_final_pts[k] =
        Text(*ui.ui_standings_final_go, Indexed("ui_standings_final_pts", k),
             {.anchor = anchor::kTopRight, .position = {-20, y}, .size = {140, 44}, .pivot = anchor::kTopRight},
             Display(26, kCream, Align::kRight));
  }
}

// Two separate panels, each with its own buttons, that share only this builder. Their handles live
// in the standings' Ui although the names begin with "ui_season".
void BuildCutAndRating(Object& root, Standings::Ui& ui, const Art& art) {
  ui.ui_season_cut_go = Board(root, "ui_season_cut_go", {.size = {460, 260}}, art.panel);
  Text(*ui.ui_season_cut_go, "ui_season_cut_title",
       {.anchor = anchor::kTop, .position = {0, -16}, .size = {420, 44}, .pivot = anchor::kTop}, Display(32),
       "Missed the Cut");
  Text(*ui.ui_season_cut_go, "ui_season_cut_text", {.position = {0, 24}, .size = {420, 30}}, Plain(20),
       "Points needed to stay in the season:");
  // Created without a figure; the points are written in through this handle.
  ui.ui_season_cut_points =
      Text(*ui.ui_season_cut_go, "ui_season_cut_points", {.position = {0, -16}, .size = {200, 44}}, Display(36));
  ui.ui_season_cut_b = Captioned(
      *ui.ui_season_cut_go, "ui_season_cut_b",
      {.anchor = anchor::kBottom, .position = {0, 16}, .size = kBarButtonSize, .pivot = anchor::kBottom}, art, "Ok");

  ui.ui_season_rate_go = Board(root, "ui_season_rate_go", {.size = {480, 250}}, art.panel);
  TextStyle wrapped = Plain(22);
  // The sentence is too long for one line of 430 units, so this label alone turns wrapping on. The
  // sum in it is plain text, and nothing in this function pays it.
  wrapped.wraps = true;
  Text(*ui.ui_season_rate_go, "ui_season_rate_t", {.position = {0, 40}, .size = {430, 110}}, wrapped,
       "Enjoying the season? Rate the game and take $5000 for your team.");
  ui.ui_season_rate_ok_b = Captioned(
      *ui.ui_season_rate_go, "ui_season_rate_ok_b",
      {.anchor = anchor::kBottomLeft, .position = {40, 18}, .size = kBarButtonSize, .pivot = anchor::kBottomLeft}, art,
      "Rate");
  ui.ui_season_rate_no_b = Captioned(
      *ui.ui_season_rate_go, "ui_season_rate_no_b",
      {.anchor = anchor::kBottomRight, .position = {-40, 18}, .size = kBarButtonSize, .pivot = anchor::kBottomRight},
      art, "Later");
}

void BuildJoinForm(Object& root, SeasonScreen::Ui& ui, const Art& art, Resources& resources) {
  ui.ui_join_go = Board(root, "ui_join_go", {.position = {0, kJoinRaise}, .size = kJoinSize}, art.panel);
  Object& form = *ui.ui_join_go;
  Text(form, "ui_join_title", {.anchor = anchor::kTop, .position = {0, -10}, .size = {560, 36}, .pivot = anchor::kTop},
       Display(30), "Join the League");
  ui.join.ui_join_choose = Text(
      form, "ui_join_choose", {.anchor = anchor::kTop, .position = {0, -48}, .size = {560, 30}, .pivot = anchor::kTop},
      Plain(22), "Select a team logo");
  // The typed text and the placeholder are two labels in the same place. Both must exist before
  // the TextField, which is given their handles; the placeholder is half transparent to tell it
  // from a typed name.
  const Handle<Object> field =
      Board(form, "ui_join_if",
            {.anchor = anchor::kTop, .position = {0, -84}, .size = {400, 48}, .pivot = anchor::kTop}, art.panel);
  const Handle<Label> placeholder = Text(*field, "ui_join_if_placeholder", {.size = {370, 40}}, Plain(24), "Team Name");
  placeholder->style.color = Color{1, 1, 1, 0.5f};
  const Handle<Label> typed = Text(*field, "ui_join_if_text", {.size = {370, 40}}, Display(26));
  ui.join.ui_join_if = field->Add<TextField>(typed, placeholder);
  // Seven logos of 56 with six gaps of 8 make 440 units. The holder is sized to the logos so that
  // centring it centres the rows. Its four rows take 256 units and end at 400, just above the Join
  // button, whose top is at 486 - 14 - 64 = 408.
  const float grid_width = kLogosARow * kLogoSide + (kLogosARow - 1) * kLogoGap;
  const Handle<Object> grid = Widget(form, "ui_join_logos",
                                     {.anchor = anchor::kTop,
                                      .position = {0, -144},
                                      .size = {grid_width, 4 * (kLogoSide + kLogoGap)},
                                      .pivot = anchor::kTop});
  // Runs over the button array but reads logo_string at the same index, so the array must not be
  // longer than the list. Beyond 28 logos a fifth row would run into the Join button.
  for (int k = 0; k < static_cast<int>(ui.join.ui_join_logo.size()); ++k) {
    // Centred pivots, so that the marker, moved to a logo's position, rings it.
    const int column = k % kLogosARow, row = k / kLogosARow;
    // Half a side is added because the position is the logo's centre. Logo 9 is column 2, row 1: x
    // is 2 * 64 + 28 = 156 and y is -64 - 28 = -92.
    const Vec2 at{column * (kLogoSide + kLogoGap) + kLogoSide / 2, -row * (kLogoSide + kLogoGap) - kLogoSide / 2};
    const Handle<Object> logo = Widget(*grid, Indexed("ui_join_logo", k),
                                       {.anchor = anchor::kTopLeft, .position = at, .size = Vec2{kLogoSide}});
    logo->Add<Picture>(resources.textures.Load("Textures/logos/" + std::string(Standings::logo_string[k])));
    ui.join.ui_join_logo[k] = logo->Add<Button>();
  }
  // Shares the logos' parent and anchor, so a logo's position can be copied to it unchanged. It is
  // 12 units larger than a logo, which puts the inside of the ring about 27 units from the centre,
  // right where the badge's rim ends.
  const Handle<Object> marker =
      Widget(*grid, "ui_join_logo_select", {.anchor = anchor::kTopLeft, .size = Vec2{kLogoSide + 12}});
  marker->Add<Picture>(MarkerTexture());
  marker->SetActive(false);
  ui.join.ui_join_logo_select = marker;
  ui.join.ui_join_b = Captioned(
      form, "ui_join_b", {.anchor = anchor::kBottom, .position = {0, 14}, .size = {200, 64}, .pivot = anchor::kBottom},
      art, "Join");
  // Starts disabled, so the form cannot be sent until other code finds it filled in and enables
  // the button.
  ui.join.ui_join_b->interactable = false;
}

}  // namespace

// Meant to run once, after the season screen, the standings and the pull exist on k, since their
// Ui structs are written to here. The order matters at two points: the pictures are registered
// before the pickers load them, and the calendar object is made before the builders that hang
// things on it.
void BuildSeasonScreens(Canvas& canvas, kelm& k) {
  Resources& resources = k.GetEngine().resources;
  AddSeasonPictures(resources);
  const Art art;
  Object& root = StateRoot(canvas, k, KelmIds::STATE_SEASON);
  SeasonScreen::Ui& ui = k.season_screen->ui;
  Standings::Ui& standings = k.standings->ui;
  ui.ui_season_go = Handle<Object>(&root);
  // As large as the canvas, so that children anchored to its corners land in the corners of the
  // screen.
  ui.ui_season_data_go = Widget(root, "ui_season_data_go", {.size = canvas.Size()});
  BuildTiles(*ui.ui_season_data_go, ui, art);
  BuildNextRace(*ui.ui_season_data_go, ui, art);
  BuildButtonBar(root, *ui.ui_season_data_go, k, art);
  BuildPoints(root, ui, art);
  ui.ui_league_name_t[1] =
      Text(root, "ui_season_league_name_bg_t",
           {.anchor = anchor::kTop, .position = {0, -kMargin}, .size = {340, 54}, .pivot = anchor::kTop}, Display(24));
  BuildStandings(root, standings, art, canvas.Scale());
  BuildLeaguePicker(root, ui, art, resources);
  BuildWait(root, ui, art);
  BuildFinal(root, standings, art);
  BuildCutAndRating(root, standings, art);
  BuildJoinForm(root, ui, art, resources);
  // Each handle is followed, so all these builders must have run by now. The heading bar and the
  // Ok button are listed apart from the table, so showing the table means activating them too. The
  // league name on the root is not in the list and appears as soon as the root does.
  for (const Handle<Object>& panel :
       {ui.ui_season_league_go, ui.ui_season_wait_go, ui.ui_season_data_go, ui.ui_season_farm_go,
        ui.ui_season_points_go, ui.ui_join_go, standings.ui_standings_go, standings.ui_standings_heading_bar_go,
        standings.ui_standings_b_go, standings.ui_standings_final_go, standings.ui_season_cut_go,
        standings.ui_season_rate_go}) {
    panel->SetActive(false);
  }
  // The whole state stays hidden after building until its root is activated.
  root.SetActive(false);
}

}  // namespace content
