#pragma once

#include "engine/core/component.h"
#include "game/map/level_key.h"

namespace game {

// A level scene of the renovation map: its elements "1".."n" show the finished pictures.
class Level : public engine::Component {
 public:
  LevelKey levelKey = LevelKey::JapanHome;

  Level() { DisableUpdates(); }

  // Shows the elements of the finished pictures and hides the others.
  void ChangeStateElements();
  // Reveals the element of the picture just finished (camera jump, fade in).
  void ShowAnimElement();
  // The first presentation of a level: its finished scene taken apart in stages.
  void ShowHideAnim();
};

}  // namespace game
