// A game killed at any moment of buying and paying leaves a save whose money, trucks and parts agree: what is owned
// is paid for once, and every entry fee too, counting what the wallet has still to move. KELM_KILLS sets how many
// kills a run makes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/session.h"
#include "career/garage.h"
#include "career/store.h"
#include "catalogs/plib.h"
#include "catalogs/vehicles.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "controller/wallet.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "support/temp_dir.h"
#include "truck/truck_keys.h"

namespace {

constexpr int kShortRun = 4;
constexpr int kFramesBetweenBuys = 7;           // shorter than a pay-out, so that one still runs when the next comes
constexpr int kFee = 750;                       // an entry fee, which replaces the pay-out still running
constexpr char kFeesPaid[] = "test_fees_paid";  // this test's own count, saved with the fee's transfer

app::SessionOptions Options(const std::filesystem::path& data) {
  return {.width = 320, .height = 180, .data_folder = data, .settings = {.league_host = "127.0.0.1"}};
}

// The money that the save holds once its transfers have run out.
int SettledMoney(const engine::Prefs& prefs) {
  return game::saved::Money().Read(prefs) - game::saved::PayOutRest().Read(prefs) +
         game::saved::PayInRest().Read(prefs);
}

// In a child of its own, for ever: buys trucks, each as the store's buy button does, parts for the current truck, as
// the garage's does, and pays entry fees, as the calendar's go button does.
[[noreturn]] void BuyForEver(const std::filesystem::path& data, unsigned seed) {
  app::Session session(Options(data));
  game::kelm& game = *session.Game();
  engine::Prefs& prefs = session.Engine().prefs;
  std::mt19937 random(seed);
  game.store->ridesselect();
  for (;;) {
    switch (random() % 3) {
      case 0:
        game.store->store_vehicle_class = static_cast<int>(random() % game::Vehicles::truck_cost.size());
        game.store->store_vehicle_selected =
            static_cast<int>(random() % game::Vehicles::truck_cost[game.store->store_vehicle_class].size());
        // The store offers its buy button only for a truck not yet owned.
        if (game.store->vehicle_owned[game.store->store_vehicle_class][game.store->store_vehicle_selected] != 1) {
          game.store->vehiclebuyselect();
        }
        break;
      case 1: {
        const int category = static_cast<int>(random() % game::PLib::parts_cost.size());
        const int part = static_cast<int>(random() % game::PLib::parts_cost[category].size());
        // The garage offers its buy button only for a part that the truck lacks.
        if (!game::truck_keys::ReadPartBought(prefs, game.c, game.i, category, part)) {
          game.garage->PartBuy(category, part);
        }
        break;
      }
      default:
        game.wallet.QueuePayOut(kFee, kFee / 20, game::Wallet::Pending::kReplace);
        prefs.Set(kFeesPaid, prefs.GetInt(kFeesPaid, 0) + 1);
        break;
    }
    for (int k = 0; k < kFramesBetweenBuys; ++k) session.RunFrame(engine::kStepTime);
  }
}

// In a child of its own: loads the save as the game does and checks it. Exits 0 when money and trucks agree.
[[noreturn]] void CheckTheSave(const std::filesystem::path& data, int start_money,
                               const std::vector<std::pair<int, int>>& owned_at_start) {
  int code = 0;
  {
    app::Session session(Options(data));
    engine::Prefs& prefs = session.Engine().prefs;
    int spent = 0;
    for (size_t c = 0; c < game::Vehicles::truck_cost.size(); ++c) {
      for (size_t i = 0; i < game::Vehicles::truck_cost[c].size(); ++i) {
        const bool was_owned = std::find(owned_at_start.begin(), owned_at_start.end(),
                                         std::pair{static_cast<int>(c), static_cast<int>(i)}) != owned_at_start.end();
        if (!was_owned && game::saved::Owned(static_cast<int>(c), static_cast<int>(i)).Read(prefs) == 1) {
          spent += game::Vehicles::truck_cost[c][i];
        }
        for (size_t g = 0; g < game::PLib::parts_cost.size(); ++g) {
          for (size_t p = 0; p < game::PLib::parts_cost[g].size(); ++p) {
            if (game::truck_keys::ReadPartBought(prefs, static_cast<int>(c), static_cast<int>(i), static_cast<int>(g),
                                                 static_cast<int>(p))) {
              spent += game::PLib::parts_cost[g][p];
            }
          }
        }
      }
    }
    spent += kFee * prefs.GetInt(kFeesPaid, 0);
    if (SettledMoney(prefs) != start_money - spent) {
      std::fprintf(stderr, "settled money %d, but %d less %d spent on trucks, parts and fees is %d\n",
                   SettledMoney(prefs), start_money, spent, start_money - spent);
      code = 1;
    }
  }
  std::_Exit(code);
}

int RunInAChild(const std::function<void()>& work, std::chrono::milliseconds kill_after = {}) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    std::_Exit(0);
  }
  if (kill_after.count() > 0) {
    std::this_thread::sleep_for(kill_after);
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(KillTest, AKillAtAnyMomentOfBuyingAndPayingLeavesMoneyTrucksAndPartsInAgreement) {
  const char* count = std::getenv("KELM_KILLS");
  const int kills = count != nullptr ? std::atoi(count) : kShortRun;
  std::mt19937 random(4242);
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    testing_support::TempDir data;
    // A new game's money and trucks, read in a child, so that this process starts no threads before it forks.
    int start_money = 0;
    std::vector<std::pair<int, int>> owned;
    {
      const engine::Prefs prefs;  // in memory: the defaults that a new save reads
      start_money = SettledMoney(prefs);
    }
    for (size_t c = 0; c < game::Vehicles::truck_cost.size(); ++c) {
      for (size_t i = 0; i < game::Vehicles::truck_cost[c].size(); ++i) {
        if (game::saved::Owned(static_cast<int>(c), static_cast<int>(i)).fallback == 1) {
          owned.emplace_back(static_cast<int>(c), static_cast<int>(i));
        }
      }
    }
    const auto after = std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 2500)(random));
    EXPECT_EQ(RunInAChild([&] { BuyForEver(data.Path(), random()); }, after), 128 + SIGKILL);
    EXPECT_EQ(RunInAChild([&] { CheckTheSave(data.Path(), start_money, owned); }), 0);
  }
}

}  // namespace
