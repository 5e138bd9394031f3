/*
 * Each function asks MapController::TryInstance() afresh, so no pointer is kept here between
 * calls. Without a controller, callers get JapanHome, a null level and "not complete", and need no
 * check of their own for the key.
 */
#include "game/library/map_link.h"

#include "game/map/map_controller.h"

namespace game::map_link {

MapController* Map() {
  return MapController::TryInstance();
}

LevelKey CurrentLevelKey() {
  MapController* map = Map();
  return map ? map->GetCurrentLevelKey() : LevelKey::JapanHome;
}

std::string CurrentLevelName() {
  return std::string(LevelKeyName(CurrentLevelKey()));
}

Level* CurrentLevel() {
  MapController* map = Map();
  return map ? map->GetCurrentLevel() : nullptr;
}

bool LevelIsComplete() {
  MapController* map = Map();
  return map && map->LevelIsComplete();
}

}  // namespace game::map_link
