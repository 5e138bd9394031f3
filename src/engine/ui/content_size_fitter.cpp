#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::Fit() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  const LayoutController* layout = nullptr;
  for (auto& c : gameObject().components())
    if (auto* l = dynamic_cast<const LayoutController*>(c.get()); l && c->isActiveAndEnabled()) layout = l;
  if (!rt || !layout) return;
  Vec2 preferred = layout->PreferredSize(*rt);
  if (fitWidth) rt->SetSizeOnAxis(0, preferred.x);
  if (fitHeight) rt->SetSizeOnAxis(1, preferred.y);
}

}  // namespace engine
