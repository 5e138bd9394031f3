/*
 * Copies the preferred size of the layout on the same object into its RectTransform, one axis at a
 * time.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::Fit() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  const LayoutController* layout = rt ? rt->parts().layout : nullptr;
  // Without an enabled layout there is no preferred size, so the current size stays.
  if (!layout || !layout->isActiveAndEnabled()) return;
  Vec2 preferred = layout->PreferredSize(*rt);
  // Axis 0 is width and axis 1 is height.
  if (fitWidth) rt->SetSizeOnAxis(0, preferred.x);
  if (fitHeight) rt->SetSizeOnAxis(1, preferred.y);
}

void ContentSizeFitter::Awake() {
  RectTransform::Of(gameObject()).parts().fitter = this;
}

void ContentSizeFitter::OnDestroy() {
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->parts().fitter == this)
    rt->parts().fitter = nullptr;
}

}  // namespace engine
