#pragma once

#include "app/scene/scene_context.h"

namespace app {

// The screen shown until the home screen exists: the title, a line about the game and a start
// button that answers with a short message. Object names scripts rely on: "FirstScreen",
// "Title", "Subtitle", "StartButton" (its label "StartButton/Label"), "StartMessage".
void BuildFirstScreen(const SceneContext& context);

inline constexpr const char* START_MESSAGE_TEXT = "Let's colour!";

}  // namespace app
