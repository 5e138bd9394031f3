#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"
#include "game/map/level.h"
#include "game/map/level_key.h"
#include "game/map/level_map_data.h"
#include "game/shell/singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class LockedLevelWindow;
class MapWindow;

// The renovation map's progression: the six levels' states, the current level, opening and
// completing levels, and the map window. Every stored change is saved at once.
class MapController : public Singleton<MapController> {
 public:
  static constexpr std::string_view KEY_CURRENT_LEVEL = "CurrentLevel";
  static constexpr std::string_view OPEN_ALL_LEVELS = "OpenAllLevels";
  static constexpr int DEFAULT_COUNT_FINISH_ITEMS_BEFORE_OPEN_NEXT_LEVEL = 5;

  // Raised when a map scroll animation has ended.
  engine::UiEvent<> EndAninEvent;

  // Scene data. `levels[k]` is the scene of LevelKey k; the level after a level is the next entry.
  std::vector<engine::Ref<Level>> levels;
  // The home screen's map button: shown and hidden with the level scene; its click opens the map
  // (bound when the scene starts, when the object carries a Button).
  engine::Ref<engine::GameObject> mapUiButton;
  engine::Ref<MapWindow> mapWindow;
  engine::Ref<LockedLevelWindow> lockedLevelWindow;

  // What the map asks of the game controller, filled by the scene. Unset ones fall back to: the
  // level's picture count from the built-in sets (0 without it), 5 pictures left before the next
  // level opens, and a log line for the two library actions.
  struct GameLink {
    std::function<int(LevelKey)> getCountColorImages;
    std::function<int()> countFinishItemsBeforeOpenNextLevel;
    std::function<void()> clickStartButton;
    std::function<void()> openRandomLevel;
  };
  GameLink gameLink;

  // Index k holds the record of LevelKey k; owned here, the map window only reads it.
  std::vector<LevelMapData> mapDatas;

  MapController() { DisableUpdates(); }

  LevelKey GetCurrentLevelKey() const;
  // The current level's scene; none while the scene has no level scenes.
  Level* GetCurrentLevel() const;
  bool LevelIsComplete() const;
  const LevelMapData& currentLevelData() const { return mapDatas[currentIndex_]; }

  void OpenMap();
  void CheckOpenLevels();
  void ClickLevelButton(int idButton);
  void ClickLockLevel(int idButton);
  void OpenCurrentLevel();
  void ShowAnimScroll(LevelKey keyLevel);
  void CompleteLevel();
  void OpenNextLevel();
  void EnableCurrentLevel();
  void DisableCurrentLevel();
  void DisableMapButton();
  void OpenAllLevels();
  void TestPaitedCurrentLevel();

  // The game controller's counts, through gameLink: a level's pictures, how many of them may be
  // unfinished when the next opens, and the current level's pictures and finished pictures.
  int GetCountColorImages(LevelKey levelKey) const;
  int GetCountFinishItemsBeforeOpenNextLevel() const;
  int GetCountLevels() const;
  int GetCountCompleteLevels() const;
  // Pictures 1 .. count of the level whose stored status is "complete".
  static int CountCompletePictures(LevelKey levelKey, int count);

  // The stored values.
  static bool HasKeyCurrentLevel();
  static std::string LoadKeyCurrentLevel();
  static void SaveCurrentLevel(LevelKey key);
  static StateLevel LoadStateLevel(LevelKey key);
  static void SaveStateLevel(LevelKey key, StateLevel state);

 protected:
  void AfterAwake() override;
  void Start() override;

 private:
  int IndexOfCurrentLevelScene() const;
  // The record of the level after `key` in `levels` becomes Active, stored; false when none follows.
  bool ActivateLevelAfter(LevelKey key);
  // The first record whose level is not Disable, counting down from the last (a stored current
  // level that names no level starts there).
  int HighestOpenLevel() const;

  int currentIndex_ = 0;
  engine::Ref<Level> currentLevel_;
};

}  // namespace game
