#include "events/tug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>

#include "career/career.h"
#include "career/season_screen.h"
#include "career/standings.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "catalogs/vehicles.h"
#include "content/screens/tug_screens.h"
#include "controller/gauges.h"
#include "controller/kelm.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"
#include "events/spawners.h"
#include "league/league.h"
#include "rig.h"
#include "truck/sensors.h"
#include "truck/vehicle.h"

namespace game {
namespace {

// League 0's fifth race: a tug-of-war at venue 2 with the boundary 10 units either side of the start along z.
constexpr int kLeague = 0;
constexpr int kRace = 4;
constexpr float kGroundBelowStart = 1.05f;
constexpr float kMatchLimit = 60;  // s: every match is decided within a minute

// A game at a tug-of-war race, with the trucks' stand-in shapes, dirt under the race's tug-of-war start, and the
// bracket and match screens.
class TugGame {
 public:
  explicit TugGame(int league = kLeague, int race = kRace)
      : engine(EngineOptions{}), rig(engine.scene.Create("camera")) {
    // The constructor's order matters: the season is in place before the race's venue is asked
    // for, and the screens exist before Start() runs.
    rig::AddResources(engine.resources);
    game = rig->Add<kelm>(engine, Settings{});
    auto season = std::make_unique<Season>(engine.prefs, *game->career, *game->league);
    season->league = league;
    season->this_race = race;
    std::iota(season->puller_list.begin(), season->puller_list.end(), 0);  // all eight teams, as a built season has
    // Team 0 is the player and gets no name here; the tests expect its labels to read "---".
    for (int t = 1; t < Season::kTeams; ++t) {
      season->team_name[t] = "team " + std::to_string(t);
      season->team_logo[t] = t;
    }
    game->season_screen->season = std::move(season);
    const Vec3 start = Terrains::start_pos[game->RaceVenue()][1];
    // The box is 1 unit high and is placed by its centre, so the extra 0.5 puts its top face
    // exactly 1.05 below the start.
    Handle<Object> ground = engine.scene.Create("tug_ground", {{start.x, start.y - kGroundBelowStart - 0.5f, start.z}});
    ground->Add<BoxCollider>(engine.physics, Vec3{0}, Vec3{60, 1, 200})
        ->SetMaterial(engine.resources.physic_materials.Load("Materials/track_dirt"));
    BuildUi();
    game->Start();
  }

  Tug& tug() { return *game->tug; }
  Season& season() { return *game->season_screen->season; }
  // Null while the slot holds no truck, for example on the bracket screen; callers that may run
  // then have to check.
  vehicle* Truck(int slot) { return game->tractor[slot].Get(); }

  void Steps(int n) {
    for (int k = 0; k < n; ++k) engine.Step();
  }
  // A missing label gives "(none)", which a test can tell apart from a label whose text is empty.
  std::string Text(const Handle<Label>& label) const { return label ? label->text : "(none)"; }

  // A match from the given slot, after a draw that put the player there against team 1.
  void EnterMatch(int slot) {
    game->me = slot;
    game->them = 1 - slot;
    tug().my_opponent = 1;
    // Positions 0 and 1 form match 0, and an even position means slot 0. The player, team 0,
    // therefore comes first for slot 0 and second for slot 1, which keeps my_tug_number at 0 in
    // both cases.
    tug().race_position =
        slot == 0 ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7} : std::vector<int>{1, 0, 2, 3, 4, 5, 6, 7};
    tug().my_tug_number = 0;
    tug().this_tug = 0;
    // Comes last, so that the match starts with the slot, the opponent and the draw already
    // written.
    tug().tugselect();
  }

  // Members are built in this order and destroyed in reverse, so the engine is there before the
  // rig and the game are made in it and outlives both handles.
  Engine engine;
  Handle<Object> rig;
  Handle<kelm> game;

 private:
  void BuildUi() { content::BuildTugScreens(engine, *game); }
};

// The player's way of driving a match.
enum class Driving { kNothing, kWell };

// A player who works the gas and the clutch as a good player does: full gas, the clutch out, easing off while the
// nose is up, and tapping the boost key late in each beat of a steady rhythm.
class GoodDriver {
 public:
  static constexpr int kBeatSteps = 40;  // 0.8 s
  static constexpr int kTapAt = 38;      // the step of the beat with the tap: in its window's last step

  void Drive(Tug& tug, vehicle& truck) {
    const rig::Driver driver;
    // Set before the first step of a match, the touched clutch also ends the countdown at once.
    truck.clutch = 1;
    truck.clutch_touched = true;
    const float nose = Pitch(truck);
    // Full gas up to 6 degrees of nose, then falling in a line: 9 degrees gives 1 - 3 / 6 = 0.5.
    // From 11.4 degrees on, the clamp holds it at 0.1, so the gas is never released completely.
    const float ease = std::clamp(1 - (nose - kWheelieDegrees) / kWheelieDegrees, 0.1f, 1.0f);
    driver.Press(truck, ease);
    truck.pull_started = true;
    // The first two taps, at steps 0 and 40, set a beat of 40 steps. From step 80 on the tap comes
    // at step 38 of each beat, so the next ones fall at 118, 158 and 198.
    if (step_ % kBeatSteps == (step_ < 2 * kBeatSteps ? 0 : kTapAt)) tug.BoostTap();
    ++step_;
  }

 private:
  static constexpr float kWheelieDegrees = 6;
  // The x angle falls as the nose rises, hence the minus sign: 350 folds to -10 and gives a pitch
  // of 10. Without the fold, a slightly raised nose could read as nearly a full turn.
  static float Pitch(const vehicle& truck) { return -std::remainder(truck.chassis->EulerAngles().x, 360.0f); }
  int step_ = 0;
};

// A winner of -1 means that the match was still open when the steps ran out. The seconds are the
// tug's own match_time, not the number of steps played.
struct MatchResult {
  int winner = -1;  // slot
  float seconds = 0;
};

// The player acts before each step, so that the step already sees the input. The limit counts
// steps of the whole loop, about 3000 at 0.02 s each, with the countdown among them.
MatchResult Play(TugGame& tugs, Driving driving) {
  kelm& game = *tugs.game;
  GoodDriver driver;
  const int most_steps = static_cast<int>(kMatchLimit / kStepTime);
  for (int step = 0; step < most_steps && !game.tug_done; ++step) {
    vehicle* mine = tugs.Truck(game.me);
    if (driving == Driving::kWell && mine != nullptr) driver.Drive(tugs.tug(), *mine);
    tugs.Steps(1);
  }
  return {game.tug_done ? tugs.tug().tug_won : -1, tugs.tug().match_time};
}

// An absent team gives the size of the order, 8 for a full draw. That is no valid index, so
// callers that index with the result rely on the team being there.
int PositionOf(const std::vector<int>& order, int team) {
  return static_cast<int>(std::find(order.begin(), order.end(), team) - order.begin());
}

// Draws until the player stands at `position`.
void DrawAt(TugGame& tugs, int position) {
  for (int draw = 0; draw < 500; ++draw) {
    tugs.tug().SetTugStartPosition();
    if (PositionOf(tugs.tug().race_position, 0) == position) return;
  }
  FAIL() << "never drawn at " << position;
}

// The player's match in the round in play ends, won or lost, and the step that follows puts it into the bracket.
void EndMatch(TugGame& tugs, bool won) {
  Tug& tug = tugs.tug();
  tug.tug_started = true;
  tug.update_tug_bracket = true;
  tug.tug_won = won ? tugs.game->me : tugs.game->them;
  tugs.game->tug_done = true;
  tug.Step_Tug();
}

TEST(TugBracket, EachDrawnPositionGivesTheSlotTheMatchAndTheOpponent) {
  TugGame tugs;
  Tug& tug = tugs.tug();
  kelm& game = *tugs.game;
  std::vector<bool> seen(8, false);
  // Stops as soon as each of the eight positions has come up, or after 200 draws, and the count at
  // the end tells the two cases apart.
  for (int draw = 0; draw < 200 && std::count(seen.begin(), seen.end(), false) > 0; ++draw) {
    tug.SetTugStartPosition();
    const std::vector<int>& order = tug.race_position;
    ASSERT_EQ(order.size(), 8u);
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}.begin()));
    const int p = PositionOf(order, 0);
    seen[static_cast<size_t>(p)] = true;
    SCOPED_TRACE(p);
    EXPECT_EQ(game.me, p % 2);
    EXPECT_EQ(game.them, 1 - p % 2);
    EXPECT_EQ(tug.my_tug_number, p / 2);
    // Neighbours play each other. Position 5 gives slot 1, match 2 and the team at position 4;
    // position 4 gives slot 0, the same match and the team at 5.
    EXPECT_EQ(tug.my_opponent, order[static_cast<size_t>(p % 2 == 0 ? p + 1 : p - 1)]);
    for (int j = 0; j < 8; ++j) {
      const Label& name = *tug.ui.ui_bracket_name[0][static_cast<size_t>(j)];
      EXPECT_EQ(name.text, order[j] == 0 ? "---" : "team " + std::to_string(order[j]));
      EXPECT_EQ(name.style.color, order[j] == 0 ? kGreen : kWhite);
    }
    // A draw fills the first row only. Names left in the later rows by an earlier draw would show
    // up here.
    for (int row : {1, 2}) {
      for (const Handle<Label>& later : tug.ui.ui_bracket_name[row]) EXPECT_EQ(later->text, "");
    }
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << "every position is drawn in time";
}

// From position 5 the player is in match 2, slot 1, against the team at position 4. Once the
// player is out there is nothing left to play, so one step has to settle the remaining matches,
// the later rounds and the points.
TEST(TugBracket, ALossInTheFirstRoundTossesTheRestAndScoresTheWholeTournament) {
  TugGame tugs;
  Tug& tug = tugs.tug();
  DrawAt(tugs, 5);
  ASSERT_EQ(tugs.game->me, 1);
  ASSERT_EQ(tug.my_tug_number, 2);
  const std::vector<int> draw = tug.race_position;
  EXPECT_EQ(tug.my_opponent, draw[4]);

  EndMatch(tugs, false);
  EXPECT_TRUE(tug.tug_lost);
  EXPECT_TRUE(tug.tug_tournament_complete) << "rounds 1 and 2 in the same step";
  EXPECT_EQ(tug.my_tug_number, -1);
  EXPECT_EQ(tug.tug_winner_r0[2], draw[4]);
  for (int m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    const int winner = tug.tug_winner_r0[static_cast<size_t>(m)];
    // First-round losers fill the result from the back: match 0 gives index 7, match 3 gives index
    // 4. The player, beaten in match 2, ends at index 5, the sixth place.
    const int loser = tug.tug_result_order[static_cast<size_t>(7 - m)];
    EXPECT_TRUE((winner == draw[2 * m] && loser == draw[2 * m + 1]) ||
                (winner == draw[2 * m + 1] && loser == draw[2 * m]))
        << "the loser of match m takes place 8 - m";
  }
  // Second-round match m is played between the winners of first-round matches 2m and 2m + 1, so
  // the tossed winner has to be one of these two.
  for (int m = 0; m < 2; ++m) {
    const int winner = tug.tug_winner_r1[static_cast<size_t>(m)];
    EXPECT_TRUE(winner == tug.tug_winner_r0[2 * m] || winner == tug.tug_winner_r0[2 * m + 1]);
  }
  EXPECT_EQ(tug.tug_result_order[0], tug.tug_final_winner);
  const auto& order = tug.tug_result_order;
  // A permutation proves that no team is placed twice or left out, which the separate checks of
  // winners and losers do not show.
  EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}.begin()));
  EXPECT_GE(PositionOf({order.begin(), order.end()}, 0), 4) << "places 5 to 8";
  const auto& points = tugs.season().team_points;
  // The tossed matches change who gets which points but not their sum, so the total can be checked
  // without knowing the winners.
  EXPECT_EQ(std::accumulate(points.begin(), points.end(), 0), 30);
  EXPECT_EQ(points[0], 1);
  EXPECT_EQ(tugs.season().next_race, 1) << "scored once";

  EXPECT_EQ(tugs.Text(tug.ui.ui_tug_winner_t), "You Lost");
  EXPECT_EQ(tugs.Text(tug.ui.ui_tug_winner_sub_t), "Pack up and go home");
  EXPECT_TRUE(tug.ui.ui_tug_winner_go->IsActive());
  // tug_done is still set at this second step, so next_race would move on to 2 if the finish were
  // not limited to one run.
  tug.Step_Tug();
  EXPECT_EQ(tugs.season().next_race, 1) << "the finish runs once a match";

  tug.ui.ui_tug_finish_b->on_click.Notify();
  EXPECT_EQ(tugs.game->state, kelm::STATE_SEASON);
  const Standings& standings = *tugs.game->standings;
  EXPECT_TRUE(standings.show_season_standings);
  EXPECT_EQ(standings.show_standings_type, STANDINGS_TUG);
}

// Both cases win two rounds in the same way and differ only in the final. The winner takes place 0
// and 10 points, the loser place 1 and 8 points.
TEST(TugBracket, WinningGoesRoundByRoundToTheFinal) {
  struct Case {
    bool wins_final;
    const char* title;
    const char* sub;
    int place;   // of the player, 0 first
    int points;  // the player's
  };
  for (const Case& x : {Case{true, "First Place", "Youre the best around", 0, 10},
                        Case{false, "You Lost", "Pack up and go home", 1, 8}}) {
    SCOPED_TRACE(x.title);
    TugGame tugs;
    Tug& tug = tugs.tug();
    // Position 2 puts the player in slot 0 of match 1. Only this first position is fixed; in later
    // rounds it is read back from race_position.
    DrawAt(tugs, 2);
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      EndMatch(tugs, true);
      EXPECT_FALSE(tug.tug_lost);
      EXPECT_FALSE(tug.tug_tournament_complete);
      EXPECT_EQ(tug.this_tug, round + 1);
      EXPECT_EQ(tugs.Text(tug.ui.ui_tug_winner_t), "You Won");
      EXPECT_EQ(tugs.Text(tug.ui.ui_tug_winner_sub_t), "On to the next round");
      // The next pairing puts the player against the other winner of its half.
      const int p = PositionOf(tug.race_position, 0);
      EXPECT_EQ(tug.my_tug_number, p / 2);
      // p ^ 1 flips the lowest bit and so gives the neighbour in the pair: 0 and 1 belong
      // together, as do 2 and 3.
      EXPECT_EQ(tug.my_opponent, tug.race_position[static_cast<size_t>(p ^ 1)]);
      EXPECT_EQ(tug.ui.ui_bracket_name[round + 1][static_cast<size_t>(p)]->style.color, kGreen);
      tug.ui.ui_tug_finish_b->on_click.Notify();
      EXPECT_EQ(tugs.game->state, kelm::STATE_BRACKET);
      EXPECT_FALSE(tug.start_tug);
      // The new pairing may have moved the player to the other slot. EndMatch() takes the winning
      // slot from me and them, so without this update the next win could be credited to the
      // opponent.
      tugs.game->me = p % 2;
      tugs.game->them = 1 - p % 2;
    }
    EXPECT_EQ(tug.tug_winner_r1[static_cast<size_t>(PositionOf(tug.race_position, 0))], 0);
    EndMatch(tugs, x.wins_final);
    EXPECT_TRUE(tug.tug_tournament_complete);
    EXPECT_EQ(tugs.Text(tug.ui.ui_tug_winner_t), x.title);
    EXPECT_EQ(tugs.Text(tug.ui.ui_tug_winner_sub_t), x.sub);
    EXPECT_EQ(tug.tug_result_order[static_cast<size_t>(x.place)], 0);
    // In the final the two places are 0 and 1, so 1 - place is the opponent's: 1 when the player
    // wins, 0 when the player loses.
    EXPECT_EQ(tug.tug_result_order[static_cast<size_t>(1 - x.place)], tug.my_opponent);
    EXPECT_EQ(tugs.season().team_points[0], x.points);
    tug.ui.ui_tug_finish_b->on_click.Notify();
    EXPECT_EQ(tugs.game->state, kelm::STATE_SEASON);
  }
}

TEST(TugBracket, TheGoButtonAndTheTKeyStartTheMatchWithThePlayerOnTheSideOfItsSlot) {
  {
    TugGame tugs;
    tugs.tug().start_tug = true;
    tugs.game->ChangeState(kelm::STATE_BRACKET);
    tugs.tug().ui.ui_bracket_b->on_click.Notify();
    EXPECT_EQ(tugs.game->state, kelm::STATE_TUG);
  }
  TugGame tugs;
  Tug& tug = tugs.tug();
  tug.start_tug = true;
  tugs.game->ChangeState(kelm::STATE_BRACKET);
  // The test does not ask for a draw itself: entering the bracket with start_tug set has to leave
  // eight teams here.
  const std::vector<int> draw = tug.race_position;
  ASSERT_EQ(draw.size(), 8u);
  tugs.engine.input.KeyDown(KeyCode::kT);
  // The key is handled in a frame, so the press has to come before this call for the state to
  // change within it.
  tugs.engine.RunFrame(kStepTime);
  ASSERT_EQ(tugs.game->state, kelm::STATE_TUG);
  EXPECT_EQ(tugs.Text(tug.ui.ui_tug_center), "3");
  // The player's name stands on the left for slot 1 and on the right for slot 0.
  const bool mine_left = tugs.game->me == 1;
  EXPECT_EQ(tugs.Text(mine_left ? tug.ui.ui_left_tugger_name : tug.ui.ui_right_tugger_name), "---");
  EXPECT_EQ(tugs.Text(mine_left ? tug.ui.ui_right_tugger_name : tug.ui.ui_left_tugger_name),
            "team " + std::to_string(tug.my_opponent));
  ASSERT_TRUE(tugs.Truck(0) && tugs.Truck(1));
  EXPECT_TRUE(tugs.Truck(0)->is_tug && tugs.Truck(1)->is_tug);
  EXPECT_EQ(tugs.Truck(0)->c, tugs.game->c) << "the opponent drives the same class";
  EXPECT_EQ(tugs.Truck(1)->c, tugs.game->c);

  // Back to the bracket after a match, the draw stays.
  tug.tugleaveselect();
  EXPECT_EQ(tugs.game->state, kelm::STATE_BRACKET);
  EXPECT_EQ(tug.race_position, draw);
  EXPECT_FALSE(tugs.game->tractor[0] || tugs.game->tractor[1]) << "the trucks are removed";
}

// ---- The match ----

TEST(TugMatch, TheCountdownGoesAtOneSecondLeftOrAtOnceWhenThePlayerTouchesTheClutch) {
  for (bool touches : {false, true}) {
    SCOPED_TRACE(touches);
    TugGame tugs;
    tugs.EnterMatch(0);
    Tug& tug = tugs.tug();
    std::vector<std::string> shown;
    // 200 steps are 4 s, enough for the full countdown of about 3 s.
    for (int step = 0; step < 200 && !tug.tug_started; ++step) {
      if (touches && step == 10) tugs.Truck(0)->clutch_touched = true;
      tugs.Steps(1);
      const std::string now = tugs.Text(tug.ui.ui_tug_center);
      // A text is noted only when it changes, so the many steps that show the same number count
      // once and the list gives the order of the texts.
      if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    ASSERT_TRUE(tug.tug_started);
    const std::vector<std::string> wanted =
        touches ? std::vector<std::string>{"3", "Go"} : std::vector<std::string>{"3", "2", "1", "Go"};
    EXPECT_EQ(shown, wanted);
    // The timer runs down from 4. Untouched, the go comes at 1. With the clutch touched before the
    // eleventh step it stops near 4 - 11 * 0.02 = 3.78. One step of tolerance covers rounding.
    EXPECT_NEAR(tug.tug_start_timer, touches ? 4 - 11 * kStepTime : 1, kStepTime);
    const vehicle& theirs = *tugs.Truck(1);
    EXPECT_EQ(theirs.switch_gas_dir, 1) << "the opponent presses the gas at the go";
    EXPECT_EQ(theirs.clutch, 1);
  }
}

// A real match between the player and the opponent, in each class and from each slot, until it is decided or a
// minute has gone.
MatchResult PlayMatch(int c, int i, int slot, Driving driving) {
  TugGame tugs;
  tugs.game->c = c;
  tugs.game->i = i;
  tugs.EnterMatch(slot);
  return Play(tugs, driving);
}

TEST(TugMatch, DoingNothingLosesInEveryClassFromEitherSlot) {
  for (int c = 0; c < 5; ++c) {
    for (int slot : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "class " << c << ", slot " << slot);
      const MatchResult result = PlayMatch(c, 0, slot, Driving::kNothing);
      // An undecided match would give -1 and fail here too, so this also checks that the opponent
      // finishes the pull.
      EXPECT_EQ(result.winner, 1 - slot);
      EXPECT_LT(result.seconds, kMatchLimit);
    }
  }
}

TEST(TugMatch, DrivingWellWithTheClassTopTruckWinsInEveryClassFromEitherSlot) {
  for (int c = 0; c < 5; ++c) {
    for (int slot : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "class " << c << ", slot " << slot);
      const MatchResult result = PlayMatch(c, 2, slot, Driving::kWell);
      EXPECT_EQ(result.winner, slot);
      EXPECT_LT(result.seconds, kMatchLimit);
    }
  }
}

TEST(TugMatch, EveryTugOfWarOfTheScheduleIsDecidedAtItsBoundary) {
  int races = 0;
  for (int l = 0; l < 6; ++l) {
    for (int r = 0; r < 9; ++r) {
      if (SLib::race_type[l][r] != SLib::RACE_TYPE_TUG) continue;
      SCOPED_TRACE(::testing::Message() << "league " << l << ", race " << r);
      ++races;
      // A new game for each race, so that neither the season's state nor the trucks carry over
      // from one race to the next.
      TugGame tugs(l, r);
      tugs.EnterMatch(0);
      const MatchResult result = Play(tugs, Driving::kNothing);
      EXPECT_EQ(result.winner, 1);
      const float start = Terrains::start_pos[tugs.game->RaceVenue()][1].z;
      // Slot 0 loses towards smaller z, so its chassis has to end more than 10 units below the
      // start's z. This also shows that the boundary, and not wheels in the air, could decide the
      // match.
      EXPECT_LT(tugs.Truck(0)->chassis->Position().z, start - 10) << "dragged over the line";
    }
  }
  // Guards the filter above: if no race matched the type, the loop would check nothing and still
  // pass.
  EXPECT_EQ(races, 5);
}

TEST(TugMatch, TheBoundaryComesFirstThenTheWheelsInTheAirThenTheOutOfCourse) {
  // Each row sets up one or more reasons to end the match and names the slot that has to win, or
  // -1 for none. Rows with two reasons fix the order in which they are asked: with slot 0 out of
  // course and slot 1 in the air for 3.1 s, the wheels decide and slot 0 wins.
  struct Case {
    const char* what;
    int league, race;
    float wheels_up[2];  // s
    bool out[2];
    float moved;  // units along z of the slot-0 truck
    int winner;
  };
  const Case cases[] = {
      {"slot 0 in the air past 3 s", 0, 4, {3.1f, 0}, {false, false}, 0, 1},
      {"slot 1 in the air past 3 s", 0, 4, {0, 3.1f}, {false, false}, 0, 0},
      {"both in the air: slot 0 is asked first", 0, 4, {3.1f, 3.1f}, {false, false}, 0, 1},
      {"in the air for less than the limit", 0, 4, {2.9f, 0}, {false, false}, 0, -1},
      {"slot 1 out of course", 0, 4, {0, 0}, {false, true}, 0, 0},
      {"in the air before out of course", 0, 4, {0, 3.1f}, {true, false}, 0, 0},
      {"over the line before in the air", 0, 4, {3.1f, 0}, {true, false}, 11, 0},
      {"the race with a range of its own allows 5 s", 3, 6, {3.1f, 0}, {false, false}, 0, -1},
      {"and no more", 3, 6, {5.1f, 0}, {false, false}, 0, 1},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.what);
    TugGame tugs(x.league, x.race);
    tugs.EnterMatch(0);
    Tug& tug = tugs.tug();
    // The match has to be running before the readings are set, so the countdown is stepped through
    // first.
    for (int step = 0; step < 200 && !tug.tug_started; ++step) tugs.Steps(1);
    ASSERT_FALSE(tugs.game->tug_done);
    for (int slot : {0, 1}) {
      tugs.Truck(slot)->wheel_visuals.wheels_up_timer = x.wheels_up[slot];
      tugs.Truck(slot)->is_oob = x.out[slot];
    }
    if (x.moved != 0) {
      const Handle<Object>& root = tugs.game->tractor_go[0];
      // A move of 11 units in the winning direction of slot 0 takes it past the boundary at 10,
      // although its wheels and its place off the course would both make it lose.
      root->SetPosition(root->Position() + Vec3{0, 0, x.moved});
    }
    // The tug's step alone, so that the trucks' own steps leave the readings as they were set.
    tug.Step_Tug();
    // tug_won counts only once tug_done is set, so an open match is read as -1.
    EXPECT_EQ(tugs.game->tug_done ? tug.tug_won : -1, x.winner);
  }
}

TEST(TugMatch, ANewMatchStartsUndecidedAfterADecidedOne) {
  TugGame tugs;
  tugs.game->c = 1;
  tugs.game->i = 2;
  tugs.EnterMatch(0);
  ASSERT_EQ(Play(tugs, Driving::kWell).winner, 0);
  ASSERT_EQ(tugs.Text(tugs.tug().ui.ui_tug_winner_t), "You Won");
  tugs.tug().ui.ui_tug_finish_b->on_click.Notify();
  // The win has put the player into a new pairing, and the slot has to follow it before the trucks
  // are made.
  tugs.game->me = PositionOf(tugs.tug().race_position, 0) % 2;
  tugs.game->them = 1 - tugs.game->me;
  tugs.tug().tugselect();
  EXPECT_FALSE(tugs.game->tug_done);
  EXPECT_EQ(tugs.tug().tug_won, -1);
  // One step is needed to see a leftover result: a flag that survived the reset would take effect
  // here and not in tugselect().
  tugs.Steps(1);
  EXPECT_FALSE(tugs.game->tug_done) << "the last match's result must not decide this one";
  // Set again for the new match; otherwise its result would not be entered in the bracket.
  EXPECT_TRUE(tugs.tug().update_tug_bracket);
  EXPECT_FALSE(tugs.tug().ui.ui_tug_winner_go->IsActive());
  for (const auto& chain : tugs.game->spawners->tug_chain_go) EXPECT_TRUE(chain.front()) << "the trucks are joined";
}

TEST(TugMatch, WhenBothTrucksAreWreckedTheFirstWreckedLoses) {
  for (int first : {0, 1}) {
    SCOPED_TRACE(first);
    TugGame tugs;
    tugs.EnterMatch(0);
    kelm& game = *tugs.game;
    for (int step = 0; step < 200 && !game.tug->tug_started; ++step) tugs.Steps(1);
    tugs.Truck(first)->crashed = true;
    // These steps separate the two wrecks in time, so the tug can note which truck was first. The
    // match has to stay open meanwhile.
    tugs.Steps(10);
    ASSERT_FALSE(game.tug_done) << "one wreck alone decides nothing";
    tugs.Truck(1 - first)->crashed = true;
    tugs.Steps(1);
    ASSERT_TRUE(game.tug_done) << "two wrecks would stand for ever";
    // The winner is the truck wrecked second, whichever slot that is: first = 0 gives 1, and first
    // = 1 gives 0.
    EXPECT_EQ(game.tug->tug_won, 1 - first);
    for (const auto& chain : game.spawners->tug_chain_go) EXPECT_FALSE(chain.front()) << "the trucks come apart";
  }
}

// Each step of a match follows the player's truck from the venue's side, turns its gauges and marks the truck that
// the venue's out-of-course trigger has seen; a contact left from the match before is forgotten at the reset.
TEST(TugMatch, TheStepFollowsThePlayerTurnsTheGaugesAndMarksATruckOutOfCourse) {
  TugGame tugs;
  kelm& game = *tugs.game;
  game.camera.cam = tugs.rig->Add<Camera>();
  const Handle<Object> lane = tugs.engine.scene.Create("out_of_course");
  game.scenery.ui.terrain_ooc_c[game.RaceVenue()] = lane->Add<BoxCollider>(tugs.engine.physics, Vec3{0}, Vec3{1});
  const Handle<oobcollider> ooc = lane->Add<oobcollider>();
  // Set before the match is entered. If the reset left it standing, truck 1 would count as out of
  // course as soon as the match began.
  ooc->collided = true;  // the last match's truck, run off the course
  ooc->collided_num = 1;
  tugs.EnterMatch(0);
  EXPECT_FALSE(ooc->collided);
  for (int step = 0; step < 200 && !game.tug->tug_started; ++step) tugs.Steps(1);
  ASSERT_TRUE(game.tug->tug_started);
  ASSERT_FALSE(game.tug_done);

  const vehicle& mine = *tugs.Truck(game.me);
  // The tug is stepped alone, so the truck stays where it is and the camera can be compared with
  // its present position.
  game.tug->Step_Tug();
  const Vec3 side = Terrains::side_cam_pos[game.venue];
  // With a side offset of zero, the next check would also pass for a camera sitting on the truck
  // itself.
  ASSERT_NE(side, Vec3{0});
  EXPECT_LT(glm::distance(tugs.rig->Position(), mine.chassis->Position() + side), 1e-3f);
  EXPECT_EQ(game.gauges.txt, Gauges::GasText(mine.gas));
  EXPECT_FALSE(tugs.Truck(0)->is_oob);
  EXPECT_FALSE(tugs.Truck(1)->is_oob);

  ooc->collided = true;
  // collided_num is the slot of the truck seen, so 1 marks truck 1 only and hands the match to
  // slot 0.
  ooc->collided_num = 1;
  game.tug->Step_Tug();
  EXPECT_TRUE(tugs.Truck(1)->is_oob);
  EXPECT_FALSE(tugs.Truck(0)->is_oob);
  ASSERT_TRUE(game.tug_done);
  EXPECT_EQ(game.tug->tug_won, 0);
}

// ---- The boost rhythm ----

class TugBoost : public ::testing::Test {
 protected:
  TugBoost() { tugs.EnterMatch(0); }

  // Steps of the tug alone, so that the truck has not yet spent a boost written into it.
  void Steps(int n) {
    for (int k = 0; k < n; ++k) tugs.tug().Step_Tug();
  }
  static constexpr int kBeat = 40;  // steps: 0.8 s

  // Taps a beat and hits two windows: the rhythm locks.
  void Lock() {
    tug().BoostTap();
    Steps(kBeat);
    tug().BoostTap();
    for (int hit = 0; hit < 2; ++hit) {
      tug().BoostTap();  // early: it waits for the window
      Steps(kBeat);
    }
  }
  Tug& tug() { return tugs.tug(); }
  TugGame tugs;
};

TEST_F(TugBoost, TwoTapsSetTheBeatAndTwoTapsInItsWindowsLockIt) {
  tug().BoostTap();
  EXPECT_TRUE(tug().tug_boost_setting_interval);
  Steps(kBeat);
  tug().BoostTap();
  EXPECT_NEAR(tug().tug_boost_interval_set, 0.8f, 0.001f);
  // The window is the last 0.12 s of the beat: a tap made before it counts as it opens.
  tug().BoostTap();
  // The window opens at 0.8 - 0.12 = 0.68 s. After 33 steps, 0.66 s, the waiting tap must not
  // count yet; after 36 steps, 0.72 s, it must.
  Steps(33);  // 0.66 s
  EXPECT_EQ(tug().tug_boost_time_set_count, 0);
  EXPECT_FALSE(tug().ui.ui_tugger_boost_img_go->IsActive());
  Steps(3);  // 0.72 s
  EXPECT_EQ(tug().tug_boost_time_set_count, 1);
  // The remaining 4 steps complete the beat, so that the next tap again starts at a beat's
  // beginning.
  Steps(kBeat - 36);
  tug().BoostTap();
  Steps(kBeat);
  EXPECT_TRUE(tug().tug_boost_go);
  EXPECT_NEAR(tug().tug_boost_interval, 0.8f, 0.001f);
  EXPECT_FALSE(tug().tug_boost_setting_interval);
}

TEST_F(TugBoost, ALateTapGainsMoreThanAnEarlyOneAndAFullBarBoostsTheTruck) {
  Lock();
  ASSERT_TRUE(tug().tug_boost_go);
  // What a tap adds to the bar, beyond its cost and the decay of the steps until it is spent.
  const auto gain = [this](int steps_into_window) {
    while (tug().tug_boost_now) Steps(1);
    if (steps_into_window > 0) {
      while (!tug().tug_boost_now) Steps(1);
      Steps(steps_into_window - 1);
    }
    // A tap costs 3 % of the bar. The expected rest is followed by hand: a bar of 0.5 becomes
    // 0.485 and then loses 1 % with each step in which the tap is still waiting.
    float bar = tug().tug_boost * 0.97f;
    tug().BoostTap();
    while (tug().tug_boosted) {
      Steps(1);
      if (tug().tug_boosted) bar *= 0.99f;
    }
    // The step that spends the tap also decays the bar after the gain was added. Dividing by 0.99
    // undoes that step, which is why the loop above leaves it out of the expected rest.
    return tug().tug_boost / 0.99f - bar;
  };
  tug().tug_boost = 0;
  const float early = gain(0);  // before the window, counted as it opens
  const float late = gain(5);   // in the window's last step, 0.1 s into it
  EXPECT_LE(early, 0.2f + 1e-4f) << "almost nothing";
  EXPECT_NEAR(late, 1, 0.2f);
  EXPECT_GT(late, 3 * early);

  vehicle& mine = *tugs.Truck(0);
  // Cleared, so that the torque checked below can only come from the next tap.
  mine.tug_boost = 0;
  tug().tug_boost = 0.99f;
  // The bar decays while the window is awaited, but a late tap adds almost 1, so the sum would
  // pass 1 without the cap.
  gain(5);
  EXPECT_LE(tug().tug_boost, 1) << "the bar never exceeds 1";
  EXPECT_EQ(mine.tug_boost, Tug::kBoostTorque);
  const float full = tug().tug_boost;
  Steps(1);
  EXPECT_NEAR(tug().tug_boost, full * 0.99f, 1e-6f) << "1 % a step";
}

TEST_F(TugBoost, FourMissedWindowsDropTheRhythm) {
  Lock();
  // Lock() ends on a beat, so each further 40 steps without a tap contain exactly one missed
  // window.
  Steps(3 * kBeat);
  EXPECT_TRUE(tug().tug_boost_go) << "three missed";
  Steps(kBeat);
  EXPECT_FALSE(tug().tug_boost_go);
  EXPECT_FALSE(tug().tug_boost_do_interval_set) << "the next tap starts a new beat";
  tug().BoostTap();
  EXPECT_TRUE(tug().tug_boost_setting_interval);
  // The first tap only starts the measurement; the interval stays 0 until a second tap gives it a
  // length.
  EXPECT_EQ(tug().tug_boost_interval_set, 0);
}

// ---- The screens ----

Color At(const Image& image, Vec2 screen_point) {
  const int x = static_cast<int>(screen_point.x);
  // Screen points count y from the bottom and picture rows count from the top: in a picture 720
  // high, y = 0 is row 719. The point has to lie inside the picture, since y = 720 would give row
  // -1.
  const int y = image.height - 1 - static_cast<int>(screen_point.y);
  const size_t at = 4 * (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x));
  // The bytes are scaled to 0 to 1. Alpha is given as 1 whatever the picture holds, because only
  // the colour is compared.
  return {image.rgba[at] / 255.0f, image.rgba[at + 1] / 255.0f, image.rgba[at + 2] / 255.0f, 1};
}

// The bracket and a match as a player sees them, drawn without a display. With KELM_SHOTS set to a folder, the
// pictures are kept there.
class TugScreens : public ::testing::Test {
 protected:
  Image Shot(TugGame& tugs, const std::string& name) {
    // The lights, the sky and the camera are made at the first picture of a game and serve the
    // later ones too.
    if (!tugs.game->camera.cam) {
      tugs.engine.scene.Create("sun", {.rotation = Euler(50, 60, 0)})->Add<Light>(LightKind::kSun)->intensity = 2;
      tugs.engine.scene.Create("sky")->Add<Sky>();
      tugs.game->camera.cam = tugs.rig->Add<Camera>();
    }
    // On the bracket there is no truck and the camera stays where it was. In a match it stands 12
    // units to the side and 4 above, which shows the pull along z from its side.
    if (const vehicle* mine = tugs.Truck(tugs.game->me); mine != nullptr && mine->chassis) {
      const Vec3 at = mine->chassis->Position();
      tugs.rig->SetPosition(at + Vec3{-12, 4, 0});
      tugs.rig->LookAt(at);
    }
    renderer_.Draw({tugs.engine.scene, tugs.engine.canvas.Draw(), 5, 1});
    renderer_.Finish();
    Image picture = renderer_.ReadPicture();
    if (const char* folder = std::getenv("KELM_SHOTS")) {
      WritePng(picture, std::filesystem::path(folder) / ("tug-" + name + ".png"));
    }
    return picture;
  }

  // Declared before the renderer, so the context is there when the renderer is built and is still
  // there when it is destroyed.
  OffscreenContext context_;
  Renderer renderer_{1280, 720, FindAssets()};
};

TEST_F(TugScreens, TheBracketTheMatchAndItsResult) {
  TugGame tugs;
  Tug& tug = tugs.tug();
  tugs.game->c = 1;
  tugs.game->i = 2;
  tug.start_tug = true;
  tugs.game->ChangeState(kelm::STATE_BRACKET);
  const Image bracket = Shot(tugs, "1-bracket");
  const Rect& go = *tug.ui.ui_bracket_b->Owner().Get<Rect>();
  const Color button = At(bracket, go.ScreenCenter());
  // The button has to be the topmost thing at its centre: anything drawn over it would change the
  // colour found there.
  EXPECT_GT(button.g, button.r + 0.2f) << "the green go button, on top";
  for (const auto& row : tug.ui.ui_bracket_bar) {
    for (const Handle<Object>& bar : row) {
      const Rect& slot = *bar->Get<Rect>();
      EXPECT_TRUE(slot.Contains(slot.ScreenCenter()));
      // The bars are checked against the bottom and the top of the 720 high picture, so a row that
      // ran off the screen would be noticed.
      EXPECT_GT(slot.ScreenPoint(anchor::kBottomLeft).y, 0);
      EXPECT_LT(slot.ScreenPoint(anchor::kTopRight).y, 720);
    }
  }

  tug.tugselect();
  GoodDriver driver;
  // At most 600 steps, or 12 s, and the match has to be decided within them. The picture at step
  // 200 is taken only if the match lasts that long.
  for (int step = 0; step < 600 && !tugs.game->tug_done; ++step) {
    driver.Drive(tug, *tugs.Truck(tugs.game->me));
    tugs.Steps(1);
    if (step == 200) Shot(tugs, "2-pulling");
  }
  ASSERT_TRUE(tugs.game->tug_done);
  const Image result = Shot(tugs, "3-result");
  EXPECT_TRUE(tug.ui.ui_tug_winner_go->IsActive());
  tug.ui.ui_tug_finish_b->on_click.Notify();
  Shot(tugs, "4-next-round");
  // The second row shows the player's "---" only after a win, so this also checks that the match
  // above was won.
  EXPECT_EQ(tugs.Text(tug.ui.ui_bracket_name[1][static_cast<size_t>(PositionOf(tug.race_position, 0))]), "---");
}

}  // namespace
}  // namespace game
