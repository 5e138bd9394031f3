#pragma once

#include "app/scene/scene_context.h"

namespace app {

class UiAssets;

// The first-run tutorial: object "TutorialController", and canvas "Tutorial" holding the
// TutorialWindow. Its dimming "Background" holds the panel "TutorialWindow" with "NextButton",
// "CloseButton", the page text "Text", the picture "Image" (pages "Page_1" to "Page_4") and the
// page markers "Markers/Marker_1" to "Marker_4". The panel rests below the screen.
void BuildTutorial(const SceneContext& context, const UiAssets& assets);

}  // namespace app
