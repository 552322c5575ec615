#include "controller/wallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "controller/saved_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/label.h"

namespace game {

namespace {

constexpr int kSlowResumeBelow = 200;  // $: a smaller interrupted rest resumes at the slow rate
constexpr int kSlowResumeRate = 10;    // $ a step
constexpr int kResumeSteps = 20;       // a larger rest resumes so that it moves in about this many steps

// Money is an int; whatever is queued, it stops at the ends of the range instead of wrapping round.
int SaturatingAdd(int a, int b) {
  const int64_t sum = int64_t{a} + b;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int ResumeRate(int rest) {
  return rest < kSlowResumeBelow ? kSlowResumeRate : rest / kResumeSteps;
}

}  // namespace

// One transfer's fields and the key that keeps its rest.
struct Wallet::Transfer {
  bool& active;
  int& amt;
  int& rate;
  saved::IntKey rest_key;
  const Clip& clip;
};

Wallet::Transfer Wallet::PayIn() {
  return {add_money, add_money_amt, add_money_rate, saved::PayInRest(), ui.money_add_audio};
}

Wallet::Transfer Wallet::PayOut() {
  return {rm_money, rm_money_amt, rm_money_rate, saved::PayOutRest(), ui.money_rm_audio};
}

void Wallet::Load() {
  money_ = saved::Money().Read(prefs_);
  SetMoney();
  for (const Transfer& transfer : {PayIn(), PayOut()}) {
    const int rest = transfer.rest_key.Read(prefs_);
    if (rest <= 0) continue;
    transfer.active = true;
    transfer.rate = ResumeRate(rest);
    transfer.amt = rest;
  }
}

void Wallet::SetMoney() {
  const std::string text = "$" + std::to_string(money_);
  for (const Handle<Label>& label : ui.money_t) {
    if (label) label->text = text;
  }
}

void Wallet::Tick() {
  if (add_money) AddMoney();
  if (rm_money) RmMoney();
}

void Wallet::AddMoney() {
  TickOne(PayIn(), 1);
}

void Wallet::RmMoney() {
  TickOne(PayOut(), -1);
}

void Wallet::TickOne(const Transfer& transfer, int sign) {
  if (transfer.rate <= 0) transfer.rate = 1;
  const int rate = transfer.rate;
  if (transfer.amt < rate) {
    // The last of it goes silently, and the rest key is not written.
    money_ = SaturatingAdd(money_, sign * transfer.amt);
    transfer.amt = 0;
    transfer.active = false;
  } else {
    transfer.amt -= rate;
    money_ = SaturatingAdd(money_, sign * rate);
    transfer.rest_key.Write(prefs_, transfer.amt);
    if (ui.money_audio) {
      ui.money_audio->volume = audio_vol;
      ui.money_audio->PlayOneShot(transfer.clip);
    }
  }
  saved::Money().Write(prefs_, money_);
  SetMoney();
  if (transfer.amt == 0) transfer.rest_key.Delete(prefs_);
}

void Wallet::QueuePayIn(int amount, int rate, Pending pending) {
  Queue(PayIn(), amount, rate, pending, 1);
}

void Wallet::QueuePayOut(int amount, int rate, Pending pending) {
  Queue(PayOut(), amount, rate, pending, -1);
}

void Wallet::Queue(const Transfer& transfer, int amount, int rate, Pending pending, int sign) {
  if (pending == Pending::kReplace && transfer.active && transfer.amt > 0) {
    // What is still to move of an earlier payment is not forgiven: it moves at once, so that the new one can take its
    // place and the money still ends at the sum of every price and credit. The rest key follows in the same frame.
    money_ = SaturatingAdd(money_, sign * transfer.amt);
    transfer.amt = 0;
    saved::Money().Write(prefs_, money_);
    SetMoney();
  }
  transfer.active = true;
  amount = std::max(amount, 0);
  transfer.amt = pending == Pending::kAdd ? SaturatingAdd(transfer.amt, amount) : amount;
  transfer.rate = rate;
  transfer.rest_key.Write(prefs_, transfer.amt);
}

}  // namespace game
