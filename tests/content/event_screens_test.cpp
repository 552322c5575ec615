/*
 * Puts a decided race on the driving and event screens and checks the podium shown after a pull
 * and after a hill. The fixture builds the screens and a season with a distance for each team,
 * Decide shows one state's screen, updates its board and runs the podium's steps, and Draw renders
 * the result offscreen. Each test must call Decide before it reads the podium.
 */
#include "content/screens/event_screens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "career/season_screen.h"
#include "content/screens/driving_screens.h"
#include "controller/kelm.h"
#include "engine/base/assets.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "events/hill.h"
#include "events/hud.h"
#include "events/pull.h"
#include "events/results.h"

namespace content {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The two events' screens with a race decided: every team has its result, and the podium has slid in.
class EventScreensTest : public ::testing::Test {
 protected:
  EventScreensTest() {
    rig->Add<Camera>();
    BuildDrivingScreens(engine.canvas, k);
    BuildEventScreens(engine, k);
    k.Start();
    k.season_screen->season = std::make_unique<Season>(engine.prefs, *k.career, *k.league);
    Season& s = *k.season_screen->season;
    s.league = 2;
    // Both race indexes are 2, which is also the column of team_distance filled in below; they
    // must change together.
    s.next_race = s.this_race = 2;
    const std::array<const char*, 8> names = {"Kelm Farm", "Red Barn",  "Iron Mule", "Dust Devils",
                                              "Big Hitch", "Mud Larks", "Low Gear",  "Hay Makers"};
    for (int t = 0; t < Season::kTeams; ++t) {
      s.team_name[t] = names[t];
      // Distances fall by 15.5 per team, 280 for team 0 and 264.5 for team 1, so finishing order
      // equals team index and matches race_position.
      s.team_distance[t][2] = 280.0f - 15.5f * static_cast<float>(t);
      k.race_position[t] = t;
    }
    k.total_pullers = Season::kTeams;
    k.current_run = Season::kTeams - 1;
  }

  // The state and event must belong together, since the state picks the visible screen and the
  // event picks the board and podium.
  void Decide(int state, Results::Event event) {
    k.state = state;
    for (int s = 0; s < KelmIds::STATE_COUNT; ++s) {
      if (k.ui.ui_go[s]) k.ui.ui_go[s]->SetActive(s == state);
    }
    if (event == Results::Event::kPull) {
      k.hud->UpdatePullRank();
    } else {
      k.hill->UpdateHillRank();
    }
    k.results->Final(event);
    // Steps the podium by hand, without running the engine, so that the slide is over when the
    // tests look for the leave button.
    for (int step = 0; step < 40; ++step) k.results->Step(event);
  }

  // The picture is written to disk only when KELM_SCREEN_SHOTS names a folder.
  Image Draw(const std::string& name) {
    const Overlay overlay = engine.canvas.Draw();
    renderer.Draw({.scene = engine.scene, .overlay = overlay, .quality = 5, .step_blend = 1});
    renderer.Finish();
    Image picture = renderer.ReadPicture();
    if (const char* folder = std::getenv("KELM_SCREEN_SHOTS")) WritePng(picture, std::string(folder) + "/" + name);
    return picture;
  }

  // Members are built in this order: engine must precede rig, and rig must precede k, as each
  // initialiser uses the one before.
  OffscreenContext context;
  Renderer renderer{kWidth, kHeight, FindAssets()};
  Engine engine{{.screen_width = kWidth, .screen_height = kHeight}};
  Handle<Object> rig = engine.scene.Create("camera");
  kelm& k = *rig->Add<kelm>(engine, Settings{});
};

TEST_F(EventScreensTest, ThePullPodiumSlidesInWithItsPrizesAndAWayOnToTheStandings) {
  Decide(KelmIds::STATE_PULL, Results::Event::kPull);
  const Results::Podium& podium = k.results->ui.pull;
  EXPECT_EQ(podium.name[0]->text, "Kelm Farm");
  EXPECT_EQ(podium.prize[2]->text, "$2454.5");
  ASSERT_TRUE(podium.leave_go->IsShown());
  EXPECT_TRUE(engine.canvas.IsTappable(*podium.leave_go));
  EXPECT_FALSE(podium.skip_go->IsShown());
  EXPECT_FALSE(k.pull->ui.ui_season_oob_go->IsShown());
  Draw("pull_podium.png");
}

TEST_F(EventScreensTest, TheHillPodiumShowsWholeDollarsAndItsOwnBoard) {
  Decide(KelmIds::STATE_HILL, Results::Event::kHill);
  const Results::Podium& podium = k.results->ui.hill;
  // The third prize reads $2454.5 after a pull; here the half dollar is not shown.
  EXPECT_EQ(podium.prize[2]->text, "$2454");
  ASSERT_TRUE(podium.leave_go->IsShown());
  EXPECT_TRUE(engine.canvas.IsTappable(*podium.leave_go));
  EXPECT_EQ(k.hill->hill_rank.ui.ui_pull_rank_name[0]->text, "Kelm Farm");
  Draw("hill_podium.png");
}

}  // namespace
}  // namespace content
