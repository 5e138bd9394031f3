#pragma once

#include "game/shell/singleton.h"

namespace game {

// The rate prompt: opens at fixed counts of finished pictures of the current level.
class GameRateWindow : public Singleton<GameRateWindow> {
 public:
  GameRateWindow() { DisableUpdates(); }

  // Whether the window opens after `countCompleteLevels` finished pictures of the level.
  bool CanOpen(int countCompleteLevels) const;
  void OpenWindow();
};

}  // namespace game
