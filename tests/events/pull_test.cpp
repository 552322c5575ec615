// What the season pull shares with the practice: its reset and the full-pull sign.

#include "events/pull.h"

#include <gtest/gtest.h>

#include <memory>

#include "career/season_screen.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "controller/saved_keys.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"
#include "events/full_pull_sign.h"
#include "practice_fixture.h"

namespace game {
namespace {

using testing::PracticeGame;

TEST(PullReset, ShowsTheTrucksOwnBestAndGivesAPullOffHalfAsHeavyASledAgain) {
  constexpr int kLeague = 2, kRace = 0, kVenue = 1;
  PracticeGame farm;
  kelm& game = *farm.game;
  game.season_screen->season = std::make_unique<Season>(game.GetEngine().prefs, *game.career, *game.league);
  game.season_screen->season->league = kLeague;
  game.season_screen->season->this_race = kRace;
  game.venue = kVenue;
  Pull& pull = farm.run();
  pull.ui.ui_pull_best_t = farm.engine.canvas.Root().CreateChild("ui_pull_best_t")->Add<Label>();
  const Vec3 start = Terrains::start_pos[kVenue][0], turn = Terrains::start_rot[kVenue][0];

  pull.ResetPull(start, turn, kelm::STATE_PULL);
  EXPECT_EQ(pull.ui.ui_pull_best_t->text, "BEST: 000");
  ASSERT_TRUE(game.tractor[game.me]);
  EXPECT_FLOAT_EQ(game.tractor[game.me]->sled.sled_rb->Mass(), SLib::sled_mass[kLeague][kRace]);
  EXPECT_TRUE(game.show_add_weight);
  EXPECT_FALSE(game.done);

  // The truck's own best at this race, and a pull-off, which builds a new truck in the same slot.
  saved::BestPull(game.c, game.i, kLeague, kRace).Write(farm.engine.prefs, 123.9f);
  saved::BestPull(game.c, game.i, kLeague, kRace + 1).Write(farm.engine.prefs, 456);
  const vehicle* first = game.tractor[game.me].Get();
  game.done = true;
  game.season_screen->pulloff = true;
  pull.ResetPull(start, turn, kelm::STATE_PULL);
  EXPECT_EQ(pull.ui.ui_pull_best_t->text, "BEST: 123");
  ASSERT_TRUE(game.tractor[game.me]);
  EXPECT_NE(game.tractor[game.me].Get(), first);
  EXPECT_FLOAT_EQ(game.tractor[game.me]->sled.sled_rb->Mass(), 1.5f * SLib::sled_mass[kLeague][kRace]);
  EXPECT_FALSE(game.done);
}

TEST(FullPullSignMotion, DropsBouncesToRestOnItsFloorAndFallsAwayAfterThreeSecondsKnockingOnce) {
  PracticeGame farm;
  Canvas& canvas = farm.engine.canvas;
  Handle<Object> sign = canvas.Root().CreateChild("sign");
  sign->Add<Rect>(Layout{.anchor = anchor::kBottomLeft, .size = {213, 300}});
  FullPullSign motion;
  const float screen_height = farm.engine.screen.y;
  motion.Reset(sign, screen_height, -3);
  const float floor = screen_height / 600 * 650;
  EXPECT_GT(sign->Position().y, floor) << "it starts above its floor";

  int knocks = 0;
  float lowest = sign->Position().y;
  for (int step = 0; step < 100; ++step) {  // two seconds
    knocks += motion.DropFP(*sign) ? 1 : 0;
    lowest = std::min(lowest, sign->Position().y);
  }
  EXPECT_FLOAT_EQ(lowest, floor) << "it never sinks through its floor";
  EXPECT_NEAR(sign->Position().y, floor, 3) << "pixels: it has come to rest";
  EXPECT_EQ(knocks, 0);

  for (int step = 0; step < 400; ++step) knocks += motion.DropFP(*sign) ? 1 : 0;
  EXPECT_LT(sign->Position().y, -450) << "gone below the screen";
  EXPECT_EQ(knocks, 1);

  motion.Reset(sign, screen_height, -3);
  EXPECT_EQ(sign->Get<Rect>()->AnchoredPosition(), FullPullSign::home);
  EXPECT_FALSE(motion.drop_fp_bonus);
}

}  // namespace
}  // namespace game
