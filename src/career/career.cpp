#include "career/career.h"

#include "career/saved_keys.h"

namespace game {

Career::Career(engine::Prefs& prefs)
    : total_points(keys::Read(prefs, keys::Points())),
      my_card(keys::Read(prefs, keys::MyCard())),
      my_rank_level(keys::Read(prefs, keys::MyRankLevel())),
      do_next_card(keys::Read(prefs, keys::CardUnpaid()) == 1 && keys::Read(prefs, keys::MyCard()) != kNoCard),
      prefs_(prefs) {}

void Career::AddPoints(int a) {
  total_points += a;
  keys::Write(prefs_, keys::Points(), total_points);
  EarnCard();
  RaiseLevel();
}

// At most one card a call.
void Career::EarnCard() {
  const int next = my_card + 1;
  if (next >= static_cast<int>(card_points.size()) || total_points < card_points[next]) return;
  my_card = next;
  do_next_card = true;
  keys::Write(prefs_, keys::MyCard(), my_card);
  keys::Write(prefs_, keys::CardUnpaid(), 1);
}

// At most one level a call, and only past the threshold.
void Career::RaiseLevel() {
  const int next = my_rank_level + 1;
  if (next >= static_cast<int>(rank_points.size()) || total_points <= rank_points[next]) return;
  my_rank_level = next;
  keys::Write(prefs_, keys::MyRankLevel(), my_rank_level);
}

std::optional<Career::CardBonus> Career::TakeCardBonus() {
  if (!do_next_card) return std::nullopt;
  do_next_card = false;
  keys::Write(prefs_, keys::CardUnpaid(), 0);
  return CardBonus{my_card, card_bonus[my_card]};
}

}  // namespace game
