#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class RectTransform;
}

namespace game {

// Fits its panel (the rectangle on the same object) into the screen's safe area: anchors
// (x / W, y / H) .. ((x + width) / W, (y + height) / H). On a desktop the safe area is the whole
// window; the "game.safeAreaInsets" setting gives it a phone's cut-outs. It applies when it starts
// and again whenever the screen or its safe area changes.
class SafeAreaHelper : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> panel;

  void ApplySafeArea();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Rect applied_{-1, -1, -1, -1};
  engine::Vec2 appliedScreen_{-1, -1};
};

}  // namespace game
