// The game played at random from the chair: seeded touches, keys and button presses in every state. A short run
// belongs to every test run; KELM_SOAK_STEPS and KELM_SOAK_SEED make a long one, best under the sanitizers.
#include "soak.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "support/closed_port.h"
#include "support/temp_dir.h"

namespace {

using game::KelmIds;

int64_t FromEnvironment(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoll(text, nullptr, 10) : fallback;
}

constexpr int kTurnSteps = 200;
constexpr int64_t kShortSoak = 4 * kTurnSteps;

// The short run keeps to the farm's side, whose screens are left in seconds; a long run plays all nine states,
// the races' too, which end only when their runs do.
TEST(SoakTest, RandomPlayInEveryStateStaysFiniteAndFindsItsWayBackToTheFarm) {
  const int64_t steps = FromEnvironment("KELM_SOAK_STEPS", 0);
  const auto seed = static_cast<uint64_t>(FromEnvironment("KELM_SOAK_SEED", 20240611));
  const bool long_run = steps > 0;
  testing_support::TempDir data;
  soak::Soak soak({.data_folder = data.Path(), .seed = seed, .season_states = long_run});
  const std::string fault = soak.Run(long_run ? steps : kShortSoak, kTurnSteps);
  EXPECT_EQ(fault, "") << "seed " << seed;
  std::string spread;
  for (int state : long_run ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}
                            : std::vector<int>{KelmIds::STATE_MAIN, KelmIds::STATE_SHOP, KelmIds::STATE_STORE,
                                               KelmIds::STATE_PRACTICE_PULL}) {
    spread += " " + std::string(KelmIds::StateName(state)) + "=" + std::to_string(soak.StepsIn()[state]);
    EXPECT_GT(soak.StepsIn()[state], 0) << KelmIds::StateName(state) << " was never played";
  }
  std::cout << "soak of seed " << seed << ": " << soak.Stepped() << " steps:" << spread << std::endl;
}

// Two games from the same seed, given the same input, step through the same states, money, objects, truck and
// camera, step for step.
TEST(SoakTest, TheSameSeedAndInputGiveTheSameRun) {
  const int port = testing_support::ClosedPort();  // no league is asked or answers: no reply's timing enters the run
  uint64_t hashes[2];
  for (uint64_t& hash : hashes) {
    testing_support::TempDir data;
    soak::Soak soak({.data_folder = data.Path(),
                     .seed = 77,
                     .league_host = "127.0.0.1",
                     .league_port = port,
                     .season_states = false,
                     .profile = 0});
    ASSERT_EQ(soak.Run(4 * 100, 100), "");
    hash = soak.Hash();
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
