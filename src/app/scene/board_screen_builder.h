#pragma once

#include "app/scene/scene_context.h"

namespace game {
class BoardScreen;
}  // namespace game

namespace app {

// Builds the board screen (game::BoardScreen), hidden, and the controllers it talks to (boosters,
// effects, and the game controller, given the board screen's parts).
game::BoardScreen& BuildBoardScreen(const SceneContext& context);

}  // namespace app
