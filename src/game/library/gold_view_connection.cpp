/*
 * Sets the wallet's two callbacks, which read and write the game controller's flag; with no
 * controller the read gives false and the write does nothing.
 */
#include "game/library/gold_view_connection.h"

#include "game/economy/gold_controller.h"
#include "game/library/game_controller.h"

namespace game {

void ConnectGoldView(GoldController& gold) {
  gold.canHideGoldView = [] {
    const GameController* game = GameController::TryInstance();
    return game && game->CanHideGoldView;
  };
  gold.setCanHideGoldView = [](bool canHide) {
    if (GameController* game = GameController::TryInstance()) game->CanHideGoldView = canHide;
  };
}

}  // namespace game
