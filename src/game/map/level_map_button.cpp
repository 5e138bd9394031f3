/*
 * Turns a level record into the look of one map spot and passes taps on to MapController. SetData
 * stores the record's id and whether the level is open; the click listeners read the id at the
 * moment of the tap, so a later SetData needs no new listeners.
 */
#include "game/map/level_map_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/map/map_controller.h"

namespace game {

void LevelMapButton::Start() {
  if (engine::Button* button = activeButton.get())
    button->onClick.AddListener(*this, [this] {
      MapController* map = MapController::Instance();
      if (!map) return;
      map->ClickLevelButton(idButton);
      map->OpenCurrentLevel();
      // Comes last because ClickLevelButton switches the map button back on through
      // EnableCurrentLevel.
      map->DisableMapButton();
    });
  if (engine::Button* button = lockButton.get())
    button->onClick.AddListener(*this, [this] {
      if (MapController* map = MapController::Instance()) map->ClickLockLevel(idButton);
    });
}

void LevelMapButton::SetData(const LevelMapData& levelMapData) {
  idButton = levelMapData.id;
  const bool locked = levelMapData.state == StateLevel::Disable;
  open_ = !locked;
  if (engine::GameObject* shade = blackout.get()) shade->SetActive(locked);
  if (engine::GameObject* lock = lockObject.get()) lock->SetActive(locked);
  if (engine::Button* button = lockButton.get()) button->gameObject().SetActive(locked);
  if (engine::Button* button = activeButton.get()) button->SetEnabled(open_);
}

engine::Vec2 LevelMapButton::GetPosScrollMap() const {
  const engine::GameObject* marker = posScrollMap.get();
  if (!marker) return {};
  const engine::Vec3 p = marker->transform().position();
  return {p.x, p.y};
}

void LevelMapButton::SetButtonsEnabled(bool enabled) {
  // A locked level's button stays off even when both are switched back on, as open_ remembers the
  // last record.
  if (engine::Button* button = activeButton.get()) button->SetEnabled(enabled && open_);
  if (engine::Button* button = lockButton.get()) button->SetEnabled(enabled);
}

}  // namespace game
