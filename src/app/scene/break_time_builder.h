#pragma once

#include "app/scene/scene_context.h"

namespace app {

class UiAssets;

// The break-time notice: canvas "BreakTime" holding the BreakTimeWindow; its dimming "Background"
// holds the panel "BreakTimeWindow" (countdown in "BreakTimeWindow/TimerText"), which rests above
// the screen and slides to the middle.
void BuildBreakTimeWindow(const SceneContext& context, const UiAssets& assets);

}  // namespace app
