#pragma once

#include "app/scene/scene_context.h"

namespace app {

// "/Focus": the keyboard's focus over every screen and window (engine::FocusNavigator) and the
// ring it draws, "FocusRing", on a canvas above all others.
void BuildFocusLayer(const SceneContext& context);

}  // namespace app
