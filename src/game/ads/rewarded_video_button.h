#pragma once

#include "engine/core/component.h"

namespace game {

// A stand-alone button that plays a rewarded video for nothing in return (bound to its Button's
// click by the scene).
class RewardedVideoButton : public engine::Component {
 public:
  static constexpr float TOAST_SECONDS = 1.5f;

  RewardedVideoButton() { DisableUpdates(); }

  void OnClick();
  void OnUserEarnedReward() {}
};

}  // namespace game
