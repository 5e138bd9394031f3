/*
 * Keeps the progression of the map levels in step across three places: the records in mapDatas,
 * the stored values and the level scenes. AfterAwake loads or creates the records and shows the
 * current level's scene; later calls change a record, store it and redraw what depends on it.
 * mapDatas and currentIndex_ are indexed by the key's number, while the order of levels decides
 * which level follows another. Picture counts and the actions that open a picture come from
 * gameLink.
 */
#include "game/map/map_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "game/ads/analytics_events.h"
#include "game/ads/c_utils_ads.h"
#include "game/core/c_utils.h"
#include "game/core/scene_store.h"
#include "game/map/locked_level_window.h"
#include "game/map/map_window.h"
#include "game/map/zoom.h"

namespace game {

// Builds one record per level before anything else, since the later steps index mapDatas by key.
// The presence of the stored current level tells a later start from a first one.
void MapController::AfterAwake() {
  mapDatas.clear();
  for (int k = 0; k < LEVEL_COUNT; ++k)
    mapDatas.emplace_back(static_cast<LevelKey>(k), k, StateLevel::Disable);

  if (HasKeyCurrentLevel()) {
    for (int k = 0; k < LEVEL_COUNT; ++k) mapDatas[k].state = LoadStateLevel(mapDatas[k].levelKey);
    const std::string stored = LoadKeyCurrentLevel();
    if (std::optional<LevelKey> key = ParseLevelKey(stored)) {
      currentIndex_ = static_cast<int>(*key);
    } else {
      // Never written by the game, but a damaged store must not leave the map without a level.
      currentIndex_ = HighestOpenLevel();
      const LevelKey mended = mapDatas[currentIndex_].levelKey;
      engine::Log::Warning("MapController: stored CurrentLevel \"" + stored +
                           "\" names no level; starting at " + std::string(LevelKeyName(mended)));
      SaveCurrentLevel(mended);
    }
  } else {
    // On a first start only JapanHome is opened. The states are written to the store and then read
    // back into the records.
    for (int k = 0; k < LEVEL_COUNT; ++k)
      SaveStateLevel(mapDatas[k].levelKey, k == 0 ? StateLevel::Active : StateLevel::Disable);
    currentIndex_ = 0;
    SaveCurrentLevel(LevelKey::JapanHome);
    for (int k = 0; k < LEVEL_COUNT; ++k) mapDatas[k].state = LoadStateLevel(mapDatas[k].levelKey);
  }

  EnableCurrentLevel();
  // The stored flag opens all levels again at each start. It comes last because OpenAllLevels
  // works on the finished records.
  if (CUtils::GetBool(OPEN_ALL_LEVELS)) OpenAllLevels();
}

void MapController::Start() {
  if (engine::GameObject* button = mapUiButton.get())
    if (auto* click = button->GetComponent<engine::Button>())
      click->onClick.AddListener(*this, [this] { OpenMap(); });
}

int MapController::HighestOpenLevel() const {
  for (int k = LEVEL_COUNT - 1; k >= 0; --k)
    if (mapDatas[k].state != StateLevel::Disable) return k;
  return 0;
}

LevelKey MapController::GetCurrentLevelKey() const {
  // Before AfterAwake there are no records, and indexing the empty vector would be undefined.
  return mapDatas.empty() ? LevelKey::JapanHome : mapDatas[currentIndex_].levelKey;
}

Level* MapController::GetCurrentLevel() const {
  return currentLevel_.get();
}

bool MapController::LevelIsComplete() const {
  return !mapDatas.empty() && mapDatas[currentIndex_].state == StateLevel::Complete;
}

int MapController::GetCountColorImages(LevelKey levelKey) const {
  return gameLink.getCountColorImages ? gameLink.getCountColorImages(levelKey) : 0;
}

int MapController::GetCountFinishItemsBeforeOpenNextLevel() const {
  return gameLink.countFinishItemsBeforeOpenNextLevel ? gameLink.countFinishItemsBeforeOpenNextLevel()
                                                      : DEFAULT_COUNT_FINISH_ITEMS_BEFORE_OPEN_NEXT_LEVEL;
}

int MapController::GetCountLevels() const {
  return GetCountColorImages(GetCurrentLevelKey());
}

int MapController::GetCountCompleteLevels() const {
  return CountCompletePictures(GetCurrentLevelKey(), GetCountLevels());
}

void MapController::OpenMap() {
  CUtils::ShowInterstitialAd();
  CheckOpenLevels();
  if (MapWindow* window = mapWindow.get()) {
    window->SetData(mapDatas);
    window->Show();
  } else {
    engine::Log::Error("MapController: no map window in the scene");
  }
}

void MapController::CheckOpenLevels() {
  const int spare = GetCountFinishItemsBeforeOpenNextLevel();
  for (std::size_t i = 0; i < mapDatas.size(); ++i) {
    const LevelKey key = mapDatas[i].levelKey;
    const int count = GetCountColorImages(key);
    // A level opens its successor when at most `spare` pictures are unfinished: with 30 pictures
    // and 5 spare, 25 finished ones are enough and 24 are not.
    if (CountCompletePictures(key, count) + spare >= count) ActivateLevelAfter(key);
  }
  // One save after the loop covers every state written in it.
  if (engine::Prefs* prefs = SceneStore(*this)) prefs->Save();
}

bool MapController::ActivateLevelAfter(LevelKey key) {
  // The bound leaves out the last entry, which has no successor, and i + 1 avoids the unsigned
  // wrap that size() - 1 would give for an empty list.
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    Level* level = levels[i].get();
    if (!level || level->levelKey != key) continue;
    Level* next = levels[i + 1].get();
    if (!next) return false;
    // The record is found by the next scene's own key, not by its position in levels.
    LevelMapData& record = mapDatas[static_cast<int>(next->levelKey)];
    record.ChangeState(StateLevel::Active);
    SaveStateLevel(record.levelKey, StateLevel::Active);
    return true;
  }
  return false;
}

void MapController::OpenNextLevel() {
  if (Level* level = currentLevel_.get()) ActivateLevelAfter(level->levelKey);
  if (engine::Prefs* prefs = SceneStore(*this)) prefs->Save();
}

int MapController::IndexOfCurrentLevelScene() const {
  // The second test keeps an empty list entry from matching an empty current level.
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i] == currentLevel_ && currentLevel_) return static_cast<int>(i);
  return -1;
}

void MapController::CompleteLevel() {
  // Taken before currentLevel_ moves on, because the report at the end is about the level just
  // completed. Completing the scene at index 1 reports "picture_2_end", although index 2 is
  // current by then.
  const int i = IndexOfCurrentLevelScene();
  // A reference to the finished level's record: it stays on that record when currentIndex_ changes
  // below, as long as mapDatas is not resized.
  LevelMapData& current = mapDatas[currentIndex_];
  SaveStateLevel(current.levelKey, StateLevel::Complete);
  current.ChangeState(StateLevel::Complete);
  // After the last level there is nothing to move to, so it stays current with the state Complete.
  if (i >= 0 && i + 1 < static_cast<int>(levels.size())) {
    if (Level* next = levels[i + 1].get()) {
      currentLevel_ = engine::Ref<Level>(next);
      currentIndex_ = static_cast<int>(next->levelKey);
      mapDatas[currentIndex_].ChangeState(StateLevel::Active);
      SaveStateLevel(next->levelKey, StateLevel::Active);
      SaveCurrentLevel(next->levelKey);
      // This redraws the next level's elements but does not activate its scene object;
      // EnableCurrentLevel does that.
      next->ChangeStateElements();
    }
  }
  if (engine::Prefs* prefs = SceneStore(*this)) prefs->Save();
  // Numbered from 1 in the order of the levels; without a scene, by the record's place.
  const int number = (i >= 0 ? i : static_cast<int>(current.levelKey)) + 1;
  AnalyticsEvents::ReportMainFirst("picture_" + std::to_string(number) + "_end");
}

void MapController::ClickLevelButton(int idButton) {
  if (idButton < 0 || idButton >= static_cast<int>(mapDatas.size())) {
    engine::Log::Error("MapController: no level record " + std::to_string(idButton));
    return;
  }
  // Not stored: the next start returns to the level last reached.
  currentIndex_ = idButton;
  EnableCurrentLevel();
  if (Level* level = currentLevel_.get()) level->ChangeStateElements();
}

void MapController::ClickLockLevel(int idButton) {
  if (idButton < 0 || idButton >= static_cast<int>(mapDatas.size())) return;
  LockedLevelWindow* window = lockedLevelWindow.get();
  if (!window) {
    engine::Log::Error("MapController: no locked-level window in the scene");
    return;
  }
  const LevelKey current = currentLevel_ ? currentLevel_->levelKey : GetCurrentLevelKey();
  window->OpenWindow(std::string(LevelKeyName(mapDatas[idButton].levelKey)),
                     std::string(LevelKeyName(current)), GetCountLevels() - GetCountCompleteLevels());
}

void MapController::OpenCurrentLevel() {
  if (gameLink.clickStartButton) {
    gameLink.clickStartButton();
  } else {
    engine::Log::Info("MapController.OpenCurrentLevel: no game is linked to the map, so no level opens");
  }
}

void MapController::ShowAnimScroll(LevelKey keyLevel) {
  MapWindow* window = mapWindow.get();
  if (!window) {
    // Nothing to play: the caller still hears that the animation is over.
    engine::Log::Error("MapController: no map window in the scene");
    EndAninEvent.Invoke();
    return;
  }
  // The listener is added before the scroll starts, because a window without a scroll view raises
  // its event at once. It then clears the window's listeners, so that they do not pile up over
  // several scrolls, and passes the event on to the controller's own listeners.
  window->EndAninEvent.AddListener(*this, [this] {
    if (MapWindow* w = mapWindow.get()) w->EndAninEvent.RemoveAllListeners();
    AnalyticsEvents::ReportMainFirst("picture_" + std::to_string(IndexOfCurrentLevelScene() + 1) + "_start");
    EndAninEvent.Invoke();
  });
  window->SetData(mapDatas);
  window->ShowAnimScroll(keyLevel);
}

// Makes the scene with the current key the only active one and remembers it as currentLevel_. If
// no scene has that key, currentLevel_ keeps its former value.
void MapController::EnableCurrentLevel() {
  const LevelKey key = GetCurrentLevelKey();
  for (const engine::Ref<Level>& ref : levels) {
    Level* level = ref.get();
    if (!level) continue;
    const bool shown = level->levelKey == key;
    if (shown) currentLevel_ = engine::Ref<Level>(level);
    if (level->gameObject().activeSelf() != shown) level->gameObject().SetActive(shown);
  }
  // The zoom works with one backdrop at a time, so it has to be given the new level's when the
  // scene changes.
  if (Zoom* zoom = Zoom::TryInstance(); zoom && currentLevel_) zoom->mapRender = currentLevel_->mapRender;
  if (engine::GameObject* button = mapUiButton.get()) button->SetActive(true);
}

// currentIndex_ and currentLevel_ are left alone, so EnableCurrentLevel can bring the same scene
// back.
void MapController::DisableCurrentLevel() {
  for (const engine::Ref<Level>& ref : levels)
    if (Level* level = ref.get()) level->gameObject().SetActive(false);
}

void MapController::DisableMapButton() {
  if (engine::GameObject* button = mapUiButton.get()) button->SetActive(false);
}

void MapController::OpenAllLevels() {
  CUtils::SetBool(OPEN_ALL_LEVELS, true);
  for (LevelMapData& data : mapDatas) {
    SaveStateLevel(data.levelKey, StateLevel::Active);
    data.ChangeState(LoadStateLevel(data.levelKey));
  }
  if (engine::Prefs* prefs = SceneStore(*this)) prefs->Save();
  // Scenes that are not active are redrawn too, so they match the new states when they are shown.
  for (const engine::Ref<Level>& ref : levels)
    if (Level* level = ref.get()) level->ChangeStateElements();
  if (MapWindow* window = mapWindow.get()) window->SetData(mapDatas);
}

void MapController::TestPaitedCurrentLevel() {
  engine::Prefs* prefs = SceneStore(*this);
  if (!prefs) return;
  const std::string level(LevelKeyName(GetCurrentLevelKey()));
  // Picture 1 loses its status and 2 to 100 become complete, which leaves a single unfinished
  // picture among them.
  for (int n = 1; n <= 100; ++n) {
    const std::string key = "item_status_" + level + "_" + std::to_string(n);
    if (n == 1) {
      prefs->DeleteKey(key);
    } else {
      prefs->SetString(key, "complete");
    }
  }
  prefs->Save();
}

}  // namespace game
