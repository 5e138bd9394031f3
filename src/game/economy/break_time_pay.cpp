/*
 * Gives the notice a payer that looks up the wallet at each call and does nothing without one.
 */
#include "game/economy/break_time_pay.h"

#include "game/ads/break_time_window.h"
#include "game/economy/gold_controller.h"

namespace game {

void PayBreakTimeIntoWallet(BreakTimeWindow& window) {
  window.addGold = [](int count) {
    if (GoldController* wallet = GoldController::TryInstance()) wallet->AddGold(count);
  };
}

}  // namespace game
