#pragma once

#include <functional>

#include "game/economy/type_booster.h"
#include "game/shell/singleton.h"

namespace game {

// The booster offer window. For now only its entry point exists: opening logs one line (and tells
// the hook, for tests and scripts) until the window with its offers is built.
class RewardWindow : public Singleton<RewardWindow> {
 public:
  // Called with the booster on every OpenWindow.
  std::function<void(TypeBooster)> onOpenWindow;

  RewardWindow() { DisableUpdates(); }

  void OpenWindow(TypeBooster type);
};

}  // namespace game
