#pragma once

#include <functional>

#include "engine/core/component.h"

namespace game {

// Puts the overlay it sits on (an advert card) on the back key's window stack for as long as the
// overlay is shown, so the key acts on it before anything under it.
class BackKeyOverlay : public engine::Component {
 public:
  // What the back key does to the overlay, as its close control would. None: the overlay ignores
  // the key, and so does everything under it (a rewarded video cannot be skipped, as on phones).
  std::function<void()> onBack;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Register();
};

}  // namespace game
