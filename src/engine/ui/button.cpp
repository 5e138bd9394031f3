/*
 * Turns pointer events into a pressed state, visual feedback and a click. A press sets pressed_,
 * and both pointer up and disabling go through Release, which clears it and restores the scale.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::ApplyTint() {
  if (feedback != Feedback::Tint) return;
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed, so a button switched off while held shows the disabled tint.
  g->tint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : Color{1, 1, 1, 1};
}

// The disabled look follows `interactable` and the groups above, which can change at any time.
void Button::Update() {
  ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
  // Ignoring a second press matters for the scale: restScale_ would otherwise be read from the
  // shrunken object and the button would stay small.
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  if (feedback == Feedback::Scale) {
    restScale_ = transform().localScale();
    transform().SetLocalScale(restScale_ * pressedScale);
  }
  ApplyTint();
}

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  if (feedback == Feedback::Scale) transform().SetLocalScale(restScale_);
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
  Release();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() {
  Release();
}

}  // namespace engine
