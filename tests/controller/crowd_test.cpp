/*
 * Steps a Crowd by hand and counts, by name, the clips that reach the audio. Laughs, cheers and
 * announcer calls each wait in a queue, a count with a timer, and Step plays from a queue once its
 * timer has run below zero. Cheers also wake the idle chatter, which Hush ends.
 */
#include "controller/crowd.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "controller_fixture.h"
#include "engine/math/random.h"

namespace game {
namespace {

using testing::ClipOf;
using testing::PlayLog;

class CrowdTest : public ::testing::Test {
 protected:
  CrowdTest() : log_(engine_.audio), crowd_(engine_.random) {
    crowd_.audio = engine_.scene.Create("camera")->Add<AudioSource>(engine_.audio);
    // Laughs last 1 second, cheers 0.5 and announcer clips 2, so a timer's value shows which
    // list's length set it.
    for (size_t k = 0; k < crowd_.e_laugh.size(); ++k) crowd_.e_laugh[k] = ClipOf("laugh_" + std::to_string(k), 1);
    for (size_t k = 0; k < crowd_.crowd_cheer.size(); ++k) {
      crowd_.crowd_cheer[k] = ClipOf("cheer_" + std::to_string(k), 0.5f);
    }
    for (size_t k = 0; k < crowd_.crowd_announcer.size(); ++k) {
      crowd_.crowd_announcer[k] = ClipOf("announcer_" + std::to_string(k), 2);
    }
  }

  int Played(std::string_view prefix) const {
    int count = 0;
    for (const std::string& name : log_.played) count += name.starts_with(prefix) ? 1 : 0;
    return count;
  }

  // Declared first because the log hooks into its audio and the crowd takes its random source.
  Engine engine_;
  PlayLog log_;
  Crowd crowd_;
};

TEST_F(CrowdTest, AQueuedLaughWaitsForItsTimerToGoBelowZero) {
  crowd_.laughs_to_add = 2;
  crowd_.Step();  // the timer stands at 0: it counts down first
  EXPECT_EQ(Played("laugh"), 0);
  crowd_.Step();
  EXPECT_EQ(Played("laugh"), 1);
  EXPECT_EQ(crowd_.laughs_to_add, 1);
  // The wait is drawn between 0.2 and 0.4, shorter than the 1 second clip, so laughs overlap.
  EXPECT_GE(crowd_.laugh_add_timer, 0.2f);
  EXPECT_LE(crowd_.laugh_add_timer, 0.4f);
  EXPECT_FLOAT_EQ(crowd_.audio->volume, 0.2f);
  for (int step = 0; step < 30; ++step) crowd_.Step();
  EXPECT_EQ(Played("laugh"), 2);
  EXPECT_EQ(crowd_.laughs_to_add, 0);
}

TEST_F(CrowdTest, AnEmptyQueueLeavesItsTimerAlone) {
  crowd_.laugh_add_timer = 0.3f;
  crowd_.Step();
  EXPECT_FLOAT_EQ(crowd_.laugh_add_timer, 0.3f);
}

TEST_F(CrowdTest, CheersWakeTheStandsAndCallTheAnnouncerTwiceOnly) {
  crowd_.cheers_to_add = 1;
  crowd_.Step();
  EXPECT_TRUE(crowd_.do_crowd_idle);
  EXPECT_EQ(crowd_.crowd_announcers_to_add, 2);

  // This replaces the first cheer, which was still waiting after one Step, so 3 cheers play in all
  // and not 4.
  crowd_.cheers_to_add = 3;  // more cheers while the stands are awake call no more
  crowd_.Step();
  EXPECT_LE(crowd_.crowd_announcers_to_add, 2);
  for (int step = 0; step < 400; ++step) crowd_.Step();
  EXPECT_EQ(Played("cheer"), 3);
  EXPECT_EQ(crowd_.crowd_announcers_to_add, 0);
}

TEST_F(CrowdTest, AnnouncerCallsAreTimedByCheersAndIdleChatterByItsOwnClips) {
  // The call queue draws its clip by the cheer list, so it never reaches the last two announcer clips.
  std::set<std::string> called;
  // Sixty even draws from five clips miss one of them about once in 130,000 runs.
  for (int run = 0; run < 60; ++run) {
    log_.played.clear();
    crowd_.crowd_announcers_to_add = 1;
    // Already below zero, so a single Step plays the call.
    crowd_.crowd_announcer_timer = -1;
    crowd_.Step();
    ASSERT_EQ(log_.played.size(), 1u);
    called.insert(log_.played[0]);
    // The next call waits a cheer's 0.5 less 0.1, though the announcer clip lasts 2.
    EXPECT_FLOAT_EQ(crowd_.crowd_announcer_timer, 0.5f - 0.1f);
  }
  EXPECT_EQ(called.size(), 5u);
  EXPECT_EQ(called.count("announcer_5") + called.count("announcer_6"), 0u);

  log_.played.clear();
  crowd_.do_crowd_idle = true;
  crowd_.crowd_idle_timer = -1;
  crowd_.Step();
  EXPECT_FLOAT_EQ(crowd_.crowd_idle_timer, 2 - 0.1f);
  for (int step = 0; step < 2000; ++step) crowd_.Step();
  EXPECT_GT(Played("announcer"), 10);  // back to back while the stands are awake
}

TEST_F(CrowdTest, HushingStopsTheStandsButLetsQueuedLaughsPlay) {
  crowd_.laughs_to_add = 1;
  crowd_.cheers_to_add = 2;
  // Both timers start at 0, so this Step plays nothing but wakes the stands and queues the calls,
  // which gives Hush something to clear.
  crowd_.Step();
  crowd_.Hush();
  EXPECT_FALSE(crowd_.do_crowd_idle);
  EXPECT_EQ(crowd_.cheers_to_add, 0);
  EXPECT_EQ(crowd_.crowd_announcers_to_add, 0);
  for (int step = 0; step < 5; ++step) crowd_.Step();
  EXPECT_EQ(Played("laugh"), 1);
  EXPECT_EQ(Played("announcer"), 0);
}

}  // namespace
}  // namespace game
