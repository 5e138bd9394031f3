#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_events.h"

namespace engine {

class RectTransform;

// A bar from left to right: the fill rectangle's right anchor follows the normalised value, so the
// fill stretches over that fraction of its parent. Interactable bars also set their value from a
// press or drag along their rectangle; display-only bars (interactable false) let the pointer
// through to the controls around them (a drag on a bar inside a scroll view scrolls the view).
class Slider : public Component, public PointerGate, public PointerDownHandler, public DragHandler {
 public:
  Slider() { DisableUpdates(); }

  Ref<RectTransform> fillRect;
  bool interactable = true;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 between min and max (0 when they are equal).
  float normalizedValue() const;

  bool AcceptsPointer() const override;
  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 protected:
  void OnEnable() override { UpdateFill(); }

 private:
  void Set(float v, bool notify);
  void UpdateFill();
  void SetFromPointer(Vec2 screen);

  float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
