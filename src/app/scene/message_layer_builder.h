#pragma once

#include "app/scene/scene_context.h"

namespace app {

// The layers that speak over every screen: the dialog controller with its dimming overlay and
// templates, and the toast banner on top of everything.
void BuildMessageLayer(const SceneContext& context);

}  // namespace app
