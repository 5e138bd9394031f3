#pragma once

#include "app/scene/scene_context.h"

namespace app {

// The testers' hidden cheat panel (canvas "Cheat"), only when the settings ask for it
// (debug.cheats): an invisible strip at the top centre of the screen opens it after five taps.
void BuildCheatPanel(const SceneContext& context);

}  // namespace app
