#pragma once

#include "app/scene/scene_context.h"

namespace app {

// The on-screen log (canvas "DebugConsole", hidden until a line arrives); it takes lines only when
// the settings ask for it (debug.console).
void BuildDebugConsole(const SceneContext& context);

}  // namespace app
