#pragma once

#include "engine/core/component.h"

namespace game {

// What the unlock window unlocks: a priced picture's library item. UnlockPriceItem stores the
// picture as bought and opens it as a tap would, without charging.
class UnlockTarget : public engine::Component {
 public:
  virtual void UnlockPriceItem() = 0;
};

}  // namespace game
