/*
 * Keeps a value inside its limits and shows it as the fill's right anchor. Every setter and
 * pointer event ends in Set, which clamps, stores, redraws the fill and only then notifies, so a
 * listener already sees the new state.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, true);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::Set(float v, bool notify) {
  // The limits may be reversed: with min 10 and max 0, a value of 4 is kept and normalizes to 0.6.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, because a moved limit changes the fraction: 1 of 0..2 is
  // half, 1 of 0..4 a quarter.
  UpdateFill();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (max_ == min_) return 0;
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::UpdateFill() {
  RectTransform* fill = fillRect.get();
  if (!fill) return;
  fill->SetAnchors({0, 0}, {normalizedValue(), 1});
  fill->SetSizeDelta({0, 0});
  fill->SetPivot({0, 0.5f});
  fill->SetAnchoredPosition({0, 0});
}

bool Slider::AcceptsPointer() const {
  return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Slider::SetFromPointer(Vec2 screen) {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  if (r.width <= 0) return;
  float t = Clamp01((rt->ScreenToLocal(screen).x - r.x) / r.width);
  SetValue(min_ + (max_ - min_) * t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  SetFromPointer(data.position);
}
void Slider::OnDrag(const PointerEventData& data) {
  SetFromPointer(data.position);
}

}  // namespace engine
