#include <string>

#include "engine/core/log.h"
#include "game/economy/reward_window.h"

// Until the window with its offers is built, opening it only says so. Remove this file when
// reward_window.cpp lands.
namespace game {

void RewardWindow::OpenWindow(TypeBooster type) {
  static constexpr const char* NAMES[] = {"Bucket", "Bomb", "Help"};
  const int index = static_cast<int>(type);
  const char* name = index >= 0 && index < 3 ? NAMES[index] : "?";
  engine::Log::Info(std::string("RewardWindow: OpenWindow(") + name + ") (no reward window yet)");
  if (onOpenWindow) onOpenWindow(type);
}

}  // namespace game
