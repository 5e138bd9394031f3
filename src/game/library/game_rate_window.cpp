#include "game/library/game_rate_window.h"

#include "engine/core/log.h"

namespace game {

// Named no-ops until the rate prompt is built.
bool GameRateWindow::CanOpen(int) const {
  return false;
}
void GameRateWindow::OpenWindow() {
  engine::Log::Info("GameRateWindow.OpenWindow: rate prompt not built yet");
}

}  // namespace game
