#pragma once

#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// Slides a window's panel to `localPosition`, first stopping any slide it is in, so a window closed
// halfway through opening turns back from where it is. Nothing happens without a panel.
void SlidePanelLocal(engine::Scene& scene, engine::GameObject* panel, engine::Vec3 localPosition,
                     float seconds);
// The same, moving only along x.
void SlidePanelToX(engine::Scene& scene, engine::GameObject* panel, float x, float seconds);

}  // namespace game
