#pragma once

#include "app/scene/scene_context.h"

namespace app {

// The outside services and the game parts that sit on them: the analytics services with their
// sink (analytics.jsonl in the data folder), the push client, the attribution SDK, the house
// adverts with their overlays and the AdManager ("AdManager"), the break-time notice and the
// first-run tutorial. Settings come from the "ads" and "analytics" sections.
void BuildOutsideServices(const SceneContext& context);

}  // namespace app
