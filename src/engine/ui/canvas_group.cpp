/*
 * Enters the group in its object's RectTransform slot and answers whether the groups on an object
 * and its ancestors allow interaction.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    auto* rt = o->GetComponent<RectTransform>();
    // An ancestor without a RectTransform is passed over; groups higher up still count.
    if (!rt) continue;
    const CanvasGroup* g = rt->parts().group;
    if (g && g->isActiveAndEnabled() && !g->interactable) return false;
  }
  return true;
}

void CanvasGroup::Awake() {
  RectTransform::Of(gameObject()).parts().group = this;
}

void CanvasGroup::OnDestroy() {
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->parts().group == this)
    rt->parts().group = nullptr;
}

}  // namespace engine
