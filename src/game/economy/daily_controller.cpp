#include "game/economy/daily_controller.h"

#include "engine/core/log.h"

namespace game {

// A named no-op until the daily bonus is built.
void DailyController::TryShowDaily() {
  engine::Log::Info("DailyController.TryShowDaily: daily bonus not built yet");
}

}  // namespace game
