#pragma once

#include <memory>

#include "career/career.h"
#include "engine/math/random.h"
#include "engine/prefs/prefs.h"
#include "league/league.h"
#include "support/temp_dir.h"

namespace career_testing {

// Saved progress in a file of its own, with the career and a league that has nowhere to go. Restart() closes the
// file and starts again from what it holds, as a new launch would.
class Progress {
 public:
  Progress() { Restart(); }

  void Restart() {
    league.reset();
    career.reset();
    prefs.reset();
    prefs = std::make_unique<engine::Prefs>(dir_.Path() / "progress.db");
    career = std::make_unique<game::Career>(*prefs);
    league = std::make_unique<game::League>(*prefs, random, *career, game::LeagueOptions{});
  }

  testing_support::TempDir dir_;
  engine::Random random{7};
  std::unique_ptr<engine::Prefs> prefs;
  std::unique_ptr<game::Career> career;
  std::unique_ptr<game::League> league;
};

}  // namespace career_testing
