#include "game/dialogs/back_key_overlay.h"

#include "engine/core/scene.h"
#include "game/dialogs/window_stack.h"

namespace game {

void BackKeyOverlay::OnEnable() {
  Register();
}

void BackKeyOverlay::OnDisable() {
  WindowStack::Of(scene()).Remove(*this);
}

void BackKeyOverlay::Register() {
  WindowStack::Of(scene()).Push(*this, [this] {
    if (onBack) {
      onBack();
    } else {
      // The stack took this entry off to hand it the key: an overlay that ignores the key stays on top.
      Register();
    }
  });
}

}  // namespace game
