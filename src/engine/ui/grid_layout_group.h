#pragma once

#include "engine/math/vec.h"
#include "engine/ui/layout_controller.h"

namespace engine {

// Places the active children of its object in a grid of fixed cells, row by row from the upper
// left: `columns` cells per row, each `cellSize`, `spacing` apart, inside `padding`. It sets each
// child's anchors to the upper-left corner, its size to the cell and its anchored position to the
// cell; the child's pivot is kept. Children with no RectTransform are skipped.
class GridLayoutGroup : public LayoutController {
 public:
  GridLayoutGroup() { DisableUpdates(); }

  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Padding padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 1;

  void ApplyLayout(RectTransform& self) override;
  Vec2 PreferredSize(const RectTransform& self) const override;
  int LaidOutChildCount() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
