#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class RectTransform;
}

namespace game {

// The completion window's celebration: every child piece of paper drifts down from where the
// scene put it, swaying, turning and fading out, and starts again from the top, for as long as the
// object is shown. Hiding it puts every piece back, so the next showing starts the same way.
class ConfettiFall : public engine::Component {
 public:
  float fallDistance = 180;  // canvas units a piece drops before it starts again
  float fallSeconds = 1.8f;
  float swayDistance = 18;
  float turnDegrees = 360;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Piece {
    engine::Ref<engine::RectTransform> rect;
    engine::Vec2 start;
    float startDegrees;
  };
  std::vector<Piece> pieces_;
};

}  // namespace game
