/*
 * Enters the mask into its object's RectTransform parts, adding that component if needed, and
 * clears the slot on destruction only while it still holds this mask.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Mask::Awake() {
  RectTransform::Of(gameObject()).parts().mask = this;
}

void Mask::OnDestroy() {
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->parts().mask == this)
    rt->parts().mask = nullptr;
}

}  // namespace engine
