#include "game/map/map_controller.h"

#include "engine/core/log.h"

namespace game {

// Named no-ops until the map is built: the current level is always the first.
LevelKey MapController::GetCurrentLevelKey() const {
  return LevelKey::JapanHome;
}
Level* MapController::GetCurrentLevel() const {
  return nullptr;
}
bool MapController::LevelIsComplete() const {
  return false;
}

void MapController::OpenMap() {
  engine::Log::Info("MapController.OpenMap: map not built yet");
}
void MapController::OpenCurrentLevel() {
  engine::Log::Info("MapController.OpenCurrentLevel: map not built yet");
}
void MapController::ShowAnimScroll(LevelKey) {
  engine::Log::Info("MapController.ShowAnimScroll: map not built yet");
  EndAninEvent.Invoke();
}
void MapController::CompleteLevel() {
  engine::Log::Info("MapController.CompleteLevel: map not built yet");
}
void MapController::OpenNextLevel() {
  engine::Log::Info("MapController.OpenNextLevel: map not built yet");
}
void MapController::EnableCurrentLevel() {
  engine::Log::Info("MapController.EnableCurrentLevel: map not built yet");
}
void MapController::DisableCurrentLevel() {
  engine::Log::Info("MapController.DisableCurrentLevel: map not built yet");
}
void MapController::DisableMapButton() {
  engine::Log::Info("MapController.DisableMapButton: map not built yet");
}
void MapController::OpenAllLevels() {
  engine::Log::Info("MapController.OpenAllLevels: map not built yet");
}
void MapController::TestPaitedCurrentLevel() {
  engine::Log::Info("MapController.TestPaitedCurrentLevel: map not built yet");
}

}  // namespace game
