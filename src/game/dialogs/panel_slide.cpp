/*
 * Moves a panel by tween, each function building on the one before: SlidePanelOutToX adds a
 * delayed hiding of the backdrop to SlidePanelToX, which keeps y and z and calls SlidePanelLocal.
 */
#include "game/dialogs/panel_slide.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "game/shell/timer.h"

namespace game {

void SlidePanelLocal(engine::Scene& scene, engine::GameObject* panel, engine::Vec3 localPosition,
                     float seconds) {
  if (!panel) return;
  engine::TweenManager& tweens = engine::TweenManager::Of(scene);
  tweens.KillAll(*panel);
  tweens.MoveLocal(*panel, localPosition, seconds);
}

void SlidePanelToX(engine::Scene& scene, engine::GameObject* panel, float x, float seconds) {
  if (!panel) return;
  // From (1200, 40, 0) with x = 0 the target is (0, 40, 0).
  engine::Vec3 to = panel->transform().localPosition();
  to.x = x;
  SlidePanelLocal(scene, panel, to, seconds);
}

void SlidePanelOutToX(engine::Component& host, engine::GameObject* panel,
                      engine::Ref<engine::GameObject> backdrop, float parkedX, float seconds,
                      const bool& isOpen) {
  SlidePanelToX(host.scene(), panel, parkedX, seconds);
  // isOpen is held by reference and read when the timer fires, so it has to live as long as host.
  Timer::Schedule(&host, seconds, [backdrop, &isOpen] {
    if (isOpen) return;
    if (engine::GameObject* root = backdrop.get()) root->SetActive(false);
  });
}

}  // namespace game
