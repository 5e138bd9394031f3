#pragma once

#include "engine/core/component.h"
#include "engine/image/texture.h"

namespace game {

// What the unlock window unlocks: a priced picture's library item. UnlockPriceItem stores the
// picture as bought and opens it as a tap would, without charging.
class UnlockTarget : public engine::Component {
 public:
  virtual void UnlockPriceItem() = 0;
  // What the window shows of the picture (its gray image); none shows the lock alone.
  virtual engine::Sprite Preview() const { return {}; }
};

}  // namespace game
