#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// The testers' hidden panel: five taps on its open button show buttons that hand out gold and
// boosters, make the bomb fill the whole picture, mark the current level's pictures as painted and
// open every map level. The taps are not stored: five are needed after every start.
class Cheat : public engine::Component {
 public:
  static constexpr int TAPS_TO_OPEN = 5;
  static constexpr int CHEAT_GOLD = 10000;
  static constexpr int CHEAT_BOOSTERS = 1000;

  // Scene data.
  engine::Ref<engine::Button> openCheatButton, getBoostersButton, bigBacketButton, paintedMapButton,
      openAllLevelsButton, closeCheatPanelButton;
  engine::Ref<engine::GameObject> cheatPanel;

  // What the buttons do, handed down by the scene: the wallet, the boosters, the board and the map
  // all stand above the shell.
  std::function<void()> getBoosters, bigBucket, paintMap, openAllLevels;

  // Taps on the open button since the panel was last opened.
  int counterClickGetGold = 0;

  Cheat() { DisableUpdates(); }

 protected:
  void Start() override;

 private:
  void OnOpenClick();
  void Bind(const engine::Ref<engine::Button>& button, void (*action)(Cheat&));
  static void Run(const std::function<void()>& action) {
    if (action) action();
  }
};

}  // namespace game
