#pragma once

#include "app/scene/scene_context.h"
#include "game/board/board_column.h"
#include "game/board/board_screen.h"

namespace app {

// The board screen's components (game/board), by the names the scene builder and the script
// runner have always used for them.
using game::BoardColumn;
using game::BoardScreen;

// Builds the board screen, hidden, and the controllers it talks to (boosters, effects, and the game
// controller, given the board screen's parts).
BoardScreen& BuildBoardScreen(const SceneContext& context);

}  // namespace app
