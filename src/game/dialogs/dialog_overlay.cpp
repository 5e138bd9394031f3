/*
 * Switches an image on and off with the controller's two stack events, subscribing in Start and
 * unsubscribing in OnDestroy.
 */
#include "game/dialogs/dialog_overlay.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "game/dialogs/dialog_controller.h"

namespace game {

void DialogOverlay::Awake() {
  if (!overlay) overlay = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
}

void DialogOverlay::Start() {
  DialogController* controller = DialogController::TryInstance();
  if (!controller) return;
  // Raised again for a stacked dialog that comes back, so the image may be switched on repeatedly;
  // only an emptied stack switches it off.
  openedId_ = controller->onDialogsOpened.AddListener(*this, [this] { SetShown(true); });
  closedId_ = controller->onDialogsClosed.AddListener(*this, [this] { SetShown(false); });
}

void DialogOverlay::OnDestroy() {
  if (DialogController* controller = DialogController::TryInstance()) {
    controller->onDialogsOpened.RemoveListener(openedId_);
    controller->onDialogsClosed.RemoveListener(closedId_);
  }
}

void DialogOverlay::SetShown(bool shown) {
  if (engine::Image* image = overlay.get()) image->SetEnabled(shown);
}

}  // namespace game
