#pragma once

#include "app/scene/scene_context.h"

namespace engine {
class GameObject;
}

namespace app {

// The pictures made from photos: the create tab's list, the gallery picker and the edit view,
// joined by the create flow ("/CreateFlow"). `home` is the screen the tab goes back to.
void BuildCreate(const SceneContext& context, engine::GameObject* home);

}  // namespace app
