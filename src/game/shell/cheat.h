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
//
// What the four cheats do lies above the shell (the wallet, the boosters, the board, the map), so
// the scene builder hands them down as actions.
class Cheat : public engine::Component {
 public:
  static constexpr int TAPS_TO_OPEN = 5;
  static constexpr int CHEAT_GOLD = 10000;
  static constexpr int CHEAT_BOOSTERS = 1000;

  using Action = std::function<void()>;
  // Scene data: 10,000 gold, 1,000 bombs and buckets; the bomb that fills the whole picture; the
  // current level's pictures marked painted; every level open.
  Action getBoosters, bigBacket, paintedMap, openAllLevels;

  // Scene data.
  engine::Ref<engine::Button> openCheatButton, getBoostersButton, bigBacketButton, paintedMapButton,
      openAllLevelsButton, closeCheatPanelButton;
  engine::Ref<engine::GameObject> cheatPanel;

  // Taps on the open button since the panel was last opened.
  int counterClickGetGold = 0;

  Cheat() { DisableUpdates(); }

 protected:
  void Start() override;

 private:
  void OnOpenClick();
  void Bind(const engine::Ref<engine::Button>& button, std::function<void(Cheat&)> action);
};

}  // namespace game
