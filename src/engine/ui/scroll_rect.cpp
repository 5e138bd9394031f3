/*
 * Moves a content rectangle behind a view in response to drags, the wheel, inertia and elastic
 * return. UpdateBounds expresses both rectangles in the view's local space, and the offset and
 * normalized-position calculations read those stored bounds, so it has to run after anything
 * moves. Drag and wheel handlers set the position at once; LateUpdate handles motion after
 * release, measures drag velocity and reports changes. An axis that is switched off is held in
 * SetContentPosition.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/rect_bounds.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

float& Axis(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

// Moves current towards target like a critically damped spring, keeping its speed in velocity
// between calls. The decay polynomial approximates exp(-x). From 100 to 0 at rest, with smoothTime
// 0.1 and dt 0.016, x is 0.32 and decay about 0.726, giving about 95.9.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float goal = target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the goal.
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    velocity = dt > 0 ? (output - goal) / dt : 0;
  }
  return output;
}

// Turns a pull past the edge into a smaller visible stretch that approaches viewSize without
// reaching it. A pull of 100 in a view of 500 gives (1 - 1 / 1.11) * 500, about 49.5; the sign
// follows the pull.
float ScrollRect::RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretch < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = ViewRect();
  RectTransform* c = content.get();
  if (!view || !c) return;
  Rect vr = view->rect();
  viewBounds_ = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
  // Goes from content space through world space into view space, so scaled or rotated content is
  // measured by its bounding box in the view.
  Affine toView = view->transform().WorldMatrix().Inverse() * c->transform().WorldMatrix();
  Rect cr = TransformRect(toView, c->rect());
  Vec2 size{cr.width, cr.height};
  Vec2 centre = cr.center();
  // Content smaller than the view counts as view-sized, pinned at its pivot's side.
  Vec2 excess = viewBounds_.size() - size;
  Vec2 pivot = c->pivot();
  // A view from -50 to 50 with content 40 high, pivot y 1 and its top at 50 has centre 30 and
  // excess 60. The centre moves to 30 - 60 * 0.5 = 0, so the top edge stays at 50 and the extra
  // height goes below.
  if (excess.x > 0) {
    centre.x -= excess.x * (pivot.x - 0.5f);
    size.x = viewBounds_.size().x;
  }
  if (excess.y > 0) {
    centre.y -= excess.y * (pivot.y - 0.5f);
    size.y = viewBounds_.size().y;
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes a gap between content and view after moving by delta, or zero
// when there is none. With a view from 0 to 100 and content from 10 to 310, minOffset is -10,
// which moves the content back to the view's left edge. Gaps up to 0.001 are ignored as rounding
// noise.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
  if (horizontal) {
    float minOffset = viewBounds_.min.x - min.x, maxOffset = viewBounds_.max.x - max.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = viewBounds_.min.y - min.y, maxOffset = viewBounds_.max.y - max.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  c->SetAnchoredPosition(position);
  // Refreshes the bounds so that later calculations in the same frame see the new position.
  UpdateBounds();
}

Vec2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float contentSize = Axis(contentBounds_.size(), axis), viewSize = Axis(viewBounds_.size(), axis);
    float viewMin = Axis(viewBounds_.min, axis), contentMin = Axis(contentBounds_.min, axis);
    // Content that fits has no scroll range to divide by, so the result is just one end or the
    // other. Otherwise it is the hidden part below the view's low edge over all that is hidden: 50
    // of 200 gives 0.25.
    if (contentSize <= viewSize)
      Axis(out, axis) = viewMin > contentMin ? 1.0f : 0.0f;
    else
      Axis(out, axis) = (viewMin - contentMin) / (contentSize - viewSize);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(0, p.x);
  SetNormalizedAxis(1, p.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
  // Inverts normalizedPosition: with 200 hidden and value 0.25, the content's low edge belongs 50
  // below the view's. The value is not clamped, so one outside 0..1 places the content past an
  // edge.
  float contentMinTarget = Axis(viewBounds_.min, axis) - value * hidden;
  Vec2 position = c->anchoredPosition();
  float target = Axis(position, axis) + contentMinTarget - Axis(contentBounds_.min, axis);
  // Tiny differences are ignored, which also leaves the current velocity alone; a real move stops
  // inertia on this axis.
  if (std::abs(Axis(position, axis) - target) > 0.01f) {
    Axis(position, axis) = target;
    c->SetAnchoredPosition(position);
    Axis(velocity_, axis) = 0;
    UpdateBounds();
  }
}

// Fails only when there is no view. The point may lie outside the view's rectangle, so a drag goes
// on when the pointer leaves it.
bool ScrollRect::PointerInView(Vec2 screen, Vec2& local) const {
  RectTransform* view = ViewRect();
  if (!view) return false;
  local = view->ScreenToLocal(screen);
  return true;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  UpdateBounds();
  if (!PointerInView(data.position, pointerStart_)) return;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
  onBeginDrag.Invoke(data);
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  RectTransform* c = content.get();
  if (!dragging_ || !c) return;
  Vec2 cursor;
  if (!PointerInView(data.position, cursor)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than the last frame, so edge resistance applied in
  // one frame does not add up in the next.
  Vec2 position = contentStart_ + (cursor - pointerStart_);
  Vec2 offset = CalculateOffset(position - c->anchoredPosition());
  // The full correction first puts the content on the edge; Elastic then gives back the damped
  // stretch. Pulled 100 too far in a view of 500, the content ends about 49.5 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentPosition(position);
  onDrag.Invoke(data);
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke(data);
}

void ScrollRect::OnScroll(const PointerEventData& data) {
  RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  UpdateBounds();
  // A step away from the user shows what lies above (or to the left).
  float step = data.scrollDelta * scrollSensitivity;
  // The wheel moves the vertical axis whenever that is enabled, and the horizontal one only when
  // it is the sole axis.
  Vec2 delta{horizontal && !vertical ? step : 0.0f, vertical ? -step : 0.0f};
  Vec2 position = c->anchoredPosition() + delta;
  // Elastic content may pass the edge here and is brought back by LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
  SetContentPosition(position);
}

// Drops a running drag, so the remaining drag calls return early and onEndDrag is not invoked for
// it.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  float dt = scene().time().deltaTime();
  Vec2 offset = CalculateOffset({});
  // With time stopped nothing moves and no velocity is computed, which also avoids dividing by
  // zero; changes made elsewhere are still reported below.
  if (dt > 0) {
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 position = c->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& v = Axis(velocity_, axis);
        // The elastic return takes precedence over inertia on an axis that is out of bounds, and
        // starts from the velocity the content already has.
        if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
          float current = Axis(position, axis);
          Axis(position, axis) = SmoothDamp(current, current + Axis(offset, axis), v, elasticity, dt);
          if (std::abs(v) < 1) v = 0;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of the frame rate: a rate of 0.5
          // halves the speed each second.
          v *= std::pow(decelerationRate, dt);
          // Speeds below 1 unit per second are cut to zero, as the decay alone would only approach
          // it.
          if (std::abs(v) < 1) v = 0;
          Axis(position, axis) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - c->anchoredPosition());
      SetContentPosition(position);
    }
    if (dragging_ && inertia && hasPrev_) {
      Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
      // Blends in the measured speed gradually, about 16% at dt 0.016 and all of it from dt 0.1,
      // so one uneven frame before release does not set the whole throw.
      velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
  }
  Vec2 position = c->anchoredPosition();
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      position != prevPosition_) {
    // The first pass only records the state, as there is nothing to compare it with.
    bool first = !hasPrev_;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = position;
    hasPrev_ = true;
    // The new state is stored before listeners run, so if one moves the content, the next
    // LateUpdate sees that as another change.
    if (!first) onValueChanged.Invoke(normalizedPosition());
  }
}

}  // namespace engine
