#pragma once

#include "game/map/staged_level.h"

namespace game {

// The SeaTower level scene.
class SeaTownLevel : public StagedLevel {
 public:
  static const LevelDesign DESIGN;
  SeaTownLevel() : StagedLevel(DESIGN) { levelKey = LevelKey::SeaTower; }
};

}  // namespace game
