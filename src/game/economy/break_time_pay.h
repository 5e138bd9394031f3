#pragma once

namespace game {

class BreakTimeWindow;

// Pays the break-time notice's gold into the live wallet: the notice (game/ads) sits below the
// wallet and pays through BreakTimeWindow::addGold, which this sets.
void PayBreakTimeIntoWallet(BreakTimeWindow& window);

}  // namespace game
