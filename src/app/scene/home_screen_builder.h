#pragma once

#include "app/scene/scene_context.h"

namespace game {
class GameController;
}

namespace app {

// The home screen over the level scene: the map button and the level's progress at the top, the
// three tabs (library, own works, create) with their scrolling grids of thumbnails, the footer
// of tab buttons, the start button that builds the library, and the first run's loading picture.
// Its canvas paints no background, so the level scene drawn by the map's camera stays in sight.
//
// Names scripts rely on (docs/automation.md): "HomeScreen", "Footer", "FooterButton_0" ..
// "FooterButton_2", "LibraryGrid", "MyWorkGrid", "CreateGrid", "LibraryItem_" + item name (with
// "AdLocked", "CompleteImage", "PriceSubstrate"), "NoWork", "MapButton", "StartGameButton",
// "LoadImage", "SettingsCorner" (where the settings button goes).
void BuildHomeScreen(const SceneContext& context, game::GameController& controller);

}  // namespace app
