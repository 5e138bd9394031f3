#pragma once

#include "app/scene/scene_context.h"

namespace app {

// The renovation map: the map camera "MapCamera" over the six level scenes (behind every screen's
// interface), the map window with the locked-level notice, and the MapController that ties them
// to the stored progress. Build it before the home screen, which hands the controller its map button.
void BuildMapView(const SceneContext& context);

}  // namespace app
