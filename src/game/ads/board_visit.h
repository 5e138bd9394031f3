#pragma once

namespace game {

// What the adverts do when the player goes back home from the board: the break timer stops and
// the banner hides. (As a library picture opens, the game controller starts the break timer and
// asks the tutorial to open itself.)
void OnBackHomeFromBoard();

}  // namespace game
