/*
 * Places children by a running index over those that are active, not destroyed and have a
 * RectTransform, so skipped ones leave no empty cell. PreferredSize uses the same child filter and
 * column clamp as ApplyLayout, and the two must stay in step for the reported size to fit the
 * grid.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayoutGroup::LaidOutChildCount() const {
  int n = 0;
  for (auto& child : gameObject().children())
    if (child->activeSelf() && !child->IsDestroyed() && child->GetComponent<RectTransform>()) ++n;
  return n;
}

void GridLayoutGroup::ApplyLayout(RectTransform&) {
  int cols = std::max(1, columns);
  int i = 0;
  for (auto& child : gameObject().children()) {
    if (!child->activeSelf() || child->IsDestroyed()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    int col = i % cols, row = i / cols;
    ++i;
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSizeDelta(cellSize);
    Vec2 pivot = rt->pivot();
    // The anchored position is that of the pivot, so the pivot's share of the cell is added. With
    // left padding 5, cells 100 wide, spacing 10 and pivot 0.5, column 2 gives 5 + 220 + 50 = 275.
    float x = padding.left + static_cast<float>(col) * (cellSize.x + spacing.x) + pivot.x * cellSize.x;
    float y = padding.top + static_cast<float>(row) * (cellSize.y + spacing.y) + (1 - pivot.y) * cellSize.y;
    rt->SetAnchoredPosition({x, -y});
  }
}

Vec2 GridLayoutGroup::PreferredSize(const RectTransform&) const {
  int cols = std::max(1, columns);
  int n = LaidOutChildCount();
  // Rounds up so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows,
  // and no children give 0.
  int rows = (n + cols - 1) / cols;
  float w = padding.left + padding.right + static_cast<float>(cols) * cellSize.x +
            static_cast<float>(cols - 1) * spacing.x;
  float h = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
            static_cast<float>(std::max(0, rows - 1)) * spacing.y;
  return {w, h};
}

void GridLayoutGroup::Awake() {
  RectTransform::Of(gameObject()).parts().layout = this;
}

void GridLayoutGroup::OnDestroy() {
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->parts().layout == this)
    rt->parts().layout = nullptr;
}

}  // namespace engine
