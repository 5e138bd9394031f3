#include "game/map/level.h"

#include "engine/core/log.h"

namespace game {

// Named no-ops until the level scenes are built.
void Level::ChangeStateElements() {
  engine::Log::Info("Level.ChangeStateElements: level scenes not built yet");
}
void Level::ShowAnimElement() {
  engine::Log::Info("Level.ShowAnimElement: level scenes not built yet");
}
void Level::ShowHideAnim() {
  engine::Log::Info("Level.ShowHideAnim: level scenes not built yet");
}

}  // namespace game
