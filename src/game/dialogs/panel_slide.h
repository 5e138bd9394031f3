#pragma once

#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Component;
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
// Slides the panel out along x to `parkedX` and, when the slide is over, hides `backdrop` unless
// `isOpen` (the window's own flag) says it opened again meanwhile. The wait stops with `host`.
void SlidePanelOutToX(engine::Component& host, engine::GameObject* panel,
                      engine::Ref<engine::GameObject> backdrop, float parkedX, float seconds,
                      const bool& isOpen);

}  // namespace game
