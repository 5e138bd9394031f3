#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "game/map/level.h"
#include "game/map/level_key.h"
#include "game/shell/singleton.h"

namespace game {

// The renovation map's progression: the six levels' states, the current level, opening and
// completing levels, and the map window.
class MapController : public Singleton<MapController> {
 public:
  // Raised when a map scroll animation has ended.
  engine::UiEvent<> EndAninEvent;

  MapController() { DisableUpdates(); }

  LevelKey GetCurrentLevelKey() const;
  // The current level's scene; none while the level scenes are not built.
  Level* GetCurrentLevel() const;
  bool LevelIsComplete() const;

  void OpenMap();
  void OpenCurrentLevel();
  void ShowAnimScroll(LevelKey keyLevel);
  void CompleteLevel();
  void OpenNextLevel();
  void EnableCurrentLevel();
  void DisableCurrentLevel();
  void DisableMapButton();
  void OpenAllLevels();
  void TestPaitedCurrentLevel();
};

}  // namespace game
