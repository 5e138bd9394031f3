#pragma once

#include "app/scene/scene_context.h"

namespace app {

// "Audio": the game's music and sound effects with their clips from assets/music and
// assets/sounds. Built before the screens, whose buttons play through it.
void BuildAudio(const SceneContext& context);

}  // namespace app
