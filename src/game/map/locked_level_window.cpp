/*
 * Slides a notice in over the map and out again, keeping isOpen_, the window stack and the panel
 * in step. OpenWindow pushes the notice on the stack, and the close button, the back key and the
 * finish button all end in HideWindow, which removes it. The root object stays active until the
 * slide out is over.
 */
#include "game/map/locked_level_window.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/dialogs/panel_slide.h"
#include "game/dialogs/window_stack.h"
#include "game/map/map_controller.h"
#include "game/shell/timer.h"

namespace game {

void LockedLevelWindow::Start() {
  if (engine::Button* close = closeButton.get()) close->onClick.AddListener(*this, [this] { HideWindow(); });
  if (engine::Button* finish = finishPictureButton.get())
    finish->onClick.AddListener(*this, [this] { ClickFinishPicture(); });
}

std::string LockedLevelWindow::Description(const std::string& nameTryOpenLevel,
                                           const std::string& nameCurrentLevel, int countLeft) {
  return "To unlock " + nameTryOpenLevel + " level you should finish all pictures from " + nameCurrentLevel +
         " level (" + std::to_string(countLeft) + " left)";
}

void LockedLevelWindow::OpenWindow(const std::string& nameTryOpenLevel, const std::string& nameCurrentLevel,
                                   int countLeft) {
  engine::GameObject* root = background.get();
  // Leaves before any state changes, so a scene without the root never has an open notice on the
  // stack.
  if (!root) {
    engine::Log::Error("LockedLevelWindow: no window in the scene");
    return;
  }
  if (engine::Text* text = descriptionText.get())
    text->text = Description(nameTryOpenLevel, nameCurrentLevel, countLeft);
  isOpen_ = true;
  root->SetActive(true);
  SlidePanelToX(scene(), substrate.get(), 0, SLIDE_SECONDS);
  // Over the map window: the back key closes the notice first.
  WindowStack::Of(scene()).Push(*this, [this] { HideWindow(); });
}

void LockedLevelWindow::ClickFinishPicture() {
  // Ignores a second tap while the panel slides out: HideWindow has already cleared isOpen_, but
  // the button is still on screen.
  if (!isOpen_) return;
  if (onFinishPicture) onFinishPicture();
  if (MapController* map = MapController::Instance()) {
    map->OpenCurrentLevel();
    if (map->gameLink.openRandomLevel) {
      map->gameLink.openRandomLevel();
    } else {
      engine::Log::Info("LockedLevelWindow: GameController.OpenRandomLevel not built yet");
    }
  }
  HideWindow();
}

void LockedLevelWindow::HideWindow() {
  // Cleared at once, not after the slide, so that the timer below can tell a closed notice from
  // one opened again.
  isOpen_ = false;
  WindowStack::Of(scene()).Remove(*this);
  SlidePanelToX(scene(), substrate.get(), PARKED_X, SLIDE_SECONDS);
  Timer::Schedule(this, SLIDE_SECONDS, [this] {
    // If the notice was reopened within SLIDE_SECONDS, this late call must not switch off the root
    // that is in use again.
    if (isOpen_) return;
    if (engine::GameObject* root = background.get()) root->SetActive(false);
  });
}

}  // namespace game
