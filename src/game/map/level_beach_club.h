/*
 * Gives StagedLevel this level's table and key, and overrides the reveal hook to add a log line.
 */
#pragma once

#include "game/map/staged_level.h"

namespace game {

// The BeachClub level scene.
class LevelBeachClub : public StagedLevel {
 public:
  static const LevelDesign DESIGN;
  LevelBeachClub() : StagedLevel(DESIGN) { levelKey = LevelKey::BeachClub; }
  void AfterShowAnimElement(int numberPicture) override;
};

}  // namespace game
