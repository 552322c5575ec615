#include "career/career.h"

#include "controller/saved_keys.h"

namespace game {

Career::Career(engine::Prefs& prefs) : prefs_(prefs) {
  Load();
}

void Career::Load() {
  total_points = saved::CareerPoints().Read(prefs_);
  my_card = saved::MyCard().Read(prefs_);
  my_rank_level = saved::MyRankLevel().Read(prefs_);
  // Owed only for a card that was earned.
  do_next_card = saved::CardUnpaid().Read(prefs_) == 1 && my_card != kNoCard;
}

void Career::AddPoints(int a) {
  total_points += a;
  saved::CareerPoints().Write(prefs_, total_points);
  EarnCard();
  RaiseLevel();
}

// At most one card a call.
void Career::EarnCard() {
  const int next = my_card + 1;
  if (next >= static_cast<int>(card_points.size()) || total_points < card_points[next]) return;
  my_card = next;
  do_next_card = true;
  saved::MyCard().Write(prefs_, my_card);
  saved::CardUnpaid().Write(prefs_, 1);
}

// At most one level a call, and only past the threshold.
void Career::RaiseLevel() {
  const int next = my_rank_level + 1;
  if (next >= static_cast<int>(rank_points.size()) || total_points <= rank_points[next]) return;
  my_rank_level = next;
  saved::MyRankLevel().Write(prefs_, my_rank_level);
}

std::optional<Career::CardBonus> Career::TakeCardBonus() {
  if (!do_next_card) return std::nullopt;
  do_next_card = false;
  saved::CardUnpaid().Write(prefs_, 0);
  return CardBonus{my_card, card_bonus[my_card]};
}

}  // namespace game
