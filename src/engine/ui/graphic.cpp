#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Awake() {
  rectTransform_ = gameObject().GetComponent<RectTransform>();
  if (!rectTransform_) rectTransform_ = &gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
  if (!rectTransform_) {
    rectTransform_ = gameObject().GetComponent<RectTransform>();
    if (!rectTransform_) rectTransform_ = &gameObject().AddComponent<RectTransform>();
  }
  return *rectTransform_;
}

bool Graphic::HitTest(Vec2 local) const { return rectTransform().rect().Contains(local); }

}  // namespace engine
