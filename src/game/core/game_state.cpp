/*
 * Puts every shared field back to its declared initial value.
 */
#include "game/core/game_state.h"

namespace game {

void GameState::Reset() {
  continuousPaint = false;
  selectedNumber = 1;
  selectedColor = {};
  colorImage = {};
  grayImage = {};
  libraryItemName.clear();
}

}  // namespace game
