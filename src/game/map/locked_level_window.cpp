/*
 * Runs the notice shown for a locked level, from sliding it in to sliding it out. OpenWindow fills
 * the text, marks the notice open and registers it for the back key; HideWindow undoes this and
 * parks the panel off to the side. ClickFinishPicture hands over to the game through the map
 * controller's links and then hides the notice.
 */
#include "game/map/locked_level_window.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/dialogs/panel_slide.h"
#include "game/dialogs/window_stack.h"
#include "game/map/level_names.h"
#include "game/map/map_controller.h"

namespace game {

void LockedLevelWindow::Start() {
  if (engine::Button* close = closeButton.get()) close->onClick.AddListener(*this, [this] { HideWindow(); });
  if (engine::Button* finish = finishPictureButton.get())
    finish->onClick.AddListener(*this, [this] { ClickFinishPicture(); });
}

engine::Message LockedLevelWindow::Description(const std::string& nameTryOpenLevel,
                                               const std::string& nameCurrentLevel, int countLeft) {
  // Both forms share one English text, but a translation may need different ones, so Count still
  // gets the number. The arguments fill {0}, {1} and {2} in the order they are added.
  return engine::MsgN("To unlock {0} level you should finish all pictures from {1} level ({2} left)",
                      "To unlock {0} level you should finish all pictures from {1} level ({2} left)")
      .Count(countLeft)
      .Arg(LevelKeyTextFor(nameTryOpenLevel))
      .Arg(LevelKeyTextFor(nameCurrentLevel))
      .Arg(countLeft);
}

void LockedLevelWindow::OpenWindow(const std::string& nameTryOpenLevel, const std::string& nameCurrentLevel,
                                   int countLeft) {
  engine::GameObject* root = background.get();
  // Returning before isOpen_ is set keeps a notice without a window from counting as open or
  // taking the back key.
  if (!root) {
    engine::Log::Error("LockedLevelWindow: no window in the scene");
    return;
  }
  if (engine::Text* text = descriptionText.get())
    text->message = Description(nameTryOpenLevel, nameCurrentLevel, countLeft);
  isOpen_ = true;
  root->SetActive(true);
  SlidePanelToX(scene(), substrate.get(), 0, SLIDE_SECONDS);
  // Over the map window: the back key closes the notice first.
  WindowStack::Of(scene()).Push(*this, [this] { HideWindow(); });
}

void LockedLevelWindow::ClickFinishPicture() {
  // HideWindow clears the flag before the panel has slid away, so a second click during the slide
  // does nothing.
  if (!isOpen_) return;
  if (onFinishPicture) onFinishPicture();
  if (MapController* map = MapController::Instance()) {
    map->OpenCurrentLevel();
    if (map->gameLink.openRandomLevel) {
      map->gameLink.openRandomLevel();
    } else {
      engine::Log::Info("LockedLevelWindow: no game is linked to the map, so no picture opens");
    }
  }
  HideWindow();
}

void LockedLevelWindow::HideWindow() {
  isOpen_ = false;
  WindowStack::Of(scene()).Remove(*this);
  SlidePanelOutToX(*this, substrate.get(), background, PARKED_X, SLIDE_SECONDS, isOpen_);
}

}  // namespace game
