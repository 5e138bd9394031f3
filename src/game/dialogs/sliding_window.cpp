#include "game/dialogs/sliding_window.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/dialogs/panel_slide.h"
#include "game/shell/timer.h"

namespace game {

void SlidingWindow::RememberRestPosition() {
  if (engine::GameObject* panel = substrate.get())
    startSubstratePosition = panel->transform().localPosition();
}

void SlidingWindow::SlideToRest(engine::Scene& scene, float seconds) {
  SlidePanelLocal(scene, substrate.get(), startSubstratePosition, seconds);
}

void SlidingWindow::HideBackdropAfter(engine::Component& host, float seconds,
                                      std::function<bool()> stillClosed) {
  engine::Ref<engine::GameObject> backdrop = background;
  Timer::Schedule(&host, seconds, [backdrop, stillClosed = std::move(stillClosed)] {
    if (!stillClosed()) return;
    if (engine::GameObject* b = backdrop.get()) b->SetActive(false);
  });
}

}  // namespace game
