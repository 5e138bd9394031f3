#pragma once

namespace game {

class GoldController;

// Lets the wallet read and set GameController::CanHideGoldView (true while the board screen is
// shown): the wallet sits below the game controller and asks through the two callbacks of
// GoldController that this sets. They look the controller up when called.
void ConnectGoldView(GoldController& gold);

}  // namespace game
