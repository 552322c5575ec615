// Every race of the six leagues, run in the game's own scene: the go button starts it at its venue, the truck stands
// upright and still on clear ground, and a scripted driver who works only the truck's controls drives it to its
// results.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <utility>

#include "career/garage.h"
#include "career/season.h"
#include "career/season_screen.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "content/content.h"
#include "content/scenes/game_scene.h"
#include "content/venues/venue_plan.h"
#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "events/hill.h"
#include "events/hud.h"
#include "events/pull.h"
#include "events/results.h"
#include "events/tug.h"
#include "truck/sensors.h"
#include "truck/vehicle.h"

namespace content {
namespace {

constexpr int kPullSlot = 0, kTugSlot = 1, kHillSlot = 2;
constexpr float kSettle = 3;             // s from the go button to the look at the truck: held, let down, at rest
constexpr float kLeastUpright = 0.985f;  // the chassis' up against the world's: within 10 degrees
constexpr float kStill = 0.25f;          // units a second
constexpr float kStartDrift = 0.5f;      // units that the truck may have moved from its start while it settled
constexpr float kLeastGain = 0.5f;       // feet of distance or height that count as progress
constexpr float kNoGainTime = 3;         // s without progress, after which the driver lets go
constexpr float kMostRaceTime = 240;     // s: a race that has no results by then never will
constexpr int kStrongerClass = 1;        // the pickups

int SlotOf(int race_type) {
  if (race_type == SLib::RACE_TYPE_TUG) return kTugSlot;
  if (race_type == SLib::RACE_TYPE_HILL) return kHillSlot;
  return kPullSlot;
}

float Heading(const vehicle& truck) {
  const Vec3 forward = truck.chassis->Forward();
  return std::atan2(forward.x, forward.z) * kRadToDeg;
}

float Pitch(const vehicle& truck) {
  const Vec3 forward = truck.chassis->Forward();
  return std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * kRadToDeg;
}

int WheelsOnGround(const vehicle& truck) {
  int count = 0;
  for (const auto& axle : truck.wheels.wheel_wc) {
    for (const auto& wheel : axle) count += wheel && wheel->GroundHit() ? 1 : 0;
  }
  return count;
}

int WheelCount(const vehicle& truck) {
  int count = 0;
  for (const auto& axle : truck.wheels.wheel_wc) {
    for (const auto& wheel : axle) count += wheel ? 1 : 0;
  }
  return count;
}

// The player: the truck's controls only. Full gas with the clutch out, easing off while the nose rises more than
// `lift` degrees above `level`, steering for a point far down the way it should go.
struct Driver {
  float level = 0;  // degrees of pitch that the truck should have here
  float lift = 6;

  void Drive(vehicle& truck, Vec2 toward) const {
    const Vec3 at = truck.chassis->Position();
    const float bearing = std::atan2(toward.x - at.x, toward.y - at.z) * kRadToDeg;
    const float error = std::remainder(bearing - Heading(truck), 360.0f);
    const float ease = std::clamp(1 - (Pitch(truck) - level - lift) / lift, 0.1f, 1.0f);
    if (!truck.is_running && !truck.crashed) truck.do_start = true;
    truck.shutoff_timer = 5;
    truck.gear = 1;
    truck.clutch = 1;
    truck.clutch_touched = true;
    truck.gas_touched = true;
    truck.pull_started = true;
    truck.switch_gas = true;
    truck.switch_gas_dir = 1;
    truck.do_brake = false;
    truck.gas = ease;
    truck.switch_steer = true;
    truck.switch_steer_dir = std::clamp(error / 20, -1.0f, 1.0f);
  }
  static void LetGo(vehicle& truck) {
    truck.gas = 0;
    truck.switch_gas = true;
    truck.switch_gas_dir = 0;
  }
};

// The climb's slope in degrees under a point, as the driver sees it ahead of the wheels.
float HillSlope(const venues::VenuePlan& plan, Vec3 at) {
  const Vec2 from{plan.hill->start.x, plan.hill->start.z};
  const float along = glm::dot(Vec2{at.x, at.z} - from, plan.hill->uphill);
  constexpr float kSpan = 1;
  return std::atan((venues::HillRise(along + kSpan) - venues::HillRise(along)) / kSpan) * kRadToDeg;
}

// One league's season in the game's own scene; each race is started from the season screen's go button.
class Races : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    AddSurfaces(engine_.resources);
    AddModels(engine_.resources);
    AddSounds(engine_.resources);
    AddGameSceneResources(engine_.resources);
    game_ = BuildGame(engine_, Settings{});
    game_->money = 1000000;
    auto season = std::make_unique<Season>(engine_.prefs, *game_->career, *game_->league);
    season->league = GetParam();
    std::iota(season->puller_list.begin(), season->puller_list.end(), 0);
    for (int t = 1; t < Season::kTeams; ++t) {
      season->team_name[t] = "team " + std::to_string(t);
      season->team_logo[t] = t;
      for (int r = 0; r < Season::kRaces; ++r) {
        // Below a full pull, so that no pull-off follows; in the middle of the hills' range.
        const bool hill = SLib::race_type[GetParam()][r] == SLib::RACE_TYPE_HILL;
        season->team_first[t][r] = hill ? 20.0f + 10 * t : 40.0f + 30 * t;
      }
    }
    season->built = true;
    game_->total_pullers = Season::kTeams;
    game_->season_screen->season = std::move(season);
  }

  Season& season() { return *game_->season_screen->season; }
  // Physics steps, each with the frame that follows it, as the game runs them.
  void Steps(int n) {
    for (int k = 0; k < n; ++k) Step();
  }
  void Step() {
    engine_.RunFrame(kStepTime);
    // A wreck's repair offer holds the results; the player takes it.
    if (game_->hud->show_repair) game_->garage->repairselect();
  }
  void Seconds(float s) { Steps(static_cast<int>(s / kStepTime + 0.5f)); }

  // The go button of race r, with the race prepared as the calendar prepares it.
  void Go(int r) {
    season().next_race = r;
    if (SLib::race_type[GetParam()][r] == SLib::RACE_TYPE_HILL) {
      game_->season_screen->SetHillPosition();
    } else {
      game_->season_screen->SetPullPosition();
    }
    game_->current_run = static_cast<int>(std::find(game_->race_position.begin(), game_->race_position.end(), 0) -
                                          game_->race_position.begin());
    game_->pull->pullselect();
  }

  // The truck as it stands at its start: upright, still, all wheels down, where it was put, in bounds.
  void ExpectStandingAtStart(const vehicle& truck, Vec3 start, const std::string& who, bool every_wheel = true) {
    SCOPED_TRACE(who);
    EXPECT_GT(glm::dot(truck.chassis->Up(), kUp), kLeastUpright) << "tipped";
    EXPECT_LT(truck.chassis_rb->Speed(), kStill) << "moving";
    if (every_wheel) {
      EXPECT_EQ(WheelsOnGround(truck), WheelCount(truck)) << "a wheel in the air";
    }
    const Vec3 at = truck.chassis->Position();
    EXPECT_LT(std::hypot(at.x - start.x, at.z - start.z), kStartDrift + 1.5f) << "rolled from its start";
    EXPECT_FALSE(truck.crashed);
    EXPECT_FALSE(truck.is_oob) << "out of course at the start";
  }

  // A pull or a hill climb: the player drives until the truck stalls, lets go, and the count-up runs to the podium.
  void DriveRun(int slot, const std::string& trace) {
    const int v = game_->venue;
    const Vec3 start = Terrains::start_pos[v][slot];
    vehicle& truck = *game_->tractor[game_->me];
    ExpectStandingAtStart(truck, start, trace);
    const venues::VenuePlan plan = venues::PlanVenue(v);
    Vec2 toward;
    if (slot == kPullSlot) {
      toward = {start.x, plan.lane->Z(2 * venues::kRunOutFeet)};
    } else {
      toward = Vec2{start.x, start.z} + plan.hill->uphill * 500.0f;
    }
    const float rest = Pitch(truck);
    // The driver keeps on while the run gains, lets go once it has gained nothing for a while, and skips the
    // count-up once the run is over.
    float best = 0, since_gain = 0;
    bool skipped = false;
    int steps = 0;
    const int most = static_cast<int>(kMostRaceTime / kStepTime);
    for (; !game_->results->show_final && steps < most; ++steps) {
      vehicle* mine = game_->tractor[game_->me].Get();
      if (mine == nullptr) break;
      const float gained = slot == kHillSlot ? mine->chassis_total_height : mine->chassis_total;
      if (gained > best + kLeastGain) {
        best = gained;
        since_gain = 0;
      } else {
        since_gain += kStepTime;
      }
      if (game_->done) {
        Driver::LetGo(*mine);
        if (!skipped && slot == kHillSlot) game_->results->hillresultskipselect();
        if (!skipped && slot != kHillSlot) game_->results->resultskipselect();
        skipped = true;
      } else if (since_gain < kNoGainTime) {
        Driver driver{.level = rest};
        if (slot == kHillSlot) driver.level += HillSlope(plan, mine->chassis->Position());
        driver.Drive(*mine, toward);
      } else {
        Driver::LetGo(*mine);
      }
      Step();
    }
    EXPECT_TRUE(game_->results->show_final) << trace << ": no results after " << steps * kStepTime << " s";
    result_ = game_->season_screen->season ? season().team_distance[0][season().this_race] : -1;
  }

  // A tug-of-war: the player's matches, driven well, until the player is out or has won the final.
  void DriveTug(const std::string& trace, bool every_wheel = false) {
    Tug& tug = *game_->tug;
    ASSERT_EQ(game_->state, KelmIds::STATE_BRACKET) << trace;
    const Vec3 start = Terrains::start_pos[game_->RaceVenue()][kTugSlot];
    for (int match = 0; match < Tug::kRounds; ++match) {
      tug.tugselect();
      ASSERT_EQ(game_->state, KelmIds::STATE_TUG) << trace;
      ASSERT_EQ(game_->venue, game_->RaceVenue());
      // Chained back to back, the pair settles through the countdown; they are looked at just before "Go".
      Seconds(Tug::kCountdown - 1 - 0.1f);
      for (int slot = 0; slot < 2; ++slot) {
        ExpectStandingAtStart(*game_->tractor[slot], start,
                              trace + " match " + std::to_string(match) + " slot " + std::to_string(slot), every_wheel);
      }
      // Straight on the way that the truck faces at the start, away from the other.
      const Vec3 ahead = game_->tractor[game_->me]->chassis->Forward();
      const float rest = Pitch(*game_->tractor[game_->me]);
      int steps = 0;
      const int most = static_cast<int>(kMostRaceTime / kStepTime);
      for (; !game_->tug_done && steps < most; ++steps) {
        vehicle* mine = game_->tractor[game_->me].Get();
        if (mine == nullptr) break;
        const Vec3 at = mine->chassis->Position();
        Driver{.level = rest}.Drive(*mine, {start.x + ahead.x * 500, at.z + ahead.z * 500});
        if (steps % 40 == (steps < 80 ? 0 : 38)) tug.BoostTap();
        Step();
      }
      ASSERT_TRUE(game_->tug_done) << trace << ": undecided after " << steps * kStepTime << " s";
      Steps(2);
      tug_wins_ += tug.tug_won == game_->me ? 1 : 0;
      if (tug.tug_lost || tug.tug_tournament_complete) break;
      tug.tugleaveselect();
    }
    EXPECT_TRUE(tug.tug_tournament_complete) << trace;
  }

  Engine engine_;
  Handle<kelm> game_;
  float result_ = 0;
  int tug_wins_ = 0;
};

TEST_P(Races, EveryRaceStartsOnClearGroundAndIsDrivenToItsResults) {
  const int l = GetParam();
  for (int r = 0; r < Season::kRaces; ++r) {
    const int type = SLib::race_type[l][r];
    const int v = SLib::race_venue[l][r];
    const std::string trace =
        "league " + std::to_string(l) + " race " + std::to_string(r) + " venue " + std::to_string(v);
    SCOPED_TRACE(trace);
    Go(r);
    // The bracket comes first; the tug's venue is set when its match is.
    ASSERT_EQ(type == SLib::RACE_TYPE_TUG ? game_->RaceVenue() : game_->venue, v);
    if (type == SLib::RACE_TYPE_TUG) {
      DriveTug(trace);
      std::printf("%s tug: %d matches won\n", trace.c_str(), tug_wins_);
      game_->tug->tugtournamentdoneselect();
      tug_wins_ = 0;
    } else {
      Seconds(kSettle);
      DriveRun(SlotOf(type), trace);
      std::printf("%s %s: %.1f ft\n", trace.c_str(), type == SLib::RACE_TYPE_HILL ? "hill" : "pull", result_);
      if (type == SLib::RACE_TYPE_HILL) {
        game_->hill->leavehillselect();
      } else {
        game_->pull->leavepullselect();
      }
    }
    ASSERT_EQ(game_->state, KelmIds::STATE_SEASON);
    ASSERT_TRUE(game_->season_screen->season) << "the season went";
  }
}

// Chained back to back on level ground, neither truck of a tug-of-war pair may stand with a wheel off the ground
// just before "Go": that would start its wheels-up count before the match has begun.
TEST_P(Races, BothTugTrucksStandOnAllTheirWheelsBeforeGo) {
  const int l = GetParam();
  for (int r = 0; r < Season::kRaces; ++r) {
    if (SLib::race_type[l][r] != SLib::RACE_TYPE_TUG) continue;
    Go(r);
    DriveTug("league " + std::to_string(l) + " race " + std::to_string(r), true);
    game_->tug->tugtournamentdoneselect();
  }
}

// Every pairing of a class, the player's truck and the opponent's, is set on the deck before it may move, with no
// truck hung above it to drop nor lifted onto the other's tail. The heavy class lands hardest, on the tallest tyres and
// rims and the softest springs: both of its trucks stand still on every wheel of the deck at "Go".
TEST_P(Races, TugTrucksAreSetOnTheirDeckAndTheHeavyClassStandsStillAtGo) {
  const int l = GetParam();
  constexpr int kHeavyClass = 3;
  constexpr int kTrucks = static_cast<int>(catalog_rows::kTrucksPerClass);
  constexpr int kHeldSteps = 10;  // well inside the hold, before the trucks are let go
  for (int r = 0; r < Season::kRaces; ++r) {
    if (SLib::race_type[l][r] != SLib::RACE_TYPE_TUG) continue;
    for (int c = 0; c < static_cast<int>(catalog_rows::kTruckClasses); ++c) {
      for (int mine = 0; mine < kTrucks; ++mine) {
        for (int theirs = 0; theirs < kTrucks; ++theirs) {
          const std::string trace = "race " + std::to_string(r) + ": (" + std::to_string(c) + ", " +
                                    std::to_string(mine) + ") against (" + std::to_string(c) + ", " +
                                    std::to_string(theirs) + ")";
          game_->c = c;
          game_->i = mine;
          Go(r);
          // The opponent's truck is drawn at the match's start: start matches until it is the one wanted.
          for (int draw = 0; draw < 50; ++draw) {
            game_->tug->tugselect();
            if (game_->tractor[game_->them]->i == theirs) break;
            game_->tug->tugleaveselect();
          }
          ASSERT_EQ(game_->state, KelmIds::STATE_TUG) << trace;
          ASSERT_EQ(game_->tractor[game_->them]->i, theirs) << trace;
          Steps(kHeldSteps);
          for (size_t slot = 0; slot < 2; ++slot) {
            const vehicle& truck = *game_->tractor[slot];
            EXPECT_EQ(WheelsOnGround(truck), WheelCount(truck))
                << trace << ", slot " << slot << ": hung while held, (" << truck.c << ", " << truck.i << ")";
          }
          if (c == kHeavyClass) {
            // A truck still bobbing on its springs is slow at the top and the bottom of each bounce: it is at rest
            // only when it stays slow through the whole last second before "Go", longer than a bounce of the softest
            // springs.
            constexpr float kRestTime = 1;
            const int watch_from = static_cast<int>((Tug::kCountdown - 1 - kRestTime) / kStepTime);
            std::array<float, 2> fastest{};
            for (int steps = kHeldSteps;
                 !game_->tug->tug_started && steps < static_cast<int>(Tug::kCountdown / kStepTime); ++steps) {
              Step();
              for (size_t slot = 0; slot < 2 && steps >= watch_from; ++slot) {
                fastest[slot] = std::max(fastest[slot], game_->tractor[slot]->chassis_rb->Speed());
              }
            }
            ASSERT_TRUE(game_->tug->tug_started) << trace;
            const Vec3 start = Terrains::start_pos[game_->venue][kTugSlot];
            for (size_t slot = 0; slot < 2; ++slot) {
              const std::string who = trace + ", slot " + std::to_string(slot) + " at Go";
              ExpectStandingAtStart(*game_->tractor[slot], start, who);
              EXPECT_LT(fastest[slot], kStill) << who << ": still bobbing in the last second";
            }
          }
          game_->tug->tugleaveselect();
          game_->tug->tugtournamentdoneselect();
        }
      }
    }
  }
}

// On every hill of the league the stock farm tractor makes a middling climb before the steepening face stops it, and a
// truck of a stronger class climbs higher.
TEST_P(Races, OnEveryHillTheStockTractorClimbsThirtyToEightyFeetAndAStrongerTruckHigher) {
  const int l = GetParam();
  for (int r = 0; r < Season::kRaces; ++r) {
    if (SLib::race_type[l][r] != SLib::RACE_TYPE_HILL) continue;
    const std::string trace = "league " + std::to_string(l) + " race " + std::to_string(r) + " venue " +
                              std::to_string(SLib::race_venue[l][r]);
    SCOPED_TRACE(trace);
    const auto climb = [&](int c, int i) {
      game_->c = c;
      game_->i = i;
      Go(r);
      Seconds(kSettle);
      DriveRun(kHillSlot, trace);
      game_->hill->leavehillselect();
      std::printf("%s (%d, %d): %.1f ft\n", trace.c_str(), c, i, result_);
      return result_;
    };
    const float stock = climb(0, 1);
    EXPECT_GE(stock, 30);
    EXPECT_LE(stock, 80);
    EXPECT_GT(climb(kStrongerClass, 0), stock);
  }
}

INSTANTIATE_TEST_SUITE_P(Leagues, Races, ::testing::Range(0, SeasonScreen::kLeagues));

}  // namespace
}  // namespace content
