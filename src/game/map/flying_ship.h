#pragma once

#include "game/map/staged_level.h"

namespace game {

// The FlyingShip level scene.
// The last stage leaves every element hidden.
class FlyingShip : public StagedLevel {
 public:
  static const LevelDesign DESIGN;
  FlyingShip() : StagedLevel(DESIGN) { levelKey = LevelKey::FlyingShip; }
};

}  // namespace game
