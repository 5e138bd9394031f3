#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_events.h"

namespace engine {

// A tappable control: onClick runs when a press that went down on it is released over it without
// a drag. While pressed it gives feedback: a tint of its target graphic (the Graphic on the same
// object unless set) or a scale of its object. A button that is not interactable (its own flag, or
// a CanvasGroup above it) still takes the press from what lies below, but ignores it.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
 public:
  enum class Feedback { None, Tint, Scale };

  bool interactable = true;
  Feedback feedback = Feedback::Tint;
  Ref<Graphic> targetGraphic;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;
  UiEvent<> onClick;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyTint();
  void Release();

  bool pressed_ = false;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace engine
