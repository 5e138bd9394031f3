/*
 * Runs one dialog from showing to destruction: Show activates the object and starts its show
 * animation, Update closes it on the back key, and Close ends it. isShowing guards that path,
 * since Update and Close do nothing without it. Close raises onDialogClosed at once, while
 * DoClose, run directly or by a timer after the hide clip, destroys the object and raises
 * onDialogCompleteClosed.
 */
#include "game/dialogs/dialog.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/dialogs/dialog_controller.h"
#include "game/shell/sound.h"
#include "game/shell/timer.h"

namespace game {

void Dialog::Awake() {
  if (!anim) anim = engine::Ref<WindowAnimator>(gameObject().GetComponent<WindowAnimator>());
}

void Dialog::Start() {
  completeClosedId_ = onDialogCompleteClosed.AddListener([this] { OnDialogCompleteClosed(); });
}

void Dialog::OnDialogCompleteClosed() {
  onDialogCompleteClosed.RemoveListener(completeClosedId_);
}

// Without a controller, or with no current dialog, this one counts as on top, so the back key
// still reaches it.
bool Dialog::OnTop() const {
  // With dialogs shown over each other one back press closes only the top one.
  DialogController* controller = DialogController::TryInstance();
  return !controller || !controller->current || controller->current.get() == this;
}

void Dialog::Update() {
  if (!enableEscape || !isShowing || !OnTop()) return;
  if (auto* input = scene().GetService<engine::Input>(); input && input->BackPressedThisFrame()) Close();
}

bool Dialog::IsIdle() const {
  WindowAnimator* a = anim.get();
  return a && a->IsInState(WindowAnimator::IDLE);
}

void Dialog::Show() {
  gameObject().SetActive(true);
  if (!anim || IsIdle()) {
    // A dialog without an animator still counts as shown, so that it can be closed.
    isShowing = true;
    if (WindowAnimator* a = anim.get()) a->SetTrigger(WindowAnimator::SHOW_PARAMETER);
    if (onDialogOpened.listenerCount() > 0) onDialogOpened.Invoke(*this);
  }
  if (!enableAd) return;
  if (DialogController* controller = DialogController::TryInstance();
      controller && controller->requestInterstitial)
    Timer::Schedule(this, AD_DELAY, controller->requestInterstitial);
}

void Dialog::Close() {
  // A second Close while the hide clip plays stops here, so the dialog is destroyed and reported
  // closed once.
  if (!isShowing) return;
  isShowing = false;
  // IsIdle is false without an animator, so anim is set where it is dereferenced below.
  if (IsIdle() && hidingAnimation) {
    anim->SetTrigger(WindowAnimator::HIDE_PARAMETER);
    Timer::Schedule(this, hidingAnimation->length, [this] { DoClose(); });
  } else {
    DoClose();
  }
  // The hide clip may still be playing: DialogController already drops the dialog and shows the
  // one beneath.
  if (onDialogClosed.listenerCount() > 0) onDialogClosed.Invoke(*this);
}

void Dialog::DoClose() {
  scene().Destroy(gameObject());
  onDialogCompleteClosed.Invoke();
}

void Dialog::Hide() {
  gameObject().SetActive(false);
  isShowing = false;
}

void Dialog::PlayButton() {
  if (Sound* sound = Sound::TryInstance()) sound->PlayButton(Sound::Button::Default);
}

}  // namespace game
