/*
 * Slides a panel in over its backdrop and back to its resting place, timed by motion_.
 * RememberRestPosition has to run before the first slide in, as SlideOut returns the panel to the
 * position it stored. The moves go through Slide, and SlideOut then hides the backdrop either on
 * the tween's completion or on a timer.
 */
#include "game/dialogs/sliding_window.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "game/shell/timer.h"

namespace game {

void SlidingWindow::RememberRestPosition() {
  if (engine::GameObject* panel = substrate.get())
    startSubstratePosition = panel->transform().localPosition();
}

engine::Tween SlidingWindow::Slide(engine::Scene& scene, engine::GameObject& panel, engine::Vec3 to,
                                   bool world) {
  engine::TweenManager& tweens = engine::TweenManager::Of(scene);
  if (motion_.stopsRunningSlide) tweens.KillAll(panel);
  return world ? tweens.Move(panel, to, motion_.seconds) : tweens.MoveLocal(panel, to, motion_.seconds);
}

void SlidingWindow::SlideIn(engine::Scene& scene, engine::Vec3 localPosition) {
  if (engine::GameObject* backdrop = background.get()) backdrop->SetActive(true);
  if (engine::GameObject* panel = substrate.get()) Slide(scene, *panel, localPosition, false);
}

void SlidingWindow::SlideInOverBackdrop(engine::Scene& scene) {
  engine::GameObject* backdrop = background.get();
  if (backdrop) backdrop->SetActive(true);
  if (engine::GameObject* panel = substrate.get()) {
    // The slide is in world space, so the backdrop's own position is the target whatever the
    // panel's local offset.
    engine::Vec3 centre = backdrop ? backdrop->transform().position() : panel->transform().position();
    Slide(scene, *panel, centre, true);
  }
}

void SlidingWindow::SlideOut(engine::Component& host, std::function<bool()> stillClosed,
                             std::function<void()> hidden) {
  // The deferred step holds its own reference to the backdrop and does not capture this.
  engine::Ref<engine::GameObject> backdrop = background;
  auto hide = [backdrop, stillClosed = std::move(stillClosed), hidden = std::move(hidden)] {
    // The window opened again: the backdrop stays and hidden does not run.
    if (stillClosed && !stillClosed()) return;
    if (engine::GameObject* b = backdrop.get()) b->SetActive(false);
    if (hidden) hidden();
  };
  engine::GameObject* panel = substrate.get();
  if (motion_.hideBackdrop == SlideMotion::HideBackdrop::OnArrival) {
    if (panel) {
      Slide(host.scene(), *panel, startSubstratePosition, false).OnComplete(std::move(hide));
    } else {
      // With no tween to complete, nothing else would hide the backdrop.
      hide();
    }
    return;
  }
  if (panel) Slide(host.scene(), *panel, startSubstratePosition, false);
  // The timer waits the same seconds with or without a panel.
  Timer::Schedule(&host, motion_.seconds, std::move(hide));
}

}  // namespace game
