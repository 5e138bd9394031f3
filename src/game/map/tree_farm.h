#pragma once

#include "game/map/staged_level.h"

namespace game {

// The TreeFarm level scene.
// Its part el_16_2 follows picture 16 on a refresh only: it is neither shown before the
// hide animation nor revealed with its element.
class TreeFarm : public StagedLevel {
 public:
  static const LevelDesign DESIGN;
  TreeFarm() : StagedLevel(DESIGN) { levelKey = LevelKey::TreeFarm; }
};

}  // namespace game
