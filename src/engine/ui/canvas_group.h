#pragma once

#include "engine/core/component.h"
#include "engine/core/fadeable.h"

namespace engine {

// Settings for an interface object and everything below it: alpha multiplies the drawing of all of
// them; interactable false makes their controls ignore presses; blocksRaycasts false lets the
// pointer pass through them as if they were not there.
class CanvasGroup : public Component, public Fadeable {
 public:
  CanvasGroup() { DisableUpdates(); }

  float groupAlpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  float alpha() const override { return groupAlpha; }
  void SetAlpha(float a) override { groupAlpha = a; }

  // False when this object or an ancestor carries an enabled group that is not interactable.
  static bool AllowsInteraction(const class GameObject& object);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
