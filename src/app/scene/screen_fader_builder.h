#pragma once

#include "app/scene/scene_context.h"

namespace app {

// The screen fader: a full-screen cover above every other canvas, and the start-up report's
// address from the settings ("report.url").
void BuildScreenFader(const SceneContext& context);

}  // namespace app
