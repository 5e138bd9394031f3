/*
 * Enters a graphic into its object's RectTransform parts on Awake and caches that RectTransform on
 * first use; destruction clears the slot only while it still points here, so another graphic
 * registered since then stays.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() {
  rectTransform().parts().graphic = this;
}

void Graphic::OnDestroy() {
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->parts().graphic == this)
    rt->parts().graphic = nullptr;
}

RectTransform& Graphic::rectTransform() const {
  if (!rectTransform_) rectTransform_ = &RectTransform::Of(gameObject());
  return *rectTransform_;
}

bool Graphic::HitTest(Vec2 local) const {
  return rectTransform().rect().Contains(local);
}

}  // namespace engine
