/*
 * Installs a callback that looks the board up at each call and is false while none exists.
 */
#include "game/board/tutorial_connection.h"

#include "game/board/board.h"
#include "game/tutorial/tutorial_controller.h"

namespace game {

void ConnectTutorial(TutorialController& tutorial) {
  tutorial.boardLeft = [] {
    const Board* board = Board::TryInstance();
    return board && !board->loaded();
  };
}

}  // namespace game
