#pragma once

#include "engine/core/component.h"
#include "engine/math/affine.h"
#include "engine/math/vec.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutController;
class Mask;

// The rectangle of an interface object inside its parent's rectangle, in canvas units.
//
// Local space: the object's transform space, with the pivot at the origin and y up, so rect() is
// {-pivot * size, size}. The object's transform keeps its ordinary meaning: localPosition is where
// the pivot sits in the parent's local space, and rotation and scale apply to drawing and hit tests.
// Tweens of position therefore move interface objects like any other.
//
// anchoredPosition is the pivot's offset from the anchor reference point, the point between
// anchorMin and anchorMax (fractions of the parent rectangle) chosen by the pivot. It is read from
// and written to the transform: anchoredPosition = localPosition - anchor reference. When layout
// moves the anchor reference (the parent resized, the anchors or pivot changed) the localPosition
// moves with it and the anchoredPosition stays. A new object starts at anchoredPosition 0; after
// SetParent the transform's localPosition is kept as it is.
//
// Size: parent size * (anchorMax - anchorMin) + sizeDelta.
class RectTransform : public Component {
 public:
  RectTransform() { DisableUpdates(); }

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  void SetPivot(Vec2 v) { pivot_ = v; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
  // Stretches to fill the parent exactly.
  void SetStretch();
  // Sets sizeDelta so that the size is `size` with the current anchors and parent.
  void SetSize(Vec2 size);
  // The same along one axis only (0 = x, 1 = y).
  void SetSizeOnAxis(int axis, float size);

  Vec2 anchoredPosition();
  void SetAnchoredPosition(Vec2 v);

  // The rectangle in local space as of the last layout (or Recalculate).
  Rect rect() const { return rect_; }
  Vec2 size() const { return {rect_.width, rect_.height}; }

  // Recomputes the rectangle from the parent's current one. Layout calls it top-down.
  void Recalculate();

  // The canvas this object is drawn by (the nearest ancestor canvas), or none.
  Canvas* canvas() const;
  // Local space to screen pixels (origin top-left, y down), through the canvas.
  Affine LocalToScreen() const;
  Vec2 ScreenToLocal(Vec2 screen) const { return LocalToScreen().Inverse().Apply(screen); }
  bool ContainsScreenPoint(Vec2 screen) const { return rect_.Contains(ScreenToLocal(screen)); }
  // The rectangle's bounding box on screen, in pixels.
  Rect ScreenRect() const;
  // ScreenRect clipped by every enclosing mask and by the screen; empty when the object is inactive,
  // has no active canvas, or is clipped away entirely.
  Rect VisibleScreenRect() const;

  // A promise that nothing of this object's subtree draws outside its rectangle, so that drawing
  // skips the whole subtree while the rectangle lies outside the visible area (off screen or
  // masked away). Cells of long scrolling lists set it: off-screen cells then cost nothing to draw.
  bool cullOutsideRect = false;

  // The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  // The interface components of this object. They enter themselves here when they awake and leave
  // when destroyed, so layout, drawing and raycasts never search an object's components.
  struct Parts {
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    CanvasGroup* group = nullptr;
    LayoutController* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Canvas* canvas = nullptr;
  };
  Parts& parts() { return parts_; }
  const Parts& parts() const { return parts_; }

 protected:
  void Awake() override;

 private:
  Rect ParentRect() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Rect rect_{-50, -50, 100, 100};
  Vec2 anchorRef_{};
  const GameObject* refParent_ = nullptr;
  bool computed_ = false;
  Parts parts_;

  friend class Canvas;
  // The canvas sets its own rectangle from the screen.
  void SetCanvasRect(Vec2 size);
};

}  // namespace engine
