/*
 * Checks how queued payments move money a tick at a time, with sounds, labels and saved progress.
 * A test sets the balance, queues a pay-in or pay-out with a rate and a mode, calls Tick, and
 * looks at the balance, the saved rest and the log of sounds. The wallet works on the fixture's
 * own balance by reference, so a write on either side is seen by the other. Tests of Load read
 * back the flags and rates that a saved rest gives.
 */
#include "controller/wallet.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "controller_fixture.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/label.h"

namespace game {
namespace {

using testing::ClipOf;
using testing::PlayLog;

class WalletTest : public ::testing::Test {
 protected:
  WalletTest() : log_(engine_.audio), wallet_(money_, engine_.prefs) {
    const Handle<Object> labels = engine_.scene.Create("money");
    wallet_.ui.money_t = {labels->Add<Label>(), nullptr, labels->CreateChild("shadow")->Add<Label>()};
    wallet_.ui.money_audio = labels->Add<AudioSource>(engine_.audio);
    wallet_.ui.money_add_audio = ClipOf("countlife", 0.1f);
    wallet_.ui.money_rm_audio = ClipOf("removelife", 0.1f);
  }

  // An absent key comes back as nullopt, which lets a test tell a deleted rest from a saved 0.
  std::optional<int> Saved(const char* key) const {
    const auto value = engine_.prefs.Get(key);
    if (!value) return std::nullopt;
    return std::get<int>(*value);
  }

  // Order matters: the log and the wallet are built from the engine and the balance, so they are
  // declared after them and destroyed first.
  Engine engine_;
  PlayLog log_;
  int money_ = 0;
  Wallet wallet_;
};

TEST_F(WalletTest, PaysOutInTicksOfTheRateThenTheRestSilently) {
  money_ = 1000;
  wallet_.QueuePayOut(90, 20, Wallet::Pending::kReplace);
  std::vector<int> rests;
  for (int tick = 0; tick < 4; ++tick) {
    wallet_.Tick();
    // The dereference needs a saved rest; the fifth tick deletes the key, so it stays outside the
    // loop.
    rests.push_back(*Saved("rm_ld_amt"));
  }
  EXPECT_EQ(rests, (std::vector<int>{70, 50, 30, 10}));
  EXPECT_EQ(log_.played.size(), 4u);
  wallet_.Tick();
  EXPECT_EQ(log_.played.size(), 4u);  // the last rest moves without a sound
  EXPECT_FALSE(wallet_.rm_money);
  EXPECT_EQ(money_, 910);
  EXPECT_EQ(Saved("ld"), 910);
  EXPECT_EQ(Saved("rm_ld_amt"), std::nullopt);
  EXPECT_EQ(wallet_.ui.money_t[0]->text, "$910");
  EXPECT_EQ(wallet_.ui.money_t[2]->text, "$910");
}

TEST_F(WalletTest, ARestEqualToTheRateLeavesOneSilentTickToEndIt) {
  // 40 at 20 a tick leaves 20, then 0. Both are full ticks and sound; the flag falls only on the
  // third tick, which finds nothing left to move.
  wallet_.QueuePayIn(40, 20, Wallet::Pending::kAdd);
  wallet_.Tick();
  wallet_.Tick();
  EXPECT_EQ(money_, 40);
  EXPECT_TRUE(wallet_.add_money);
  EXPECT_EQ(Saved("add_ld_amt"), std::nullopt);  // deleted at a rest of 0
  wallet_.Tick();
  EXPECT_FALSE(wallet_.add_money);
  EXPECT_EQ(money_, 40);
  EXPECT_EQ(log_.played, (std::vector<std::string>{"countlife", "countlife"}));
}

TEST_F(WalletTest, ARateOfZeroMovesOneDollarAStep) {
  wallet_.QueuePayIn(7, 0, Wallet::Pending::kReplace);
  for (int tick = 0; tick < 7; ++tick) wallet_.Tick();
  EXPECT_EQ(money_, 7);
  EXPECT_EQ(wallet_.add_money_rate, 1);
  EXPECT_EQ(log_.played.size(), 7u);
}

TEST_F(WalletTest, PayInTicksBeforePayOutInTheSameStep) {
  money_ = 0;
  // Queued first but heard second: the order is fixed in Tick, not by the calls.
  wallet_.QueuePayOut(10, 10, Wallet::Pending::kReplace);
  wallet_.QueuePayIn(10, 10, Wallet::Pending::kReplace);
  wallet_.Tick();
  EXPECT_EQ(log_.played, (std::vector<std::string>{"countlife", "removelife"}));
}

// A replacing transfer takes the place of the pending rest, but that rest is not forgiven: it moves at once, so that
// a repair or an entry fee a few steps after a purchase still leaves the purchase paid in full.
TEST_F(WalletTest, AReplacingTransferSettlesThePendingRestAndAnAddingOneKeepsIt) {
  money_ = 1000;
  wallet_.QueuePayOut(500, 25, Wallet::Pending::kAdd);  // a truck bought
  wallet_.Tick();
  EXPECT_EQ(money_, 975);
  // The first purchase still owes 475 of its 500. That goes at once, 975 - 475 = 500, and 100
  // becomes the new rest.
  wallet_.QueuePayOut(100, 5, Wallet::Pending::kReplace);  // the next race's entry fee
  EXPECT_EQ(wallet_.rm_money_amt, 100);
  EXPECT_EQ(money_, 500);
  EXPECT_EQ(Saved("ld"), 500);
  EXPECT_EQ(Saved("rm_ld_amt"), 100);
  EXPECT_EQ(wallet_.ui.money_t[0]->text, "$500");
  // The sums add up, 100 + 60, but the rate becomes the newest one, 3, not 5.
  wallet_.QueuePayOut(60, 3, Wallet::Pending::kAdd);  // a part bought meanwhile
  EXPECT_EQ(wallet_.rm_money_amt, 160);
  EXPECT_EQ(wallet_.rm_money_rate, 3);

  wallet_.QueuePayIn(400, 20, Wallet::Pending::kAdd);  // a prize
  wallet_.Tick();
  // 380 of the prize is still to come and is credited on the spot.
  wallet_.QueuePayIn(300, 15, Wallet::Pending::kReplace);  // a truck sold
  EXPECT_EQ(wallet_.add_money_amt, 300);
  // Enough for the slower side: 157 left to pay at 3 a tick takes 53 ticks.
  for (int tick = 0; tick < 100; ++tick) wallet_.Tick();
  EXPECT_FALSE(wallet_.add_money || wallet_.rm_money);
  EXPECT_EQ(money_, 1000 - 500 - 100 - 60 + 400 + 300);
  EXPECT_EQ(Saved("ld"), money_);
}

TEST_F(WalletTest, ChargesBeyondTheMoneyGoBelowZero) {
  money_ = 30;
  wallet_.QueuePayOut(100, 20, Wallet::Pending::kAdd);
  for (int tick = 0; tick < 6; ++tick) wallet_.Tick();
  EXPECT_EQ(money_, -70);
  EXPECT_EQ(wallet_.ui.money_t[0]->text, "$-70");
}

TEST_F(WalletTest, MoneyStopsAtTheEndsOfItsRange) {
  money_ = INT_MAX - 5;
  // The two sums together exceed an int, so the rest is capped at INT_MAX instead of overflowing,
  // and the balance is capped in the same way.
  wallet_.QueuePayIn(INT_MAX, INT_MAX, Wallet::Pending::kAdd);
  wallet_.QueuePayIn(INT_MAX, INT_MAX, Wallet::Pending::kAdd);
  EXPECT_EQ(wallet_.add_money_amt, INT_MAX);
  wallet_.Tick();
  EXPECT_EQ(money_, INT_MAX);
  money_ = INT_MIN + 5;
  wallet_.QueuePayOut(100, 100, Wallet::Pending::kReplace);
  wallet_.Tick();
  EXPECT_EQ(money_, INT_MIN);
}

// A purchase is saved in the frame that it is made; the charge for it must be saved with it, not a tick later.
TEST_F(WalletTest, AQueuedTransferIsSavedBeforeItsFirstTickAndResumes) {
  money_ = 2000;
  wallet_.QueuePayOut(1000, 50, Wallet::Pending::kAdd);
  EXPECT_EQ(Saved("rm_ld_amt"), 1000);

  int restarted_money = 0;
  engine_.prefs.Set("ld", 2000);
  Wallet restarted(restarted_money, engine_.prefs);
  restarted.Load();
  EXPECT_TRUE(restarted.rm_money);
  EXPECT_EQ(restarted.rm_money_amt, 1000);
  EXPECT_EQ(restarted.rm_money_rate, 50);
}

TEST_F(WalletTest, AnInterruptedTransferResumesAtARateByItsRest) {
  struct Case {
    int rest;
    int rate;
  };
  // 400 and 1000 resume at a twentieth of the rest. 150 and 199 would get 7 and 9 that way, but
  // take 10.
  for (const Case& resumed : {Case{150, 10}, Case{199, 10}, Case{400, 20}, Case{1000, 50}}) {
    SCOPED_TRACE(resumed.rest);
    engine_.prefs.Set("add_ld_amt", resumed.rest);
    engine_.prefs.Set("rm_ld_amt", resumed.rest);
    int money = 0;
    Wallet wallet(money, engine_.prefs);
    wallet.Load();
    EXPECT_TRUE(wallet.add_money && wallet.rm_money);
    EXPECT_EQ(wallet.add_money_rate, resumed.rate);
    EXPECT_EQ(wallet.rm_money_rate, resumed.rate);
    EXPECT_EQ(wallet.add_money_amt, resumed.rest);
  }
}

TEST_F(WalletTest, AFreshGameStartsWithItsMoneyAndNoTransfer) {
  // With no keys saved, Load overwrites the 0 in money_ with the starting sum.
  wallet_.Load();
  EXPECT_EQ(money_, 33000);
  EXPECT_FALSE(wallet_.add_money || wallet_.rm_money);
  EXPECT_EQ(wallet_.rm_money_rate, 100);
  EXPECT_EQ(wallet_.ui.money_t[0]->text, "$33000");
}

}  // namespace
}  // namespace game
