/*
 * Derives an object's rectangle from its parent's stored one and keeps the transform's
 * localPosition in step with the anchors. Plain setters only store values; Recalculate applies
 * them, and it must run on parents before children because it reads the parent's last result.
 * Screen queries then carry the stored rectangle through the world matrix and the canvas, and clip
 * it by masks where asked.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/rect_bounds.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"

namespace engine {

void RectTransform::Awake() {
  Recalculate();
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

// Without a parent, or with one that has no RectTransform, this is an empty rectangle at the
// origin, so the size is sizeDelta alone.
Rect RectTransform::ParentRect() const {
  GameObject* parent = gameObject().parent();
  if (!parent) return {};
  if (auto* rt = parent->GetComponent<RectTransform>()) return rt->rect();
  return {};
}

void RectTransform::Recalculate() {
  Rect parent = ParentRect();
  Vec2 span{anchorMax_.x - anchorMin_.x, anchorMax_.y - anchorMin_.y};
  // With a parent 400 wide, anchors 0 and 1 and a sizeDelta of -20, the span is 1 and the width
  // 380.
  float w = parent.width * span.x + sizeDelta_.x;
  float h = parent.height * span.y + sizeDelta_.y;
  rect_ = {-pivot_.x * w, -pivot_.y * h, w, h};
  Vec2 ref{parent.x + parent.width * (anchorMin_.x + span.x * pivot_.x),
           parent.y + parent.height * (anchorMin_.y + span.y * pivot_.y)};
  const GameObject* parentObject = gameObject().parent();
  // Under a changed parent only the new reference is recorded, since shifting by the difference
  // between two parents' references would move the object.
  if (!computed_ || parentObject == refParent_) {
    // Before the first computation the local position is taken as the anchored position.
    Vec2 shift = computed_ ? ref - anchorRef_ : ref;
    if (shift.x != 0 || shift.y != 0) {
      Vec3 p = transform().localPosition();
      transform().SetLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
    }
  }
  anchorRef_ = ref;
  refParent_ = parentObject;
  computed_ = true;
}

// With both anchors at one point the span is zero, so a later Recalculate arrives at the same size
// whatever the parent.
void RectTransform::SetCanvasRect(Vec2 size) {
  sizeDelta_ = size;
  anchorMin_ = anchorMax_ = {0.5f, 0.5f};
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  computed_ = true;
  refParent_ = gameObject().parent();
}

void RectTransform::SetStretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
}

void RectTransform::SetSize(Vec2 size) {
  Rect parent = ParentRect();
  // Solves the size formula of Recalculate for sizeDelta: a width of 300 in a parent of 400 with
  // anchors 0 and 1 needs -100.
  sizeDelta_ = {size.x - parent.width * (anchorMax_.x - anchorMin_.x),
                size.y - parent.height * (anchorMax_.y - anchorMin_.y)};
  Recalculate();
}

void RectTransform::SetSizeOnAxis(int axis, float size) {
  Rect parent = ParentRect();
  if (axis == 0)
    sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  Recalculate();
}

Vec2 RectTransform::anchoredPosition() {
  // Pending anchor, pivot or parent changes must reach anchorRef_ and the position before the two
  // are subtracted.
  Recalculate();
  return transform().localPosition().xy() - anchorRef_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
  // Runs before localPosition is read because it may shift the position and update the reference;
  // z is carried over.
  Recalculate();
  Vec3 p = transform().localPosition();
  transform().SetLocalPosition({anchorRef_.x + v.x, anchorRef_.y + v.y, p.z});
}

Canvas* RectTransform::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

Affine RectTransform::LocalToScreen() const {
  Canvas* c = canvas();
  if (!c) return transform().WorldMatrix();
  // Applied right to left: local to world, world to canvas, canvas to screen. Without a canvas the
  // result stays in world space.
  return c->CanvasToScreen() * c->WorldToCanvas() * transform().WorldMatrix();
}

Rect RectTransform::ScreenRect() const {
  return TransformRect(LocalToScreen(), rect_);
}

Rect RectTransform::VisibleScreenRect() const {
  if (!gameObject().activeInHierarchy()) return {};
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return {};
  Rect visible = Intersection(ScreenRect(), c->ScreenBounds());
  // Starts at the parent, so the object's own mask does not clip it. The canvas object's mask
  // still counts because the stop comes after the mask test.
  for (GameObject* p = gameObject().parent(); p && visible.width > 0; p = p->parent()) {
    auto* rt = p->GetComponent<RectTransform>();
    Mask* mask = rt ? rt->parts().mask : nullptr;
    if (mask && mask->isActiveAndEnabled()) visible = Intersection(visible, rt->ScreenRect());
    if (p == &c->gameObject()) break;
  }
  return visible;
}

}  // namespace engine
