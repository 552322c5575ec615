#pragma once

#include <vector>

#include "catalogs/vocabulary.h"

namespace game {

// The player's money and its two transfers. Money never changes in one jump: a credit or a charge is queued, and the
// controller step moves it a fixed amount a physics step, with a coin sound, while every money label counts along.
class Wallet {
 public:
  // What the scene gives the wallet.
  struct Ui {
    std::vector<Handle<Label>> money_t;  // one money label per screen
    Handle<AudioSource> money_audio;     // the coin sounds' source
    Clip money_add_audio;                // a pay-in tick
    Clip money_rm_audio;                 // a pay-out tick
  };

  // Whether a queued amount joins the one still pending or takes its place. A replacing one first moves the pending
  // rest in one go, so that nothing queued is ever dropped.
  enum class Pending { kAdd, kReplace };

  // `money` is the host's own field, so that the trucks read the same number.
  Wallet(int& money, Prefs& prefs) : money_(money), prefs_(prefs) {}

  Ui ui;
  static constexpr float audio_vol = 0.5f;  // the tick sounds' volume

  bool add_money = false;
  int add_money_amt = 0;
  int add_money_rate = 0;  // $ a physics step
  bool rm_money = false;
  int rm_money_amt = 0;
  int rm_money_rate = 100;  // $ a physics step

  // Reads the money and resumes a transfer that a closed game interrupted.
  void Load();
  // Draws the money on every label.
  void SetMoney();
  // One tick of each active transfer, pay-in first; once a physics step.
  void Tick();
  void AddMoney();  // one pay-in tick
  void RmMoney();   // one pay-out tick

  // Queues a credit or a charge of `amount` at `rate` a step. The rest is saved at once, so that a game closed before
  // the first tick still pays for what it bought in the same frame.
  void QueuePayIn(int amount, int rate, Pending pending);
  void QueuePayOut(int amount, int rate, Pending pending);

 private:
  struct Transfer;
  Transfer PayIn();
  Transfer PayOut();
  void TickOne(const Transfer& transfer, int sign);
  void Queue(const Transfer& transfer, int amount, int rate, Pending pending, int sign);

  int& money_;
  Prefs& prefs_;
};

}  // namespace game
