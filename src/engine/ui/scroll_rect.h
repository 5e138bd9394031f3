#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_events.h"

namespace engine {

class RectTransform;

// A view that moves its content under the finger (or the wheel) inside a viewport.
//
// Positions are the content's anchoredPosition, in the viewport's local units (canvas units).
//   drag       the content follows the pointer; past the content's edges an elastic view gives way
//              less and less (rubber band)
//   release    with inertia the content keeps the drag's velocity (units per second) and slows by
//              decelerationRate per second; an elastic view springs back inside its bounds over
//              about `elasticity` seconds; a clamped view never leaves them
//   normalizedPosition  0..1 per axis: x 0 shows the content's left edge, y 0 its bottom edge
// onValueChanged is raised in every frame the position or the bounds changed. Components that page
// or snap the view hear onBeginDrag / onDrag / onEndDrag, or derive and override the handlers.
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  // None: this object's rectangle is the viewport.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float scrollSensitivity = 40;

  UiEvent<Vec2> onValueChanged;
  UiEvent<const PointerEventData&> onBeginDrag;
  UiEvent<const PointerEventData&> onDrag;
  UiEvent<const PointerEventData&> onEndDrag;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

  // Critically damped approach of `current` to `target` (the elastic spring back).
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
  // How far an elastic view gives way when pulled `overStretch` past its edge.
  static float RubberDelta(float overStretch, float viewSize);

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  RectTransform* ViewRect() const;
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 position);
  void SetNormalizedAxis(int axis, float value);
  bool PointerInView(Vec2 screen, Vec2& local) const;

  Bounds viewBounds_, contentBounds_;
  Bounds prevViewBounds_, prevContentBounds_;
  Vec2 prevPosition_;
  Vec2 velocity_;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  bool dragging_ = false;
  bool hasPrev_ = false;
};

}  // namespace engine
