#pragma once

#include "career/garage.h"
#include "catalogs/vocabulary.h"
#include "controller/wallet.h"

namespace content {

using namespace game;

// The garage's screen, under its UI root: the category buttons down the left, the part panel over the carousel, the
// setup panel's two halves, the repair panel and the way back to the farm and the season. It hands the garage its
// references, and the wallet the garage's money label.
void BuildGarageScreen(Engine& engine, Object& root, Garage::Ui& ui, Wallet::Ui& wallet);

}  // namespace content
