#pragma once

#include "game/shell/singleton.h"

namespace game {

// The seven-day bonus calendar.
class DailyController : public Singleton<DailyController> {
 public:
  DailyController() { DisableUpdates(); }

  // Called after the player comes back from a finished picture.
  void TryShowDaily();
};

}  // namespace game
