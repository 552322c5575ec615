#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/fwd.h"

namespace game {

// The player's career: points that every season race adds for good, the three cards that they earn, each with a money
// bonus, and the seven rank levels. Loaded from the saved progress, and saved at every change.
class Career {
 public:
  static constexpr std::array<int, 3> card_points = {500, 5000, 50000};    // career points for cards 0, 1, 2
  static constexpr std::array<int, 3> card_bonus = {10000, 25000, 75000};  // dollars
  static constexpr std::array<std::string_view, 3> card_string = {"rookie", "pro", "legend"};
  static constexpr std::array<std::string_view, 3> card_texture = {"rookie_card", "pro_card", "legend_card"};
  // Level k of 1..6 is reached past rank_points[k]; entry 0 is no threshold.
  static constexpr std::array<int, 7> rank_points = {20, 50, 100, 250, 500, 2500, 5000};
  static constexpr std::array<std::string_view, 7> rank_names = {"noob", "rookie",   "novice", "amateur",
                                                                 "pro",  "verteran", "legend"};
  static constexpr int kNoCard = -1;

  // Loads the saved career.
  explicit Career(engine::Prefs& prefs);
  // Reads the saved career again, as a start-up does.
  void Load();

  // The player's points in one season race.
  void AddPoints(int a);

  // The card that was earned and not yet paid for, with its bonus to pay now; at most once for each card, however
  // often the game is restarted before the farm shows it. The caller queues the bonus in the same frame, so that the
  // pay-in and the paid card are saved together.
  struct CardBonus {
    int card = kNoCard;
    int bonus = 0;
  };
  std::optional<CardBonus> TakeCardBonus();

  int total_points = 0;
  int my_card = kNoCard;      // the highest card earned
  int my_rank_level = 0;      // index into rank_names
  bool do_next_card = false;  // a card was earned and its bonus is still to pay

 private:
  void EarnCard();
  void RaiseLevel();

  engine::Prefs& prefs_;
};

}  // namespace game
