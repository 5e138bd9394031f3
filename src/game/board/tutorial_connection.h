#pragma once

namespace game {

class TutorialController;

// Lets the tutorial see whether the player left the board before it opened: the tutorial sits
// below the board and asks through TutorialController::boardLeft, which this sets.
void ConnectTutorial(TutorialController& tutorial);

}  // namespace game
