#pragma once

#include "app/scene/scene_context.h"

namespace app {

// Builds the game's one scene: the shell objects that carry the configuration, then the screens.
void BuildScene(const SceneContext& context);

}  // namespace app
