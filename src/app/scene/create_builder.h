#pragma once

#include "app/scene/scene_context.h"

namespace game {
class GameController;
}

namespace app {

// The pictures made from photos: the home screen's create tab (its "CreateButton" cell and the
// made pictures), the gallery picker and the edit view, joined by the create flow ("/CreateFlow")
// that the game controller's tab switch and back key reach. Built after the home screen.
void BuildCreate(const SceneContext& context, game::GameController& controller);

}  // namespace app
