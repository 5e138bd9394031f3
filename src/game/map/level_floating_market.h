#pragma once

#include "game/map/staged_level.h"

namespace game {

// The FloatingMarket level scene.
class LevelFloatingMarket : public StagedLevel {
 public:
  static const LevelDesign DESIGN;
  LevelFloatingMarket() : StagedLevel(DESIGN) { levelKey = LevelKey::FloatingMarket; }
};

}  // namespace game
