#pragma once

#include "game/map/staged_level.h"

namespace game {

// The JapanHome level scene.
// Elements 4 and 21 are in no stage: they keep the alpha they had.
class LevelJapanHouse : public StagedLevel {
 public:
  static const LevelDesign DESIGN;
  LevelJapanHouse() : StagedLevel(DESIGN) { levelKey = LevelKey::JapanHome; }
};

}  // namespace game
